// The reading countdown of the plan points, the time gauge and the progress
// ribbon, driven tick by tick.
#include "main_window_controls.h"
#include "widgets/twips.h"
#include "lesson/store_views.h"

class TestVedoTiming : public QObject
{
    Q_OBJECT

    static void Ticks(Vedo &v, int n)
    {
        for (int i = 0; i < n; ++i)
            Tick(Timer1(&v));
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
        f.Write_Config([&](Config_Contents &c) { flags(c); });
        return f.Start();
    }
    static Vedo &Start(LessonFixture &f)
    {
        return Start(f, [](Config_Contents &) {});
    }

private slots:
    void design_client_size()
    {
        LessonFixture f;
        Vedo &v = Start(f);
        QCOMPARE(QSizeF(Px_To_Twips(v.centralWidget()->width()), Px_To_Twips(v.centralWidget()->height())), QSizeF(11880, 8190));
        QVERIFY(Timer1(&v)->isActive());
        QCOMPARE(Timer1(&v)->timerType(), Qt::PreciseTimer);
    }

    void nothing_moves_before_the_first_selection()
    {
        LessonFixture f;
        Vedo &v = Start(f);
        const Heard gauge = Gauge(&v);
        const Heard ribbon = Ribbon(&v);
        const TwipsRect yellow = Twips_Of(Shape_Lenta(&v, 0));
        Seconds(v, 5);
        QCOMPARE(Gauge(&v), gauge);
        QCOMPARE(Ribbon(&v), ribbon);
        QCOMPARE(Twips_Of(Shape_Lenta(&v, 0)), yellow);
        QVERIFY(!Shape_Lenta(&v, 0)->isVisibleTo(&v));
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
        Plan_List(&v)->Select_Row(row);
        QCOMPARE(Gauge(&v), (Heard{double(seconds), double(seconds)}));
        QCOMPARE(Twips_Of(Shape_Lenta(&v, 0)).height, 5000);
        Ticks(v, 9);
        QCOMPARE(Gauge(&v).value, seconds);
        Ticks(v, 1);
        QCOMPARE(Gauge(&v).value, seconds - 1);
        QVERIFY(Shape_Lenta(&v, 0)->isVisibleTo(&v));
        QVERIFY(!Action(&v, QStringLiteral("mnu_Wyprosi"))->isEnabled());
        QCOMPARE(Twips_Of(Shape_Lenta(&v, 0)).height, 5000 - step);
        // The grey part grows upward from its design place (top 5500, height 15).
        QCOMPARE(Twips_Of(Shape_Lenta(&v, 1)).top, 5500 - step);
        QCOMPARE(Twips_Of(Shape_Lenta(&v, 1)).height, 15 + step);
        Seconds(v, seconds - 1);
        QCOMPARE(Gauge(&v).value, 0);
        QCOMPARE(Ribbon(&v), (Heard{1, 4})); // the point counts as read
        QCOMPARE(Twips_Of(Shape_Lenta(&v, 0)).height, left);
        QVERIFY(Action(&v, QStringLiteral("mnu_Wyprosi"))->isEnabled()); // flag 16 is 1
        // The gauge stays until the next second hides it.
        QVERIFY(Shape_Lenta(&v, 0)->isVisibleTo(&v));
        Seconds(v, 1);
        QVERIFY(!Shape_Lenta(&v, 0)->isVisibleTo(&v));
    }

    void plan_locked_while_the_time_runs()
    {
        LessonFixture f;
        Vedo &v = Start(f, [](Config_Contents &c) { c.Flag_Setting(17) = 0; }); // flag 17
        Plan_List(&v)->Select_Row(2); // 10 s
        QVERIFY(!Plan_List(&v)->isEnabled());
        Seconds(v, 10);
        QCOMPARE(Ribbon(&v).value, 1); // point 3 is read
        QVERIFY(!Plan_List(&v)->isEnabled());
        Seconds(v, 1);
        QVERIFY(Plan_List(&v)->isEnabled());
        // A point already read, clicked again, locks the list only until the next second.
        Click_Row(Plan_List(&v), 2);
        QVERIFY(!Plan_List(&v)->isEnabled());
        Seconds(v, 1);
        QVERIFY(Plan_List(&v)->isEnabled());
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
        Vedo &v = Start(f, [&](Config_Contents &c) { c.Flag_Setting(18) = qint16(flag18); });
        Plan_List(&v)->Select_Row(0); // 20 s
        Seconds(v, 5);
        Plan_List(&v)->Select_Row(1);
        Seconds(v, 2);
        Plan_List(&v)->Select_Row(0);
        // The gauge starts again from what the point has left.
        QCOMPARE(Gauge(&v), (Heard{double(left), double(left)}));
    }

    void ribbon_advances_by_equal_steps()
    {
        LessonFixture f;
        Set_Points(f.store, 7);
        Vedo &v = Start(f);
        QVERIFY(!Shape_Lenta(&v, 2)->isVisibleTo(&v));
        for (int row = 0; row < 7; ++row) {
            Plan_List(&v)->Select_Row(row);
            Seconds(v, 2);
            if (row == 0) {
                QVERIFY(Shape_Lenta(&v, 2)->isVisibleTo(&v));
                QVERIFY(Label_U(&v, 1)->toolTip().startsWith(QStringLiteral(" Лявата (зелената) част")));
                QCOMPARE(Twips_Of(Shape_Lenta(&v, 3)).width, 15 + 1571);
                QCOMPARE(Twips_Of(Shape_Lenta(&v, 2)).left, 360 + 1571);
            }
        }
        QCOMPARE(Ribbon(&v), (Heard{7, 7}));
        // 11000 - 7 * 1571 = 3 twips of red are left: below 10, so hidden.
        QVERIFY(!Shape_Lenta(&v, 2)->isVisibleTo(&v));
        QVERIFY(Shape_Lenta(&v, 3)->isVisibleTo(&v));
    }

    void hidden_ribbon_still_counts()
    {
        LessonFixture f;
        Set_Points(f.store, 4);
        Vedo &v = Start(f, [](Config_Contents &c) {
            c.Flag_Setting(19) = 0; // flag 19: no ribbon
            c.Flag_Setting(16) = 0; // flag 16: tasks menu closed at start
        });
        QVERIFY(!Action(&v, QStringLiteral("mnu_Wyprosi"))->isEnabled());
        for (int row = 0; row < 4; ++row) {
            Plan_List(&v)->Select_Row(row);
            Seconds(v, 2);
            QVERIFY(!Shape_Lenta(&v, 2)->isVisibleTo(&v));
            QVERIFY(!Shape_Lenta(&v, 3)->isVisibleTo(&v));
            QCOMPARE(Action(&v, QStringLiteral("mnu_Wyprosi"))->isEnabled(), row == 3);
        }
    }

    void gauge_hidden_by_flag_13()
    {
        LessonFixture f;
        Vedo &v = Start(f, [](Config_Contents &c) { c.Flag_Setting(13) = 0; });
        Plan_List(&v)->Select_Row(0);
        Seconds(v, 3);
        QVERIFY(!Shape_Lenta(&v, 0)->isVisibleTo(&v));
        QVERIFY(Action(&v, QStringLiteral("mnu_Wyprosi"))->isEnabled());
        QCOMPARE(Gauge(&v).value, 17);
    }

    void point_without_time_is_never_timed()
    {
        LessonFixture f;
        f.Write_Config([](Config_Contents &c) { c.Flag_Setting(18) = 0; });
        Vedo &v = f.Start();
        // Reading times of nothing or less (the setup tool writes no negative
        // factor, but a lesson's own design may hold such times): they count as 0.
        Set_Reading_Time(f.store, 1, 0);
        Set_Reading_Time(f.store, 2, -28);
        for (int row : {0, 1}) {
            Plan_List(&v)->Select_Row(row);
            QCOMPARE(Gauge(&v), (Heard{0, 0}));
            const TwipsRect yellow = Twips_Of(Shape_Lenta(&v, 0));
            Seconds(v, 2);
            QCOMPARE(Twips_Of(Shape_Lenta(&v, 0)), yellow); // the gauge does not move
            QCOMPARE(Ribbon(&v).value, 0);                   // and no point counts as read
        }
    }
};

QTEST_MAIN(TestVedoTiming)
#include "test_vedo_timing.moc"
