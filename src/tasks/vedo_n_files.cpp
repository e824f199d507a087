// The tasks window's answer files: what the "Запис" menu writes for the
// selected task, in the lesson folder, for the teacher to grade.
#include "vedo_n.h"

#include "lesson/answer_files.h"
#include "lesson/save_file.h"
#include "lesson/store_views.h"
#include "lesson/task_session.h"

#include <QDir>

void Vedo_n::mnu_ZapReshen_Click(int Index)
{
    // A file names the task whose texts it holds: with no task on show (an
    // empty task list) there is none, and no "_00" file is written.
    if (m_session.Task_On_Show() == 0) {
        MessageBox_Request request;
        request.title = Lesson_Box_Title;
        request.text = QStringLiteral("Няма задача на екрана: изберете задача от списъка, преди да запишете.");
        m_context.dialogs.Ask(request);
        return;
    }
    Answer_File_Name();
    if (Index >= 1 && Index <= 3)
        Write_Answer_File(Index);
}

void Vedo_n::Answer_File_Name()
{
    // The file is named after the task on show, whose texts it holds.
    const int k = m_session.Task_On_Show();
    Answer_File = ::Answer_File_Name(Lesson_Base_Name(Store()), k);
}

void Vedo_n::Write_Answer_File(int mode)
{
    const Ansi_File_Text file = Answer_File_Content(mode, Text_Un[2]->Text(), Text_Un[0]->Text(), Text_Un[3]->Text());
    const QString path = QDir(m_context.platform.Lesson_Folder()).filePath(Answer_File);
    MessageBox_Request request;
    request.title = Lesson_Box_Title;
    // A file that is not written must never look as if it were: the student is
    // told, and nothing else changes, so the answer is still in its field and
    // can be saved again once the folder allows it.
    if (const Save_Result saved = Save_File(path, file.bytes); !saved) {
        // What stays is what the file was to hold: the answer typed, or
        // the author's solution on show.
        request.text = saved.error + (mode == 3 ? QStringLiteral("\r\nРешението на автора остава в програмата.")
                                                : QStringLiteral("\r\nВъведеният текст остава в програмата."));
        request.icon = MessageBox_Request::Icon::Stop;
        m_context.dialogs.Ask(request);
        return;
    }
    // The file is written, but with "?" where Windows-1251 has no character;
    // the student learns which, and the program's text keeps them.
    if (!file.replaced.isEmpty()) {
        request.text = Replaced_Characters_Note(Answer_File, file.replaced);
        m_context.dialogs.Ask(request);
    }
}
