// What the settings flags open and close, flag by flag: each flag turned from
// open to closed, with every other open, closes exactly its own controls.
#include "lesson/lesson_limits.h"
#include "lesson/permissions.h"

#include <QtTest>

namespace {

using Field = bool Permissions::*;

// Every flag at 1 except flag 32, which hides "Консултант" when it is on.
Flag_Values All_Open()
{
    Flag_Values flags;
    flags.fill(1);
    flags[size_t(Flag::Consultant_Hidden)] = 0;
    return flags;
}

} // namespace

Q_DECLARE_METATYPE(QList<Field>)

class TestPermissions : public QObject
{
    Q_OBJECT

private slots:
    void one_flag_closed_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QList<Field>>("closed");
        QTest::addColumn<QList<int>>("sections"); // information entries closed
        QTest::addColumn<double>("closing"); // the value that closes
        const auto row = [](int flag, QList<Field> closed, QList<int> sections = {}, double closing = 0) {
            QTest::addRow("flag %d at %d", flag, int(closing)) << flag << closed << sections << closing;
        };
        row(1, {&Permissions::Task_List});
        row(3, {&Permissions::Task_Clock});
        row(4, {&Permissions::Dictionary});
        row(7, {&Permissions::Colour_Menu});
        row(8, {&Permissions::Level_List});
        row(9, {}, {1});
        row(10, {&Permissions::Plan});
        row(11, {&Permissions::Save_Solution});
        row(13, {&Permissions::Time_Gauge});
        row(15, {&Permissions::Save_Whole_Task});
        row(19, {}, {3, 5});
        row(20, {}, {4, 6});
        row(21, {}, {5, 7});
        row(22, {}, {6, 8});
        row(23, {}, {7, 9});
        row(24, {&Permissions::Focus});
        row(26, {&Permissions::Type_List});
        row(32, {&Permissions::Consultant}, {}, 1); // a test without solutions
        row(32, {}, {}, 0);
        // Read later, while the lesson runs, or not at all: the student's
        // name (30) is asked by the program before the windows are shown.
        for (int flag : {2, 5, 6, 12, 14, 16, 17, 18, 25, 27, 29, 30, 31, 40}) {
            row(flag, {});
            row(flag, {}, {}, 1);
        }
    }

    void one_flag_closed()
    {
        QFETCH(int, flag);
        QFETCH(QList<Field>, closed);
        QFETCH(QList<int>, sections);
        QFETCH(double, closing);
        Flag_Values flags = All_Open();
        flags[size_t(flag)] = closing;
        Permissions expected;
        for (Field f : closed)
            expected.*f = false;
        for (int k : sections)
            expected.Section[size_t(k)] = false;
        QVERIFY(Permissions_Of(All_Open()) == Permissions());
        QVERIFY(Permissions_Of(flags) == expected);
    }

    // The setup window shows one switch for every flag and one box for every
    // group; a flag found twice, or a group split, would show one twice.
    void flag_table_holds_each_flag_once()
    {
        QList<int> numbers;
        QList<Flag_Group> runs;
        for (const Flag_Entry &entry : Flag_Table()) {
            numbers << entry.Number();
            if (runs.isEmpty() || runs.last() != entry.group)
                runs << entry.group;
            QCOMPARE(Flag_Entry_Of(entry.Number()).Number(), entry.Number());
        }
        std::sort(numbers.begin(), numbers.end());
        QList<int> all;
        for (int k = 1; k <= Settings_Flag_Count; ++k)
            all << k;
        QCOMPARE(numbers, all);
        const QList<Flag_Group> groups{Flag_Group::Plan,       Flag_Group::Tasks,       Flag_Group::Dictionary,
                                       Flag_Group::Saving,     Flag_Group::Appearance,  Flag_Group::Information,
                                       Flag_Group::Storage,    Flag_Group::Unused};
        QCOMPARE(runs, groups);
    }

    // "Below 1" closes: a flag written from -3 is -1; a digit above 1 opens.
    void flag_values_from_rows()
    {
        RowList rows;
        rows.Set_Row(0, QStringLiteral(" Ne me pipaj"));
        rows.Set_Row(1, QStringLiteral("-1"));
        rows.Set_Row(3, QStringLiteral("2"));
        rows.Set_Row(4, QStringLiteral(" 1"));
        rows.Set_Row(7, QStringLiteral("1 - няма"));
        const Permissions p = Permissions_Of(Flag_Values_Of(rows));
        QVERIFY(!p.Task_List);
        QVERIFY(p.Task_Clock);
        QVERIFY(!p.Dictionary);
        QVERIFY(p.Colour_Menu);
        QVERIFY(!p.Plan); // row 10 does not exist
    }

    void task_offer_data()
    {
        QTest::addColumn<qint64>("offered");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("caption");
        QTest::newRow("3 of 5") << qint64(3) << QStringList{"01 ", "02 ", "03 "} << "+ 2 задачи";
        QTest::newRow("all 5") << qint64(5) << QStringList{"01 ", "02 ", "03 ", "04 ", "05 "} << "+ 0 задачи";
        // Rows beyond the last task read as empty; the caption keeps its design text.
        QTest::newRow("6 of 5") << qint64(6) << QStringList{"01 ", "02 ", "03 ", "04 ", "05 ", ""} << "";
        QTest::newRow("7 of 5") << qint64(7) << QStringList{"01 ", "02 ", "03 ", "04 ", "05 ", "", ""} << "";
        QTest::newRow("none") << qint64(0) << QStringList() << "+ 5 задачи";
        QTest::newRow("negative") << qint64(-4) << QStringList() << "+ 5 задачи";
    }

    void task_offer()
    {
        QFETCH(qint64, offered);
        QFETCH(QStringList, rows);
        QFETCH(QString, caption);
        const RowList labels({QStringLiteral("5"), QStringLiteral("01 "), QStringLiteral("02 "), QStringLiteral("03 "),
                              QStringLiteral("04 "), QStringLiteral("05 ")},
                             false);
        const Task_Offer offer = Task_Offer_Of(labels, offered);
        QCOMPARE(offer.rows, rows);
        QCOMPARE(offer.more_tasks_caption, caption);
    }

    // A damaged file may offer two thousand million tasks: the list takes only
    // as many rows as a lesson can have tasks, the rest of them empty.
    void huge_offer_is_bounded()
    {
        const RowList labels({QStringLiteral("2"), QStringLiteral("01 "), QStringLiteral("02 ")}, false);
        const Task_Offer offer = Task_Offer_Of(labels, 2000000000);
        QCOMPARE(offer.rows.size(), Max_Tasks);
        QCOMPARE(offer.rows.mid(0, 2), (QStringList{"01 ", "02 "}));
        QVERIFY(std::all_of(offer.rows.begin() + 2, offer.rows.end(), [](const QString &r) { return r.isEmpty(); }));
        QVERIFY(offer.more_tasks_caption.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPermissions)
#include "test_permissions.moc"
