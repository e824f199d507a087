// The clock of the task on show: counts its time down a tenth of a second per
// tick, releases the hint after the hint time, and at time-up locks the
// answer and releases the author's solution (unless the configuration
// withholds it). "Консултант" ends the task at once.
#include "vedo_n.h"

#include "lesson/spoken_time.h"
#include "lesson/store_views.h"
#include "lesson/task_session.h"
#include "lesson/task_text.h"
#include "widgets/accessibility.h"
#include "widgets/announcer.h"

#include <QAction>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextDocument>

void Vedo_n::Read_Task_Times(int k)
{
    const ContentStore &store = Store();
    m_times = {Task_Time_Limit(store, k), Task_Hint_Time(store, k), double(Task_Level(store, k))};
}

void Vedo_n::Task_Time(quint8 mode)
{
    if (mode == 1)
        Remaining_Time = m_times.Full_Time();
    else if (mode == 2)
        Hint_Time = m_times.Hint_Time();
}

void Vedo_n::Clear_Clock()
{
    Chasownik_Label[0]->clear();
    Set_Accessible_Seconds(Chasownik_Label[0], 0, qint64(m_times.Full_Time()));
    m_clock_empty = true;
}

void Vedo_n::Show_Clock(double remaining)
{
    // The label changes once a second; the other nine ticks build no text.
    const qint64 seconds = Shown_Seconds(remaining);
    if (!m_clock_empty && seconds == m_shown_seconds)
        return;
    Chasownik_Label[0]->setText(QString::number(seconds));
    Set_Accessible_Seconds(Chasownik_Label[0], seconds, qint64(m_times.Full_Time()));
    if (!m_clock_empty && Task_Time_Said(seconds, qint64(m_times.Full_Time())))
        m_announcer->Say(Task_Time_Left_Words(seconds));
    m_shown_seconds = seconds;
    m_clock_empty = false;
}

void Vedo_n::Timer_n_Timer()
{
    // A tick acts on the task whose clock it is, the task on show, even while
    // a question about another task waits.
    const int k = m_session.Task_On_Show();
    const bool task_on_show = k >= 1 && k <= m_task_count;
    // A locked task whose solution has no rows would otherwise assemble it
    // again on every tick.
    const bool solution_on_show = !Text_Un[3]->document()->isEmpty() || m_answer_over_done;
    switch (Next_Tick_Step(task_on_show, solution_on_show, Text_Un[0]->Locked(), Remaining_Time)) {
    case Tick_Step::Stand_Still:
        return;
    case Tick_Step::Answer_Over:
        Remaining_Time = 0;
        Clear_Clock();
        Show_Hint();
        // A solution withheld at time-up stays withheld when the task is
        // shown again; one the consultant released stays released.
        if (Solution_Withheld_For(k))
            Text_Un[3]->Set_Text(Solution_Withheld);
        else
            Show_Solution();
        m_answer_over_done = true;
        m_announcer->Say(Spoken_Text(QStringLiteral("Отговорът е заключен.\n") + Text_Un[4]->Text()) + QLatin1Char(' ')
                         + Solution_Words());
        return;
    case Tick_Step::Count:
        Remaining_Time -= Tick_Seconds;
        Show_Clock(Remaining_Time);
        Task_Time(2);
        if (m_hint_release && Hint_Due(m_times, Remaining_Time)) {
            const bool released = Text_Un[4]->document()->isEmpty();
            Show_Hint();
            if (released)
                m_announcer->Say(Spoken_Text(Text_Un[4]->Text()));
            if (m_times.hint != 0) {
                Set_Task_Hint_Time(Store(), k, 0);
                m_times.hint = 0;
            }
        }
        return;
    case Tick_Step::Time_Up:
        Time_Up();
        return;
    }
}

void Vedo_n::Show_Hint()
{
    if (!Text_Un[4]->document()->isEmpty())
        return; // released once per showing
    const int k = m_session.Task_On_Show();
    Text_Un[4]->Set_Text(Task_Hint(Store(), k, Settings_Flag(Flag::Scrambled_Rows) > 0));
    // The field is a line or two high: the notice takes them, and the hint
    // itself (after an empty line) would wait below, out of sight.
    Text_Un[4]->Show_Line(2);
}

void Vedo_n::Show_Solution()
{
    if (!Text_Un[0]->Locked())
        return;
    const int k = m_session.Task_On_Show();
    Text_Un[3]->Set_Text(Task_Solution(Store(), k, Settings_Flag(Flag::Scrambled_Rows) >= 1));
    // The solution starts after a line break: its first line comes into view.
    Text_Un[3]->Show_Line(1);
    Picture_Source = 2;
    Show_Picture(k);
}

void Vedo_n::Time_Up()
{
    Text_Un[0]->Set_Locked(true);
    const int k = m_session.Task_On_Show();
    // From now on the task is over: selecting it again does not unlock the
    // answer, and a restarted clock starts at zero.
    if (Task_Exists(Store(), k)) {
        Set_Task_Time_Limit(Store(), k, 0);
        Set_Task_Hint_Time(Store(), k, 0);
    }
    m_times.limit = 0;
    m_times.hint = 0;
    if (Solution_Withheld_For(k))
        Text_Un[3]->Set_Text(Solution_Withheld);
    else
        Show_Solution();
    m_announcer->Say(QStringLiteral("Времето за задачата изтече. Отговорът е заключен. ") + Solution_Words());
}

QString Vedo_n::Solution_Words() const
{
    const QString solution = Spoken_Text(Text_Un[3]->Text());
    if (solution.isEmpty() || Text_Un[3]->Text() == Solution_Withheld)
        return solution;
    return QStringLiteral("Решение: ") + solution;
}

void Vedo_n::Say_Task_Shown(int k)
{
    QString words = Spoken_Text(Text_Un[2]->Text());
    if (!Task_Exists(Store(), k))
        return;
    if (!Text_Un[0]->Locked())
        words += QStringLiteral(" Време за отговор: %1.").arg(Spoken_Duration(Shown_Seconds(Remaining_Time)));
    else
        words += QStringLiteral(" Отговорът е заключен.");
    m_announcer->Say(words);
}

namespace {

// A key typed into the locked answer goes nowhere, yet a screen reader echoes
// it as if it went in: the first such key says that the answer is locked.
class Locked_Answer_Keys : public QObject
{
public:
    Locked_Answer_Keys(TextField *answer, Announcer *announcer) : QObject(answer), m_answer(answer), m_announcer(announcer)
    {
        answer->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (!m_answer->Locked())
                m_told = false;
            else if (typed && !m_told) {
                m_told = true;
                m_announcer->Say(QStringLiteral("Отговорът е заключен: тази задача е приключена."));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TextField *m_answer;
    Announcer *m_announcer;
    bool m_told = false;
};

} // namespace

void Vedo_n::Build_Announcer()
{
    m_announcer = new Announcer(this);
    new Locked_Answer_Keys(Text_Un[0], m_announcer);
    Picture_Un[0]->setAccessibleDescription(Picture_Key_Description);
    // The same key as in the main window: the time left, whenever asked.
    auto *time_key = new QShortcut(QKeySequence(Qt::Key_F2), this);
    time_key->setContext(Qt::WindowShortcut);
    connect(time_key, &QShortcut::activated, this, &Vedo_n::Say_Time_Left);
}

void Vedo_n::Say_Time_Left()
{
    const int k = m_session.Task_On_Show();
    if (k < 1 || k > m_task_count)
        m_announcer->Say(QStringLiteral("Няма избрана задача."));
    else if (Text_Un[0]->Locked() || Remaining_Time <= 0)
        m_announcer->Say(QStringLiteral("Времето за задачата изтече. Отговорът е заключен."));
    else
        m_announcer->Say(Task_Time_Left_Words(qMax<qint64>(Shown_Seconds(Remaining_Time), 0)));
}

bool Vedo_n::Solution_Withheld_For(int k) const
{
    // The first task's solution is always shown.
    return k > 1 && Settings_Flag(Flag::Solution_At_Time_Up) < 1 && !m_session.Was_Consulted(k);
}

void Vedo_n::mnu_zashita_Click(int Index)
{
    Q_UNUSED(Index);
    if (List_Un[1]->Selected_Row() < 0)
        List_Un[1]->Select_Row(0);
    mnu_ZapReshen[3]->setVisible(true);
    mnu_All_zadachi->setEnabled(true);
    const int k = m_session.Task_On_Show();
    if (Task_Exists(Store(), k))
        Set_Task_Time_Limit(Store(), k, 0);
    m_session.Consulted(k);
    m_times.limit = 0;
    // The notice that withheld the solution gives way to the solution.
    if (Text_Un[3]->Text() == Solution_Withheld) {
        Text_Un[3]->Set_Text(QString());
        m_answer_over_done = false;
    }
    // The next tick finds the answer locked and releases hint and solution.
    Text_Un[0]->Set_Locked(true);
}
