// The student's task session: "Задачи/Речник" opens the tasks window, a task
// or term is selected and shown, the task clock runs with its hint and
// solution, "Допълнително" lists every task, and the way back gives the plan
// back where it stopped. The clock is driven tick by tick.
//
// Mouse events go through the window system's path, as a real click does, so
// that a modal box blocks them.
#define QTEST_QPA_MOUSE_HANDLING
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include "auxiliary/vedo_gra.h"
#include "lesson/appearance.h"
#include "lesson/numbers.h"
#include "lesson/store_views.h"
#include "lesson/task_text.h"
#include "shell/message_catalogue.h"
#include "widgets/colours.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString Condition_1 = QStringLiteral("\r\nУсловие едно, ред 1.\r\nУсловие едно, ред 2.");
const QString Condition_3 = QStringLiteral("\r\nУсловие три.");
const QString Switch_Question = QStringLiteral("Да премина ли към друга задача?");
const QString Difficulty_Question = QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?");

void Ticks(Vedo_n &n, int count)
{
    for (int i = 0; i < count; ++i)
        Tick(Timer_n(&n));
}

// Starts the lesson with the default configuration, flags changed by `flags`
// and `offered` tasks in the list (0: all).
template <class Flags>
Vedo &Start(LessonFixture &f, Flags flags, int offered = 0)
{
    f.Write_Config([&](Config_Contents &c) {
        flags(c);
        if (offered > 0)
            c.Tasks_Offered() = offered;
    });
    return f.Start();
}
Vedo &Start(LessonFixture &f)
{
    return Start(f, [](Config_Contents &) {});
}

// Starts the lesson with every task at level 0, the first tasks' time
// limits and hint times as given, no difficulty question, and each task's
// time kept or renewed (flag 29).
Vedo &Start_With_Times(LessonFixture &f, bool kept, const QList<int> &limits, const QList<int> &hints,
                       const std::function<void(Config_Contents &)> &more = {})
{
    f.Write_Config([&](Config_Contents &c) {
        c.Flag_Setting(25) = 0;
        c.Flag_Setting(29) = kept ? 1 : 0;
        for (int i = 0; i < limits.size(); ++i) {
            c.Task_Level_Setting(i + 1) = 0;
            c.Task_Hint_Seconds(i + 1) = qint16(hints[i]);
            c.Task_Limit_Seconds(i + 1) = qint16(limits[i]);
        }
        if (more)
            more(c);
    });
    return f.Start();
}

// "Задачи/Речник".
Vedo_n &Open(LessonFixture &f)
{
    Action(&f.owner->Main_Window(), QStringLiteral("mnu_Wyprosi"))->trigger();
    return f.Tasks();
}

// Selects a task row as the program does (handled as a click), with the
// answers to the questions it asks.
void Select(LessonFixture &f, int row, QList<bool> answers = {})
{
    f.dialogs.asked.clear();
    f.dialogs.answers = answers;
    List_Un(&f.Tasks(), 1)->Select_Row(row);
}

QStringList Asked(const LessonFixture &f)
{
    QStringList texts;
    for (const MessageBox_Request &r : f.dialogs.asked)
        texts << r.text;
    return texts;
}

QString Marker(const LessonFixture &f)
{
    return f.store.List(Address::List_Ur_1).Row(2);
}

} // namespace

class TestVedoTasks : public QObject
{
    Q_OBJECT

private slots:
    void opening_shows_task_1_with_a_running_clock()
    {
        LessonFixture f;
        Vedo &v = Start(f);
        Vedo_n &n = f.Tasks();
        QVERIFY(!n.isVisible());
        QVERIFY(Action(&v, QStringLiteral("mnu_Wyprosi"))->isEnabled());
        Open(f);
        QVERIFY(n.isVisible());
        QVERIFY(!v.isEnabled());
        QVERIFY(!Timer1(&v)->isActive());
        QVERIFY(Timer_n(&n)->isActive());
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
        QCOMPARE(Marker(f), QStringLiteral("0"));
        QCOMPARE(Text_Un(&n, 2)->Text(), Condition_1);
        QVERIFY(!Text_Un(&n, 0)->Locked());
        QCOMPARE(Picture_Un(&n, 0)->Picture(), f.store.Picture(Address::Grafika_G(2)));
        QVERIFY(f.dialogs.asked.isEmpty());
        Timer_n(&n)->stop(); // the test drives the clock
        QCOMPARE(Clock_Then_Tick(n), Fresh_Clock(20));

        // Coming back keeps the task selected before, and asks nothing.
        Select(f, 2, {true});
        Action(&n, QStringLiteral("mnu_IzhodN"))->trigger();
        QVERIFY(!n.isVisible());
        f.dialogs.asked.clear();
        Open(f);
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 2);
        QCOMPARE(Text_Un(&n, 2)->Text(), Condition_3);
        QVERIFY(f.dialogs.asked.isEmpty());
    }

    // The plan's countdown stands still while the student works on tasks;
    // the plan list keeps its own lock.
    void plan_point_keeps_its_time()
    {
        LessonFixture f;
        Vedo &v = Start(f, [](Config_Contents &c) {
            c.Flag_Setting(13) = 0; // flag 13: no gauge, so "Задачи/Речник" stays open while a point runs
            c.Flag_Setting(17) = 0; // flag 17: the plan is locked while a point's time runs
        });
        Plan_List(&v)->Select_Row(0);
        for (int i = 0; i < 80; ++i)
            Tick(Timer1(&v));
        QCOMPARE(Gauge(&v).value, 12);
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        QVERIFY(!v.isEnabled());
        QVERIFY(!Plan_List(&v)->isEnabledTo(&v));
        Ticks(n, 50);
        Action(&n, QStringLiteral("mnu_IzhodN"))->trigger();
        QVERIFY(v.isEnabled());
        QVERIFY(Timer1(&v)->isActive());
        QVERIFY(!Timer_n(&n)->isActive());
        QCOMPARE(Gauge(&v).value, 12);
        QVERIFY(!Plan_List(&v)->isEnabledTo(&v));
        for (int i = 0; i < 130; ++i)
            Tick(Timer1(&v));
        QCOMPARE(Gauge(&v).value, 0);
        QVERIFY(Plan_List(&v)->isEnabled());
    }

    void switch_question_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    // No keeps the previous task on show with its answer and its clock; the
    // clock stands still while the question is open.
    void switch_question()
    {
        QFETCH(bool, yes);
        LessonFixture f;
        Start(f);
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        // Opening leaves the marker one below task 1, so that a first click
        // on it would restart its clock; this click does.
        Click_Row(List_Un(&n, 1), List_Un(&n, 1)->Selected_Row());
        QCOMPARE(Marker(f), QStringLiteral("1"));
        Text_Un(&n, 0)->Set_Text(QStringLiteral("abc"));
        Ticks(n, 3);
        const QString left = Clock_Text(&n);
        QCOMPARE(left, QStringLiteral("19"));
        bool clock_ran_while_asking = true;
        f.dialogs.while_asking = [&] { clock_ran_while_asking = Timer_n(&n)->isActive(); };
        Select(f, 2, {yes});
        QCOMPARE(Asked(f), QStringList{Switch_Question});
        QVERIFY(!clock_ran_while_asking);
        QVERIFY(Timer_n(&n)->isActive());
        QCOMPARE(Task_Answer(f.store, 1), QStringLiteral("abc"));
        if (yes) {
            QCOMPARE(List_Un(&n, 1)->Selected_Row(), 2);
            QCOMPARE(Text_Un(&n, 2)->Text(), Condition_3);
            QCOMPARE(Text_Un(&n, 0)->Text(), QString());
            QCOMPARE(Marker(f), QStringLiteral("3"));
            QCOMPARE(Clock_Then_Tick(n), Fresh_Clock(15));
        } else {
            QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
            QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
            QCOMPARE(Text_Un(&n, 2)->Text(), Condition_1);
            QCOMPARE(Text_Un(&n, 0)->Text(), QStringLiteral("abc"));
            QCOMPARE(Clock_Text(&n), left);
            QCOMPARE(Marker(f), QStringLiteral("1"));
        }
    }

    // Task 2 is of level 2: the difficulty question comes each time the
    // student moves to it, and No returns to the task before.
    void difficulty_question()
    {
        LessonFixture f;
        Start(f);
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        Text_Un(&n, 0)->Set_Text(QStringLiteral("първи"));
        Select(f, 1, {true, false});
        QCOMPARE(Asked(f), (QStringList{Switch_Question, Difficulty_Question}));
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
        QCOMPARE(Text_Un(&n, 2)->Text(), Condition_1);
        QCOMPARE(Text_Un(&n, 0)->Text(), QStringLiteral("първи"));

        Select(f, 1, {true, true});
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 1);
        QCOMPARE(Clock_Then_Tick(n), Fresh_Clock(300)); // 30 s at level 2
        Ticks(n, 4);
        const QString left = Clock_Text(&n);
        // The task on show clicked again asks nothing and keeps its clock.
        f.dialogs.asked.clear();
        Click_Row(List_Un(&n, 1), List_Un(&n, 1)->Selected_Row());
        QVERIFY(f.dialogs.asked.isEmpty());
        QCOMPARE(Text_Un(&n, 2)->Text(), QStringLiteral("\r\nУсловие две."));
        QCOMPARE(Clock_Text(&n), left);

        Select(f, 0, {true});
        QCOMPARE(Asked(f), QStringList{Switch_Question});
        Select(f, 1, {true, false});
        QCOMPARE(Asked(f), (QStringList{Switch_Question, Difficulty_Question}));
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
    }

    // A hard first task refused as the window opens: no task is on show, so
    // none is highlighted and nothing can be typed for none; a click on 01
    // asks only the difficulty question again.
    void first_task_refused_on_opening()
    {
        LessonFixture f;
        f.Write_Config([](Config_Contents &c) { c.Task_Level_Setting(1) = 2; }); // flag 25 is on
        f.Start();
        f.dialogs.answers = {false};
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        QCOMPARE(Asked(f), QStringList{Difficulty_Question});
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), -1);
        QVERIFY(Text_Un(&n, 0)->Locked());
        QCOMPARE(Text_Un(&n, 2)->Text(), QString());
        Ticks(n, 5);
        QCOMPARE(Clock_Text(&n), QString());

        Select(f, 0, {true});
        QCOMPARE(Asked(f), QStringList{Difficulty_Question});
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
        QCOMPARE(Text_Un(&n, 2)->Text(), Condition_1);
        QVERIFY(!Text_Un(&n, 0)->Locked());
    }

    void no_difficulty_question_under_flag_25_at_0()
    {
        LessonFixture f;
        Start(f, [](Config_Contents &c) { c.Flag_Setting(25) = 0; });
        Vedo_n &n = Open(f);
        Select(f, 1, {true});
        QCOMPARE(Asked(f), QStringList{Switch_Question});
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 1);
    }

    // The hint comes once the work done passes the hint time less a second,
    // counted on the clock's own scale: task 2 (level 2) has 300 s and its
    // hint at 50 s.
    void hint_release_data()
    {
        QTest::addColumn<int>("flag_5");
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("shown");
        QTest::newRow("level 1, 8.9 s of 10") << 1 << 1 << 89 << false;
        QTest::newRow("level 1, 9.2 s of 10") << 1 << 1 << 92 << true;
        QTest::newRow("flag 5 at 0, 19.9 s") << 0 << 1 << 199 << false;
        QTest::newRow("level 2, 48.5 s of 50") << 1 << 2 << 485 << false;
        QTest::newRow("level 2, 49.5 s of 50") << 1 << 2 << 495 << true;
    }

    void hint_release()
    {
        QFETCH(int, flag_5);
        QFETCH(int, task);
        QFETCH(int, ticks);
        QFETCH(bool, shown);
        LessonFixture f;
        Start(f, [&](Config_Contents &c) {
            c.Flag_Setting(5) = qint16(flag_5);
            c.Flag_Setting(25) = 0;
        });
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        if (task != 1)
            Select(f, task - 1, {true});
        const QString hint_row = f.store.List(Address::Wremena_0).Row(task);
        Ticks(n, ticks);
        QVERIFY(!Text_Un(&n, 0)->Locked());
        const QString hints[3] = {{}, QStringLiteral("Упътване едно."), QStringLiteral("Упътване две.")};
        QCOMPARE(Text_Un(&n, 4)->Text(), shown ? Hint_Notice + QStringLiteral("\r\n\r\n") + hints[task] : QString());
        QCOMPARE(f.store.List(Address::Wremena_0).Row(task), shown ? QStringLiteral("0") : hint_row);
    }

    // At time-up the answer locks, the time rows read "0", and the solution is
    // shown unless flag 6 withholds it (never for task 1).
    void time_up_data()
    {
        QTest::addColumn<int>("flag_6");
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("ticks"); // the tick that finds no time left
        QTest::addColumn<QString>("solution");
        QTest::addColumn<int>("picture");
        const QString two = QStringLiteral("\r\nРешение две, ред 1.\r\nРешение две, ред 2.");
        QTest::newRow("flag 6 at 0, task 1") << 0 << 1 << 201 << "\r\nРешение едно." << 0;
        // 3000 tenths off 300 leave a tiny remainder above 0: one tick more.
        QTest::newRow("flag 6 at 0, task 2") << 0 << 2 << 3002 << Solution_Withheld << -1;
        QTest::newRow("flag 6 at 1, task 2") << 1 << 2 << 3002 << two << 3;
    }

    void time_up()
    {
        QFETCH(int, flag_6);
        QFETCH(int, task);
        QFETCH(int, ticks);
        QFETCH(QString, solution);
        QFETCH(int, picture);
        LessonFixture f;
        Start(f, [&](Config_Contents &c) {
            c.Flag_Setting(6) = qint16(flag_6);
            c.Flag_Setting(25) = 0;
        });
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        if (task != 1)
            Select(f, task - 1, {true});
        const StoredPicture condition_picture = Picture_Un(&n, 0)->Picture();
        int count = 0;
        while (!Text_Un(&n, 0)->Locked() && count < 100000) {
            QCOMPARE(Text_Un(&n, 3)->Text(), QString());
            Ticks(n, 1);
            ++count;
        }
        QCOMPARE(count, ticks);
        QCOMPARE(Text_Un(&n, 3)->Text(), solution);
        QCOMPARE(f.store.List(Address::Wremena_1).Row(task), QStringLiteral("0"));
        QCOMPARE(f.store.List(Address::Wremena_0).Row(task), QStringLiteral("0"));
        const StoredPicture expected = picture < 0   ? condition_picture
                                       : picture == 0 ? f.store.Picture(Address::Grafika_W_1)
                                                      : f.store.Picture(Address::Grafika_G(picture));
        QCOMPARE(Picture_Un(&n, 0)->Picture(), expected);
        // The clock stands still with the solution on show.
        const QString label = Chasownik_Label(&n, 0)->text();
        Ticks(n, 5);
        QCOMPARE(Text_Un(&n, 3)->Text(), solution);
        QCOMPARE(Chasownik_Label(&n, 0)->text(), label);
    }

    // For a test the teacher hides "Консултант" (flag 32): the menu entry is
    // gone, and no mnemonic reaches it.
    void consultant_hidden_data()
    {
        QTest::addColumn<int>("flag_32");
        QTest::newRow("shown, as designed") << 0;
        QTest::newRow("hidden") << 1;
    }

    void consultant_hidden()
    {
        QFETCH(int, flag_32);
        LessonFixture f;
        Start(f, [&](Config_Contents &c) { c.Flag_Setting(32) = flag_32; });
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        QAction *consultant = Action(&n, QStringLiteral("mnu_zashita_1"));
        QCOMPARE(consultant->isVisible(), flag_32 == 0);
        QCOMPARE(consultant->isEnabled(), flag_32 == 0);
    }

    // "Консултант" ends the task: the next tick releases hint and solution at
    // once, even with flag 5 at 0; the task shown again stays locked.
    void consultant()
    {
        LessonFixture f;
        Start(f, [](Config_Contents &c) {
            c.Flag_Setting(5) = 0;
            c.Flag_Setting(14) = 0; // flag 14: "Допълнително" closed
        });
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        QVERIFY(!Action(&n, QStringLiteral("mnu_All_zadachi"))->isEnabled());
        Ticks(n, 3);
        Action(&n, QStringLiteral("mnu_zashita_1"))->trigger();
        QVERIFY(Text_Un(&n, 0)->Locked());
        QVERIFY(Action(&n, QStringLiteral("mnu_ZapReshen_3"))->isVisible());
        QVERIFY(Action(&n, QStringLiteral("mnu_All_zadachi"))->isEnabled());
        QCOMPARE(f.store.List(Address::Wremena_1).Row(1), QStringLiteral("0"));
        Ticks(n, 1);
        QCOMPARE(Clock_Seconds(&n), 0.0);
        QCOMPARE(Clock_Text(&n), QString());
        QCOMPARE(Text_Un(&n, 4)->Text(), Hint_Notice + QStringLiteral("\r\n\r\nУпътване едно."));
        QCOMPARE(Text_Un(&n, 3)->Text(), QStringLiteral("\r\nРешение едно."));

        Select(f, 2, {true});
        QVERIFY(!Action(&n, QStringLiteral("mnu_ZapReshen_3"))->isVisible());
        QVERIFY(!Text_Un(&n, 0)->Locked());
        // Task 1 again: its time is over, so it is shown locked (task 3 left
        // the field open), and the next tick releases hint and solution.
        Select(f, 0, {true});
        QVERIFY(Text_Un(&n, 0)->Locked());
        QCOMPARE(Text_Un(&n, 3)->Text(), QString());
        QCOMPARE(Clock_Full_Time(&n), 0.0);
        Ticks(n, 1);
        QCOMPARE(Text_Un(&n, 3)->Text(), QStringLiteral("\r\nРешение едно."));
    }

    // A student who goes to another task and back gets the full time again,
    // unless the teacher keeps each task's time (flag 29); then the task also
    // stays locked once its time is over, by the list or by the way back.
    void coming_back_to_a_task_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("time renewed, as designed") << false;
        QTest::newRow("time kept") << true;
    }

    void coming_back_to_a_task()
    {
        QFETCH(bool, kept);
        LessonFixture f;
        Start(f, [&](Config_Contents &c) {
            c.Flag_Setting(25) = 0; // no difficulty question
            c.Flag_Setting(29) = kept ? 1 : 0;
        });
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        Ticks(n, 51); // task 1 (20 s): 14.9 s left
        Select(f, 2, {true});
        Ticks(n, 3);
        Select(f, 0, {true});
        QCOMPARE(Clock_Then_Tick(n), kept ? QStringLiteral("'' of 20, then '14'") : Fresh_Clock(20));

        // Task 3 (15 s) runs out, and the way back and a return to it.
        Select(f, 2, {true});
        Ticks(n, 160);
        QVERIFY(Text_Un(&n, 0)->Locked());
        Select(f, 0, {true});
        Ticks(n, 10); // task 1: 13.8 s left when kept, 18.9 s when renewed
        Action(&n, QStringLiteral("mnu_IzhodN"))->trigger();
        Open(f);
        Timer_n(&n)->stop();
        QCOMPARE(Clock_Text(&n), kept ? QStringLiteral("13") : QStringLiteral("18")); // the same task goes on
        Select(f, 2, {true});
        QVERIFY(Text_Un(&n, 0)->Locked()); // the task's time is over
        Select(f, 0, {true});
        QCOMPARE(Clock_Then_Tick(n), kept ? QStringLiteral("'' of 20, then '13'") : Fresh_Clock(20));
    }

    // Task 1 (6 s) runs out; task 2 (30 s) is on show at the way back, which
    // leaves the marker at 1. Task 1 selected afterwards is still over: shown
    // locked, with its hint and solution, on a clock of its own (none), not
    // open again on task 2's clock.
    void a_task_over_stays_over_after_the_way_back_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("time renewed") << false;
        QTest::newRow("time kept") << true;
    }
    void a_task_over_stays_over_after_the_way_back()
    {
        QFETCH(bool, kept);
        LessonFixture f;
        Start_With_Times(f, kept, {6, 30, 30}, {3, 5, 5});
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        while (!Text_Un(&n, 0)->Locked())
            Ticks(n, 1);
        Select(f, 1, {true});
        Ticks(n, 50);
        Action(&n, QStringLiteral("mnu_IzhodN"))->trigger();
        Open(f);
        Timer_n(&n)->stop();
        QCOMPARE(Marker(f), QStringLiteral("1"));
        Select(f, 0, {true});
        QCOMPARE(Asked(f), QStringList{Switch_Question});
        QVERIFY(Text_Un(&n, 0)->Locked());
        QCOMPARE(Clock_Full_Time(&n), 0.0);
        Ticks(n, 3);
        QVERIFY(Text_Un(&n, 0)->Locked());
        QCOMPARE(Clock_Text(&n), QString());
        QCOMPARE(Text_Un(&n, 4)->Text(), Hint_Notice + QStringLiteral("\r\n\r\nУпътване едно."));
        QCOMPARE(Text_Un(&n, 3)->Text(), QStringLiteral("\r\nРешение едно."));
        QCOMPARE(f.store.List(Address::Wremena_1).Row(1), QStringLiteral("0"));
    }

    // A solution withheld at time-up stays withheld when the task is shown
    // again; "Консултант" releases it, also while the notice is on show.
    void withheld_solution_stays_withheld()
    {
        LessonFixture f;
        Start_With_Times(f, false, {30, 3, 30}, {1, 1, 1}, [](Config_Contents &c) {
            c.Flag_Setting(6) = 0; // flag 6: no solution at time-up
        });
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        Select(f, 1, {true});
        while (!Text_Un(&n, 0)->Locked())
            Ticks(n, 1);
        QCOMPARE(Text_Un(&n, 3)->Text(), Solution_Withheld);
        Select(f, 2, {true}); // task 3, running
        Select(f, 1, {true});
        QVERIFY(Text_Un(&n, 0)->Locked());
        Ticks(n, 2);
        QCOMPARE(Text_Un(&n, 3)->Text(), Solution_Withheld);

        Action(&n, QStringLiteral("mnu_zashita_1"))->trigger();
        Ticks(n, 1);
        const QString solution_2 = QStringLiteral("\r\nРешение две, ред 1.\r\nРешение две, ред 2.");
        QCOMPARE(Text_Un(&n, 3)->Text(), solution_2);
        Select(f, 2, {true});
        Select(f, 1, {true});
        Ticks(n, 1);
        QCOMPARE(Text_Un(&n, 3)->Text(), solution_2);
    }

    // With each task's time kept, the way back and the task on show clicked
    // again afterwards give no time back: the clock goes on from where it is.
    void the_way_back_gives_no_time_back()
    {
        LessonFixture f;
        Start_With_Times(f, true, {6, 30, 30}, {3, 5, 5});
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        Select(f, 1, {true});
        for (int round = 0; round < 2; ++round) {
            Ticks(n, 40); // 26 s left, then 16 s
            Action(&n, QStringLiteral("mnu_IzhodN"))->trigger();
            Open(f);
            Timer_n(&n)->stop();
            Ticks(n, 60); // 20 s left, then 10 s
            f.dialogs.asked.clear();
            Click_Row(List_Un(&n, 1), 1);
            Timer_n(&n)->stop();
            QVERIFY(f.dialogs.asked.isEmpty());
            QCOMPARE(Clock_Then_Tick(n), QStringLiteral("'' of 30, then '%1'").arg(round == 0 ? 19 : 9));
        }
    }

    void terms_data()
    {
        QTest::addColumn<bool>("same_text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<int>("picture");
        QTest::newRow("one term") << false << "ом" << "Единица за съпротивление." << 3;
        QTest::newRow("term without picture") << false << "Ампер" << "Единица за сила на тока." << 0;
        // Term 3 is given the text of term 1: the later one wins for both rows.
        QTest::newRow("two terms with the same text") << true << "волт" << "Единица за съпротивление." << 3;
    }

    void terms()
    {
        QFETCH(bool, same_text);
        QFETCH(QString, term);
        QFETCH(QString, definition);
        QFETCH(int, picture);
        LessonFixture f;
        if (same_text)
            f.store.List(Address::glos_All_0).Set_Row(3, QStringLiteral("волт"));
        Start(f);
        Vedo_n &n = f.Tasks();
        const QList<QListWidgetItem *> rows = List_Un(&n, 0)->findItems(term, Qt::MatchExactly);
        QCOMPARE(rows.size(), same_text ? 2 : 1);
        for (QListWidgetItem *item : rows) {
            List_Un(&n, 0)->Select_Row(List_Un(&n, 0)->row(item));
            QCOMPARE(Text_Un(&n, 1)->Text(), definition);
            QCOMPARE(Picture_Un(&n, 0)->Picture(), picture > 0 ? f.store.Picture(Address::Grafika_G(picture))
                                                              : f.store.Picture(Address::Grafika_W_1));
            QCOMPARE(Remembered_Term(f.store), List_Un(&n, 0)->row(item));
        }
    }

    // A term past the 255th keeps its own definition and picture.
    void term_300()
    {
        LessonFixture f;
        RowList &terms = f.store.List(Address::glos_All_0);
        RowList &images = f.store.List(Address::Spi_GR_0);
        for (int i = terms.Count(); i <= 300; ++i) {
            terms.Set_Row(i, QStringLiteral("термин %1").arg(i, 3, 10, QLatin1Char('0')));
            f.store.Set_Text(Address::Glos(i), QStringLiteral("Определение %1").arg(i));
            images.Set_Row(i, i == 300 ? QStringLiteral("3") : QStringLiteral("0"));
        }
        images.Set_Row(300 - 256, QStringLiteral("1"));
        Start(f);
        Vedo_n &n = f.Tasks();
        const QList<QListWidgetItem *> rows = List_Un(&n, 0)->findItems(QStringLiteral("термин 300"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        List_Un(&n, 0)->Select_Row(List_Un(&n, 0)->row(rows.first()));
        QCOMPARE(Text_Un(&n, 1)->Text(), QStringLiteral("Определение 300"));
        QCOMPARE(Picture_Un(&n, 0)->Picture(), f.store.Picture(Address::Grafika_G(3)));
    }

    void dictionary_closed_keeps_the_refusal()
    {
        LessonFixture f;
        Start(f, [](Config_Contents &c) { c.Flag_Setting(4) = 0; });
        Vedo_n &n = f.Tasks();
        List_Un(&n, 0)->Select_Row(1);
        QCOMPARE(Text_Un(&n, 1)->Text(), Dictionary_Refused);
    }

    // "Допълнително" with task 3 running: every task of the lesson is listed,
    // task 3 stays selected and its clock continues, nothing is asked.
    void more_tasks()
    {
        LessonFixture f(QStringLiteral("ohm8"));
        Start(f, [](Config_Contents &) {}, 5);
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        QCOMPARE(List_Un(&n, 1)->Count(), 5);
        Select(f, 2, {true});
        Ticks(n, 7);
        const QString left = Clock_Text(&n);
        QVERIFY(!left.isEmpty());
        f.dialogs.asked.clear();
        Action(&n, QStringLiteral("mnu_All_zadachi"))->trigger();
        QVERIFY(f.dialogs.asked.isEmpty());
        const RowList &labels = f.store.List(Address::Uslowie_L_0);
        QCOMPARE(List_Un(&n, 1)->Count(), labels.Count() - 1);
        for (int k = 1; k < labels.Count(); ++k)
            QCOMPARE(List_Un(&n, 1)->Row(k - 1), labels.Row(k));
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 2);
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 2);
        QCOMPARE(Clock_Text(&n), left);
        Ticks(n, 10); // a second later
        QCOMPARE(Clock_Text(&n), QString::number(left.toInt() - 1));
        QVERIFY(!Action(&n, QStringLiteral("mnu_All_zadachi"))->isEnabled());
        QCOMPARE(Action(&n, QStringLiteral("mnu_All_zadachi"))->iconText(), QStringLiteral("+0 задачи"));
    }

    // Back to the lesson and in again: the same task, answer and time; the
    // same task selected again then restarts its clock.
    void return_and_come_back()
    {
        LessonFixture f;
        Vedo &v = Start(f);
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        Select(f, 2, {true});
        const QString answer = QStringLiteral("отговор\r\nвтори ред");
        Text_Un(&n, 0)->Set_Text(answer);
        Ticks(n, 7);
        double left = 15; // task 3's full time, seven tenths of it worked
        for (int i = 0; i < 7; ++i)
            left -= 0.1;
        Action(&n, QStringLiteral("mnu_IzhodN"))->trigger();
        QVERIFY(!n.isVisible());
        QVERIFY(v.isEnabled());
        QVERIFY(Timer1(&v)->isActive());
        QVERIFY(!Timer_n(&n)->isActive());
        QCOMPARE(Task_Answer(f.store, 3), answer);
        QCOMPARE(Marker(f), QStringLiteral("2"));
        QCOMPARE(f.store.List(Address::List_Ur_1).Row(3), Row_Text(left));
        QCOMPARE(Remembered_Time(f.store), left);

        f.dialogs.asked.clear();
        Open(f);
        Timer_n(&n)->stop();
        QVERIFY(f.dialogs.asked.isEmpty());
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 2);
        QCOMPARE(Text_Un(&n, 0)->Text(), answer);
        // The clock goes on from 14.3 s: two tenths later still 14, four later 13.
        QCOMPARE(Clock_Text(&n), QStringLiteral("14"));
        Ticks(n, 2);
        QCOMPARE(Clock_Text(&n), QStringLiteral("14"));
        Ticks(n, 2);
        QCOMPARE(Clock_Text(&n), QStringLiteral("13"));
        Click_Row(List_Un(&n, 1), 2);
        Timer_n(&n)->stop();
        QVERIFY(f.dialogs.asked.isEmpty());
        QCOMPARE(Text_Un(&n, 0)->Text(), answer);
        QCOMPARE(Clock_Then_Tick(n), Fresh_Clock(15));
    }

    // The frame's close button is the way back too; otherwise the main
    // window would stay out of use.
    void frame_close_returns_to_the_lesson()
    {
        LessonFixture f;
        Vedo &v = Start(f);
        Vedo_n &n = Open(f);
        Text_Un(&n, 0)->Set_Text(QStringLiteral("докрай"));
        n.close();
        QVERIFY(!n.isVisible());
        QVERIFY(v.isEnabled());
        QVERIFY(Timer1(&v)->isActive());
        QVERIFY(!Timer_n(&n)->isActive());
        QCOMPARE(Task_Answer(f.store, 1), QStringLiteral("докрай"));
        // Closing it again while hidden changes nothing: the marker stays.
        f.store.List(Address::List_Ur_1).Set_Row(2, QStringLiteral("1"));
        n.close();
        QCOMPARE(Marker(f), QStringLiteral("1"));
        Open(f);
        QVERIFY(n.isVisible());
        QCOMPARE(Text_Un(&n, 0)->Text(), QStringLiteral("докрай"));
    }

    // The switch question opens a modal box while the list handles the
    // mouse press; the release then goes nowhere (the box blocks the list).
    // The list must not stay pressed: moving over it afterwards selects
    // nothing, and the next click is an ordinary one.
    void question_during_a_real_click()
    {
        LessonFixture f;
        Start(f, [](Config_Contents &c) { c.Flag_Setting(25) = 0; });
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        QVERIFY(QTest::qWaitForWindowExposed(&n));
        ListBox *list = List_Un(&n, 1);
        const auto at = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
        f.dialogs.while_asking = [&] {
            QMessageBox box(QMessageBox::NoIcon, Lesson_Box_Title, Switch_Question, QMessageBox::Yes | QMessageBox::No,
                            &n);
            QTimer::singleShot(0, &box, [&] {
                QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at(2));
                QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
            });
            box.exec();
        };
        f.dialogs.answers = {true};
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at(2));
        f.dialogs.while_asking = nullptr;
        QCOMPARE(f.dialogs.asked.size(), 1);
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 2);
        QTest::mouseMove(list->viewport(), at(1));
        QCOMPARE(list->Selected_Row(), 2);
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 2);
        f.dialogs.asked.clear();
        f.dialogs.answers = {true};
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(0));
        QCOMPARE(f.dialogs.asked.size(), 1);
        QCOMPARE(list->Selected_Row(), 0);
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
    }

    // The illustration opens full size only when the box clips it; the full
    // size window is the picture plus 100 x 150 twips. After the solution
    // is released the solution's picture is the one on show.
    void full_size_picture_data()
    {
        QTest::addColumn<QString>("task_image");
        QTest::addColumn<QString>("solution_image");
        QTest::addColumn<bool>("after_solution");
        QTest::addColumn<bool>("opens");
        QTest::newRow("task picture larger than the box") << "1" << "0" << false << true;
        QTest::newRow("task picture that fits") << "3" << "1" << false << false;
        QTest::newRow("no picture") << "0" << "0" << false << false;
        QTest::newRow("solution picture larger than the box") << "3" << "1" << true << true;
        QTest::newRow("solution picture that fits") << "1" << "3" << true << false;
    }

    void full_size_picture()
    {
        QFETCH(QString, task_image);
        QFETCH(QString, solution_image);
        QFETCH(bool, after_solution);
        QFETCH(bool, opens);
        LessonFixture f;
        f.store.List(Address::Spi_GR_1).Set_Row(3, task_image);
        f.store.List(Address::Spi_GR_2).Set_Row(3, solution_image);
        Start(f);
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        Select(f, 2, {true});
        if (after_solution) {
            Action(&n, QStringLiteral("mnu_zashita_1"))->trigger();
            Ticks(n, 1);
        }
        QVERIFY(QTest::qWaitForWindowExposed(&n));
        QTest::mouseClick(Picture_Un(&n, 0), Qt::LeftButton);
        QCOMPARE(f.owner->Picture_Window_Exists() && f.owner->Picture_Window().isVisible(), opens);
        if (opens) {
            Vedo_Gra &gra = f.owner->Picture_Window();
            QCOMPARE(Grafika_G(&gra, 0)->Picture(), f.store.Picture(Address::Grafika_G(1)));
            QCOMPARE(gra.size(), QSize(Twips_To_Px(6000 + 100), Twips_To_Px(4500 + 150)));
        }
    }

    // A "No" that keeps the task on show also keeps its row highlighted,
    // whichever way the other row was chosen: the highlight and the task on
    // show never part, also after the way back and reopening.
    void refused_move_highlights_the_task_on_show_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<bool>>("answers");
        QTest::newRow("mouse, No to the switch") << QStringLiteral("click row 0") << QList<bool>{false};
        QTest::newRow("key Up, No to the switch") << QStringLiteral("key up") << QList<bool>{false};
        QTest::newRow("mouse, No to the difficulty question") << QStringLiteral("click row 1") << QList<bool>{true, false};
    }
    void refused_move_highlights_the_task_on_show()
    {
        QFETCH(QString, how);
        QFETCH(QList<bool>, answers);
        LessonFixture f;
        Start(f);
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        Select(f, 2, {true});
        Text_Un(&n, 0)->Set_Text(QStringLiteral("отговор три"));
        ListBox *list = Find<ListBox>(&n, QStringLiteral("List_Un_1"));
        const auto highlighted = [list] {
            QList<int> rows;
            for (const QListWidgetItem *item : list->selectedItems())
                rows << list->row(item);
            return rows;
        };
        f.dialogs.asked.clear();
        f.dialogs.answers = answers;
        if (how == QLatin1String("key up")) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Up);
        } else {
            Click_Row(list, how.back().digitValue());
        }
        QCOMPARE(f.dialogs.asked.size(), answers.size());
        QCOMPARE(highlighted(), QList<int>{2});
        QCOMPARE(list->Selected_Row(), 2);
        QCOMPARE(Text_Un(&n, 2)->Text(), Condition_3);
        QCOMPARE(Text_Un(&n, 0)->Text(), QStringLiteral("отговор три"));

        Action(&n, QStringLiteral("mnu_IzhodN"))->trigger();
        Open(f);
        QCOMPARE(highlighted(), QList<int>{2});
        QCOMPARE(Text_Un(&n, 2)->Text(), Condition_3);
    }

    // While the difficulty question about task 2 waits, the clock of task 1
    // (on show) runs on and its hint comes due: the tick releases task 1's
    // hint, and task 2 then starts with its full time and its own hint time.
    void ticks_during_the_difficulty_question_act_on_the_task_on_show()
    {
        LessonFixture f;
        Start(f);
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        Ticks(n, 85); // 8.5 s of task 1's 20 s; its hint is due after 9 s
        QVERIFY(Text_Un(&n, 4)->Text().isEmpty());
        f.dialogs.while_asking = [&] {
            if (f.dialogs.asked.size() == 2)
                Ticks(n, 10);
        };
        Select(f, 1, {true, true});
        f.dialogs.while_asking = nullptr;
        QCOMPARE(Asked(f), (QStringList{Switch_Question, Difficulty_Question}));
        QCOMPARE(Task_Hint_Time(f.store, 1), 0.0); // task 1's hint was released
        QCOMPARE(Task_Hint_Time(f.store, 2), 5.0);
        Ticks(n, 1);
        QCOMPARE(Chasownik_Label(&n, 0)->text(), QStringLiteral("299"));
        QVERIFY(Text_Un(&n, 4)->Text().isEmpty());
        Ticks(n, 480); // 48.1 s of work: task 2's hint (50 s) is due after 49 s
        QVERIFY(Text_Un(&n, 4)->Text().isEmpty());
        Ticks(n, 10);
        QVERIFY(Text_Un(&n, 4)->Text().contains(QStringLiteral("Упътване две.")));
    }

    // The overview is a view of the tasks window: the way back closes it, so
    // no pick can ask about a task over the lesson while the plan's clock runs.
    void way_back_closes_the_overview()
    {
        LessonFixture f;
        Vedo &v = Start(f);
        Vedo_n &n = Open(f);
        Action(&n, QStringLiteral("mnu_Tip_Wid"))->trigger();
        QWidget *overview = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Vedo_Glos"))
                overview = w;
        QVERIFY(overview && overview->isVisible());
        Action(&n, QStringLiteral("mnu_IzhodN"))->trigger();
        QVERIFY(!overview->isVisible());
        QVERIFY(Timer1(&v)->isActive());
        QVERIFY(!Timer_n(&n)->isActive());
    }

    // Right after the window opens, the last used field is the condition:
    // "Фокус" enlarges it, read-only.
    void focus_right_after_opening_shows_the_condition()
    {
        LessonFixture f;
        Start(f);
        Vedo_n &n = Open(f);
        QVERIFY(QTest::qWaitForWindowActive(&n));
        Action(&n, QStringLiteral("mnu_Pylen_Ekran"))->trigger();
        TextField *enlarged = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Vedo_Zad"))
                enlarged = w->findChild<TextField *>(QStringLiteral("Obsho_Pole"));
        QVERIFY(enlarged);
        QCOMPARE(enlarged->Text(), Condition_1);
        QVERIFY(enlarged->Locked());
    }

    // The hint field is a line or two high: the released hint (after the
    // notice and an empty line) is scrolled into view, not left below.
    void released_hint_is_in_view()
    {
        LessonFixture f;
        Start(f);
        Vedo_n &n = Open(f);
        Timer_n(&n)->stop();
        QVERIFY(QTest::qWaitForWindowExposed(&n));
        Ticks(n, 92); // task 1's hint is due after 9 s of work
        TextField *hint = Find<TextField>(&n, QStringLiteral("Text_Un_4"));
        QVERIFY(hint->Text().endsWith(QStringLiteral("Упътване едно.")));
        const QTextCursor top = hint->cursorForPosition(QPoint(4, 4));
        QCOMPARE(top.blockNumber(), 2);
    }

    // The clock stands on the window's colour: on a dark window its figures
    // stay readable.
    void clock_readable_on_a_dark_window_data()
    {
        QTest::addColumn<qint32>("window");
        QTest::newRow("navy") << qint32(0x00400000);
        QTest::newRow("black") << qint32(0);
        QTest::newRow("light yellow") << qint32(0x00C8FFFF);
    }
    void clock_readable_on_a_dark_window()
    {
        QFETCH(qint32, window);
        LessonFixture f;
        Set_Appearance_Colour(f.store, Colour_Target::Window, window);
        Start(f);
        Vedo_n &n = Open(f);
        const QLabel *clock = Find<QLabel>(&n, QStringLiteral("Chasownik_Label_0"));
        QVERIFY(Contrast_Ratio(clock->palette().color(QPalette::WindowText), Color_Of_Value(window)) >= Legible_Contrast);
    }
};

QTEST_MAIN(TestVedoTasks)
#include "test_vedo_tasks.moc"
