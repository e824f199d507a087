// tick-bench: the cost of one tick of the window clocks, on the project's
// lesson. Timer1's tick that counts a reading second down (every tenth tick
// does: the gauge shrinks, the point's time drops) is the expensive one of the
// main window. Timer_n's ticks are timed on the lesson's largest task: one
// that counts (the label changes every tenth), the one that releases the hint
// and the one at time-up that assembles and shows the solution.
// Besides the time, each benchmark prints how many memory allocations one tick
// makes: a tick must not allocate what it could keep.
//
//   tick-bench                 (a Qt Test program: -iterations N, -callgrind, ...)
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include <QSet>

#include "lesson/store_views.h"
#include <functional>

#include <atomic>
#include <cstdlib>

// Every allocation of the program and of Qt (QString and QList take their
// memory with malloc, not with new) is counted here.
extern "C" void *__libc_malloc(std::size_t size);
extern "C" void *__libc_calloc(std::size_t count, std::size_t size);
extern "C" void *__libc_realloc(void *p, std::size_t size);
namespace {
std::atomic<long> Allocations{0};
} // namespace
extern "C" void *malloc(std::size_t size)
{
    ++Allocations;
    return __libc_malloc(size);
}
extern "C" void *calloc(std::size_t count, std::size_t size)
{
    ++Allocations;
    return __libc_calloc(count, size);
}
extern "C" void *realloc(void *p, std::size_t size)
{
    ++Allocations;
    return __libc_realloc(p, size);
}

class TickBench : public QObject
{
    Q_OBJECT

    // Runs `tick` a thousand times and reports the allocations of one, once
    // (the benchmark runs its function more than once).
    template <class Tick>
    static void Report_Allocations(const char *what, Tick tick)
    {
        static QSet<QString> reported;
        if (reported.contains(QLatin1String(what)))
            return;
        reported.insert(QLatin1String(what));
        tick(); // the first tick may set up what later ones keep
        const long before = Allocations;
        for (int i = 0; i < 1000; ++i)
            tick();
        qInfo("%s: %.1f allocations per tick", what, double(Allocations - before) / 1000);
    }

private slots:
    void timer1CountdownTick()
    {
        LessonFixture f(QStringLiteral("ohm8"));
        // Point 1 is read for the longest time a point can have (9 h), so
        // that its time does not run out while it is measured.
        f.Write_Config([](Config_Contents &c) { c.Record(5).a[0] = 32767; });
        Vedo &v = f.Start();
        Plan_List(&v)->Select_Row(0); // point 1 is read against its clock
        // Ten ticks: nine between seconds and one reading second.
        const auto tick = [&v] {
            for (int i = 0; i < 10; ++i)
                Tick(Timer1(&v));
        };
        Report_Allocations("Timer1, ten ticks with a reading second", tick);
        QBENCHMARK {
            tick();
        }
    }

    void timer1PlainTick()
    {
        LessonFixture f(QStringLiteral("ohm8"));
        f.Write_Config();
        Vedo &v = f.Start();
        // No point selected: every tick, the tenth too, counts nothing.
        const auto tick = [&v] { Tick(Timer1(&v)); };
        Report_Allocations("Timer1, no point read", tick);
        QBENCHMARK {
            tick();
        }
    }

    void timer_nTicks_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::newRow("counting") << QStringLiteral("counting");
        QTest::newRow("hint released") << QStringLiteral("hint");
        QTest::newRow("time up, solution shown") << QStringLiteral("time up");
    }
    void timer_nTicks()
    {
        QFETCH(QString, tick);
        LessonFixture f(QStringLiteral("ohm8"));
        f.Write_Config();
        f.Start();
        Vedo_n &t = f.Tasks();
        // The task with the most rows: the longest hint, condition and solution.
        int largest = 1;
        for (int k = 1; k <= Task_Count(f.store); ++k) {
            if (f.store.List(Address::Uslowie_L(k)).Count() > f.store.List(Address::Uslowie_L(largest)).Count())
                largest = k;
        }
        // The task's clock rows give each tick its state from the start: a
        // clock that never runs out, a hint due at once, or no time at all.
        if (tick == QLatin1String("counting")) {
            Set_Task_Time_Limit(f.store, largest, 1e6);
            Set_Task_Hint_Time(f.store, largest, 1e6);
        } else if (tick == QLatin1String("hint")) {
            Set_Task_Time_Limit(f.store, largest, 1e6);
            Set_Task_Hint_Time(f.store, largest, 0);
        } else {
            Set_Task_Time_Limit(f.store, largest, 0);
        }
        f.dialogs.answers = {true, true}; // "yes" to a difficulty question
        t.Open_Tasks();
        List_Un(&t, 1)->Select_Row(largest - 1);
        QCOMPARE(List_Un(&t, 1)->Selected_Row(), largest - 1);
        std::function<void()> step;
        if (tick == QLatin1String("counting")) {
            step = [&t] { Tick(Timer_n(&t)); };
        } else if (tick == QLatin1String("hint")) {
            step = [&t] {
                Text_Un(&t, 4)->Set_Text(QString());
                Tick(Timer_n(&t));
            };
        } else {
            step = [&t] {
                Text_Un(&t, 3)->Set_Text(QString());
                Text_Un(&t, 0)->Set_Locked(false);
                Tick(Timer_n(&t));
            };
        }
        step();
        if (tick == QLatin1String("hint"))
            QVERIFY(!Text_Un(&t, 4)->Text().isEmpty());
        if (tick == QLatin1String("time up"))
            QVERIFY(!Text_Un(&t, 3)->Text().isEmpty());
        Report_Allocations(qPrintable(QStringLiteral("Timer_n, task %1, %2").arg(largest).arg(tick)), step);
        QBENCHMARK {
            step();
        }
    }
};

QTEST_MAIN(TickBench)
#include "tick_bench.moc"
