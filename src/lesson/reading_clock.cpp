/*
 * Counts each plan point's reading time down by the second and marks a point read when its time
 * runs out. Start fills the times from the callback and clears every read mark. Select stores the
 * selected point in slot 0 of m_times, so points are indexed from 1, and Count_Second stays Idle
 * until a nonzero point is stored there. Start_Point replaces a point's time, fresh or continued,
 * and makes that time the gauge divisor.
 */
#include "reading_clock.h"

#include <algorithm>

namespace {

bool In_Plan(int k)
{
    return k >= 1 && k <= Max_Plan_Points;
}

} // namespace

void Reading_Clock::Start(int points, const std::function<qint64(int)> &seconds)
{
    m_points = std::clamp(points, 0, Max_Plan_Points);
    m_times = {};
    m_read = {};
    for (int k = 1; k <= m_points; ++k)
        m_times[size_t(k)] = qint16(seconds(k));
    m_to_read = m_points;
    m_gauge_divisor = 1;
    m_ticks = 0;
}

bool Reading_Clock::Tick()
{
    ++m_ticks;
    return m_ticks % 10 == 0;
}

void Reading_Clock::Select(int k)
{
    m_times[0] = qint16(k);
}

bool Reading_Clock::Start_Point(int k, bool time_continues, qint64 fresh_seconds)
{
    if (!In_Plan(k) || m_read[size_t(k)])
        return false;
    const qint64 t = time_continues ? m_times[size_t(k)] : fresh_seconds;
    m_times[size_t(k)] = qint16(t);
    m_gauge_divisor = qint16(t);
    return true;
}

Reading_Clock::Second Reading_Clock::Count_Second(int k)
{
    Second second;
    // Nothing selected yet, or a selection outside the plan.
    if (m_times[0] == 0 || !In_Plan(k))
        return second;
    qint16 &left = m_times[size_t(k)];
    if (left == 0) {
        second.kind = Second::Over;
        return second;
    }
    second.kind = Second::Counted;
    second.had_time = left >= 1;
    // Example: a point with 3 seconds left is counted three times, 3→2→1→0. The third call sets
    // just_read and marks the point read, and a fourth call gives Over.
    --left;
    if (left != 0)
        return second;
    second.just_read = true;
    m_read[size_t(k)] = true;
    // The count of points still to read never wraps below zero.
    if (m_to_read > 0)
        --m_to_read;
    second.all_read = m_to_read == 0;
    return second;
}

qint64 Reading_Clock::Seconds_Left(int k) const
{
    return In_Plan(k) ? m_times[size_t(k)] : 0;
}

bool Reading_Clock::Is_Read(int k) const
{
    return In_Plan(k) && m_read[size_t(k)];
}
