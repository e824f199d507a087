// The task session without a window: which task is on show, when a task's
// clock starts afresh, which questions a selection asks, and the rows the
// session keeps in the lesson's store.
#include "lesson/content_store.h"
#include "lesson/store_addresses.h"
#include "lesson/store_views.h"
#include "lesson/task_session.h"
#include "random_walk.h"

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

// The random walk of the session. A lesson of four tasks, each with its full
// time on the clock, and each task's time renewed or kept.
constexpr int Walk_Tasks = 4;

struct Session_Case
{
    bool kept = false;
    double full[Walk_Tasks + 1] = {};

    QString Describe() const
    {
        QStringList times;
        for (int k = 1; k <= Walk_Tasks; ++k)
            times << QString::number(full[k]);
        return QStringLiteral("time %1, full times %2 s").arg(kept ? "kept" : "renewed", times.join(QLatin1Char('/')));
    }
};

// What the tasks window asks of the session when the student acts.
struct Session_Step
{
    enum Kind { Select, Tick, Type, Way_Back, Pick, Refuse_Switch } kind = Tick;
    int n = 1; // the task selected or picked, the ticks, the letter typed

    QString Describe() const
    {
        switch (kind) {
        case Select:
            return QStringLiteral("select task %1, \"Да\"").arg(n);
        case Tick:
            return QStringLiteral("%1 ticks").arg(n);
        case Type:
            return QStringLiteral("type \"%1\"").arg(QChar(u'а' + n));
        case Way_Back:
            return QStringLiteral("\"Връщане към урока\", then \"Задачи/Речник\"");
        case Pick:
            return QStringLiteral("pick task %1 in the overview").arg(n);
        case Refuse_Switch:
            return QStringLiteral("select another task, \"Не\"");
        }
        return {};
    }
    std::vector<Session_Step> Simpler() const
    {
        if (kind == Tick && n > 1)
            return {Session_Step{Tick, n / 2}, Session_Step{Tick, n - 1}};
        if ((kind == Select || kind == Pick) && n > 1)
            return {Session_Step{kind, n - 1}};
        return {};
    }
};

// Drives a session as the tasks window does (a clock of the task on show, an
// answer field) and checks it against a model of the student's view: which
// task is on show, when its clock may start afresh, what the answer rows hold.
QString Run_Session_Walk(const Session_Case &c, const std::vector<Session_Step> &steps)
{
    ContentStore store;
    store.Set_List(Address::List_Ur_1, RowList({"", "", "", "", "", ""}, false));
    store.Set_List(Address::List_Un_3, RowList(QStringList(Walk_Tasks + 1, QString()), false));
    store.Set_List(Address::Wremena_4, RowList(QStringList(Walk_Tasks + 1, QStringLiteral("0")), false));
    Task_Session session(store);
    double full[Walk_Tasks + 1];
    std::copy(std::begin(c.full), std::end(c.full), std::begin(full));

    // The window's side.
    double remaining = 0;
    QString field;
    // The model.
    int on_show = 0;
    bool renewal_due = false; // the way back or a pick: the next showing starts afresh
    QString answers[Walk_Tasks + 1];
    double lowest[Walk_Tasks + 1];
    std::fill(std::begin(lowest), std::end(lowest), 1e9);
    QString broken;

    const auto show = [&](int k) {
        const bool expected = on_show == 0 || k != on_show || renewal_due;
        const double before = remaining;
        const bool restart = session.Show(k, field, remaining);
        if (restart != expected && broken.isEmpty())
            broken = QStringLiteral("task %1 shown: its clock %2").arg(k).arg(restart ? "started afresh" : "went on");
        if (on_show != 0)
            answers[on_show] = field;
        if (restart)
            remaining = session.Start_Time(k, full[k], c.kept);
        if (!c.kept && k == on_show && remaining > before && !expected && broken.isEmpty())
            broken = QStringLiteral("task %1 was given time back").arg(k);
        on_show = k;
        renewal_due = false;
        field = session.Answer(k);
    };

    show(1); // "Задачи/Речник" the first time: task 1, and the marker at its row
    session.Opened_At_Row(0);
    renewal_due = true;
    for (size_t i = 0; i < steps.size() && broken.isEmpty(); ++i) {
        const Session_Step &step = steps[i];
        switch (step.kind) {
        case Session_Step::Select:
            show(step.n);
            break;
        case Session_Step::Tick:
            remaining -= 0.1 * step.n;
            if (remaining <= 0) { // time-up: the task's time rows read 0 from now on
                remaining = 0;
                full[on_show] = 0;
            }
            break;
        case Session_Step::Type:
            field += QChar(u'а' + step.n);
            break;
        case Session_Step::Way_Back:
            session.Leave(on_show - 1, field, remaining);
            answers[on_show] = field;
            renewal_due = true;
            break;
        case Session_Step::Pick:
            session.Picked(step.n - 1);
            renewal_due = true;
            show(step.n);
            break;
        case Session_Step::Refuse_Switch:
            // "Не" selects the task on show again; on the first task the
            // session counts it as current once more.
            show(on_show);
            if (on_show == 1)
                session.Back_To_First_Task();
            show(on_show);
            break;
        }
        if (!broken.isEmpty())
            return QStringLiteral("step %1: %2").arg(i + 1).arg(broken);
        const bool shown = step.kind == Session_Step::Select || step.kind == Session_Step::Pick
                           || step.kind == Session_Step::Refuse_Switch;
        if (shown && Marker(store) != QString::number(on_show))
            return QStringLiteral("step %1: the marker reads %2 with task %3 on show").arg(i + 1).arg(Marker(store)).arg(on_show);
        for (int k = 1; k <= Walk_Tasks; ++k) {
            if (k != on_show && session.Answer(k) != answers[k])
                return QStringLiteral("step %1: task %2 keeps \"%3\", typed for it \"%4\"")
                    .arg(i + 1).arg(k).arg(session.Answer(k), answers[k]);
        }
        if (c.kept && remaining > lowest[on_show] + 1e-9)
            return QStringLiteral("step %1: task %2 has %3 s left after %4 s").arg(i + 1).arg(on_show).arg(remaining).arg(lowest[on_show]);
        lowest[on_show] = std::min(lowest[on_show], remaining);
    }
    return QString();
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
        // The marker one below the task on show names another task, which
        // is not the task on show.
        QTest::newRow("back to the lesson from task 3, then task 2")
            << QStringList{"show 3", "leave 2", "show 2"} << true << "2";
        QTest::newRow("task 3 picked on show, then task 2") << QStringList{"show 3", "picked 2", "show 2"} << true << "2";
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
        // Before any task is shown there is none to leave.
        QCOMPARE(session.Task_On_Show(), 0);
        QVERIFY(!session.Switch_Asks(1));
        QVERIFY(!session.Switch_Asks(3));
        QVERIFY(session.Difficulty_Asks(2, 1));
        QVERIFY(!session.Difficulty_Asks(2, 0)); // the lesson does not ask
        QVERIFY(!session.Difficulty_Asks(1, 1)); // level 1
        session.Show(2, QString());
        QCOMPARE(session.Task_On_Show(), 2);
        QVERIFY(session.Switch_Asks(3));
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
        session.Show(1, QString(), 15.5); // the same task again: its time now
        QCOMPARE(session.Time_Left(1), std::optional<double>(15.5));
        session.Show(2, QString(), 14.2);
        QCOMPARE(session.Time_Left(1), std::optional<double>(14.2));
        session.Leave(1, QString(), 250); // the way back from task 2
        QCOMPARE(session.Time_Left(2), std::optional<double>(250));
        session.Show(1, QString(), 0);
        session.Show(2, QString(), 9.9);
        QCOMPARE(session.Time_Left(1), std::optional<double>(9.9));
        QCOMPARE(session.Time_Left(3), std::nullopt);
        // Where a restarted clock starts: never above what the task had left
        // when its time is kept, nor above its full time (0 once it is over).
        QCOMPARE(session.Start_Time(1, 20, true), 9.9);
        QCOMPARE(session.Start_Time(1, 0, true), 0.0);
        QCOMPARE(session.Start_Time(1, 20, false), 20.0);
        QCOMPARE(session.Start_Time(3, 20, true), 20.0);
    }
    // Long random sequences of what a student does, against the model: a
    // clock goes on only for the task on show and starts afresh only where
    // a new showing says so, a kept time never grows, and each answer row
    // holds what was typed while its task was on show.
    void random_walk()
    {
        const QString broken = Random_Walks<Session_Step, Session_Case>(
            Walk_Seed(31), 1500, 200, 60,
            [](QRandomGenerator &r) {
                Session_Case c;
                c.kept = r.bounded(2) == 1;
                for (int k = 1; k <= Walk_Tasks; ++k)
                    c.full[k] = r.bounded(1, 31);
                return c;
            },
            [](QRandomGenerator &r, const Session_Case &) {
                const auto kind = Session_Step::Kind(r.bounded(6));
                switch (kind) {
                case Session_Step::Select:
                case Session_Step::Pick:
                    return Session_Step{kind, r.bounded(1, Walk_Tasks + 1)};
                case Session_Step::Tick:
                    return Session_Step{kind, r.bounded(1, 120)};
                default:
                    return Session_Step{kind, r.bounded(32)};
                }
            },
            Run_Session_Walk);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
};

QTEST_GUILESS_MAIN(TestTaskSession)
#include "test_task_session.moc"
