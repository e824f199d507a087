// The tasks window's two views of its tasks in other windows: the overview
// by level and type ("Ниво/Вид на задачи") and the enlarged text ("Фокус").
#include "vedo_n.h"

#include "lesson/task_overview.h"
#include "lesson/task_session.h"

void Vedo_n::mnu_Tip_Wid_Click()
{
    emit Overview_Asked(Task_Overview_Of(Store(), List_Un[1]->Count()));
}

void Vedo_n::mnu_Pylen_Ekran_Click()
{
    const int field = Focused_Field;
    Text_Un[5]->Set_Text(Text_Un[size_t(field)]->Text());
    // Only the answer may be worked on in the enlarged view; what is typed
    // there stays there.
    emit Text_Enlarged(Text_Un[5]->Text(), field == 0);
}

void Vedo_n::Pick_Task(int position)
{
    // A pick shows the task even when it is the one on show: the selection
    // is made afresh, so the task list's handler runs and, the task marker
    // being one below the task, restarts its clock.
    if (position < 0 || position >= List_Un[1]->Count())
        return;
    m_session.Picked(position);
    List_Un[1]->Clear_Selection();
    List_Un[1]->Select_Row(position);
}
