// What a screen reader hears without asking: the time in words and when the
// clocks say it, a point's reading time and its end, a task's condition, its
// hint, its end with the solution, an information section and the time on
// F2. What Orca makes of them is heard by test_orca.
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include "lesson/figure_caption.h"
#include "lesson/settings_flags.h"
#include "lesson/spoken_time.h"
#include "lesson/task_text.h"
#include "widgets/announcer.h"

#include <QAccessible>
#include <QTest>

namespace {

QString Said(const QObject *window)
{
    const auto *announcer = window->findChild<Announcer *>();
    if (!announcer)
        qFatal("no announcer");
    return announcer->Last_Said();
}

// Task 1 with `limit` seconds and its hint after `hint`, task 2 the same, at
// level 0; `flags` sets the flags (index = flag − 1) the case needs.
Vedo &Start(LessonFixture &f, int limit, int hint, const std::function<void(Config_Record &)> &flags = {})
{
    f.Write_Config([&](Config_Contents &c) {
        c.Record(1).a[24] = 0; // no difficulty question
        for (int i = 0; i < 2; ++i) {
            c.Record(2).a[size_t(i)] = 0;
            c.Record(3).a[size_t(i)] = qint16(hint);
            c.Record(4).a[size_t(i)] = qint16(limit);
        }
        if (flags)
            flags(c.Record(1));
    });
    return f.Start();
}

Vedo_n &Open(LessonFixture &f)
{
    Action(&f.owner->Main_Window(), QStringLiteral("mnu_Wyprosi"))->trigger();
    Vedo_n &n = f.Tasks();
    Timer_n(&n)->stop(); // the test ticks
    return n;
}

void Run_Seconds(Vedo_n &n, int seconds)
{
    for (int i = 0; i < 10 * seconds; ++i)
        Tick(Timer_n(&n));
}

// What the window said, in order, over `seconds` of ticks.
QStringList Said_Over(Vedo_n &n, int seconds)
{
    QStringList said;
    QString last = Said(&n);
    for (int i = 0; i < 10 * seconds; ++i) {
        Tick(Timer_n(&n));
        if (Said(&n) != last)
            said << Said(&n);
        last = Said(&n);
    }
    return said;
}

} // namespace

class TestAnnouncements : public QObject
{
    Q_OBJECT

private slots:
    void duration_in_words_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("words");
        QTest::newRow("none") << qint64(0) << "0 секунди";
        QTest::newRow("below none") << qint64(-3) << "0 секунди";
        QTest::newRow("one second") << qint64(1) << "1 секунда";
        QTest::newRow("seconds") << qint64(45) << "45 секунди";
        QTest::newRow("one minute") << qint64(60) << "1 минута";
        QTest::newRow("minutes and a second") << qint64(121) << "2 минути и 1 секунда";
        QTest::newRow("an hour, seconds left out") << qint64(3600 + 20 * 60 + 7) << "1 час и 20 минути";
        QTest::newRow("hours") << qint64(7200) << "2 часа";
    }
    void duration_in_words()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, words);
        QCOMPARE(Spoken_Duration(seconds), words);
    }

    void when_the_task_clock_speaks_data()
    {
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("full");
        QTest::addColumn<bool>("said");
        QTest::newRow("the full time (said with the condition)") << qint64(600) << qint64(600) << false;
        QTest::newRow("a minute of the last ten") << qint64(540) << qint64(600) << true;
        QTest::newRow("between minutes") << qint64(539) << qint64(600) << false;
        QTest::newRow("eleven minutes") << qint64(660) << qint64(3000) << false;
        QTest::newRow("twenty minutes") << qint64(1200) << qint64(3000) << true;
        QTest::newRow("one minute") << qint64(60) << qint64(600) << true;
        QTest::newRow("30 seconds") << qint64(30) << qint64(600) << true;
        QTest::newRow("10 seconds") << qint64(10) << qint64(600) << true;
        QTest::newRow("9 seconds") << qint64(9) << qint64(600) << false;
        QTest::newRow("the end (said as time-up)") << qint64(0) << qint64(600) << false;
        QTest::newRow("the remainder below zero") << qint64(-1) << qint64(600) << false;
    }
    void when_the_task_clock_speaks()
    {
        QFETCH(qint64, left);
        QFETCH(qint64, full);
        QFETCH(bool, said);
        QCOMPARE(Task_Time_Said(left, full), said);
    }

    void words_agree_with_the_number()
    {
        QCOMPARE(Task_Time_Left_Words(60), QStringLiteral("Остава 1 минута за задачата."));
        QCOMPARE(Task_Time_Left_Words(120), QStringLiteral("Остават 2 минути за задачата."));
        QCOMPARE(Task_Time_Left_Words(3600), QStringLiteral("Остава 1 час за задачата."));
        QCOMPARE(Reading_Time_Left_Words(1), QStringLiteral("Остава 1 секунда за четене на точката."));
        QCOMPARE(Spoken_Text(QStringLiteral("\r\nПърви ред\r\n\r\n  Втори ред!  \r\n")), QStringLiteral("Първи ред. Втори ред!"));
    }

    void figure_caption_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QString>("caption");
        const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">";
        QTest::newRow("figure text first") << head + "<rect width=\"5\" height=\"5\"/><text x=\"1\" y=\"9\">Фиг. 1.  "
                                                     "Условни знаци</text><text>ключ</text></svg>"
                                           << "Фиг. 1. Условни знаци";
        QTest::newRow("title") << head + "<title>Схема на веригата</title><text>Фиг. 2. Друго</text></svg>"
                               << "Схема на веригата";
        QTest::newRow("a label first is no caption") << head + "<text>ключ</text><text>Фиг. 3. Късно</text></svg>" << "";
        QTest::newRow("no words") << head + "<rect width=\"5\" height=\"5\"/></svg>" << "";
        QTest::newRow("broken before the caption") << head + "<text>Фиг. 4<b></text></svg>" << "";
    }
    // A picture is named by the caption it carries, where it carries one.
    void figure_caption()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QString, caption);
        const StoredPicture picture{svg, QStringLiteral("svg")};
        QCOMPARE(Figure_Caption(picture), caption);
        PictureBox box(nullptr);
        box.Set_Picture(picture);
        box.Set_Text_Alternative(QStringLiteral("01"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name),
                 caption.isEmpty() ? QStringLiteral("01") : caption);
    }

    void reading_time_and_its_end_data()
    {
        QTest::addColumn<int>("tasks_menu");
        QTest::addColumn<int>("gauge");
        QTest::addColumn<QString>("end");
        QTest::newRow("tasks open after each point")
            << 1 << 1 << "Времето за четене на точката изтече. „Задачи/Речник“ вече е достъпно.";
        QTest::newRow("tasks wait for the whole plan") << 0 << 1 << "Времето за четене на точката изтече.";
        QTest::newRow("tasks open all along (no gauge)") << 1 << 0 << "Времето за четене на точката изтече.";
    }
    // The point's time is named as a reading time as it starts, and its end
    // says whether the tasks are open now.
    void reading_time_and_its_end()
    {
        QFETCH(int, tasks_menu);
        QFETCH(int, gauge);
        QFETCH(QString, end);
        LessonFixture f;
        Vedo &v = Start(f, 20, 5, [&](Config_Record &r) {
            r.a[15] = qint16(tasks_menu);
            r.a[12] = qint16(gauge);
        });
        Plan_List(&v)->Select_Row(0);
        const int full = int(Gauge(&v).value);
        QVERIFY(full > 2);
        QCOMPARE(Said(&v), QStringLiteral("Време за четене на точката: %1 секунди.").arg(full));
        for (int i = 0; i < 10 * (full - 1); ++i)
            Tick(Timer1(&v));
        QVERIFY(Said(&v).startsWith(QStringLiteral("Време за четене")));
        for (int i = 0; i < 10; ++i)
            Tick(Timer1(&v));
        QCOMPARE(Said(&v), end);
    }

    // The content field's warning of the limited time is its description
    // until every point is read, and no longer.
    void time_warning_ends_with_the_plan()
    {
        LessonFixture f;
        Vedo &v = Start(f, 20, 5);
        TextField *content = Text_U(&v, 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(content)->text(QAccessible::Description), content->toolTip());
        QVERIFY(content->toolTip().contains(QStringLiteral("ограничено време")));
        ListBox *plan = Plan_List(&v);
        for (int k = 0; k < plan->Count(); ++k) {
            plan->Select_Row(k);
            const int ticks = 10 * (int(Gauge(&v).value) + 1);
            for (int i = 0; i < ticks; ++i)
                Tick(Timer1(&v));
        }
        QCOMPARE(Ribbon(&v).value, double(plan->Count()));
        QCOMPARE(QAccessible::queryAccessibleInterface(content)->text(QAccessible::Description),
                 QStringLiteral("Съдържание на избраната точка/подточка от урока"));
    }

    // F2 tells the time left: the point's in the main window, the task's in
    // the tasks window.
    void time_left_on_f2()
    {
        LessonFixture f;
        Vedo &v = Start(f, 20, 5, [](Config_Record &r) { r.a[15] = 0; });
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QTest::keyClick(&v, Qt::Key_F2);
        QCOMPARE(Said(&v), QStringLiteral("Не тече време за четене. „Задачи/Речник“ още не е достъпно."));
        Plan_List(&v)->Select_Row(0);
        const int full = int(Gauge(&v).value);
        for (int i = 0; i < 20; ++i)
            Tick(Timer1(&v));
        QTest::keyClick(&v, Qt::Key_F2);
        QCOMPARE(Said(&v), QStringLiteral("Остават %1 секунди за четене на точката. „Задачи/Речник“ още не е достъпно.")
                               .arg(full - 2));

        LessonFixture g;
        Start(g, 20, 5);
        Vedo_n &n = Open(g);
        n.show();
        QVERIFY(QTest::qWaitForWindowActive(&n));
        Run_Seconds(n, 3);
        QTest::keyClick(&n, Qt::Key_F2);
        QCOMPARE(Said(&n), QStringLiteral("Остават %1 секунди за задачата.").arg(Clock_Text(&n)));
        Run_Seconds(n, 18);
        QTest::keyClick(&n, Qt::Key_F2);
        QCOMPARE(Said(&n), QStringLiteral("Времето за задачата изтече. Отговорът е заключен."));
    }

    void tasks_menu_letter_data()
    {
        QTest::addColumn<int>("tasks_menu");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("opened");
        QTest::newRow("closed: says why")
            << 0 << "„Задачи/Речник“ още не е достъпно: отваря се, когато времето за четене свърши." << false;
        QTest::newRow("open: opens") << 1 << "" << true;
    }
    // The underlined letter of "Задачи/Речник" while it is closed says why;
    // once open, the letter opens it.
    void tasks_menu_letter()
    {
        QFETCH(int, tasks_menu);
        QFETCH(QString, said);
        QFETCH(bool, opened);
        LessonFixture f;
        Vedo &v = Start(f, 20, 5, [&](Config_Record &r) { r.a[15] = qint16(tasks_menu); });
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &v;
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key(0x0417), QString(), Qt::AltModifier); // Alt+З
        QTest::sendKeyEvent(QTest::Release, focus, Qt::Key(0x0417), QString(), Qt::AltModifier);
        QCOMPARE(Said(&v), said);
        QCOMPARE(f.Tasks().isVisible(), opened);
    }

    // A task shown says its condition and time; the clock speaks at its
    // moments, the hint as it is released, and the end with the solution.
    void a_task_heard_from_start_to_end()
    {
        LessonFixture f;
        Start(f, 70, 5);
        Vedo_n &n = Open(f);
        const QString condition = Spoken_Text(Text_Un(&n, 2)->Text());
        QVERIFY(!condition.isEmpty());
        QCOMPARE(Said(&n), condition + QStringLiteral(" Време за отговор: 1 минута и 10 секунди."));
        // The cursor waits on the condition's first line, not its empty one.
        QCOMPARE(Text_Un(&n, 2)->textCursor().blockNumber(), 1);

        const QStringList said = Said_Over(n, 72);
        QVERIFY(Text_Un(&n, 0)->Locked());
        QCOMPARE(said, (QStringList{Spoken_Text(Text_Un(&n, 4)->Text()), QStringLiteral("Остава 1 минута за задачата."),
                                    QStringLiteral("Остават 30 секунди за задачата."),
                                    QStringLiteral("Остават 10 секунди за задачата."),
                                    QStringLiteral("Времето за задачата изтече. Отговорът е заключен. Решение: ")
                                        + Spoken_Text(Text_Un(&n, 3)->Text())}));
        QVERIFY(said[0].startsWith(QStringLiteral("Имате достъп до допълнително упътване за въпроса. ")));
        QVERIFY(Text_Un(&n, 0)->Locked());
        QCOMPARE(Said(&n), QStringLiteral("Времето за задачата изтече. Отговорът е заключен. Решение: ")
                               + Spoken_Text(Text_Un(&n, 3)->Text()));
    }

    // The clock does not say the time at its first figure, just after the
    // condition said the whole time: 61 s show 60 at once.
    void first_figure_not_said_again()
    {
        LessonFixture f;
        Start(f, 61, 30);
        Vedo_n &n = Open(f);
        const QString condition = Said(&n);
        QVERIFY(condition.endsWith(QStringLiteral("Време за отговор: 1 минута и 1 секунда.")));
        Tick(Timer_n(&n));
        QCOMPARE(Clock_Text(&n), QStringLiteral("60"));
        QCOMPARE(Said(&n), condition);
    }

    void time_up_with_the_solution_withheld()
    {
        LessonFixture f;
        Start(f, 3, 1, [](Config_Record &r) { r.a[5] = 0; });
        f.dialogs.answers = {true};
        Vedo_n &n = Open(f);
        List_Un(&n, 1)->Select_Row(1);
        Run_Seconds(n, 4);
        QCOMPARE(Said(&n), QStringLiteral("Времето за задачата изтече. Отговорът е заключен. ") + Solution_Withheld);
    }

    // "Консултант" ends the task: the hint and the solution are said at once.
    void consultant_says_hint_and_solution()
    {
        LessonFixture f;
        Start(f, 60, 30);
        Vedo_n &n = Open(f);
        Run_Seconds(n, 1);
        Action(&n, QStringLiteral("mnu_zashita"), 1)->trigger();
        Tick(Timer_n(&n));
        QCOMPARE(Said(&n), QStringLiteral("Отговорът е заключен. ") + Spoken_Text(Text_Un(&n, 4)->Text())
                               + QStringLiteral(" Решение: ") + Spoken_Text(Text_Un(&n, 3)->Text()));
    }

    // The first key typed into the locked answer says that it is locked.
    void key_typed_into_the_locked_answer()
    {
        LessonFixture f;
        Start(f, 2, 1);
        Vedo_n &n = Open(f);
        n.show();
        QVERIFY(QTest::qWaitForWindowActive(&n));
        Text_Un(&n, 0)->setFocus();
        QTest::keyClick(Text_Un(&n, 0), Qt::Key_A, Qt::NoModifier);
        const QString while_open = Said(&n);
        QVERIFY(!while_open.contains(QStringLiteral("заключен")));
        Run_Seconds(n, 3);
        QVERIFY(Text_Un(&n, 0)->Locked());
        QTest::keyClick(Text_Un(&n, 0), Qt::Key_B, Qt::NoModifier);
        QCOMPARE(Said(&n), QStringLiteral("Отговорът е заключен: тази задача е приключена."));
        QCOMPARE(Text_Un(&n, 0)->Text(), QStringLiteral("a"));
        // Once is enough: the next keys are not told again.
        QTest::keyClick(&n, Qt::Key_F2);
        const QString time_left = Said(&n);
        QTest::keyClick(Text_Un(&n, 0), Qt::Key_C, Qt::NoModifier);
        QCOMPARE(Said(&n), time_left);
    }

    // After "Да" the new task's condition is said; a task whose time is over
    // is said to be locked.
    void condition_after_a_switch()
    {
        LessonFixture f;
        Start(f, 3, 1);
        f.dialogs.answers = {true, true};
        Vedo_n &n = Open(f);
        Run_Seconds(n, 4);
        List_Un(&n, 1)->Select_Row(1);
        QCOMPARE(Said(&n), Spoken_Text(Text_Un(&n, 2)->Text()) + QStringLiteral(" Време за отговор: 3 секунди."));
        List_Un(&n, 1)->Select_Row(0);
        QCOMPARE(Said(&n), Spoken_Text(Text_Un(&n, 2)->Text()) + QStringLiteral(" Отговорът е заключен."));
    }

    // What an information section puts in the content box is said with its
    // name.
    void information_section_said()
    {
        LessonFixture f;
        Vedo &v = Start(f, 20, 5);
        Action(&v, QStringLiteral("Sydyrv_pla"), 1)->trigger();
        QVERIFY(!Text_U(&v, 1)->Text().trimmed().isEmpty());
        QCOMPARE(Said(&v), Information_Section_Caption(1) + QStringLiteral(": ") + Spoken_Text(Text_U(&v, 1)->Text()));
    }
};

QTEST_MAIN(TestAnnouncements)
#include "test_announcements.moc"
