#include "program.h"

#include "widgets/seams.h"
#include "app/student_prompt.h"
#include "app/window_owner.h"
#include "lesson/config_file.h"
#include "lesson/content_store.h"
#include "lesson/store_views.h"
#include "platform/qt_texts.h"
#include "platform/user_folder.h"
#include "shell/vedo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QResource>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

const QString Program_Title = QStringLiteral("Електронен урок");

// Started from the desktop menu, the program's current folder is the user's
// home, which is no place for a lesson's files. The per-user lesson folder
// (User_Lesson_Folder) is created on first start, for the answer files and
// the report. No configuration is written there: the teacher's file is read
// where the teacher keeps it (beside the lesson file), and a lesson with no
// file anywhere opens with every activity open (Config_File). Returns false,
// with the reason, when the folder cannot be used.
bool Enter_User_Folder(const ContentStore &store, QString *error)
{
    const QString folder = Make_User_Lesson_Folder(Lesson_Base_Name(store), error);
    if (folder.isEmpty())
        return false;
    if (!QDir::setCurrent(folder)) {
        *error = QStringLiteral("Папката на урока „%1“ не може да се отвори.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return true;
}

} // namespace

int Run_Lesson_Player(QApplication &app, const std::function<void(QWidget &)> &shown, Lesson_Folder_Choice folder,
                      ContentStore *lesson, const QString &lesson_file)
{
    // What the desktop and screen readers call the program (Qt's AT-SPI bridge
    // announces the application name), and the menu entry and window icon
    // that belong to it. No display name is set: Qt would append it to every
    // window caption on X (" — Електронен урок"), and the captions are the
    // lesson's own. The icon is drawn only when a window system asks for it.
    QApplication::setApplicationName(Program_Title);
    QApplication::setDesktopFileName(QStringLiteral("lesson-player"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lesson-player.svg")));

    // Standard buttons (Yes, No, OK) in Bulgarian, from Qt's own translation.
    Install_Qt_Bulgarian_Texts();

    ContentStore built_in;
    QString error;
    if (!lesson) {
        // The packed lesson is embedded uncompressed: it is read in place,
        // without inflating or copying it first.
        const QResource packed(QStringLiteral(":/lesson.pack"));
        if (!packed.isValid() || !ContentStore::Unpack(packed.uncompressedData(), &built_in, &error)) {
            Show_Stop_Message(Program_Title, QStringLiteral("Урокът в програмата е повреден: ") + error);
            return 1;
        }
        lesson = &built_in;
    }
    ContentStore &store = *lesson;
    // Taken before the current folder changes: a lesson file may be named
    // relative to it.
    const QString lesson_file_folder = lesson_file.isEmpty() ? QString() : QFileInfo(lesson_file).absolutePath();
    if (folder == Lesson_Folder_Choice::User && !Enter_User_Folder(store, &error)) {
        std::fprintf(stderr, "lesson-player: %s\n", qPrintable(error));
        Show_Stop_Message(Program_Title, error);
        return 1;
    }
    // A preview writes nothing beside the lesson file or into a lesson
    // folder: what a try of the lesson saves is thrown away with this folder.
    std::optional<QTemporaryDir> preview_folder;
    const QString folder_before = QDir::currentPath();
    if (folder == Lesson_Folder_Choice::Preview) {
        preview_folder.emplace();
        if (!preview_folder->isValid() || !QDir::setCurrent(preview_folder->path())) {
            error = QStringLiteral("Временната папка за прегледа не може да се направи: %1").arg(preview_folder->errorString());
            std::fprintf(stderr, "lesson-player: %s\n", qPrintable(error));
            Show_Stop_Message(Program_Title, error);
            return 1;
        }
        std::fputs("lesson-player: преглед: всички дейности са отворени; отговорите и отчетът се записват "
                   "във временна папка, която се изтрива при изход\n",
                   stderr);
    }

    SystemDialogs dialogs;
    SystemPlatform platform;
    // The teacher's file lies beside the lesson file; the built-in lesson's,
    // started from the menu, beside the installed lessons.
    // A preview reads no teacher's file: its own empty folder has none.
    if (folder != Lesson_Folder_Choice::Preview) {
        if (!lesson_file.isEmpty())
            platform.teacher_folders << lesson_file_folder;
        else if (folder == Lesson_Folder_Choice::User)
            platform.teacher_folders << Installed_Lessons_Folder();
    }
    platform.all_open_without_config = folder != Lesson_Folder_Choice::Current;
    platform.lesson_file = lesson_file;
    WindowOwner owner(store, dialogs, platform);
    Vedo &main_window = owner.Main_Window();
    Take_Student(store, dialogs, platform, main_window, &StudentDialog::Ask, Remembered_Student_Path());
    main_window.show();
    if (shown)
        shown(main_window);
    const int code = app.exec();
    // The temporary folder is removed on the way out; the program leaves it
    // first, as a folder in use cannot always be removed.
    if (folder == Lesson_Folder_Choice::Preview)
        QDir::setCurrent(folder_before);
    return code;
}
