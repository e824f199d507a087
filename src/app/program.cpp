#include "program.h"

#include "widgets/seams.h"
#include "app/student_prompt.h"
#include "app/window_owner.h"
#include "lesson/config_file.h"
#include "lesson/content_store.h"
#include "lesson/save_file.h"
#include "platform/user_folder.h"
#include "shell/vedo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QResource>
#include <QTranslator>

namespace {

const QString Program_Title = QStringLiteral("Електронен урок");

// Started from the desktop menu, the program's current folder is the user's
// home, which is no place for a lesson's files. The per-user lesson folder
// (User_Lesson_Folder) is created on first start
// it is created with the lesson's default configuration (every activity open),
// so the teacher finds a folder to edit and to collect answers from. An
// existing configuration file is never replaced. Returns false, with the
// reason, when the folder cannot be used.
bool Enter_User_Folder(const ContentStore &store, QString *error)
{
    Config_Contents contents;
    if (!Default_Config(store, &contents, error))
        return false;
    const QString base_name = Record_Text(contents.Record(4));
    const QString folder = User_Lesson_Folder(base_name);
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
        *error = QStringLiteral("Папката на урока „%1“ не може да се създаде.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Anything already there under that name, even a damaged file or a folder,
    // is the teacher's and is reported by the start-up instead.
    const QString config = QDir(folder).filePath(base_name + QStringLiteral(".VFG"));
    if (QFileInfo::exists(config))
        return true;
    if (const Save_Result saved = Save_File(config, To_Bytes(contents)); !saved) {
        // The lesson still opens, with its design settings, as without a file.
        QMessageBox::warning(nullptr, Program_Title,
                             QStringLiteral("Файлът с настройки „%1“ не може да се запише: %2")
                                 .arg(QDir::toNativeSeparators(config), saved.error));
    }
    return true;
}

} // namespace

int Run_Lesson_Player(QApplication &app, const std::function<void(QWidget &)> &shown, Lesson_Folder_Choice folder,
                      ContentStore *lesson)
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
    QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texts);

    ContentStore built_in;
    QString error;
    if (!lesson) {
        // The packed lesson is embedded uncompressed: it is read in place,
        // without inflating or copying it first.
        const QResource packed(QStringLiteral(":/lesson.pack"));
        if (!packed.isValid() || !ContentStore::Unpack(packed.uncompressedData(), &built_in, &error)) {
            QMessageBox::critical(nullptr, Program_Title, QStringLiteral("Урокът в програмата е повреден: ") + error);
            return 1;
        }
        lesson = &built_in;
    }
    ContentStore &store = *lesson;
    if (folder == Lesson_Folder_Choice::User && !Enter_User_Folder(store, &error)) {
        QMessageBox::critical(nullptr, Program_Title, error);
        return 1;
    }

    SystemDialogs dialogs;
    SystemPlatform platform;
    WindowOwner owner(store, dialogs, platform);
    Vedo &main_window = owner.Main_Window();
    Take_Student(store, dialogs, platform, main_window, &StudentDialog::Ask, Remembered_Student_Path());
    main_window.show();
    if (shown)
        shown(main_window);
    return app.exec();
}
