// Start-up of the main window, the plan and what a selection shows, the
// information and authors menus, the full-size picture, and the tasks
// window's row decoding, question box and focus colours.
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include "auxiliary/vedo_gra.h"
#include "auxiliary/vedo_zad.h"
#include "lesson/lesson_limits.h"
#include "lesson/row_scramble.h"
#include "lesson/store_views.h"
#include "widgets/twips.h"

#include <QElapsedTimer>
#include <QFocusEvent>
#include <QMenu>

class TestVedoPlan : public QObject
{
    Q_OBJECT

    static QStringList Plan_Rows(Vedo &v)
    {
        QStringList rows;
        for (int i = 0; i < Plan_List(&v)->Count(); ++i)
            rows << Plan_List(&v)->Row(i);
        return rows;
    }

private slots:
    void plan_in_number_order_without_short_rows_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("shown");
        const QStringList four{"1. Първа точка", "1.1. Подточка", "2. Втора точка", "3. Точка"};
        QTest::newRow("5 characters") << "005 x" << four;
        QTest::newRow("6 characters") << "005 xy" << four;
        QTest::newRow("7 characters") << "005 xyz" << four + QStringList{"xyz"};
    }

    void plan_in_number_order_without_short_rows()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, shown);
        LessonFixture f;
        RowList &plan = f.store.List(Address::Plan_Vedo);
        // Stored out of order, with a row that may be too short to be a plan point.
        const QString second = plan.Row(2);
        plan.Set_Row(2, plan.Row(3));
        plan.Set_Row(3, second);
        plan.Append(extra);
        Vedo &v = f.Start();
        QCOMPARE(Plan_Rows(v), shown);
        QCOMPARE(Text_U(&v, 0)->Text(), QStringLiteral("Тема за проба"));
        QCOMPARE(Picture_Ur(&v)->Picture(), f.store.Picture(Address::Grafika_G(1)));
        QCOMPARE(Plan_List(&v)->Selected_Row(), -1);
    }

    // A point text at its bound, a single word that breaks nowhere (the
    // slowest text to lay out), is shown and drawn at once. (README records
    // the figure; the bound here is loose enough for a sanitizer build.)
    void a_point_text_at_its_bound_shows_at_once()
    {
        LessonFixture f;
        f.store.Set_Text(Address::Podtochki(1), QString(Max_Text_Length, u'а'));
        f.Write_Config();
        Vedo &v = f.Start();
        v.show();
        QElapsedTimer clock;
        clock.start();
        Plan_List(&v)->Select_Row(0);
        v.grab();
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(Text_U(&v, 1)->Text().size(), Max_Text_Length);
        qInfo("a point text of %d characters shown and drawn after %lld ms", Max_Text_Length, elapsed);
        QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    }

    void selection_shows_text_and_picture()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        QCOMPARE(Text_U(&v, 1)->Text(), Vedo::Content_Design_Text);
        Plan_List(&v)->Select_Row(0);
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("Текст на първата точка.\r\nВтори ред."));
        QCOMPARE(Picture_Ur(&v)->Picture(), f.store.Picture(Address::Grafika_G(2)));
        QCOMPARE(Gauge(&v), (Heard{20, 20})); // point 1 is timed
        // Image number 0: the neutral picture, and a click on it does nothing.
        Plan_List(&v)->Select_Row(1);
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("Текст на подточката."));
        QVERIFY(Picture_Ur(&v)->Picture().Empty());
        QTest::mouseClick(Picture_Ur(&v), Qt::RightButton);
        QVERIFY(!f.owner->Picture_Window_Exists() || !f.owner->Picture_Window().isVisible());
    }

    // A lesson whose image number has no picture shows the neutral picture
    // rather than failing, and the click on it does nothing.
    void image_number_without_picture()
    {
        LessonFixture f;
        f.Write_Config();
        f.store.List(Address::Spi_GR_3).Set_Row(1, QStringLiteral("77"));
        Vedo &v = f.Start();
        Plan_List(&v)->Select_Row(0);
        QVERIFY(Picture_Ur(&v)->Picture().Empty());
        QTest::mouseClick(Picture_Ur(&v), Qt::RightButton);
        QVERIFY(!f.owner->Picture_Window_Exists() || !f.owner->Picture_Window().isVisible());
    }

    // A program-made selection of the row already selected runs nothing; a
    // user's click on it runs the handler again.
    void reselecting_the_selected_row()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        Plan_List(&v)->Select_Row(0);
        Text_U(&v, 1)->Set_Text(QStringLiteral("changed"));
        Plan_List(&v)->Select_Row(0);
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("changed"));
        Click_Row(Plan_List(&v), 0);
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("Текст на първата точка.\r\nВтори ред."));
        // A click on another row runs it once as well.
        Click_Row(Plan_List(&v), 1);
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("Текст на подточката."));
    }

    // A title that no plan row ends with keeps the text on show, shows the
    // topic's picture and still times the point.
    void title_matching_no_row()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        f.store.List(Address::Plan_Vedo).Set_Row(1, QStringLiteral("001 Друго заглавие"));
        Plan_List(&v)->Select_Row(0);
        QCOMPARE(Text_U(&v, 1)->Text(), Vedo::Content_Design_Text);
        QCOMPARE(Picture_Ur(&v)->Picture(), f.store.Picture(Address::Grafika_G(1)));
        QCOMPARE(Gauge(&v), (Heard{20, 20}));
    }

    void last_matching_row_wins()
    {
        LessonFixture f;
        f.Write_Config();
        // "Точка" is also the ending of the later row "004 3. Точка".
        f.store.List(Address::Plan_Vedo).Set_Row(1, QStringLiteral("001 Точка"));
        Vedo &v = f.Start();
        Plan_List(&v)->Select_Row(0);
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("Текст на последната точка."));
        QCOMPARE(Picture_Ur(&v)->Picture(), f.store.Picture(Address::Grafika_G(2)));
    }

    void plan_closed_by_flag_10()
    {
        LessonFixture f; // no configuration: flag 10 is 0
        Vedo &v = f.Start();
        QCOMPARE(f.dialogs.asked.size(), 1);
        QVERIFY(!Plan_List(&v)->isEnabled());
        Plan_List(&v)->Select_Row(2);
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("Достъпът до учебния материал е забранен!"));
        QCOMPARE(Gauge(&v), Heard{}); // nothing is timed
    }

    void full_size_picture_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("opens");
        QTest::newRow("smaller in both directions") << 0 << false;
        QTest::newRow("exactly as wide as the box") << 2 << true;
    }

    void full_size_picture()
    {
        QFETCH(int, point);
        QFETCH(bool, opens);
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        Plan_List(&v)->Select_Row(point);
        QTest::mouseClick(Picture_Ur(&v), Qt::RightButton);
        const bool shown = f.owner->Picture_Window_Exists() && f.owner->Picture_Window().isVisible();
        QCOMPARE(shown, opens);
        if (opens) {
            Vedo_Gra &gra = f.owner->Picture_Window();
            QCOMPARE(Grafika_G(&gra, 0)->Picture(), Picture_Ur(&v)->Picture());
            const TwipsRect r = Twips_Of(Grafika_G(&gra, 0));
            QCOMPARE(r.width, 1545);
            QCOMPARE(r.height, 1200);
            // Shown again: still one window, in front, with the new picture.
            Action(&v, QStringLiteral("awtori"), 1)->trigger();
            QTest::mouseClick(Picture_Ur(&v), Qt::RightButton);
            QCOMPARE(Grafika_G(&gra, 0)->Picture(), f.store.Picture(Address::Grafika_W_2));
        }
    }

    // A click on a picture too small to open the window leaves the large
    // picture on show in it.
    void small_picture_keeps_the_large_one_on_show()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        Plan_List(&v)->Select_Row(2);
        QTest::mouseClick(Picture_Ur(&v), Qt::RightButton);
        Vedo_Gra &gra = f.owner->Picture_Window();
        const StoredPicture large = Grafika_G(&gra, 0)->Picture();
        QCOMPARE(large, f.store.Picture(Address::Grafika_G(3)));
        const QSize window = gra.size();
        QCOMPARE(window, QSize(Twips_To_Px(1545 + 40), Twips_To_Px(1200 + 40)));
        Plan_List(&v)->Select_Row(0);
        QTest::mouseClick(Picture_Ur(&v), Qt::RightButton);
        QVERIFY(gra.isVisible());
        QCOMPARE(Grafika_G(&gra, 0)->Picture(), large);
        QCOMPARE(gra.size(), window);
    }

    // The information sections show their own picture when the lesson has
    // one (Grafika_W(3)), and a click opens it full size.
    void section_picture()
    {
        LessonFixture f;
        const StoredPicture section = f.store.Picture(Address::Grafika_G(3));
        f.store.Set_Picture(Address::Grafika_W_3, section);
        f.Write_Config();
        Vedo &v = f.Start();
        Action(&v, QStringLiteral("Sydyrv_pla"), 5)->trigger();
        QCOMPARE(Picture_Ur(&v)->Picture(), section);
        QTest::mouseClick(Picture_Ur(&v), Qt::RightButton);
        QVERIFY(f.owner->Picture_Window().isVisible());
        QCOMPARE(Grafika_G(&f.owner->Picture_Window(), 0)->Picture(), section);
    }

    void sponsor_picture_opens_full_size()
    {
        LessonFixture f;
        Vedo &v = f.Start();
        Action(&v, QStringLiteral("awtori"), 1)->trigger();
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("Спонсорът на урока."));
        QTest::mouseClick(Picture_Ur(&v), Qt::RightButton);
        QVERIFY(f.owner->Picture_Window().isVisible());
        QCOMPARE(Grafika_G(&f.owner->Picture_Window(), 0)->Picture(), f.store.Picture(Address::Grafika_W_2));
        // The other two entries change the text only.
        Action(&v, QStringLiteral("awtori"), 3)->trigger();
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("За програмата."));
        QCOMPARE(Picture_Ur(&v)->Picture(), f.store.Picture(Address::Grafika_W_2));
    }

    void information_sections()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        Plan_List(&v)->Select_Row(0);
        const StoredPicture before = Picture_Ur(&v)->Picture();
        Action(&v, QStringLiteral("Sydyrv_pla"), 5)->trigger();
        QCOMPARE(Text_U(&v, 1)->Text(), QStringLiteral("Цел."));
        // No section picture in this lesson: the illustration stays.
        QCOMPARE(Picture_Ur(&v)->Picture(), before);
        QCOMPARE(Plan_List(&v)->Selected_Row(), 0);
        // Empty sections cannot be opened; a one-blank section can.
        QVERIFY(!Action(&v, QStringLiteral("Sydyrv_pla"), 3)->isEnabled());
        QVERIFY(Action(&v, QStringLiteral("Sydyrv_pla"), 4)->isEnabled());
    }

    void right_click_on_free_part_opens_information_menu()
    {
        LessonFixture f;
        Vedo &v = f.Start();
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        const QPoint free_spot(Twips_To_Px(500), Twips_To_Px(7900));
        QTest::mouseClick(v.centralWidget(), Qt::LeftButton, {}, free_spot);
        QVERIFY(!Menu(&v, QStringLiteral("mnu_Sydyrv_plan"))->isVisible());
        // The caption "План" is a control, not a free part of the window.
        QTest::mousePress(Label_U(&v, 0), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(!Menu(&v, QStringLiteral("mnu_Sydyrv_plan"))->isVisible());
        QTest::mousePress(v.centralWidget(), Qt::RightButton, {}, free_spot);
        QTRY_VERIFY(Menu(&v, QStringLiteral("mnu_Sydyrv_plan"))->isVisible());
        Menu(&v, QStringLiteral("mnu_Sydyrv_plan"))->close();
    }

    void caption_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("ending");
        QTest::newRow("96") << 96 << QStringLiteral("  Версия  .96 от  20261213");
        QTest::newRow("150") << 150 << QStringLiteral("  Версия  1.5 от  20261213");
        QTest::newRow("200") << 200 << QStringLiteral("  Версия  2 от  20261213");
        QTest::newRow("0") << 0 << QStringLiteral("  Версия  0 от  20261213");
    }

    void caption()
    {
        QFETCH(int, version);
        QFETCH(QString, ending);
        LessonFixture f;
        f.Write_Config([&](Config_Contents &c) {
            c.Version_Hundredths() = version;
            c.Version_Day() = 20261213;
        });
        Vedo &v = f.Start();
        QCOMPARE(v.windowTitle(), Vedo::Design_Caption + QStringLiteral(" Тема за проба") + ending);
    }

    void saving_needs_a_removable_or_fixed_disk_data()
    {
        QTest::addColumn<int>("drive");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("undetermined") << 0 << false;
        QTest::newRow("removable") << 1 << true;
        QTest::newRow("fixed") << 2 << true;
        QTest::newRow("network") << 3 << false;
        QTest::newRow("CD-ROM") << 4 << false;
        QTest::newRow("RAM disk") << 5 << false;
    }

    void saving_needs_a_removable_or_fixed_disk()
    {
        QFETCH(int, drive);
        QFETCH(bool, enabled);
        LessonFixture f;
        f.platform.drive = drive;
        f.Write_Config(); // every activity open: only the drive closes saving
        f.Start();
        Vedo_n &n = f.Tasks();
        QCOMPARE(Menu(&n, QStringLiteral("zap_resheshenie"))->menuAction()->isEnabled(), enabled);
        // The entries themselves are closed too: a screen reader's action or
        // a shortcut reaches an entry without opening its menu.
        for (int k = 1; k <= 3; ++k) {
            QAction *entry = Action(&n, QStringLiteral("mnu_ZapReshen"), k);
            // Entry 1 follows its own flag; entry 3 is hidden until "Консултант".
            if (enabled && k == 2)
                QVERIFY(entry->isEnabled());
            if (!enabled) {
                QVERIFY(!entry->isEnabled());
                entry->trigger();
            }
        }
        if (!enabled)
            QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("MINI.VFG")});
    }

    void point_tables_round_half_even()
    {
        LessonFixture f;
        RowList &reading = f.store.List(Address::Wremena_2);
        reading.Set_Row(1, QStringLiteral("20.5"));
        reading.Set_Row(2, QStringLiteral("21.5"));
        reading.Set_Row(3, QStringLiteral("99999"));
        Vedo &v = f.Start();
        QCOMPARE(Ribbon(&v), (Heard{0, 4})); // none of the four points read
        QCOMPARE(Reading_Seconds(f.store, 1), 20);
        QCOMPARE(Reading_Seconds(f.store, 2), 22);
        QCOMPARE(Reading_Seconds(f.store, 3), 32767);
        QCOMPARE(Reading_Seconds(f.store, 5), 0);
        QCOMPARE(f.store.List(Address::List_Ur_1).Row(2), QStringLiteral("0"));
    }

    // The tasks window shows its task rows unscrambled while flag 31 (of its
    // own copy of the flags) says they are stored scrambled, else as stored.
    void tasks_window_decrypts_rows_data()
    {
        QTest::addColumn<bool>("scrambled");
        QTest::newRow("flag 31 at 1") << true;
        QTest::newRow("flag 31 at 0") << false;
    }

    void tasks_window_decrypts_rows()
    {
        QFETCH(bool, scrambled);
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        if (!scrambled)
            f.store.List(Address::List_Un_4).Set_Row(31, QStringLiteral("0"));
        Action(&v, QStringLiteral("mnu_Wyprosi"))->trigger();
        Vedo_n &n = f.Tasks();
        Timer_n(&n)->stop();
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
        for (int i = 0; i < 100000 && Text_Un(&n, 3)->Text().isEmpty(); ++i)
            Tick(Timer_n(&n));
        // Task 1's rows: the hint first, the solution last.
        const RowList &rows = f.store.List(Address::Uslowie_L(1));
        if (scrambled) {
            QVERIFY(Text_Un(&n, 4)->Text().endsWith(QStringLiteral("\r\nУпътване едно.")));
            QVERIFY(Text_Un(&n, 3)->Text().endsWith(QStringLiteral("\r\nРешение едно.")));
        } else {
            QVERIFY(Text_Un(&n, 4)->Text().endsWith(QStringLiteral("\r\n") + rows.Row(0)));
            QVERIFY(Text_Un(&n, 3)->Text().endsWith(QStringLiteral("\r\n") + rows.Row(rows.Last_Index())));
        }
    }

    // The window's two questions, asked as the student moves from a task
    // with an answer to task 2, of level 2: Yes to the first goes on to
    // the second, No to that one stays.
    void question_box()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        Action(&v, QStringLiteral("mnu_Wyprosi"))->trigger();
        Vedo_n &n = f.Tasks();
        Timer_n(&n)->stop();
        Text_Un(&n, 0)->Set_Text(QStringLiteral("отговор"));
        f.dialogs.asked.clear();
        f.dialogs.answers = {true, false};
        List_Un(&n, 1)->Select_Row(1);
        QCOMPARE(f.dialogs.asked.size(), 2);
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
        const MessageBox_Request &a = f.dialogs.asked.at(0);
        QCOMPARE(a.title, QStringLiteral("Електронен урок"));
        QCOMPARE(a.text, QStringLiteral("Да премина ли към друга задача?"));
        QCOMPARE(a.buttons, MessageBox_Request::Buttons::Yes_No);
        QVERIFY(a.no_is_default);
        QCOMPARE(f.dialogs.asked.at(1).text,
                 QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?"));
    }

    void focus_colours_and_load()
    {
        LessonFixture f;
        f.Write_Config(); // "Фокус" open
        f.Start();
        Vedo_n &n = f.Tasks();
        const auto background = [&](int i) { return Text_Un(&n, i)->property("lesson_background").toInt(); };
        // After load the condition field holds the highlight.
        QCOMPARE(background(2), Vedo_n::Focus_Colour);
        QCOMPARE(background(0), 32768);
        f.store.List(Address::List_Un_2).Set_Row(7, QStringLiteral("255"));
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(Text_Un(&n, 3), &focus);
        QCOMPARE(background(3), Vedo_n::Focus_Colour);
        for (int i : {0, 1, 2, 4})
            QCOMPARE(background(i), 255);
        QVERIFY(!Text_Un(&n, 0)->Locked());
        // The highlighted field is the one "Фокус" enlarges.
        Text_Un(&n, 2)->Set_Text(QStringLiteral("условие"));
        Text_Un(&n, 3)->Set_Text(QStringLiteral("решение"));
        Action(&n, QStringLiteral("mnu_Pylen_Ekran"))->trigger();
        QCOMPARE(Obsho_Pole(&f.owner->Task_Sheet_Window())->Text(), QStringLiteral("решение"));
        // Task 1's hint time and time limit stand in row 0 as well.
        QCOMPARE(f.store.List(Address::Wremena_0).Row(0), QStringLiteral("10"));
        QCOMPARE(f.store.List(Address::Wremena_1).Row(0), QStringLiteral("20"));
    }
};

QTEST_MAIN(TestVedoPlan)
#include "test_vedo_plan.moc"
