/*
 * Helpers the tasks window uses to scale task times by level, show the remaining whole seconds,
 * time the hint and choose each tick's step.
 */
#include "task_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

double Level_Factor(double level)
{
    // Exactly 2 still gives 10, and 2.5 gives 1000. A NaN level fails both tests and gives 1.
    if (level > 2)
        return 1000;
    if (level > 1)
        return 10;
    return 1;
}

qint64 Shown_Seconds(double remaining)
{
    constexpr double low = std::numeric_limits<qint32>::min();
    constexpr double high = std::numeric_limits<qint32>::max();
    if (std::isnan(remaining))
        return 0;
    return qint64(std::clamp(std::floor(remaining), low, high));
}

bool Hint_Due(const Task_Times &times, double remaining)
{
    const double elapsed = times.Full_Time() - remaining;
    return elapsed - times.Hint_Time() > -1;
}

Tick_Step Next_Tick_Step(bool task_on_show, bool solution_on_show, bool answer_locked, double remaining)
{
    if (!task_on_show || solution_on_show)
        return Tick_Step::Stand_Still;
    if (answer_locked)
        return Tick_Step::Answer_Over;
    if (remaining > 0)
        return Tick_Step::Count;
    return Tick_Step::Time_Up;
}
