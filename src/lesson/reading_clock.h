#pragma once
// The plan's reading clock. Every point of the plan is read for its own time,
// counted down once a second (every tenth tick of the main window's 100 ms
// timer) while the point is selected; a point whose time is over counts as
// read, and the lesson's tasks wait until every point is. The clock also
// keeps the divisor the time gauge is drawn with: the full time of the point
// being timed, or a fixed 10 when the lesson draws the gauge in tenths.
#include <QtGlobal>
#include <array>
#include <functional>

#include "lesson_limits.h"

class Reading_Clock
{
public:
    // A lesson of `points` points (0 to Max_Plan_Points), point k to be read
    // for `seconds(k)`; no point is selected and none is read.
    void Start(int points, const std::function<qint64(int)> &seconds);

    // One tick of the 100 ms timer: true on every tenth, when a second passes.
    bool Tick();

    // Point k of the plan was selected (1-based); the clock counts it.
    void Select(int k);
    // Timing of point k begins: a point not read yet gets `fresh_seconds`,
    // or keeps what is left of its time when `time_continues`. Returns
    // whether it was started (a point read already is not).
    bool Start_Point(int k, bool time_continues, qint64 fresh_seconds);

    // What one second did to the selected point k.
    struct Second
    {
        enum Kind { Idle, Over, Counted } kind = Idle;
        bool had_time = false;  // the point had a second or more to count
        bool just_read = false; // its time ran out now: it counts as read
        bool all_read = false;  // with it, every point is read
    };
    Second Count_Second(int k);

    qint64 Seconds_Left(int k) const;
    bool Is_Read(int k) const;
    int Points() const { return m_points; }
    // Points of the plan read so far.
    int Points_Read() const { return m_points - m_to_read; }

    qint16 Gauge_Divisor() const { return m_gauge_divisor; }
    // The gauge counts in tenths: a fixed divisor of 10.
    void Gauge_In_Tenths() { m_gauge_divisor = 10; }

private:
    // Index 0 is the selected point; 1 to Max_Plan_Points the points' times.
    std::array<qint16, Max_Plan_Points + 1> m_times{};
    std::array<bool, Max_Plan_Points + 1> m_read{};
    int m_points = 0;
    int m_to_read = 0;
    qint16 m_gauge_divisor = 1;
    qint32 m_ticks = 0;
};
