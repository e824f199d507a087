// The task clock and the texts of a task, without a display.
#include "lesson/task_clock.h"
#include "lesson/task_text.h"
#include "lesson/row_scramble.h"

#include <QtTest>
#include <limits>

namespace {

// Runs the clock of a running task tick by tick as the tasks window does, and
// says on which tick the time is up and what the clock showed after `probe` ticks.
struct Countdown
{
    // Tick on which Next_Tick_Step first answered Time_Up; it stays 0 if the loop runs out without
    // that answer.
    int time_up_tick = 0;
    // Shown_Seconds of the remainder just after the probe tick was taken off; it stays 0 when time
    // is up before the probe tick, so callers check it only for earlier probes.
    qint64 shown_at_probe = 0;
};

Countdown Run(const Task_Times &times, int probe)
{
    Countdown result;
    // The count starts from the level-scaled full time and only goes down by Tick_Seconds, so
    // floating-point error builds up the same way on every tick.
    double remaining = times.Full_Time();
    // The ten-million bound stops a clock that never reports Time_Up from hanging the test; Run
    // then returns with time_up_tick 0.
    for (int tick = 1; tick < 10'000'000; ++tick) {
        const Tick_Step step = Next_Tick_Step(true, false, false, remaining);
        if (step == Tick_Step::Time_Up) {
            result.time_up_tick = tick;
            return result;
        }
        // Time is taken off only after a tick that was not Time_Up, so the tick that finds no time
        // left removes nothing.
        remaining -= Tick_Seconds;
        if (tick == probe)
            result.shown_at_probe = Shown_Seconds(remaining);
    }
    return result;
}

// A store with three tasks: rows 0 hint, then condition, then solution.
ContentStore Three_Tasks(bool scrambled)
{
    ContentStore store;
    store.Set_List(Address::Uslowie_L_0, RowList({"3", "01 ", "02 ", "03 "}, false));
    const auto stored = [&](const QString &row) { return scrambled ? Scramble_Row(row) : row; };
    QStringList one;
    // A scrambled store has an extra title row first, so every row of task 1 moves down by one.
    if (scrambled)
        one << stored(QStringLiteral("заглавие"));
    one << stored(QStringLiteral("Упътване.")) << stored(QStringLiteral("Условие 1.")) << stored(QStringLiteral("Условие 2."))
        << stored(QStringLiteral("Решение."));
    store.Set_List(Address::Uslowie_L(1), RowList(one, false));
    store.Set_List(Address::Uslowie_L(2), RowList({"У", "Условие.", "Решение 1.", "Решение 2."}, false));
    store.Set_List(Address::Uslowie_L(3), RowList({"У", "Условие."}, false));
    // The shift moves only task 1's condition start and solution start past the title row; tasks 2
    // and 3 are only read unscrambled.
    const int shift = scrambled ? 1 : 0;
    // Row k of Redowe_L_1 is where task k's condition starts: task 1 at 1, task 2 at 2, task 3 at
    // 1.
    store.Set_List(Address::Redowe_L_1, RowList({"0", QString::number(1 + shift), "2", "1"}, false));
    // Row k of Redowe_L_2 is where task k's solution starts and its condition ends: task 2 starts
    // both at 2, so its condition is empty and its solution takes rows 2 and 3.
    store.Set_List(Address::Redowe_L_2, RowList({"0", QString::number(3 + shift), "2", "2"}, false));
    return store;
}

} // namespace

class TestTaskClock : public QObject
{
    Q_OBJECT

private slots:
    void full_time_by_level_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("full");
        // The rows pin the level factor: levels up to 1, including zero and negative ones, leave
        // the limit as it is; a level above 1 up to 2 multiplies by ten (36 at 1.5 gives 360); a
        // level above 2 multiplies by a thousand (1 at 2.5 gives 1000).
        QTest::newRow("level 0") << 150.0 << 0.0 << 150.0;
        QTest::newRow("level 1") << 20.0 << 1.0 << 20.0;
        QTest::newRow("level 2") << 4400.0 << 2.0 << 44000.0;
        QTest::newRow("level 3") << 7800.0 << 3.0 << 7800000.0;
        QTest::newRow("level 1.5") << 36.0 << 1.5 << 360.0;
        QTest::newRow("level 2.5") << 1.0 << 2.5 << 1000.0;
        QTest::newRow("negative level") << 30.0 << -2.0 << 30.0;
    }

    void full_time_by_level()
    {
        QFETCH(double, limit);
        QFETCH(double, level);
        QFETCH(double, full);
        const Task_Times times{limit, limit / 2, level};
        QCOMPARE(times.Full_Time(), full);
        // The hint time is half the limit here, so it must come out as half the scaled full time:
        // the same factor applies to both.
        QCOMPARE(times.Hint_Time(), full / 2);
    }

    // The count is a double: 200 tenths off 20 leave a tiny negative
    // remainder, shown as -1, and the 201st tick finds no time left.
    void countdown_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<int>("probe");
        QTest::addColumn<qint64>("shown");
        QTest::addColumn<int>("time_up_tick");
        QTest::newRow("20 s, first tick") << 20.0 << 1 << qint64(19) << 201;
        // The tenth tick leaves a little under 19 rather than exactly 19, and Shown_Seconds rounds
        // down, so the clock shows 18.
        QTest::newRow("20 s, tenth tick") << 20.0 << 10 << qint64(18) << 201;
        QTest::newRow("20 s, 200th tick") << 20.0 << 200 << qint64(-1) << 201;
        // With one second, ten ticks leave a tiny positive remainder shown as 0. Tick 11 still
        // counts, and tick 12 is the first to find no time.
        QTest::newRow("1 s, a tiny remainder left") << 1.0 << 10 << qint64(0) << 12;
        // A zero limit is up on the very first tick, before any time is taken off.
        QTest::newRow("no time") << 0.0 << 1 << qint64(0) << 1;
    }

    void countdown()
    {
        QFETCH(double, limit);
        QFETCH(int, probe);
        QFETCH(qint64, shown);
        QFETCH(int, time_up_tick);
        // Hint time 0 and level 1, so the full time is exactly the limit.
        const Countdown c = Run({limit, 0, 1}, probe);
        QCOMPARE(c.time_up_tick, time_up_tick);
        // When time is up first, Run never reaches the probe and leaves its default 0, so the
        // shown value is checked only for earlier probes.
        if (probe < time_up_tick)
            QCOMPARE(c.shown_at_probe, shown);
    }

    void shown_seconds_of_absurd_values()
    {
        // A value just under the largest full time in the level table is rounded down, not up.
        QCOMPARE(Shown_Seconds(7800000.0 - 0.1), qint64(7799999));
        // Values beyond the qint32 range clamp to its bounds in either direction, and NaN shows as
        // 0.
        QCOMPARE(Shown_Seconds(std::numeric_limits<double>::infinity()), qint64(std::numeric_limits<qint32>::max()));
        QCOMPARE(Shown_Seconds(-1e300), qint64(std::numeric_limits<qint32>::min()));
        QCOMPARE(Shown_Seconds(std::numeric_limits<double>::quiet_NaN()), qint64(0));
    }

    // The hint is due when the work done passes the hint time minus one
    // second, both counted after the level factor.
    void hint_due_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("hint");
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("worked");
        QTest::addColumn<bool>("due");
        QTest::newRow("level 1, 8.9 s of 10") << 20.0 << 10.0 << 1.0 << 8.9 << false;
        // Exactly one second before the hint time is not yet due: the work done must be strictly
        // greater.
        QTest::newRow("level 1, 9 s of 10") << 20.0 << 10.0 << 1.0 << 9.0 << false;
        QTest::newRow("level 1, 9.1 s of 10") << 20.0 << 10.0 << 1.0 << 9.1 << true;
        QTest::newRow("level 2, 179 s of 180") << 36.0 << 18.0 << 2.0 << 179.0 << false;
        QTest::newRow("level 2, 179.1 s of 180") << 36.0 << 18.0 << 2.0 << 179.1 << true;
        QTest::newRow("level 2, 30 s of 180") << 36.0 << 18.0 << 2.0 << 30.0 << false;
        QTest::newRow("level 3, 4999.1 s of 5000") << 10.0 << 5.0 << 3.0 << 4999.1 << true;
        QTest::newRow("level 3, 4000 s of 5000") << 10.0 << 5.0 << 3.0 << 4000.0 << false;
        // With no hint time the hint is due after the first tenth of a second, since any work done
        // passes minus one second.
        QTest::newRow("hint time 0, first tick") << 15.0 << 0.0 << 0.0 << 0.1 << true;
    }

    void hint_due()
    {
        QFETCH(double, limit);
        QFETCH(double, hint);
        QFETCH(double, level);
        QFETCH(double, worked);
        QFETCH(bool, due);
        const Task_Times times{limit, hint, level};
        // Hint_Due takes the remaining time, not the work done, so the row's worked seconds are
        // turned back into a remainder of the scaled full time.
        QCOMPARE(Hint_Due(times, times.Full_Time() - worked), due);
    }

    void tick_steps_data()
    {
        QTest::addColumn<bool>("task");
        QTest::addColumn<bool>("solution");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<int>("step");
        QTest::newRow("no task selected") << false << false << false << 5.0 << int(Tick_Step::Stand_Still);
        // A solution on show stops the clock even when the answer is locked and no time is left,
        // so it outranks both.
        QTest::newRow("solution on show") << true << true << true << 0.0 << int(Tick_Step::Stand_Still);
        // A locked answer ends the task before the remaining time is looked at.
        QTest::newRow("locked, solution empty") << true << false << true << 5.0 << int(Tick_Step::Answer_Over);
        QTest::newRow("time left") << true << false << false << 0.05 << int(Tick_Step::Count);
        QTest::newRow("no time left") << true << false << false << 0.0 << int(Tick_Step::Time_Up);
        // A remainder a hair below zero, as float subtraction leaves it, counts as no time rather
        // than one more counting tick.
        QTest::newRow("tiny negative remainder") << true << false << false << -1e-14 << int(Tick_Step::Time_Up);
    }

    void tick_steps()
    {
        QFETCH(bool, task);
        QFETCH(bool, solution);
        QFETCH(bool, locked);
        QFETCH(double, remaining);
        QFETCH(int, step);
        QCOMPARE(int(Next_Tick_Step(task, solution, locked, remaining)), step);
    }

    void texts_data()
    {
        QTest::addColumn<bool>("scrambled");
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("solution");
        // Every hint starts with Hint_Notice and a blank line, even when the task has no rows at
        // all.
        const QString notice = Hint_Notice + QStringLiteral("\r\n\r\n");
        QTest::newRow("plain rows") << false << 1 << "\r\nУсловие 1.\r\nУсловие 2." << notice + "Упътване."
                                    << "\r\nРешение.";
        QTest::newRow("scrambled rows") << true << 1 << "\r\nУсловие 1.\r\nУсловие 2." << notice + "Упътване."
                                        << "\r\nРешение.";
        // Task 2's condition starts where its solution does, so nothing lies between them.
        QTest::newRow("first condition row after the last") << false << 2 << "" << notice + "У"
                                                            << "\r\nРешение 1.\r\nРешение 2.";
        QTest::newRow("solution beyond the last row") << false << 3 << "\r\nУсловие." << notice + "У" << "";
        // Task 4 has no lists and task 0 is not a task, so only the notice comes back.
        QTest::newRow("no such task") << false << 4 << "" << notice << "";
        QTest::newRow("task 0") << false << 0 << "" << notice << "";
    }

    void texts()
    {
        QFETCH(bool, scrambled);
        QFETCH(int, task);
        QFETCH(QString, condition);
        QFETCH(QString, hint);
        QFETCH(QString, solution);
        ContentStore store = Three_Tasks(scrambled);
        // Setting task 3's solution start to 7 puts it beyond the task's two rows: the condition
        // then runs to the last row and the solution is empty.
        if (task == 3) // the solution starts past the task's last row
            store.List(Address::Redowe_L_2).Set_Row(3, QStringLiteral("7"));
        QCOMPARE(Task_Condition(store, task, scrambled), condition);
        QCOMPARE(Task_Hint(store, task, scrambled), hint);
        QCOMPARE(Task_Solution(store, task, scrambled), solution);
    }

    // Damaged row numbers stay inside the task's own rows.
    void row_numbers_held_inside_the_task()
    {
        ContentStore store = Three_Tasks(false);
        // A condition start below zero is held at row 0, and a solution start far past the end is
        // held at the last row, so the condition takes every row, hint and solution included.
        store.List(Address::Redowe_L_1).Set_Row(1, QStringLiteral("-5"));
        store.List(Address::Redowe_L_2).Set_Row(1, QStringLiteral("2000000000"));
        QCOMPARE(Task_Condition(store, 1, false), QStringLiteral("\r\nУпътване.\r\nУсловие 1.\r\nУсловие 2.\r\nРешение."));
        // A solution start that is not a number acts as row 0: the solution takes all rows, and
        // the condition, which ends where the solution starts, is empty.
        store.List(Address::Redowe_L_2).Set_Row(1, QStringLiteral("не е число"));
        QCOMPARE(Task_Solution(store, 1, false), QStringLiteral("\r\nУпътване.\r\nУсловие 1.\r\nУсловие 2.\r\nРешение."));
        QCOMPARE(Task_Condition(store, 1, false), QString());
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, since nothing here needs a display.
QTEST_GUILESS_MAIN(TestTaskClock)
#include "test_task_clock.moc"
