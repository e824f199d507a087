// Ending the lesson: "Изход" asks once, leaves the teacher's report when the
// settings ask for it, and ends the program.
#include "vedo.h"

#include "widgets/seams.h"
#include "lesson/answer_files.h"
#include "lesson/save_file.h"
#include "lesson/store_views.h"

#include <QDir>

void Vedo::Izhod_Click()
{
    quint8 code = 2;
    if (Greska_Otgowor1(code) != QLatin1String("Yes"))
        return;
    Write_Exit_Report();
    // Nothing of the lesson may run after this point: the reading clock stops
    // here, and the platform ends the program with every window.
    Timer1.stop();
    m_context.platform.End_Program();
}

void Vedo::Write_Exit_Report()
{
    if (!Exit_Report_Wanted(int(Settings_Flag(Flag::Exit_Report)), Lesson_Drive_Type()))
        return;
    const ContentStore &store = Store();
    const RowList &answers = store.List(Address::List_Un_3);
    QStringList rows;
    for (int i = 0; i <= answers.Last_Index(); ++i)
        rows.append(answers.Row(i));
    // Flag 31 chooses between the two report names.
    const QString name = Exit_Report_File_Name(int(Settings_Flag(31)));
    // A report that cannot be written is left out without a word: the student
    // has asked to leave, and nothing may hold the program back.
    (void)Save_File(QDir(m_context.platform.Lesson_Folder()).filePath(name), Exit_Report_Content(rows, Task_Count(store)).bytes);
}
