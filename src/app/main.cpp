// lesson-player: one complete lesson, built into the program or opened from
// a lesson file packed by lesson-pack.
#include "app/program.h"
#include "lesson/content_store.h"
#include "lesson/lesson_file.h"
#include "lesson/outside_text.h"
#include "lesson/save_file.h"
#include "widgets/seams.h"

#include <QApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char *const Usage =
    "Употреба: lesson-player [--user-folder | --preview] [ФАЙЛ.lesson]\n"
    "          lesson-player [--user-folder | --preview] --lesson ФАЙЛ\n"
    "Електронен урок: показва урока от файла (пакетиран с lesson-pack), а без\n"
    "файл урока, вграден в програмата.\n"
    "\n"
    "Папката на урока е текущата папка: програмата записва в нея файловете с\n"
    "отговорите на ученика и отчета при изход. Файлът с настройки на учителя\n"
    "(ИМЕ.VFG, вижте lesson-setup) се чете от папката на файла с урока, а ако там\n"
    "няма такъв - от папката на урока.\n"
    "\n"
    "  --user-folder  папката на урока е „Електронен урок/ИМЕ“ в папката с\n"
    "                 документи на потребителя (~/Documents или ~/Документи);\n"
    "                 при първото стартиране тя се създава. Урок без файл с\n"
    "                 настройки никъде се отваря с всички дейности отворени.\n"
    "                 Така стартира програмата от менюто на работния плот.\n"
    "  --preview      преглед за автора: всички дейности са отворени, какъвто и\n"
    "                 файл с настройки да има; отговорите и отчетът отиват във\n"
    "                 временна папка, изтривана при изход, и до файла с урока\n"
    "                 не се записва нищо. Папка с урок (още неопакован) се\n"
    "                 преглежда с „lesson-pack --preview ПАПКА“.\n"
    "  --lesson ФАЙЛ  урокът от ФАЙЛ (същото като ФАЙЛ без --lesson)\n"
    "  -h, --help     това обяснение\n"
    "  --version      версията на програмата\n";

// Exit codes: 2 a wrong command line, 3 a lesson file that cannot be shown.
constexpr int Usage_Exit = 2;
constexpr int Lesson_File_Exit = 3;

// Set by the installed-package test: the program starts exactly as from the
// menu and ends cleanly after it has drawn its main window once.
const char *const Quit_After_Paint_Variable = "LESSON_PLAYER_QUIT_AFTER_PAINT";

class Quit_After_First_Paint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

// Whether the environment or the command line names a window system to show
// the lesson on: an X display, a Wayland session, or a Qt platform chosen
// explicitly (offscreen, vnc, ...).
bool Window_System_Named(int argc, char **argv)
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    return false;
}

// Qt ends the program with a core dump and its own English advice to
// reinstall it when the display it was told to use cannot be reached (a
// DISPLAY left over from another session, an X server that has ended): the
// user is told what is really wrong instead, and the program ends cleanly.
QtMessageHandler Qt_Message_Handler = nullptr;

void On_Qt_Message(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr,
                     "lesson-player: екранът „%s“ не може да се отвори: стартирайте урока от работния плот, "
                     "а без екран с „xvfb-run -a lesson-player“\n",
                     display.isEmpty() ? qgetenv("WAYLAND_DISPLAY").constData() : display.constData());
        std::_Exit(1);
    }
    Qt_Message_Handler(type, context, message);
}

// An author's lesson folder named where a lesson file belongs: the player
// shows packed lessons only, and says how the folder becomes one.
QString Lesson_Folder_Given_Error(const QString &path)
{
    return QStringLiteral("„%1“ е папка с урок, а програмата показва опакован урок (файл .lesson). "
                          "Опаковайте я с „lesson-pack %2 УРОК.lesson“ или я прегледайте с „lesson-pack --preview %2“.")
        .arg(Quoted_Outside_Text(QDir::toNativeSeparators(path), Max_Quoted_Path_Length), Command_Word(path));
}

} // namespace

int main(int argc, char **argv)
{
    Ignore_File_Size_Signal();
    // Answered before any window system is touched, so they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("lesson-player (Електронен урок) " LESSON_VERSION "\n", stdout);
            return 0;
        }
    }

    // Without any window system Qt would abort with its own English advice to
    // reinstall the program; the user is told what is really missing instead.
    if (!Window_System_Named(argc, argv)) {
        std::fputs("lesson-player: няма екран (DISPLAY не е зададена): стартирайте урока от работния плот, "
                   "а без екран с „xvfb-run -a lesson-player“\n",
                   stderr);
        return 1;
    }

    // The program runs on X, the window system it is tested on (Xvfb); in a
    // Wayland session that is XWayland. Without this, Qt would pick its Wayland
    // plugin whenever some other program has installed it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    Qt_Message_Handler = qInstallMessageHandler(On_Qt_Message);
    QApplication app(argc, argv);
    qInstallMessageHandler(Qt_Message_Handler);
    // QApplication has taken its own options (-platform, ...) out of argv.
    Lesson_Folder_Choice folder = Lesson_Folder_Choice::Current;
    QString lesson_path;
    bool lesson_named = false;
    for (int i = 1; i < argc; ++i) {
        const char *path = nullptr;
        const bool user = std::strcmp(argv[i], "--user-folder") == 0;
        if (user || std::strcmp(argv[i], "--preview") == 0) {
            const Lesson_Folder_Choice chosen = user ? Lesson_Folder_Choice::User : Lesson_Folder_Choice::Preview;
            if (folder != Lesson_Folder_Choice::Current && folder != chosen) {
                std::fputs("lesson-player: --user-folder и --preview не се дават заедно (вижте lesson-player --help)\n", stderr);
                return Usage_Exit;
            }
            folder = chosen;
            continue;
        }
        if (std::strcmp(argv[i], "--lesson") == 0) {
            if (i + 1 == argc) {
                std::fputs("lesson-player: след --lesson липсва файлът с урока (вижте lesson-player --help)\n", stderr);
                return Usage_Exit;
            }
            path = argv[++i];
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "lesson-player: непозната възможност „%s“ (вижте lesson-player --help)\n",
                         qPrintable(Quoted_Outside_Text(QString::fromLocal8Bit(argv[i]))));
            return Usage_Exit;
        } else {
            path = argv[i];
        }
        if (lesson_named) {
            std::fputs("lesson-player: програмата показва един урок наведнъж (вижте lesson-player --help)\n", stderr);
            return Usage_Exit;
        }
        lesson_named = true;
        lesson_path = QFile::decodeName(path);
    }

    // A lesson file is checked whole before any window opens: one that cannot
    // be shown is named with its cause, and nothing of it is used.
    ContentStore from_file;
    if (lesson_named) {
        const bool folder_given = QFileInfo(lesson_path).isDir()
                                  && QFileInfo::exists(QDir(lesson_path).filePath(QStringLiteral("design.txt")));
        const Lesson_File_Result opened = folder_given ? Lesson_File_Result{} : Open_Lesson_File(lesson_path, &from_file);
        if (folder_given || !opened) {
            const QString error = folder_given ? Lesson_Folder_Given_Error(lesson_path) : opened.error;
            std::fprintf(stderr, "lesson-player: %s\n", qPrintable(error));
            // Started from the desktop (a double click on the file), nobody
            // reads the standard error: the refusal is shown as well.
            if (folder == Lesson_Folder_Choice::User)
                Show_Stop_Message(QStringLiteral("Електронен урок"), error);
            return Lesson_File_Exit;
        }
    }

    Quit_After_First_Paint quitter;
    std::function<void(QWidget &)> shown;
    if (qEnvironmentVariableIsSet(Quit_After_Paint_Variable))
        shown = [&](QWidget &window) { window.installEventFilter(&quitter); };
    return Run_Lesson_Player(app, shown, folder, lesson_named ? &from_file : nullptr, lesson_path);
}
