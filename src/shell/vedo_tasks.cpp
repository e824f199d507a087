// "Задачи/Речник": the plan pauses and the student works in the tasks window
// until it hands the main window back.
#include "vedo.h"

#include "app/window_owner.h"
#include "tasks/vedo_n.h"

void Vedo::mnu_Wyprosi_Click()
{
    // The plan's countdown stands still, and the window takes no input
    // (menus, plan) until Resume_Lesson.
    Timer1.stop();
    setEnabled(false);
    m_owner.Tasks_Window().Open_Tasks();
}

void Vedo::Resume_Lesson()
{
    Timer1.start();
    setEnabled(true);
}
