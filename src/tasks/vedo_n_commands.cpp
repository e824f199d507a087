// The tasks window's session: opened by "Задачи/Речник" of the main window,
// "Допълнително" for every task of the lesson, and the way back to the
// lesson ("Връщане към урока", or the frame's close button).
#include "vedo_n.h"

#include "lesson/store_views.h"
#include "lesson/task_session.h"

#include <QAction>
#include <QCloseEvent>

void Vedo_n::Connect_Task_Handlers()
{
    m_task_count = Task_Count(Store());
    for (int i = 0; i < 2; ++i)
        connect(List_Un[size_t(i)], &ListBox::Row_Clicked, this, [this, i] { List_Un_Click(i); });
    // The illustration is shown at its natural size and clipped by its box;
    // a click opens it whole.
    Picture_Un[0]->Set_Show_Natural_Size(true);
    connect(Picture_Un[0], &PictureBox::Clicked, this, [this] { Picture_Un_Click(); });
    connect(&Timer_n, &QTimer::timeout, this, &Vedo_n::Timer_n_Timer);
    connect(mnu_zashita[1], &QAction::triggered, this, [this] { mnu_zashita_Click(1); });
    connect(mnu_All_zadachi, &QAction::triggered, this, &Vedo_n::mnu_All_zadachi_Click);
    connect(mnu_IzhodN, &QAction::triggered, this, &Vedo_n::mnu_IzhodN_Click);
}

void Vedo_n::Open_Tasks()
{
    Timer_n.start();
    if (List_Un[1]->Selected_Row() < 0) {
        List_Un[1]->Select_Row(0);
        m_session.Opened_At_Row(List_Un[1]->Selected_Row());
    }
    // The condition field is the last used field until the student uses
    // another: it has the focus when the window first appears (Qt would give
    // it to the answer field, and "Фокус" would enlarge an empty answer).
    if (!m_opened_before) {
        m_opened_before = true;
        Text_Un[2]->setFocus(Qt::OtherFocusReason);
    }
    show();
    raise();
    activateWindow();
}

void Vedo_n::mnu_All_zadachi_Click()
{
    const int selected = List_Un[1]->Selected_Row();
    List_Un[1]->clear();
    const RowList &labels = Store().List(Address::Uslowie_L_0);
    for (int k = 1; k <= labels.Last_Index(); ++k)
        List_Un[1]->Add_Row(labels.Row(k));
    // The same task again: no question, and its clock continues.
    List_Un[1]->Select_Row(selected);
    mnu_All_zadachi->setEnabled(false);
    Caption_More_Tasks(QStringLiteral("+0 задачи"));
}

void Vedo_n::mnu_IzhodN_Click()
{
    // The task's marker is left one below it: selecting it after coming back
    // restarts its clock.
    m_session.Leave(List_Un[1]->Selected_Row(), Text_Un[0]->Text(), Remaining_Time);
    Timer_n.stop();
    hide();
    emit Lesson_Resumed();
}

void Vedo_n::closeEvent(QCloseEvent *event)
{
    // Only hidden, never closed for good: the main window must be given back.
    // A close of the hidden window hands nothing back: the lesson has it.
    event->ignore();
    if (isVisible())
        mnu_IzhodN_Click();
}
