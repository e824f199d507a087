// "Задачи/Речник": the plan pauses and the student works in the tasks window
// until it hands the main window back.
#include "vedo.h"

void Vedo::mnu_Wyprosi_Click()
{
    // The plan's countdown stands still, and the window takes no input
    // (menus, plan) until Resume_Lesson.
    Timer1.stop();
    setEnabled(false);
    emit Tasks_Asked();
}

void Vedo::Resume_Lesson()
{
    Timer1.start();
    setEnabled(true);
}
