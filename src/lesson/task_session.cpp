#include "task_session.h"

#include "content_store.h"
#include "numbers.h"
#include "store_addresses.h"
#include "store_views.h"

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
        if (m_current != k)
            m_time_left[m_current] = time_on_show;
    }
    const bool restart = Marker_Of(m_store) != k;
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
