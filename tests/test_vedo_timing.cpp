// The reading countdown of the plan points, the time gauge and the progress
// ribbon, driven tick by tick.
#include "window_fixture.h"

class TestVedoTiming : public QObject
{
    Q_OBJECT

    static void Ticks(Vedo &v, int n)
    {
        for (int i = 0; i < n; ++i)
            v.Timer1_Timer();
    }
    static void Seconds(Vedo &v, int n) { Ticks(v, 10 * n); }

    // Gives the lesson `count` plan points. With the default configuration's
    // reading factor of 0 each point is read in the shortest time, 2 s.
    static void Set_Points(ContentStore &store, int count)
    {
        RowList &plan = store.List(Address::Plan_Vedo);
        RowList &reading = store.List(Address::Wremena_2);
        for (int k = plan.Count(); k <= count; ++k) {
            plan.Set_Row(k, QStringLiteral("%1 %2. Точка %2").arg(k, 3, 10, QLatin1Char('0')).arg(k));
            store.Set_Text(Address::Podtochki(k), QStringLiteral("Текст %1").arg(k));
        }
        for (int k = 1; k <= count; ++k)
            reading.Set_Row(k, QStringLiteral("2"));
    }

    template <class Edit>
    static Vedo &Start(LessonFixture &f, Edit flags)
    {
        f.Write_Config([&](Config_Contents &c) { flags(c.Record(1)); });
        return f.Start();
    }
    static Vedo &Start(LessonFixture &f)
    {
        return Start(f, [](Config_Record &) {});
    }

private slots:
    void design_client_size()
    {
        LessonFixture f;
        Vedo &v = Start(f);
        QCOMPARE(v.Client_Twips(), QSizeF(11880, 8190));
        QCOMPARE(int(v.Layout.Lenta_Row), 10); // the gauge (rows 8, 9) and ribbon follow the main window's eight rows
        QVERIFY(v.Timer1.isActive());
        QCOMPARE(v.Timer1.timerType(), Qt::PreciseTimer);
    }

    void nothing_moves_before_the_first_selection()
    {
        LessonFixture f;
        Vedo &v = Start(f);
        const auto times = v.Point_Times;
        const auto viewed = v.Viewed_Points;
        Seconds(v, 5);
        QCOMPARE(v.Tick_Count, 50);
        QVERIFY(v.Point_Times == times);
        QVERIFY(v.Viewed_Points == viewed);
        QVERIFY(!v.Shape_Lenta[0]->isVisibleTo(&v));
    }

    void gauge_runs_down_once_a_second_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("left");
        QTest::newRow("20 s") << 0 << 20 << 250 << 0;
        QTest::newRow("30 s") << 1 << 30 << 166 << 20;
    }

    void gauge_runs_down_once_a_second()
    {
        QFETCH(int, row);
        QFETCH(int, seconds);
        QFETCH(int, step);
        QFETCH(int, left);
        LessonFixture f;
        Vedo &v = Start(f);
        v.List_Ur[0]->Select_Row(row);
        const int k = row + 1;
        QCOMPARE(int(v.Point_Times[size_t(k)]), seconds);
        QCOMPARE(int(v.Lenta.Gauge_Increment), step);
        QCOMPARE(v.Lenta.Gauge_Yellow_Height, 5000.0f);
        Ticks(v, 9);
        QCOMPARE(int(v.Point_Times[size_t(k)]), seconds);
        Ticks(v, 1);
        QCOMPARE(int(v.Point_Times[size_t(k)]), seconds - 1);
        QVERIFY(v.Shape_Lenta[0]->isVisibleTo(&v));
        QVERIFY(!v.mnu_Wyprosi->isEnabled());
        QCOMPARE(Twips_Of(v.Shape_Lenta[0]).height, 5000 - step);
        // The grey part grows upward from its design place (top 5500, height 15).
        QCOMPARE(Twips_Of(v.Shape_Lenta[1]).top, 5500 - step);
        QCOMPARE(Twips_Of(v.Shape_Lenta[1]).height, 15 + step);
        Seconds(v, seconds - 1);
        QCOMPARE(int(v.Point_Times[size_t(k)]), 0);
        QCOMPARE(int(v.Viewed_Points[size_t(k)]), 1);
        QCOMPARE(int(v.Viewed_Points[0]), 3);
        QCOMPARE(int(v.Lenta.Gauge_Yellow_Height), left);
        QCOMPARE(Twips_Of(v.Shape_Lenta[0]).height, left);
        QVERIFY(v.mnu_Wyprosi->isEnabled()); // flag 16 is 1
        // The gauge stays until the next second hides it.
        QVERIFY(v.Shape_Lenta[0]->isVisibleTo(&v));
        Seconds(v, 1);
        QVERIFY(!v.Shape_Lenta[0]->isVisibleTo(&v));
    }

    void plan_locked_while_the_time_runs()
    {
        LessonFixture f;
        Vedo &v = Start(f, [](Config_Record &r) { r.a[16] = 0; }); // flag 17
        v.List_Ur[0]->Select_Row(2); // 10 s
        QVERIFY(!v.List_Ur[0]->isEnabled());
        Seconds(v, 10);
        QCOMPARE(int(v.Viewed_Points[3]), 1);
        QVERIFY(!v.List_Ur[0]->isEnabled());
        Seconds(v, 1);
        QVERIFY(v.List_Ur[0]->isEnabled());
        // A point already read, clicked again, locks the list only until the next second.
        Click_Row(v.List_Ur[0], 2);
        QVERIFY(!v.List_Ur[0]->isEnabled());
        Seconds(v, 1);
        QVERIFY(v.List_Ur[0]->isEnabled());
    }

    void restart_or_continue_data()
    {
        QTest::addColumn<int>("flag18");
        QTest::addColumn<int>("left");
        QTest::newRow("restarts at flag 18 = 0") << 0 << 20;
        QTest::newRow("continues otherwise") << 1 << 15;
    }

    void restart_or_continue()
    {
        QFETCH(int, flag18);
        QFETCH(int, left);
        LessonFixture f;
        Vedo &v = Start(f, [&](Config_Record &r) { r.a[17] = qint16(flag18); });
        v.List_Ur[0]->Select_Row(0); // 20 s
        Seconds(v, 5);
        v.List_Ur[0]->Select_Row(1);
        Seconds(v, 2);
        v.List_Ur[0]->Select_Row(0);
        QCOMPARE(int(v.Point_Times[1]), left);
        QCOMPARE(int(v.Gauge_Divisor), left);
    }

    void ribbon_advances_by_equal_steps()
    {
        LessonFixture f;
        Set_Points(f.store, 7);
        Vedo &v = Start(f);
        QCOMPARE(int(v.Lenta.Ribbon_Increment), 1571);
        QVERIFY(!v.Shape_Lenta[2]->isVisibleTo(&v));
        for (int row = 0; row < 7; ++row) {
            v.List_Ur[0]->Select_Row(row);
            Seconds(v, 2);
            if (row == 0) {
                QVERIFY(v.Shape_Lenta[2]->isVisibleTo(&v));
                QVERIFY(v.Label_U[1]->toolTip().startsWith(QStringLiteral(" Лявата (зелената) част")));
                QCOMPARE(Twips_Of(v.Shape_Lenta[3]).width, 15 + 1571);
                QCOMPARE(Twips_Of(v.Shape_Lenta[2]).left, 360 + 1571);
            }
        }
        QCOMPARE(v.Lenta.Ribbon_Done, 7);
        // 11000 - 7 * 1571 = 3 twips of red are left: below 10, so hidden.
        QCOMPARE(v.Lenta.Ribbon_Red_Width, 0.0f);
        QVERIFY(!v.Shape_Lenta[2]->isVisibleTo(&v));
        QVERIFY(v.Shape_Lenta[3]->isVisibleTo(&v));
        QCOMPARE(int(v.Viewed_Points[0]), 0);
    }

    void hidden_ribbon_still_counts()
    {
        LessonFixture f;
        Set_Points(f.store, 4);
        Vedo &v = Start(f, [](Config_Record &r) {
            r.a[18] = 0; // flag 19: no ribbon
            r.a[15] = 0; // flag 16: tasks menu closed at start
        });
        QVERIFY(!v.mnu_Wyprosi->isEnabled());
        for (int row = 0; row < 4; ++row) {
            v.List_Ur[0]->Select_Row(row);
            Seconds(v, 2);
            QVERIFY(!v.Shape_Lenta[2]->isVisibleTo(&v));
            QVERIFY(!v.Shape_Lenta[3]->isVisibleTo(&v));
            QCOMPARE(v.mnu_Wyprosi->isEnabled(), row == 3);
        }
        QCOMPARE(int(v.Viewed_Points[0]), 0);
    }

    void gauge_hidden_by_flag_13()
    {
        LessonFixture f;
        Vedo &v = Start(f, [](Config_Record &r) { r.a[12] = 0; });
        QCOMPARE(int(v.Gauge_Divisor), 1);
        v.List_Ur[0]->Select_Row(0);
        Seconds(v, 3);
        QVERIFY(!v.Shape_Lenta[0]->isVisibleTo(&v));
        QVERIFY(v.mnu_Wyprosi->isEnabled());
        QCOMPARE(int(v.Point_Times[1]), 17);
    }

    void point_without_time_is_never_timed()
    {
        LessonFixture f;
        // Reading factors that make both times negative: they count as 0.
        f.Write_Config([](Config_Contents &c) {
            c.Record(1).a[17] = 0;
            c.Record(5).a[0] = -100;
            c.Record(5).a[1] = -3000;
        });
        Vedo &v = f.Start();
        QCOMPARE(int(v.Point_Times[1]), 0);
        for (int row : {0, 1}) {
            v.List_Ur[0]->Select_Row(row);
            QCOMPARE(v.Lenta.Gauge_Increment, 0.0f);
            Seconds(v, 2);
            QCOMPARE(int(v.Viewed_Points[size_t(row + 1)]), 0);
            QCOMPARE(int(v.Point_Times[size_t(row + 1)]), 0);
        }
    }
};

QTEST_MAIN(TestVedoTiming)
#include "test_vedo_timing.moc"
