// The rules of the two auxiliary views, without a display: how the enlarged
// text field follows its window, the overview rows, and the task a picked
// overview row names.
#include "lesson/content_store.h"
#include "lesson/task_overview.h"
#include "lesson/text_area.h"

#include <QFile>
#include <QTest>

class TestAuxiliaryRules : public QObject
{
    Q_OBJECT

private slots:
    // The width is 95 % of the window, cut to whole twips: 10000 gives 9500, and 10001 gives
    // 9500.95, cut to 9500. The height is the window less four list heights, used only when the
    // window is higher than that room; otherwise the current height stays.
    void text_area_follows_the_window_data()
    {
        QTest::addColumn<double>("outer_width");
        QTest::addColumn<double>("outer_height");
        QTest::addColumn<double>("list_height");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The design list is 330 twips high: 1320 twips are kept above the field.
        QTest::newRow("10000 twips wide") << 10000.0 << 6915.0 << 330.0 << 9500 << 5595;
        // 5000.7 - 1320 = 3680.7, cut to 3680.
        QTest::newRow("width and height cut to whole twips") << 10001.0 << 5000.7 << 330.0 << 9500 << 3680;
        QTest::newRow("one twip above the room") << 8000.0 << 1321.0 << 330.0 << 7600 << 1;
        QTest::newRow("exactly the room keeps the height") << 8000.0 << 1320.0 << 330.0 << 7600 << 4444;
        // A window lower than the room never gives a negative height: 4444 is kept.
        QTest::newRow("lower than the room keeps the height") << 3000.0 << 200.0 << 330.0 << 2850 << 4444;
        // 4 x 330.375 = 1321.5 is rounded to 1322, so a window of 1322 keeps it.
        QTest::newRow("room rounded before comparing") << 8000.0 << 1322.0 << 330.375 << 7600 << 4444;
        // 4 × 330.125 = 1320.5 rounds to the even 1320, so a window of 1322 leaves 2 twips.
        QTest::newRow("room rounded half to even") << 8000.0 << 1322.0 << 330.125 << 7600 << 2;
    }
    void text_area_follows_the_window()
    {
        QFETCH(double, outer_width);
        QFETCH(double, outer_height);
        QFETCH(double, list_height);
        QFETCH(int, width);
        QFETCH(int, height);
        // 4444 is the field's current height, returned unchanged whenever the window leaves no
        // room.
        const Text_Area_Size fitted = Fitted_Text_Area(outer_width, outer_height, list_height, 4444);
        QCOMPARE(fitted.width, width);
        QCOMPARE(fitted.height, height);
    }

    // The packed lesson built with the tests is read and unpacked into an empty store; each
    // overview list holds one row per task, with task k at index k - 1.
    void overview_rows_of_the_listed_tasks()
    {
        ContentStore store;
        QString error;
        QFile pack(QStringLiteral(LESSON_BUILT_PACK));
        QVERIFY(pack.open(QIODevice::ReadOnly));
        QVERIFY2(ContentStore::Unpack(pack.readAll(), &store, &error), qPrintable(error));
        const Task_Overview overview = Task_Overview_Of(store, 12);
        QCOMPARE(overview.by_level.size(), 12);
        QCOMPARE(overview.by_type.size(), 12);
        // The lesson's task 12 is of level 1 and "качествена", task 7 of level 1 and "графична".
        QCOMPARE(overview.by_level[11], QStringLiteral("Сложност 1 за задача 12"));
        QCOMPARE(overview.by_type[11], QStringLiteral("качествена за задача 12"));
        QCOMPARE(overview.by_level[6], QStringLiteral("Сложност 1 за задача 7"));
        QCOMPARE(overview.by_type[6], QStringLiteral("графична за задача 7"));
        QCOMPARE(overview.by_level[0], QStringLiteral("Сложност 0 за задача 1"));

        // The level is shown as its row holds it.
        store.List(Address::Wremena_4).Set_Row(3, QStringLiteral("7"));
        // Row 3 of the level list belongs to task 3, which is index 2 in the overview; a count of
        // 0 gives no rows at all.
        QCOMPARE(Task_Overview_Of(store, 3).by_level[2], QStringLiteral("Сложност 7 за задача 3"));
        QVERIFY(Task_Overview_Of(store, 0).by_level.isEmpty());
    }

    // The task number is read from the end of the row and returned less one, as a position; a row
    // that ends in no number gives -1.
    void picked_row_names_its_task_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("position");
        QTest::newRow("task 7, a blank before the digit") << QStringLiteral("Сложност 1 за задача 7") << 6;
        QTest::newRow("task 12, two digits") << QStringLiteral("качествена за задача 12") << 11;
        QTest::newRow("task 1") << QStringLiteral("графична за задача 1") << 0;
        QTest::newRow("task 99") << QStringLiteral("Сложност 2 за задача 99") << 98;
        QTest::newRow("the design heading names no task")
            << QStringLiteral("      Описание ниво сложност на задачи") << -1;
        QTest::newRow("an empty row names no task") << QString() << -1;
    }
    void picked_row_names_its_task()
    {
        QFETCH(QString, row);
        QFETCH(int, position);
        QCOMPARE(Picked_Task_Position(row), position);
    }
};

QTEST_GUILESS_MAIN(TestAuxiliaryRules)
#include "test_auxiliary_rules.moc"
