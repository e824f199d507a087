// The tasks window walked at random through its named actions, as a student
// would use it: selecting a task and answering the questions, the clock's
// ticks past hints and time-ups, the way back and in again, a pick in the
// overview, "Допълнително", "Консултант", typing. After every step a small
// model says what must hold: the lock, the clock, the hint and the solution
// on show are those of the task on show; a task's time is given back only
// where a new showing starts it afresh, and never when the lesson keeps each
// task's time; each answer row holds what was typed while its task was on
// show.
#include "window_fixture.h"
#include "window_controls.h"
#include "random_walk.h"

#include "lesson/settings_flags.h"
#include "lesson/store_views.h"
#include "lesson/task_clock.h"
#include "lesson/task_text.h"

#include <QAction>
#include <QtTest>

namespace {

constexpr int Tasks = 3; // the fixture lesson's

// The lesson's settings for one walk.
struct Walk_Case
{
    bool kept = false;       // flag 29: a task's time is not renewed
    bool withheld = false;   // flag 6 at 0: no solution at time-up after task 1
    bool difficulty = false; // flag 25: ask before a task above level 1
    bool first_yes = true;   // the answer to the difficulty question as the window opens
    int level[Tasks + 1] = {};
    int limit[Tasks + 1] = {};
    int hint[Tasks + 1] = {};

    QString Describe() const
    {
        QStringList tasks;
        for (int k = 1; k <= Tasks; ++k)
            tasks << QStringLiteral("task %1: level %2, limit %3 s, hint %4 s").arg(k).arg(level[k]).arg(limit[k]).arg(hint[k]);
        return QStringLiteral("flag 29 %1, flag 6 %2, flag 25 %3; %4; opened with \"%5\"")
            .arg(kept ? 1 : 0)
            .arg(withheld ? 0 : 1)
            .arg(difficulty ? 1 : 0)
            .arg(tasks.join(QStringLiteral("; ")), first_yes ? "Да" : "Не");
    }
    double Full_Time(int k) const { return limit[k] * Level_Factor(level[k]); }
};

struct Walk_Step
{
    enum Kind { Select, Ticks, Way_Back, Pick, More_Tasks, Consultant, Type } kind = Ticks;
    int n = 1;             // the task selected or picked, the ticks, the letter typed
    bool yes[2] = {true, true}; // the answers to the questions, in the order asked

    QString Describe() const
    {
        const auto answers = [this] {
            return QStringLiteral(" (answers %1, %2)").arg(yes[0] ? "Да" : "Не", yes[1] ? "Да" : "Не");
        };
        switch (kind) {
        case Select:
            return QStringLiteral("click task %1").arg(n) + answers();
        case Ticks:
            return QStringLiteral("%1 ticks").arg(n);
        case Way_Back:
            return QStringLiteral("\"Връщане към урока\", then \"Задачи/Речник\"") + answers();
        case Pick:
            return QStringLiteral("pick task %1 in \"Ниво/Вид на задачи\"").arg(n) + answers();
        case More_Tasks:
            return QStringLiteral("\"Допълнително\"");
        case Consultant:
            return QStringLiteral("\"Консултант\"") + answers();
        case Type:
            return QStringLiteral("type \"%1\"").arg(QChar(u'a' + n % 26));
        }
        return {};
    }
    std::vector<Walk_Step> Simpler() const
    {
        std::vector<Walk_Step> simpler;
        if (kind == Ticks && n > 1) {
            simpler.push_back(Walk_Step{Ticks, n / 2, {true, true}});
            simpler.push_back(Walk_Step{Ticks, n - 1, {true, true}});
        }
        if (kind == Select || kind == Pick || kind == Way_Back || kind == Consultant) {
            for (int i = 0; i < 2; ++i) {
                if (!yes[i]) {
                    Walk_Step s = *this;
                    s.yes[i] = true;
                    simpler.push_back(s);
                }
            }
        }
        return simpler;
    }
};

// One walk: the lesson started with the case's settings, the tasks window
// opened, then the steps. Returns the first rule broken, or nothing.
QString Run_Walk(const Walk_Case &c, const std::vector<Walk_Step> &steps)
{
    LessonFixture f;
    f.Write_Config([&](Config_Contents &config) {
        config.Flag_Setting(Flag::Hint_Release) = 1;
        config.Flag_Setting(Flag::Solution_At_Time_Up) = c.withheld ? 0 : 1;
        config.Flag_Setting(Flag::Difficulty_Question) = c.difficulty ? 1 : 0;
        config.Flag_Setting(Flag::Task_Time_Kept) = c.kept ? 1 : 0;
        for (int k = 1; k <= Tasks; ++k) {
            config.Task_Level_Setting(k) = qint16(c.level[k]);
            config.Task_Hint_Seconds(k) = qint16(c.hint[k]);
            config.Task_Limit_Seconds(k) = qint16(c.limit[k]);
        }
    });
    f.Start();
    Vedo_n &n = f.Tasks();
    ListBox *list = List_Un(&n, 1);
    TextField *answer = Text_Un(&n, 0);
    const auto open = [&] {
        Action(&f.owner->Main_Window(), QStringLiteral("mnu_Wyprosi"))->trigger();
        Timer_n(&n)->stop(); // the walk drives the clock
    };
    const bool scrambled = Tasks_Window_Flag(f.store, int(Flag::Scrambled_Rows)) >= 1;

    // The model.
    int on_show = 0; // none before the window opens, or while the first task is refused
    bool renewal_due = false; // the way back or a pick: the next showing starts the clock afresh
    bool over[Tasks + 1] = {};
    bool consulted[Tasks + 1] = {};
    bool renewal_allowed[Tasks + 1] = {};
    qint64 last_seen[Tasks + 1];
    std::fill(std::begin(last_seen), std::end(last_seen), std::numeric_limits<qint64>::max());
    QString answers[Tasks + 1];
    for (int k = 1; k <= Tasks; ++k)
        answers[k] = Task_Answer(f.store, k);

    // A selection of task k, with the answers given to the questions it asks
    // (the switch, then the difficulty). It ends with a showing of the task
    // on show, which starts its clock afresh when that task is another, or
    // after the way back or a pick.
    const auto selected = [&](int k, const bool yes[2]) {
        const int was = on_show;
        const bool hard = c.difficulty && c.level[k] > 1;
        if (on_show == 0) // nothing to leave: only the difficulty question
            on_show = hard && !yes[0] ? 0 : k;
        else if (k != on_show && yes[0] && !(hard && !yes[1]))
            on_show = k;
        if (on_show != 0 && (on_show != was || renewal_due))
            renewal_allowed[on_show] = true;
        renewal_due = false;
    };
    // "Задачи/Речник": the task on show, or the first task when none is.
    const auto open_window = [&](const bool yes[2]) {
        f.dialogs.answers = {yes[0], yes[1]};
        open();
        if (on_show == 0)
            selected(1, yes);
        renewal_due = true; // the first click after opening starts the clock afresh
    };

    const bool first[2] = {c.first_yes, true};
    open_window(first);
    for (size_t i = 0; i < steps.size(); ++i) {
        const Walk_Step &step = steps[i];
        const auto fail = [&](const QString &what) { return QStringLiteral("step %1: %2").arg(i + 1).arg(what); };
        switch (step.kind) {
        case Walk_Step::Select:
        case Walk_Step::Pick: {
            f.dialogs.answers = {step.yes[0], step.yes[1]};
            if (step.kind == Walk_Step::Pick) {
                renewal_due = true;
                n.Pick_Task(step.n - 1);
            } else {
                // A click, also on the row already selected.
                list->Clear_Selection();
                list->Select_Row(step.n - 1);
            }
            selected(step.n, step.yes);
            break;
        }
        case Walk_Step::Ticks:
            for (int t = 0; t < step.n; ++t)
                Tick(Timer_n(&n));
            break;
        case Walk_Step::Way_Back:
            Action(&n, QStringLiteral("mnu_IzhodN"))->trigger();
            open_window(step.yes);
            break;
        case Walk_Step::More_Tasks: {
            QAction *more = Action(&n, QStringLiteral("mnu_All_zadachi"));
            if (more->isEnabled()) {
                more->trigger();
                if (renewal_due)
                    renewal_allowed[on_show] = true;
                renewal_due = false;
            }
            break;
        }
        case Walk_Step::Consultant:
            f.dialogs.answers = {step.yes[0], step.yes[1]};
            Action(&n, QStringLiteral("mnu_zashita"), 1)->trigger();
            if (on_show == 0) // it shows the first task first
                selected(1, step.yes);
            over[on_show] = true;
            consulted[on_show] = true;
            break;
        case Walk_Step::Type: {
            const bool open_field = !answer->Locked();
            answer->moveCursor(QTextCursor::End);
            QTest::keyClicks(answer, QString(QChar(u'a' + step.n % 26)));
            if (open_field)
                answers[on_show] += QChar(u'a' + step.n % 26);
            break;
        }
        }

        // The task on show, as the list and the condition show it.
        const int k = on_show;
        if (k == 0) {
            if (list->Selected_Row() != -1)
                return fail(QStringLiteral("no task is on show, yet task %1 is highlighted").arg(list->Selected_Row() + 1));
            if (!answer->Locked() || !Text_Un(&n, 2)->Text().isEmpty() || !Chasownik_Label(&n, 0)->text().isEmpty())
                return fail(QStringLiteral("no task is on show, yet the window shows a condition, an open answer or a clock"));
            continue;
        }
        if (list->Selected_Row() + 1 != k)
            return fail(QStringLiteral("row %1 highlighted, task %2 on show").arg(list->Selected_Row() + 1).arg(k));
        if (Text_Un(&n, 2)->Text() != Task_Condition(f.store, k, scrambled))
            return fail(QStringLiteral("the condition is not task %1's").arg(k));

        // Its lock: closed exactly when its time is over.
        if (answer->Locked() && !over[k]) {
            if (step.kind != Walk_Step::Ticks)
                return fail(QStringLiteral("task %1 is locked with time left").arg(k));
            over[k] = true; // its time ran out
        }
        if (!answer->Locked() && over[k])
            return fail(QStringLiteral("task %1 is open again after its time was over").arg(k));

        // Its hint and solution, or the notice withholding it.
        const QString hint = Text_Un(&n, 4)->Text();
        if (!hint.isEmpty() && hint != Task_Hint(f.store, k, scrambled))
            return fail(QStringLiteral("the hint on show is not task %1's").arg(k));
        const QString solution = Text_Un(&n, 3)->Text();
        const bool withholding = k > 1 && c.withheld;
        if (!solution.isEmpty()) {
            if (!answer->Locked())
                return fail(QStringLiteral("a solution is on show while task %1 is open").arg(k));
            if (solution == Solution_Withheld) {
                if (!withholding || consulted[k])
                    return fail(QStringLiteral("task %1's solution is withheld").arg(k));
            } else if (solution != Task_Solution(f.store, k, scrambled)) {
                return fail(QStringLiteral("the solution on show is not task %1's").arg(k));
            } else if (withholding && !consulted[k]) {
                return fail(QStringLiteral("task %1's withheld solution is on show").arg(k));
            }
        }

        // Its clock: never above the task's full time; with each task's time
        // kept, never above what it showed before; otherwise above it only
        // after a new showing that starts it afresh.
        const QString clock = Chasownik_Label(&n, 0)->text();
        if (!clock.isEmpty()) {
            const qint64 seconds = clock.toLongLong();
            if (seconds > qint64(std::floor(c.Full_Time(k))))
                return fail(QStringLiteral("task %1's clock shows %2 of %3 s").arg(k).arg(seconds).arg(c.Full_Time(k)));
            if (over[k] && seconds > 0 && step.kind == Walk_Step::Ticks)
                return fail(QStringLiteral("task %1's clock runs after its time was over").arg(k));
            if (seconds > last_seen[k] && (c.kept || !renewal_allowed[k]))
                return fail(QStringLiteral("task %1 was given time back: %2 s after %3 s").arg(k).arg(seconds).arg(last_seen[k]));
            last_seen[k] = seconds;
            renewal_allowed[k] = false;
        }

        // The answers: the field holds the task on show's, each row the
        // answer typed while its task was on show.
        if (answer->Text() != answers[k])
            return fail(QStringLiteral("the answer field holds \"%1\", typed for task %2 \"%3\"").arg(answer->Text()).arg(k).arg(answers[k]));
        for (int j = 1; j <= Tasks; ++j) {
            if (j != k && Task_Answer(f.store, j) != answers[j])
                return fail(QStringLiteral("task %1's answer row holds \"%2\", typed for it \"%3\"")
                                .arg(j)
                                .arg(Task_Answer(f.store, j), answers[j]));
        }
    }
    return QString();
}

Walk_Case Make_Case(QRandomGenerator &r)
{
    Walk_Case c;
    c.kept = r.bounded(2) == 1;
    c.withheld = r.bounded(2) == 1;
    c.difficulty = r.bounded(2) == 1;
    c.first_yes = r.bounded(3) > 0;
    for (int k = 1; k <= Tasks; ++k) {
        c.level[k] = r.bounded(4);
        c.limit[k] = r.bounded(1, 9);
        c.hint[k] = r.bounded(0, c.limit[k] + 1);
    }
    return c;
}

Walk_Step Make_Step(QRandomGenerator &r, const Walk_Case &)
{
    Walk_Step s;
    const int roll = r.bounded(100);
    s.kind = roll < 30   ? Walk_Step::Select
             : roll < 60 ? Walk_Step::Ticks
             : roll < 68 ? Walk_Step::Way_Back
             : roll < 76 ? Walk_Step::Pick
             : roll < 80 ? Walk_Step::More_Tasks
             : roll < 85 ? Walk_Step::Consultant
                         : Walk_Step::Type;
    switch (s.kind) {
    case Walk_Step::Select:
    case Walk_Step::Pick:
        s.n = r.bounded(1, Tasks + 1);
        s.yes[0] = r.bounded(3) > 0;
        s.yes[1] = r.bounded(3) > 0;
        break;
    case Walk_Step::Ticks:
        s.n = r.bounded(1, 4) == 1 ? r.bounded(1, 90) : r.bounded(1, 12);
        break;
    default:
        s.n = r.bounded(32);
        s.yes[0] = r.bounded(3) > 0;
        s.yes[1] = r.bounded(3) > 0;
        break;
    }
    return s;
}

} // namespace

class TestTasksWindowWalk : public QObject
{
    Q_OBJECT

private slots:
    void random_walk()
    {
        const QString broken = Random_Walks<Walk_Step, Walk_Case>(Walk_Seed(31), 2500, 20, 40, Make_Case, Make_Step, Run_Walk);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
};

QTEST_MAIN(TestTasksWindowWalk)
#include "test_tasks_window_walk.moc"
