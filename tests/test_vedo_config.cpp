// The teacher's configuration file as the windows show it, the message
// catalogue, and the permissions the flags give.
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"
#include "store_edits.h"

#include "auxiliary/vedo_glos.h"
#include "lesson/numbers.h"
#include "shell/message_catalogue.h"

#include "authoring/lesson_source.h"
#include "lesson/store_views.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>


Q_DECLARE_METATYPE(ListAddress)

namespace {

} // namespace

// Each slot builds a LessonFixture, writes a configuration or leaves it out, starts the windows
// and then checks which controls are open, what is shown and what the store holds.
class TestVedoConfig : public QObject
{
    Q_OBJECT

private slots:
    // Message_Catalogue_Request builds the box's contents without showing it. Messages 1 and 3
    // begin with their own number and "\r\n", which unused_files_are_said uses to tell which
    // message was shown at start.
    void message_texts()
    {
        const MessageBox_Request one = Message_Catalogue_Request(1);
        QCOMPARE(one.title, QStringLiteral("Електронен урок"));
        QCOMPARE(one.text, QStringLiteral("1\r\nЛипсва съответстващ конфигурационен файл  \r\n"
                                          "Моля, копирайте изпълнимия и коректния конфигурационен файл\r\n"
                                          "в основната директория на урока "));
        QCOMPARE(one.buttons, MessageBox_Request::Buttons::Ok);
        QCOMPARE(one.icon, MessageBox_Request::Icon::Stop);
        const MessageBox_Request two = Message_Catalogue_Request(2);
        QCOMPARE(two.text, QStringLiteral("Желаете ли изход от урока?"));
        QCOMPARE(two.buttons, MessageBox_Request::Buttons::Yes_No);
        QCOMPARE(two.icon, MessageBox_Request::Icon::None);
        QVERIFY(two.no_is_default);
        const MessageBox_Request three = Message_Catalogue_Request(3);
        QCOMPARE(three.text, QStringLiteral("3\r\nИзползваният конфигурационния файл е некоректен!\r\n"
                                            "Кодът на несъответствие е: \r\nМоля, минете през режим Настройка."));
        QCOMPARE(three.icon, MessageBox_Request::Icon::Stop);
    }

    // The real box of "Желаете ли изход от урока?": No is the default, so
    // Enter answers No, and so does Escape; only Yes answers Yes.
    void real_question_box_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "No";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "No";
        QTest::newRow("Y for Yes") << int(Qt::Key_Y) << "Yes";
    }

    // Message_Catalogue_Answer blocks in the real modal box, so the answer is given from a
    // zero-delay timer that fires inside that box's event loop, when activeModalWidget is the box.
    // The question is read from the label Qt names "qt_msgbox_label".
    void real_question_box()
    {
        QFETCH(int, key);
        QFETCH(QString, answer);
        QString asked;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            asked = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
            // The Yes button's shortcut key is its underlined letter.
            if (key == Qt::Key_Y)
                qobject_cast<QMessageBox *>(box)->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, Qt::Key(key));
        });
        // SystemDialogs shows a real QMessageBox instead of recording requests; the answer comes
        // back as the text "Yes" or "No".
        SystemDialogs dialogs;
        QCOMPARE(Message_Catalogue_Answer(dialogs, 2), answer);
        QCOMPARE(asked, QStringLiteral("Желаете ли изход от урока?"));
    }

    // The owner reads the file, shows the message the start-up names and
    // gives the advice; the windows then show the design settings.
    void unused_files_are_said_data()
    {
        // -1 writes no file. Any other size cuts or pads the default configuration's bytes to
        // exactly that many.
        QTest::addColumn<int>("size");     // -1: no file
        QTest::addColumn<QString>("name"); // the lesson name in record 4
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("advice");
        QTest::newRow("missing") << -1 << QString() << 1 << "MINI.VFG missing";
        // A 599-byte file gives message 3 and no advice, while 600 bytes that name another lesson
        // give message 1 together with advice that names that lesson.
        QTest::newRow("599 bytes") << 599 << QString() << 3 << QString();
        QTest::newRow("another lesson") << 600 << QStringLiteral("OTHER") << 1 << "MINI.VFG found, of OTHER";
        QTest::newRow("level 13") << 600 << QStringLiteral("level 13") << 3 << QString();
    }

    void unused_files_are_said()
    {
        QFETCH(int, size);
        QFETCH(QString, name);
        QFETCH(int, message);
        QFETCH(QString, advice);
        LessonFixture f;
        // The design flags are taken before start, so the comparison after start proves that a
        // refused file changes no flag.
        const QString design_flags = Flags_Of(f.store);
        if (size >= 0) {
            Config_Contents c;
            QString error;
            QVERIFY(Default_Config(f.store, &c, &error));
            if (name == QLatin1String("level 13"))
                c.Task_Level_Setting(1) = 13;
            else if (!name.isEmpty())
                QVERIFY(c.Set_Base_Name(name));
            QByteArray bytes = To_Bytes(c);
            // resize fills with '\0' when it grows the array and cuts it when it shrinks, so each
            // row's file is exactly `size` bytes long.
            bytes.resize(size, '\0');
            f.Write_Bytes(bytes);
        }
        Vedo &v = f.Start();
        // Whatever the reason for refusing the file, exactly one message is shown at start.
        QCOMPARE(f.dialogs.asked.size(), 1);
        QVERIFY(f.dialogs.asked.first().text.startsWith(QString::number(message) + QStringLiteral("\r\n")));
        // not_used records the advice about an unused file; rows that get message 3 expect none.
        QCOMPARE(f.platform.not_used, advice.isEmpty() ? QStringList() : QStringList{advice});
        QCOMPARE(Flags_Of(f.store), design_flags);
        // With the file refused, the task list offers no task.
        QCOMPARE(List_Un(&f.Tasks(), 1)->Count(), 0);
        QVERIFY(v.windowTitle().contains(QStringLiteral("Версия  .96 от  20260901")));
    }

    void closed_lesson_without_configuration()
    {
        LessonFixture f;
        Vedo &v = f.Start();
        Vedo_n &n = f.Tasks();
        QVERIFY(!List_Un(&n, 1)->isEnabled());
        QVERIFY(!Chasownik_Label(&n, 0)->isVisibleTo(&n));
        QVERIFY(!List_Un(&n, 0)->isEnabled());
        QCOMPARE(Text_Un(&n, 1)->Text(), QStringLiteral("Достъпът до речника е забранен!"));
        QVERIFY(!Action(&v, QStringLiteral("mnu_Cwqt"))->isEnabled());
        QVERIFY(!Wremena(&f.owner->Overview_Window(), 3)->isEnabled());
        QVERIFY(!Wremena(&f.owner->Overview_Window(), 5)->isEnabled());
        QVERIFY(!Plan_List(&v)->isEnabled());
        QVERIFY(!Action(&n, QStringLiteral("mnu_ZapReshen_2"))->isEnabled());
        QVERIFY(!Action(&n, QStringLiteral("mnu_ZapReshen_1"))->isVisible());
        QVERIFY(!Action(&v, QStringLiteral("mnu_Fokus"))->isEnabled());
        QVERIFY(!Action(&n, QStringLiteral("mnu_Pylen_Ekran"))->isEnabled());
        QVERIFY(!Action(&v, QStringLiteral("mnu_Wyprosi"))->isEnabled());
        QVERIFY(!Action(&n, QStringLiteral("mnu_All_zadachi"))->isEnabled());
        // Of the nine information items, only the second stays enabled when there is no
        // configuration.
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(Action(&v, QStringLiteral("Sydyrv_pla"), k)->isEnabled(), k == 2);
        // The terms are there, sorted, even when the dictionary is closed.
        QCOMPARE(List_Un(&n, 0)->Row(0), QStringLiteral("Ампер"));
        // The list is disabled but still filled: 3 terms, with "Ампер" first in sorted order.
        QCOMPARE(List_Un(&n, 0)->Count(), 3);
    }

    void open_lesson_with_default_configuration()
    {
        LessonFixture f;
        // Write_Config with no edit writes the default configuration, which must start without any
        // message and open the dictionary, the tasks and the menus.
        f.Write_Config();
        Vedo &v = f.Start();
        Vedo_n &n = f.Tasks();
        QVERIFY(f.dialogs.asked.isEmpty());
        QVERIFY(List_Un(&n, 1)->isEnabled());
        QCOMPARE(List_Un(&n, 1)->Count(), 3);
        QVERIFY(List_Un(&n, 0)->isEnabled());
        QCOMPARE(List_Un(&n, 0)->Selected_Row(), 0);
        QVERIFY(Action(&v, QStringLiteral("mnu_Wyprosi"))->isEnabled());
        QVERIFY(Action(&v, QStringLiteral("mnu_Cwqt"))->isEnabled());
        QVERIFY(Action(&n, QStringLiteral("mnu_ZapReshen_1"))->isVisible());
        QVERIFY(Action(&n, QStringLiteral("mnu_ZapReshen_1"))->isEnabled());
        QVERIFY(Action(&n, QStringLiteral("mnu_All_zadachi"))->isEnabled());
        // The caption counts the tasks that are not offered: with the default configuration every
        // task is offered, which gives "+ 0 задачи".
        QCOMPARE(Action(&n, QStringLiteral("mnu_All_zadachi"))->iconText(), QStringLiteral("+ 0 задачи"));
        // Sections without text stay closed even with their flags on.
        QVERIFY(!Action(&v, QStringLiteral("Sydyrv_pla"), 3)->isEnabled());
        QVERIFY(Action(&v, QStringLiteral("Sydyrv_pla"), 4)->isEnabled());
        QCOMPARE(f.store.List(Address::List_Un_4).Row(0), QStringLiteral(" "));
        QCOMPARE(f.store.List(Address::List_Un_4).Row(31), QStringLiteral("1"));
    }

    // Flags 19, 21 and 23 each close two information items, so item 5 closes under 19 or 21 and
    // item 7 under 21 or 23. Flag 9 closes item 1 alone.
    void information_flags_overlap_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QList<int>>("closed");
        QTest::newRow("19") << 19 << QList<int>{3, 5};
        QTest::newRow("21") << 21 << QList<int>{5, 7};
        QTest::newRow("23") << 23 << QList<int>{7, 9};
        QTest::newRow("9") << 9 << QList<int>{1};
    }

    void information_flags_overlap()
    {
        QFETCH(int, flag);
        QFETCH(QList<int>, closed);
        LessonFixture f;
        // All nine sections get text first, because a section without text stays closed whatever
        // its flag, and that would hide what the flag does.
        for (int k = 1; k <= 9; ++k)
            f.store.Set_Text(Address::Dopyln_M(k), QStringLiteral("раздел"));
        f.Write_Config([&](Config_Contents &c) { c.Flag_Setting(flag) = 0; });
        Vedo &v = f.Start();
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(Action(&v, QStringLiteral("Sydyrv_pla"), k)->isEnabled(), !closed.contains(k));
    }

    // The lesson has 5 tasks and all 5 are kept, so the caption shows 5 minus the offered count: 3
    // gives "+ 2 задачи", 0 gives "+ 5 задачи".
    void tasks_offered_by_record_2_data()
    {
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("caption");
        QTest::newRow("3 of 5") << 3 << 3 << QStringLiteral("+ 2 задачи");
        QTest::newRow("all 5") << 5 << 5 << QStringLiteral("+ 0 задачи");
        QTest::newRow("none") << 0 << 0 << QStringLiteral("+ 5 задачи");
    }

    void tasks_offered_by_record_2()
    {
        QFETCH(int, offered);
        QFETCH(int, rows);
        QFETCH(QString, caption);
        LessonFixture f;
        Set_Task_Count(f.store, 5);
        f.Write_Config([&](Config_Contents &c) {
            c.Tasks_Kept() = 5;
            c.Tasks_Offered() = offered;
        });
        f.Start();
        QCOMPARE(List_Un(&f.Tasks(), 1)->Count(), rows);
        QCOMPARE(Action(&f.Tasks(), QStringLiteral("mnu_All_zadachi"))->iconText(), caption);
        // The offered count is also stored as text in row 0 of Uslowie_L_0.
        QCOMPARE(f.store.List(Address::Uslowie_L_0).Row(0), QString::number(offered));
        if (rows > 0)
            QCOMPARE(List_Un(&f.Tasks(), 1)->Row(0), QStringLiteral("01 "));
    }


    // A reading time is characters × factor / 100 + 2 seconds. Row 1: 300 × 50 / 100 + 2 = 152.
    // Row 2 with factor 0 gives 2, whatever its text.
    void reading_times_from_record_5()
    {
        LessonFixture f;
        f.store.Set_Text(Address::Podtochki(1), QString(300, QLatin1Char('x')));
        f.Write_Config([](Config_Contents &c) {
            c.Reading_Factor(1) = 50;
            c.Reading_Factor(2) = 0;
            c.Reading_Factor(3) = 32767;
        });
        Vedo &v = f.Start();
        const RowList &reading = f.store.List(Address::Wremena_2);
        QCOMPARE(reading.Row(1), QStringLiteral("152"));
        QCOMPARE(reading.Row(2), QStringLiteral("2"));
        // Plan row 0 shows reading row 1 on the gauge: the plan list counts from 0, and the
        // reading list from row 1.
        Plan_List(&v)->Select_Row(0);
        QCOMPARE(Gauge(&v).value, 152);
        // 23 characters * 32767 / 100 + 2 seconds does not fit the point table: held at its largest value.
        QVERIFY(Row_Value(reading.Row(3)) > 7000);
        Plan_List(&v)->Select_Row(1);
        QCOMPARE(Gauge(&v).value, 2);
    }

    // Flags 14 and 16 count only at exactly 1 (14) or exactly 0 (16); the
    // design rows can hold any digit.
    void flags_14_and_16_by_exact_value_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("14 at 0") << 14 << "0 - " << false;
        QTest::newRow("14 at 1") << 14 << "1 - " << true;
        QTest::newRow("14 at 2") << 14 << "2 - " << false;
        QTest::newRow("16 at 0") << 16 << "0 - " << false;
        QTest::newRow("16 at 1") << 16 << "1 - " << true;
        QTest::newRow("16 at 2") << 16 << "2 - " << true;
    }

    void flags_14_and_16_by_exact_value()
    {
        QFETCH(int, flag);
        QFETCH(QString, row);
        QFETCH(bool, enabled);
        LessonFixture f; // no configuration: the design rows hold
        // With no configuration, the design row Otgowori_2 at index `flag` is read as it stands;
        // its leading digit is the flag's value.
        f.store.List(Address::Otgowori_2).Set_Row(flag, row);
        Vedo &v = f.Start();
        // Flag 14 governs "mnu_All_zadachi" in the tasks window, and flag 16 governs "mnu_Wyprosi"
        // in the main window.
        QAction *menu = flag == 14 ? Action(&f.Tasks(), QStringLiteral("mnu_All_zadachi")) : Action(&v, QStringLiteral("mnu_Wyprosi"));
        QCOMPARE(menu->isEnabled(), enabled);
    }

    // The dictionary opens on the term remembered in row 1 of List_Ur(1).
    void remembered_term_selected()
    {
        LessonFixture f;
        Set_Remembered_Term(f.store, 2);
        f.Write_Config();
        f.Start();
        // Index 2 is the third term in sorted order, "ом".
        QCOMPARE(List_Un(&f.Tasks(), 0)->Selected_Row(), 2);
        QCOMPARE(List_Un(&f.Tasks(), 0)->Row(2), QStringLiteral("ом"));
    }

    // Each flag at 0, every other at 1: exactly its own controls close, in
    // whichever window they are.
    void each_window_applies_its_part_data()
    {
        // Each row lists, as "window object name/control name", the controls expected closed when
        // only that flag is 0. Flags 13 and 25 close none of the controls checked here.
        QTest::addColumn<int>("flag");
        QTest::addColumn<QStringList>("closed");
        // addRow names each row from its flag number, for example "flag 20".
        const auto row = [](int flag, QStringList closed) { QTest::addRow("flag %d", flag) << flag << closed; };
        row(1, {"Vedo_n/List_Un_1"});
        row(3, {"Vedo_n/Chasownik_Label_0"});
        row(4, {"Vedo_n/List_Un_0"});
        row(7, {"Vedo/mnu_Cwqt"});
        row(8, {"Vedo_Glos/Wremena_3"});
        row(9, {"Vedo/Sydyrv_pla_1"});
        row(10, {"Vedo/List_Ur_0"});
        row(11, {"Vedo_n/mnu_ZapReshen_2"});
        row(13, {});
        row(15, {"Vedo_n/mnu_ZapReshen_1"});
        row(20, {"Vedo/Sydyrv_pla_4", "Vedo/Sydyrv_pla_6"});
        row(24, {"Vedo/mnu_Fokus", "Vedo_n/mnu_Pylen_Ekran"});
        row(26, {"Vedo_Glos/Wremena_5"});
        row(25, {});
    }

    void each_window_applies_its_part()
    {
        QFETCH(int, flag);
        QFETCH(QStringList, closed);
        LessonFixture f;
        // The sections get text for the reason given in information_flags_overlap: a section
        // without text stays closed anyway.
        for (int k = 1; k <= 9; ++k)
            f.store.Set_Text(Address::Dopyln_M(k), QStringLiteral("раздел"));
        f.Write_Config([&](Config_Contents &c) { c.Flag_Setting(flag) = 0; });
        Vedo &v = f.Start();
        // These are the three windows searched by object name: main, tasks and overview.
        QWidget *windows[] = {&v, &f.Tasks(), &f.owner->Overview_Window()};
        const QStringList controls{"Vedo_n/List_Un_1", "Vedo_n/Chasownik_Label_0", "Vedo_n/List_Un_0", "Vedo/mnu_Cwqt",
                                   "Vedo_Glos/Wremena_3", "Vedo/List_Ur_0", "Vedo_n/mnu_ZapReshen_2",
                                   "Vedo_n/mnu_ZapReshen_1", "Vedo/mnu_Fokus", "Vedo_n/mnu_Pylen_Ekran",
                                   "Vedo_Glos/Wremena_5", "Vedo/Sydyrv_pla_1", "Vedo/Sydyrv_pla_4", "Vedo/Sydyrv_pla_6"};
        // The part of the path before '/' chooses the window, and the part after it names the
        // control that Find looks up inside that window.
        for (const QString &path : controls) {
            QWidget *window = nullptr;
            for (QWidget *w : windows)
                if (w->objectName() == path.section(u'/', 0, 0))
                    window = w;
            QObject *control = Find<QObject>(window, path.section(u'/', 1));
            QVERIFY2(control, qPrintable(path));
            bool open = false;
            // An action counts as open when it is both enabled and visible. A widget counts as
            // open when it is enabled and visible within its window; isVisibleTo answers this even
            // when the window itself is never shown.
            if (auto *a = qobject_cast<QAction *>(control))
                open = a->isEnabled() && a->isVisible();
            else if (auto *w = qobject_cast<QWidget *>(control))
                open = w->isEnabled() && w->isVisibleTo(window);
            QVERIFY2(open == !closed.contains(path), qPrintable(path));
        }
        // Flags 10 and 4 also put a refusal text in place of the material or the dictionary text,
        // and no other flag does.
        QCOMPARE(Text_U(&v, 1)->Text() == Material_Refused, flag == 10);
        QCOMPARE(Text_Un(&f.Tasks(), 1)->Text() == Dictionary_Refused, flag == 4);
    }

};

// QTEST_MAIN makes a full QApplication, which the widgets and the real message box need.
QTEST_MAIN(TestVedoConfig)
#include "test_vedo_config.moc"
