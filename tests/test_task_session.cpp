// The task session without a window: which task is on show, when a task's
// clock starts afresh, which questions a selection asks, and the rows the
// session keeps in the lesson's store.
#include "lesson/content_store.h"
#include "lesson/store_addresses.h"
#include "lesson/store_views.h"
#include "lesson/task_session.h"

#include <QtTest>

namespace {

// Three tasks; task 2 is of level 2.
ContentStore Three_Tasks()
{
    ContentStore store;
    store.Set_List(Address::List_Ur_1, RowList({"", "", "7", "", "", ""}, false));
    store.Set_List(Address::List_Un_3, RowList(QStringList(4, QString()), false));
    store.Set_List(Address::Wremena_4, RowList({"", "1", "2", "0"}, false));
    return store;
}

QString Marker(const ContentStore &store)
{
    return store.List(Address::List_Ur_1).Row(2);
}

} // namespace

class TestTaskSession : public QObject
{
    Q_OBJECT

private slots:
    // Each step is one thing the student does; `restart` is whether the
    // last showing started the task's clock afresh.
    void when_the_clock_restarts_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QString>("marker");
        QTest::newRow("first showing") << QStringList{"show 1"} << true << "1";
        QTest::newRow("the task on show again") << QStringList{"show 1", "show 1"} << false << "1";
        QTest::newRow("another task") << QStringList{"show 1", "show 3"} << true << "3";
        QTest::newRow("opened at row 0, task 1 again") << QStringList{"show 1", "opened 0", "show 1"} << true << "1";
        QTest::newRow("back to the lesson and the same task") << QStringList{"show 3", "leave 2", "show 3"} << true << "3";
        QTest::newRow("picked from the overview") << QStringList{"show 3", "picked 2", "show 3"} << true << "3";
        QTest::newRow("refused switch back to the first task")
            << QStringList{"show 1", "first", "show 1"} << false << "1";
    }
    void when_the_clock_restarts()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, restart);
        QFETCH(QString, marker);
        ContentStore store = Three_Tasks();
        Task_Session session(store);
        QCOMPARE(Marker(store), QStringLiteral("0")); // a new lesson: no task yet
        bool restarted = false;
        for (const QString &step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            const int n = words.value(1).toInt();
            if (words[0] == QLatin1String("show"))
                restarted = session.Show(n, QString());
            else if (words[0] == QLatin1String("opened"))
                session.Opened_At_Row(n);
            else if (words[0] == QLatin1String("leave"))
                session.Leave(n, QString(), 4.5);
            else if (words[0] == QLatin1String("picked"))
                session.Picked(n);
            else
                session.Back_To_First_Task();
        }
        QCOMPARE(restarted, restart);
        QCOMPARE(Marker(store), marker);
    }

    void questions()
    {
        ContentStore store = Three_Tasks();
        Task_Session session(store);
        // Before any task is shown, task 1 counts as current.
        QCOMPARE(session.Task_On_Show(), 0);
        QVERIFY(!session.Switch_Asks(1));
        QVERIFY(session.Switch_Asks(3));
        QVERIFY(session.Difficulty_Asks(2, 1));
        QVERIFY(!session.Difficulty_Asks(2, 0)); // the lesson does not ask
        QVERIFY(!session.Difficulty_Asks(1, 1)); // level 1
        session.Show(2, QString());
        QCOMPARE(session.Task_On_Show(), 2);
        QVERIFY(!session.Difficulty_Asks(2, 1)); // the task on show again
        QCOMPARE(session.Row_On_Show(), 1);
        QCOMPARE(session.Row_After_Refused_Switch(), 1);
        session.Show(1, QString());
        QCOMPARE(session.Row_After_Refused_Switch(), 0);
    }

    void answers_and_the_way_back()
    {
        ContentStore store = Three_Tasks();
        Task_Session session(store);
        // The field's text before any task was shown belongs to no task.
        session.Show(1, QStringLiteral("ничий"));
        QCOMPARE(session.Answer(1), QString());
        session.Show(3, QStringLiteral("първи"));
        QCOMPARE(session.Answer(1), QStringLiteral("първи"));
        session.Leave(2, QStringLiteral("трети"), 12.5);
        QCOMPARE(Task_Answer(store, 3), QStringLiteral("трети"));
        QCOMPARE(Remembered_Time(store), 12.5);
        QCOMPARE(Marker(store), QStringLiteral("2"));
        // No row selected: nothing is kept as an answer, the marker says so.
        session.Leave(-1, QStringLiteral("x"), 0);
        QCOMPARE(Marker(store), QStringLiteral("-1"));
        QCOMPARE(store.List(Address::List_Un_3).Rows(), (QStringList{"", "първи", "", "трети"}));
    }

    // The time a task had left when the student moved on, by either path.
    void time_left_when_a_task_is_left()
    {
        ContentStore store = Three_Tasks();
        Task_Session session(store);
        session.Show(1, QString(), 99); // nothing was on show: nothing is kept
        QCOMPARE(session.Time_Left(1), std::nullopt);
        session.Show(1, QString(), 15.5); // the same task again is no leaving
        QCOMPARE(session.Time_Left(1), std::nullopt);
        session.Show(2, QString(), 14.2);
        QCOMPARE(session.Time_Left(1), std::optional<double>(14.2));
        session.Leave(1, QString(), 250); // the way back from task 2
        QCOMPARE(session.Time_Left(2), std::optional<double>(250));
        session.Show(1, QString(), 0);
        session.Show(2, QString(), 9.9);
        QCOMPARE(session.Time_Left(1), std::optional<double>(9.9));
        QCOMPARE(session.Time_Left(3), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestTaskSession)
#include "test_task_session.moc"
