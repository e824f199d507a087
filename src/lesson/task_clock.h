#pragma once
// The clock of the task on show in the tasks window. A task's rows hold its
// time limit and hint time in seconds as the author wrote them, and its level;
// the level multiplies both, so a hard task gets far more time. The clock
// counts down by a tenth of a second per 100 ms tick (the lesson's times are
// written for this counting clock, not for wall-clock time).
#include <QtGlobal>

// 1 for level 1 or lower, 10 above 1 up to 2, 1000 above 2.
double Level_Factor(double level);

// What the rows of one task say about its time. Both times are seconds before
// the level factor; a row that is not a number reads as 0.
struct Task_Times
{
    double limit = 0;
    double hint = 0;
    double level = 0;

    // The task's full time, and the work after which its hint is due, in
    // seconds of the clock.
    double Full_Time() const { return limit * Level_Factor(level); }
    double Hint_Time() const { return hint * Level_Factor(level); }
};

// One tick's worth off the remaining time.
inline constexpr double Tick_Seconds = 0.1;

// The whole seconds the clock shows: the remaining time rounded down (a tiny
// negative remainder shows -1). Held inside 32 bits for absurd values.
qint64 Shown_Seconds(double remaining);

// The hint is due once the work done (the full time minus what remains)
// is more than the hint time minus one second. Work and hint time are both
// counted after the level factor, so a level-2 task with 360 s and a hint at
// 180 s gets its hint after 179 s of work.
bool Hint_Due(const Task_Times &times, double remaining);

// What a tick of the clock does.
enum class Tick_Step {
    Stand_Still, // no task, or its solution (or the notice withholding it) is on show
    Answer_Over, // the answer is locked: release hint and solution
    Count,       // time left: count a tenth of a second down
    Time_Up,     // no time left: lock the answer, release the solution
};
Tick_Step Next_Tick_Step(bool task_on_show, bool solution_on_show, bool answer_locked, double remaining);
