#include "task_session.h"

#include "content_store.h"
#include "numbers.h"
#include "store_addresses.h"
#include "store_views.h"

#include <algorithm>

namespace {

constexpr int Marker_Row = 2;

int Marker_Of(const ContentStore &store)
{
    return int(Round_Half_Even(Row_Value(store.List(Address::List_Ur_1).Row(Marker_Row))));
}

} // namespace

Task_Session::Task_Session(ContentStore &store) : m_store(store)
{
    Set_Marker(0);
}

void Task_Session::Set_Marker(int value)
{
    m_store.List(Address::List_Ur_1).Set_Row(Marker_Row, Row_Text(value));
}

void Task_Session::Back_To_First_Task()
{
    m_current = 1;
    Set_Marker(1);
}

bool Task_Session::Difficulty_Asks(int k, double difficulty_flag) const
{
    // Clicking the task on show again, or the list re-selecting it, is no
    // move to a hard task.
    const bool moving = !m_shown || k != m_current;
    return moving && Task_Level(m_store, k) > 1 && difficulty_flag > 0;
}

bool Task_Session::Show(int k, const QString &answer_on_show, double time_on_show)
{
    if (m_shown) {
        Set_Task_Answer(m_store, m_current, answer_on_show);
        // Also when k is the task on show: what its clock holds now is what
        // it has left, should this showing start it afresh.
        m_time_left[m_current] = time_on_show;
    }
    // After the way back the marker is one below the task on show, which is
    // the number of another task: that task is not the one on show, and must
    // not take over its clock.
    const bool same_task = m_shown && k == m_current;
    const bool restart = !same_task || Marker_Of(m_store) != k;
    m_current = k;
    m_shown = true;
    Set_Marker(k);
    return restart;
}

std::optional<double> Task_Session::Time_Left(int k) const
{
    const auto found = m_time_left.find(k);
    if (found == m_time_left.end())
        return std::nullopt;
    return found->second;
}

double Task_Session::Start_Time(int k, double full_time, bool time_kept) const
{
    const std::optional<double> left = Time_Left(k);
    if (time_kept && left)
        return std::min(*left, full_time);
    return full_time;
}

void Task_Session::Consulted(int k)
{
    m_consulted.insert(k);
}

bool Task_Session::Was_Consulted(int k) const
{
    return m_consulted.count(k) > 0;
}

QString Task_Session::Answer(int k) const
{
    return Task_Answer(m_store, k);
}

void Task_Session::Opened_At_Row(int row)
{
    Set_Marker(row);
}

void Task_Session::Leave(int row, const QString &answer, double remaining)
{
    if (row >= 0) {
        Set_Task_Answer(m_store, row + 1, answer);
        m_time_left[row + 1] = remaining;
    }
    Set_Marker(row);
    Set_Remembered_Time(m_store, remaining);
}

void Task_Session::Picked(int row)
{
    Set_Marker(row);
}
