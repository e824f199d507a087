// The tasks window's two views of its tasks in other windows: the overview
// by level and type ("Ниво/Вид на задачи") and the enlarged text ("Фокус").
#include "vedo_n.h"

#include "app/window_owner.h"
#include "auxiliary/vedo_glos.h"
#include "auxiliary/vedo_zad.h"
#include "lesson/task_overview.h"

void Vedo_n::mnu_Tip_Wid_Click()
{
    m_owner.Overview_Window().Show_Overview(Task_Overview_Of(Store(), List_Un[1]->Count()));
}

void Vedo_n::mnu_Pylen_Ekran_Click()
{
    const int field = Focused_Field;
    Text_Un[5]->Set_Text(Text_Un[size_t(field)]->Text());
    // Only the answer may be worked on in the enlarged view; what is typed
    // there stays there.
    m_owner.Task_Sheet_Window().Show_Text(Text_Un[5]->Text(), field == 0);
}

int Vedo_n::Listed_Task_Count() const
{
    return List_Un[1]->Count();
}

void Vedo_n::Pick_Task(int position)
{
    // A pick shows the task even when it is the one on show: the selection
    // is made afresh, so the task list's handler runs and, the task marker
    // being one below the task, restarts its clock.
    List_Un[1]->Clear_Selection();
    List_Un[1]->Select_Row(position);
}
