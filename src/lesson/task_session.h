#pragma once
// The student's session with the tasks: which task is on show, the answer
// kept for every task, and the task marker that decides whether showing a
// task restarts its clock.
//
// The marker is a row of the lesson's store (row 2 of the main window's
// hidden list) that several paths set: showing a task sets it to the task,
// so that showing the same task again continues its clock; the way back to
// the lesson and a pick from the overview set it one below the task, so that
// the next showing of that task starts its clock afresh. The marker never
// makes another task the one on show: a task whose number happens to equal
// the marker left one below the task on show is a new task, with its own
// clock. This object is the only writer of that row and of the answer rows.
#include <QString>

#include <map>
#include <optional>
#include <set>

class ContentStore;

class Task_Session
{
public:
    // A new lesson: no task has been selected yet.
    explicit Task_Session(ContentStore &store);

    // The task whose condition, answer and clock are on show (1-based);
    // 0 until the first task is shown.
    int Task_On_Show() const { return m_shown ? m_current : 0; }
    // The task the questions compare a selection with: the task on show,
    // and task 1 before any is shown.
    int Current_Task() const { return m_current; }

    // Selecting task k asks "Да премина ли към друга задача?" when it is not
    // the task on show; with none on show there is nothing to leave.
    bool Switch_Asks(int k) const { return m_shown && k != m_current; }
    // The list row a "No" to that question goes back to: the task on show
    // (row 0 before any).
    int Row_After_Refused_Switch() const { return m_current > 0 ? m_current - 1 : 0; }
    // A refusal that leaves the first task: the first row is selected, and
    // the first task counts as current with its clock continuing.
    void Back_To_First_Task();

    // Whether showing task k asks the difficulty question: moving to a task
    // above level 1 while the lesson asks it (`difficulty_flag` above 0).
    bool Difficulty_Asks(int k, double difficulty_flag) const;
    // The row a refused difficulty question goes back to.
    int Row_On_Show() const { return m_current - 1; }

    // Task k goes on show. `answer_on_show` and `time_on_show` are what the
    // answer field and the clock hold for the task on show until now (kept
    // only once a task was shown, also when k is that task). Returns whether
    // k's clock starts afresh: only the task on show, shown again while the
    // marker holds it, goes on with its clock.
    bool Show(int k, const QString &answer_on_show, double time_on_show = 0);
    // The time task k had left when it was last on show; none before it was
    // shown and left or shown again.
    std::optional<double> Time_Left(int k) const;
    // Where task k's clock starts when it starts afresh: at its full time,
    // or, in a lesson that keeps each task's time (`time_kept`), at no more
    // than it had left, so that no path gives a task time back.
    double Start_Time(int k, double full_time, bool time_kept) const;
    // "Консултант" ended task k: its solution is released whatever the
    // lesson withholds at time-up.
    void Consulted(int k);
    bool Was_Consulted(int k) const;
    // The answer kept for task k.
    QString Answer(int k) const;

    // The tasks window opens with no task selected: row `row` was selected
    // (and its task shown); the marker becomes that row.
    void Opened_At_Row(int row);
    // The way back to the lesson with `row` of the task list selected: the
    // answer is kept, the marker is left one below the task, and the time
    // left is remembered.
    void Leave(int row, const QString &answer, double remaining);
    // A pick from the overview of the task at list row `row`: the marker is
    // left one below it, so that showing it starts its clock afresh.
    void Picked(int row);

private:
    ContentStore &m_store;
    int m_current = 1;
    bool m_shown = false;

    std::map<int, double> m_time_left;
    std::set<int> m_consulted;

    void Set_Marker(int value);
};
