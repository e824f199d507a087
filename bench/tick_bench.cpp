// tick-bench: the cost of one tick of the window clocks, on the project's
// lesson. Timer1's tick that counts a reading second down (every tenth tick
// does: the gauge shrinks, the point's time drops) is the expensive one.
// Besides the time, each benchmark prints how many memory allocations one tick
// makes: a tick must not allocate what it could keep.
//
//   tick-bench                 (a Qt Test program: -iterations N, -callgrind, ...)
#include "window_fixture.h"

#include <QSet>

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
        f.Write_Config();
        Vedo &v = f.Start();
        v.List_Ur[0]->Select_Row(0); // point 1 is read against its clock
        const auto tick = [&v] {
            v.Tick_Count = 9;          // this tick is a reading second
            v.Point_Times[1] = 1000;   // and the point's time never runs out
            v.Timer1_Timer();
        };
        Report_Allocations("Timer1, a reading second", tick);
        QBENCHMARK {
            tick();
        }
    }

    void timer1PlainTick()
    {
        LessonFixture f(QStringLiteral("ohm8"));
        f.Write_Config();
        Vedo &v = f.Start();
        v.List_Ur[0]->Select_Row(0);
        const auto tick = [&v] {
            v.Tick_Count = 0;
            v.Timer1_Timer();
        };
        Report_Allocations("Timer1, between seconds", tick);
        QBENCHMARK {
            tick();
        }
    }
};

QTEST_MAIN(TickBench)
#include "tick_bench.moc"
