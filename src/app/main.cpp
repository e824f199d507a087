// lesson-player: one complete lesson, built into the program.
#include "app/program.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

const char *const Usage =
    "Употреба: lesson-player [--user-folder]\n"
    "Електронен урок: показва урока, вграден в програмата.\n"
    "\n"
    "Папката на урока е текущата папка: в нея учителят слага файла с настройки\n"
    "(ИМЕ.VFG, вижте lesson-setup), а програмата записва в нея файловете с\n"
    "отговорите на ученика и отчета при изход.\n"
    "\n"
    "  --user-folder  папката на урока е „Електронен урок/ИМЕ“ в папката с\n"
    "                 документи на потребителя (~/Documents или ~/Документи);\n"
    "                 при първото стартиране тя се създава и в нея се записват\n"
    "                 настройките на урока с всички дейности отворени.\n"
    "                 Така стартира програмата от менюто на работния плот.\n"
    "  -h, --help     това обяснение\n"
    "  --version      версията на програмата\n";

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

} // namespace

int main(int argc, char **argv)
{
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

    // The program runs on X, the window system it is tested on (Xvfb); in a
    // Wayland session that is XWayland. Without this, Qt would pick its Wayland
    // plugin whenever some other program has installed it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    // QApplication has taken its own options (-platform, ...) out of argv.
    Lesson_Folder_Choice folder = Lesson_Folder_Choice::Current;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--user-folder") == 0)
            folder = Lesson_Folder_Choice::User;
        else {
            std::fprintf(stderr, "lesson-player: непозната възможност „%s“ (вижте lesson-player --help)\n", argv[i]);
            return 2;
        }
    }

    Quit_After_First_Paint quitter;
    std::function<void(QWidget &)> shown;
    if (qEnvironmentVariableIsSet(Quit_After_Paint_Variable))
        shown = [&](QWidget &window) { window.installEventFilter(&quitter); };
    return Run_Lesson_Player(app, shown, folder);
}
