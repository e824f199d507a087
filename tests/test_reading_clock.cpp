// The plan's reading clock without a window: a second every tenth tick, the
// selected point's time counted down, points read, and the gauge's divisor.
#include "lesson/reading_clock.h"

#include <QtTest>

namespace {

// Points 1 to 4 of 3, 2, 0 and 5 seconds.
Reading_Clock Four_Points()
{
    Reading_Clock clock;
    const qint64 seconds[] = {0, 3, 2, 0, 5};
    clock.Start(4, [&](int k) { return seconds[k]; });
    return clock;
}

} // namespace

class TestReadingClock : public QObject
{
    Q_OBJECT

private slots:
    void a_second_is_ten_ticks()
    {
        Reading_Clock clock = Four_Points();
        QList<int> seconds;
        for (int tick = 1; tick <= 30; ++tick)
            if (clock.Tick())
                seconds << tick;
        QCOMPARE(seconds, (QList<int>{10, 20, 30}));
    }

    void counting_a_point_down()
    {
        Reading_Clock clock = Four_Points();
        // Nothing selected: nothing counts.
        QCOMPARE(clock.Count_Second(1).kind, Reading_Clock::Second::Idle);
        clock.Select(1);
        QVERIFY(clock.Start_Point(1, false, 3));
        QCOMPARE(clock.Gauge_Divisor(), qint16(3));
        auto second = clock.Count_Second(1);
        QCOMPARE(second.kind, Reading_Clock::Second::Counted);
        QVERIFY(second.had_time && !second.just_read);
        QCOMPARE(clock.Seconds_Left(1), 2);
        clock.Count_Second(1);
        second = clock.Count_Second(1);
        QVERIFY(second.just_read && !second.all_read);
        QVERIFY(clock.Is_Read(1));
        QCOMPARE(clock.Points_Read(), 1);
        // Over: the next second only ends the timing.
        QCOMPARE(clock.Count_Second(1).kind, Reading_Clock::Second::Over);
        QCOMPARE(clock.Points_Read(), 1);
        // A point read already does not start again.
        QVERIFY(!clock.Start_Point(1, false, 3));
        // Outside the plan.
        QCOMPARE(clock.Count_Second(Max_Plan_Points + 1).kind, Reading_Clock::Second::Idle);
        QCOMPARE(clock.Count_Second(0).kind, Reading_Clock::Second::Idle);
    }

    // The point's time when its timing starts again after another point was
    // selected: afresh, or what was left.
    void time_continues_or_starts_afresh_data()
    {
        QTest::addColumn<bool>("continues");
        QTest::addColumn<qint64>("left");
        QTest::newRow("afresh") << false << qint64(5);
        QTest::newRow("what was left") << true << qint64(3);
    }
    void time_continues_or_starts_afresh()
    {
        QFETCH(bool, continues);
        QFETCH(qint64, left);
        Reading_Clock clock = Four_Points();
        clock.Select(4);
        clock.Start_Point(4, continues, 5);
        clock.Count_Second(4);
        clock.Count_Second(4);
        clock.Select(2);
        clock.Start_Point(2, continues, 2);
        clock.Select(4);
        QVERIFY(clock.Start_Point(4, continues, 5));
        QCOMPARE(clock.Seconds_Left(4), left);
        QCOMPARE(clock.Gauge_Divisor(), qint16(left));
    }

    void every_point_read()
    {
        Reading_Clock clock = Four_Points();
        for (int k : {1, 2, 4}) {
            clock.Select(k);
            clock.Start_Point(k, false, clock.Seconds_Left(k));
            Reading_Clock::Second second;
            while ((second = clock.Count_Second(k)).kind == Reading_Clock::Second::Counted && !second.just_read) {
            }
            QCOMPARE(second.all_read, false);
        }
        // A point of no time is never counted read by its clock; the count
        // of points to read stops at the last point counted.
        QCOMPARE(clock.Points_Read(), 3);
        clock.Select(3);
        QCOMPARE(clock.Count_Second(3).kind, Reading_Clock::Second::Over);
    }

    void negative_time_counts_on_without_a_gauge()
    {
        Reading_Clock clock;
        clock.Start(1, [](int) { return -2; });
        clock.Select(1);
        const auto second = clock.Count_Second(1);
        QCOMPARE(second.kind, Reading_Clock::Second::Counted);
        QVERIFY(!second.had_time);
        QCOMPARE(clock.Seconds_Left(1), -3);
    }

    void the_last_point_read_reads_the_plan()
    {
        Reading_Clock clock;
        clock.Start(2, [](int) { return 1; });
        clock.Select(1);
        QVERIFY(!clock.Count_Second(1).all_read);
        clock.Select(2);
        QVERIFY(clock.Count_Second(2).all_read);
        QCOMPARE(clock.Points_Read(), 2);
    }

    void plan_size_and_gauge_in_tenths()
    {
        Reading_Clock clock;
        clock.Start(Max_Plan_Points + 7, [](int k) { return k; });
        QCOMPARE(clock.Points(), Max_Plan_Points);
        QCOMPARE(clock.Seconds_Left(Max_Plan_Points), Max_Plan_Points);
        QCOMPARE(clock.Gauge_Divisor(), qint16(1));
        clock.Gauge_In_Tenths();
        QCOMPARE(clock.Gauge_Divisor(), qint16(10));
    }
};

QTEST_GUILESS_MAIN(TestReadingClock)
#include "test_reading_clock.moc"
