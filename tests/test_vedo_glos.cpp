// The task overview: "Ниво/Вид на задачи" fills the level and type lists,
// and a pick there hands the task to the tasks window.
#include "window_fixture.h"
#include "window_controls.h"

#include "auxiliary/vedo_glos.h"
#include "lesson/store_views.h"
#include "lesson/task_clock.h"
#include "widgets/twips.h"

#include <QSignalBlocker>
#include <QSignalSpy>

namespace {

// The row of `list` naming task k.
int Row_Of_Task(ListBox *list, int k)
{
    for (int r = 0; r < list->Count(); ++r)
        if (list->Row(r).endsWith(QStringLiteral(" за задача ") + QString::number(k)))
            return r;
    return -1;
}

} // namespace

class TestVedoGlos : public QObject
{
    Q_OBJECT

    std::unique_ptr<LessonFixture> f;

    Vedo_Glos &Overview() { return f->owner->Overview_Window(); }

    // The lesson with twelve of its tasks offered; `edit` changes the configuration further.
    template <class Edit>
    void Start(Edit edit)
    {
        f = std::make_unique<LessonFixture>(QStringLiteral("ohm8"));
        f->Write_Config([&edit](Config_Contents &c) {
            c.Tasks_Offered() = 12;
            edit(c);
        });
        f->Start();
        QCOMPARE(List_Un(&f->Tasks(), 1)->Count(), 12);
    }
    void Start()
    {
        Start([](Config_Contents &) {});
    }

private slots:
    void cleanup() { f.reset(); }

    void overview_lists_the_listed_tasks()
    {
        Start();
        Action(&f->Tasks(), QStringLiteral("mnu_Tip_Wid"))->trigger();
        // Rebuilt before each showing: a second showing does not add rows.
        Overview().close();
        Action(&f->Tasks(), QStringLiteral("mnu_Tip_Wid"))->trigger();
        QVERIFY(Overview().isVisible());
        QCOMPARE(Overview().windowTitle(), QStringLiteral("Тип и сложност на задачи"));
        QCOMPARE(Twips_Of(Wremena(&Overview(), 3)), (TwipsRect{100, 120, 7260, 915}));
        QCOMPARE(Twips_Of(Wremena(&Overview(), 5)), (TwipsRect{100, 1080, 7260, 915}));
        for (int i : {3, 5}) {
            ListBox *list = Wremena(&Overview(), i);
            QCOMPARE(list->Count(), 12);
            QCOMPARE(list->Selected_Row(), -1);
            QVERIFY(list->selectedItems().isEmpty());
            QStringList rows;
            for (int r = 0; r < list->Count(); ++r)
                rows.append(list->Row(r));
            QStringList sorted = rows;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            QCOMPARE(rows, sorted);
            QVERIFY(list->Row(Row_Of_Task(list, 12)).endsWith(QStringLiteral("12")));
            QVERIFY(list->Row(Row_Of_Task(list, 7)).endsWith(QStringLiteral(" 7")));
        }
        QCOMPARE(Wremena(&Overview(), 3)->Row(Row_Of_Task(Wremena(&Overview(), 3), 12)),
                 QStringLiteral("Сложност 1 за задача 12"));
    }

    void showing_the_overview_picks_nothing()
    {
        // A list that receives the focus with no row current must not make
        // one: that would pick the first task as the window appears.
        Start();
        const QString marker = f->store.List(Address::List_Ur_1).Row(2);
        Action(&f->Tasks(), QStringLiteral("mnu_Tip_Wid"))->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&Overview()));
        QCoreApplication::processEvents();
        QVERIFY(Overview().isVisible());
        QCOMPARE(f->store.List(Address::List_Ur_1).Row(2), marker);
        QCOMPARE(Wremena(&Overview(), 3)->Selected_Row(), -1);
    }

    void pick_shows_the_task_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("task");
        QTest::newRow("task 7 by level") << 3 << 7;
        QTest::newRow("task 7 by type") << 5 << 7;
        QTest::newRow("task 12 by level") << 3 << 12;
        QTest::newRow("task 1 by type") << 5 << 1;
    }
    void pick_shows_the_task()
    {
        QFETCH(int, list);
        QFETCH(int, task);
        Start();
        const RowList hints = f->store.List(Address::Wremena_0);
        const RowList limits = f->store.List(Address::Wremena_1);
        const RowList levels = f->store.List(Address::Wremena_4);
        Vedo_n &tasks = f->Tasks();
        Action(&tasks, QStringLiteral("mnu_Tip_Wid"))->trigger();
        ListBox *picked = Wremena(&Overview(), list);
        ListBox *other = Wremena(&Overview(), list == 3 ? 5 : 3);
        // The other list holds a selection from before.
        {
            const QSignalBlocker quiet(other);
            other->setCurrentRow(2);
        }
        QSignalSpy picks(picked, &ListBox::Row_Clicked);
        QSignalSpy shown(List_Un(&tasks, 1), &ListBox::Row_Clicked);
        const int row = Row_Of_Task(picked, task);
        f->dialogs.answers = {true}; // moving from task 1 asks to switch
        Click_Row(picked, row);

        QCOMPARE(picks.count(), 1); // re-selecting its own row ran nothing
        QCOMPARE(List_Un(&tasks, 1)->Selected_Row(), task - 1);
        QCOMPARE(shown.count(), 1);
        // Shown by the tasks window: the marker names the task, its clock full.
        QCOMPARE(f->store.List(Address::List_Ur_1).Row(2), QString::number(task));
        QCOMPARE(Clock_Then_Tick(tasks),
                 Fresh_Clock(Task_Time_Limit(f->store, task) * Level_Factor(Task_Level(f->store, task))));
        QCOMPARE(picked->Selected_Row(), row);
        QCOMPARE(other->Selected_Row(), -1);
        QVERIFY(other->selectedItems().isEmpty());
        QVERIFY(!Overview().isVisible());
        // Closed, the window's lists keep their rows, and the task rows it hosts are untouched.
        QCOMPARE(picked->Count(), 12);
        QCOMPARE(f->store.List(Address::Wremena_0), hints);
        QCOMPARE(f->store.List(Address::Wremena_1), limits);
        QCOMPARE(f->store.List(Address::Wremena_4), levels);
    }

    void pick_of_the_task_on_show_shows_it_again()
    {
        // The task list's handler runs even when the picked task is already
        // selected, so the task is shown with a fresh clock.
        Start();
        Vedo_n &tasks = f->Tasks();
        f->dialogs.answers = {true};
        List_Un(&tasks, 1)->Select_Row(6);
        for (int tick = 0; tick < 25; ++tick)
            Tick(Timer_n(&tasks));
        const double full = Task_Time_Limit(f->store, 7) * Level_Factor(Task_Level(f->store, 7));
        QVERIFY(!Clock_Text(&tasks).isEmpty());
        Action(&tasks, QStringLiteral("mnu_Tip_Wid"))->trigger();
        const qsizetype asked = f->dialogs.asked.size();
        QSignalSpy shown(List_Un(&tasks, 1), &ListBox::Row_Clicked);
        Click_Row(Wremena(&Overview(), 3), Row_Of_Task(Wremena(&Overview(), 3), 7));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(List_Un(&tasks, 1)->Selected_Row(), 6);
        // The marker was set one below the task, so its clock starts afresh, and
        // the task on show asks nothing.
        QCOMPARE(f->dialogs.asked.size(), asked);
        QCOMPARE(Clock_Then_Tick(tasks), Fresh_Clock(full));
    }

    void pick_beyond_the_task_list_does_nothing()
    {
        Start();
        Vedo_n &tasks = f->Tasks();
        f->dialogs.answers = {true};
        List_Un(&tasks, 1)->Select_Row(2);
        Task_Overview overview;
        overview.by_level = {QStringLiteral("Сложност 2 за задача 14")};
        overview.by_type = {QStringLiteral("изчислителна за задача 1")};
        Overview().Show_Overview(overview);
        const QString marker = f->store.List(Address::List_Ur_1).Row(2);
        Click_Row(Wremena(&Overview(), 3), 0);
        QCOMPARE(f->store.List(Address::List_Ur_1).Row(2), marker);
        QCOMPARE(List_Un(&tasks, 1)->Selected_Row(), 2);
        QVERIFY(Overview().isVisible());
    }

    void closed_list_cannot_be_picked_from_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("list");
        QTest::newRow("flag 8, by level") << 8 << 3;
        QTest::newRow("flag 26, by type") << 26 << 5;
    }
    void closed_list_cannot_be_picked_from()
    {
        QFETCH(int, flag);
        QFETCH(int, list);
        Start([flag](Config_Contents &c) { c.Flag_Setting(flag) = 0; });
        Action(&f->Tasks(), QStringLiteral("mnu_Tip_Wid"))->trigger();
        ListBox *closed = Wremena(&Overview(), list);
        QCOMPARE(closed->Count(), 12); // its rows are shown
        const QString marker = f->store.List(Address::List_Ur_1).Row(2);
        Click_Row(closed, Row_Of_Task(closed, 7));
        QCOMPARE(f->store.List(Address::List_Ur_1).Row(2), marker);
        QVERIFY(Overview().isVisible());
        // The other list still picks.
        ListBox *open = Wremena(&Overview(), list == 3 ? 5 : 3);
        f->dialogs.answers = {true};
        Click_Row(open, Row_Of_Task(open, 7));
        QCOMPARE(List_Un(&f->Tasks(), 1)->Selected_Row(), 6);
        QCOMPARE(f->store.List(Address::List_Ur_1).Row(2), QStringLiteral("7"));
    }
};

QTEST_MAIN(TestVedoGlos)
#include "test_vedo_glos.moc"
