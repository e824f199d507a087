// Pictures of every window for the README, taken from the real windows with
// the built lesson. It drives the windows through their own handlers, as a
// student would through the menus, and ticks their clocks directly, so the
// pictures come out the same every time. Run by scripts/screenshots.sh under
// Xvfb:
//     screenshot-driver OUTPUT_FOLDER [TEACHER_FOLDER]
// TEACHER_FOLDER is the lesson folder the setup window shows (a temporary
// folder when not given).
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include "app/student_prompt.h"
#include "auxiliary/vedo_glos.h"
#include "auxiliary/vedo_zad.h"
#include "settings/cwiat.h"
#include "setup_window.h"
#include "platform/qt_texts.h"
#include "lesson/save_file.h"
#include "lesson/store_views.h"

#include <QTabWidget>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSlider>

#include <cstdio>

namespace {

QString g_folder;
int g_failures = 0;

void Shoot(QWidget &window, const char *name)
{
    window.show();
    window.raise();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "%s: the window was not shown\n", name);
    QTest::qWait(150);
    const QString path = QDir(g_folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!window.grab().save(path, "png", 9)) {
        std::fprintf(stderr, "%s: cannot write %s\n", name, qPrintable(path));
        ++g_failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void Tick_Main(Vedo &v, int seconds)
{
    for (int i = 0; i < 10 * seconds; ++i)
        Tick(Timer1(&v));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Install_Qt_Bulgarian_Texts();
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: screenshot-driver OUTPUT_FOLDER [TEACHER_FOLDER]\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);

    LessonFixture f(QStringLiteral("ohm8"));
    f.Write_Config();
    Vedo &v = f.Start();
    Timer1(&v)->stop(); // the clock moves only when ticked here
    v.show();

    // The main window while a point is timed: the first point read (the
    // ribbon has moved), the second a third of its way through.
    Plan_List(&v)->Select_Row(0);
    Tick_Main(v, int(Gauge(&v).value));
    Plan_List(&v)->Select_Row(1);
    Tick_Main(v, int(Gauge(&v).value) / 3);
    Shoot(v, "main-window");

    // The enlarged view of the point's text.
    Action(&v, QStringLiteral("mnu_Fokus"))->trigger();
    Shoot(f.owner->Task_Sheet_Window(), "enlarged-view");
    f.owner->Task_Sheet_Window().close();

    // The appearance window as it opens, and with a dark window colour
    // composed on its sliders (the window previews it on its own ground).
    Action(&v, QStringLiteral("mnu_Cwqt"))->trigger();
    Shoot(f.owner->Appearance_Window(), "appearance-window");
    const int dark[3] = {24, 32, 64};
    for (int i = 0; i < 3; ++i)
        Find<QSlider>(&f.owner->Appearance_Window(), QStringLiteral("Slider1_%1").arg(i))->setValue(dark[i]);
    Shoot(f.owner->Appearance_Window(), "appearance-window-dark");
    f.owner->Appearance_Window().close();

    // The tasks window: a term looked up, the second task answered and its
    // time run out, so its hint and the author's solution are on show.
    Tick_Main(v, int(Gauge(&v).value));
    Action(&v, QStringLiteral("mnu_Wyprosi"))->trigger();
    Vedo_n &n = f.Tasks();
    Timer_n(&n)->stop();
    List_Un(&n, 0)->Select_Row(3);
    f.dialogs.answers = {true, true, true};
    List_Un(&n, 1)->Select_Row(1);
    Text_Un(&n, 0)->Set_Text(QStringLiteral("I = U / R = 6 V / 20 Ом = 0,3 A"));
    for (int i = 0; i < 100000 && !Text_Un(&n, 0)->Locked(); ++i)
        Tick(Timer_n(&n));
    Tick(Timer_n(&n));
    Shoot(n, "tasks-window");

    // The overview of the tasks by level and kind.
    Action(&n, QStringLiteral("mnu_Tip_Wid"))->trigger();
    Shoot(f.owner->Overview_Window(), "overview");
    f.owner->Overview_Window().close();

    // The teacher's setup window on the same lesson folder.
    const QString teacher = argc == 3 ? QString::fromLocal8Bit(argv[2]) : f.dir.path();
    QDir().mkpath(teacher);
    QFile::remove(QDir(teacher).filePath(QFileInfo(f.Config_Path()).fileName()));
    QFile::copy(f.Config_Path(), QDir(teacher).filePath(QFileInfo(f.Config_Path()).fileName()));
    SystemSetupQuestions questions;
    // The lesson's length as the lesson states it, not as a developer last typed it.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir(teacher).filePath(QStringLiteral(".settings")));
    SetupWindow setup(SetupLesson::From_Store(f.store), questions, teacher);
    Shoot(setup, "setup-window");
    // The other two pages a teacher fills in before a lesson.
    auto *tabs = setup.findChild<QTabWidget *>(QStringLiteral("Setup_Tabs"));
    tabs->setCurrentIndex(1);
    Shoot(setup, "setup-window-tasks");
    tabs->setCurrentIndex(2);
    Shoot(setup, "setup-window-reading");

    // Another lesson set up for a class: its lesson file in a shared folder,
    // opened with "Отвори урок…"; its settings go beside it.
    ContentStore power7;
    LessonError error;
    const QString shared = QDir::cleanPath(teacher + QStringLiteral("/../../../Обща папка/7а"));
    const QString power7_file = QDir(shared).filePath(QStringLiteral("power7.lesson"));
    if (!Build_Lesson_Store(QStringLiteral(LESSON_BUILT_DIR "/../power7"), &power7, &error) || !QDir().mkpath(shared)
        || !Save_File(power7_file, power7.Pack())) {
        std::fprintf(stderr, "power7.lesson cannot be made: %s\n", qPrintable(error.Text()));
        return 1;
    }
    tabs = nullptr;
    if (!setup.Open_Lesson(power7_file)) {
        std::fprintf(stderr, "the setup window does not open %s\n", qPrintable(power7_file));
        return 1;
    }
    setup.findChild<QTabWidget *>(QStringLiteral("Setup_Tabs"))->setCurrentIndex(1);
    Shoot(setup, "setup-window-class");
    // The question at the start when the teacher wants the students' names,
    // as on the second start, filled in.
    StudentDialog student({QStringLiteral("Мария Иванова"), QStringLiteral("7б")});
    Shoot(student, "student-dialog");

    return g_failures == 0 ? 0 : 1;
}
