// Timed reading of the plan: the once-a-second countdown of the selected
// point, the time gauge at the right edge and the progress ribbon below.
#include "vedo.h"

#include "lesson/spoken_time.h"
#include "lesson/store_views.h"
#include "widgets/accessibility.h"
#include "widgets/announcer.h"
#include "widgets/twips.h"

#include <QAction>
#include <QMenuBar>
#include <QShortcut>
#include <functional>
#include <algorithm>
#include <cmath>

namespace {

TwipsRect Rounded(double left, double top, double width, double height)
{
    return {int(std::lround(left)), int(std::lround(top)), int(std::lround(width)), int(std::lround(height))};
}

} // namespace

void Vedo::Timer1_Timer()
{
    if (m_reading.Tick())
        Countdown_Step();
}

void Vedo::Countdown_Step()
{
    const int k = List_Ur[0]->Selected_Row() + 1;
    const Reading_Clock::Second second = m_reading.Count_Second(k);
    if (second.kind == Reading_Clock::Second::Idle)
        return;
    if (second.kind == Reading_Clock::Second::Over) {
        End_Point_Timing();
        return;
    }
    if (Settings_Flag(Flag::Time_Gauge) > 0 && second.had_time) {
        Shape_Lenta[0]->show();
        Shape_Lenta[1]->show();
        mnu_Wyprosi->setEnabled(false);
    }
    Set_Accessible_Seconds(Shape_Lenta[0], m_reading.Seconds_Left(k), m_reading.Gauge_Divisor());
    Step_Gauge(Lenta);
    TwipsRect yellow = Twips_Of(Shape_Lenta[0]);
    yellow.height = int(std::lround(Lenta.Gauge_Yellow_Height));
    Move_Twips(Shape_Lenta[0], yellow);
    const TwipsRect grey = Twips_Of(Shape_Lenta[1]);
    Move_Twips(Shape_Lenta[1], Rounded(grey.left, Lenta.Gauge_Grey_Top, grey.width, Lenta.Gauge_Grey_Height));
    if (!second.just_read)
        return;
    // The point's time is over: it counts as read.
    const bool tasks_were_open = mnu_Wyprosi->isEnabled();
    if (second.all_read) {
        mnu_Wyprosi->setEnabled(true);
        // The content field's tooltip warns of the limited time, which is
        // over now: a screen reader no longer repeats it.
        Text_U[1]->setAccessibleDescription(Content_Design_Text.trimmed());
    }
    if (Settings_Flag(Flag::Tasks_Menu) == 1)
        mnu_Wyprosi->setEnabled(true);
    Advance_Ribbon();
    QString words = QStringLiteral("Времето за четене на точката изтече.");
    if (!tasks_were_open && mnu_Wyprosi->isEnabled())
        words += QStringLiteral(" „Задачи/Речник“ вече е достъпно.");
    m_announcer->Say(words);
}

void Vedo::Start_Point_Timing(int k)
{
    if (k < 1 || k > Max_Plan_Points)
        return;
    const bool continues = Settings_Flag(Flag::Point_Time_Continues) != 0;
    if (m_reading.Start_Point(k, continues, continues ? 0 : Reading_Seconds(m_context.store, k))) {
        const qint64 t = m_reading.Seconds_Left(k);
        Set_Accessible_Seconds(Shape_Lenta[0], t, t);
        Compute_Gauge(Layout.Lenta_Row - 2);
        if (t > 0)
            m_announcer->Say(QStringLiteral("Време за четене на точката: %1.").arg(Spoken_Duration(t)));
    }
    if (Settings_Flag(Flag::Plan_Free_While_Timed) < 1)
        List_Ur[0]->setEnabled(false);
}

void Vedo::End_Point_Timing()
{
    Shape_Lenta[0]->hide();
    Shape_Lenta[1]->hide();
    List_Ur[0]->setEnabled(true);
}

void Vedo::Advance_Ribbon()
{
    if (Settings_Flag(Flag::Ribbon_Sections_3_5) < 1) {
        Shape_Lenta[2]->hide();
        Shape_Lenta[3]->hide();
        return;
    }
    Shape_Lenta[2]->show();
    Shape_Lenta[3]->show();
    Show_Points_Read();
    Label_U[1]->setToolTip(QStringLiteral(
        " Лявата (зелената) част представя какъв материал от плана е преминат, а дясната (червената) оставащият "));
    if (!Step_Ribbon(Lenta, Last_Plan_Index))
        return;
    if (Lenta.Ribbon_Red_Width == 0)
        Shape_Lenta[2]->hide();
    const TwipsRect red = Twips_Of(Shape_Lenta[2]);
    Move_Twips(Shape_Lenta[2], Rounded(Lenta.Ribbon_Red_Left, red.top, Lenta.Ribbon_Red_Width, red.height));
    const TwipsRect green = Twips_Of(Shape_Lenta[3]);
    Move_Twips(Shape_Lenta[3], Rounded(green.left, green.top, Lenta.Ribbon_Green_Width, green.height));
}

void Vedo::Show_Points_Read()
{
    // What the ribbon shows, for a screen reader: points read of all points.
    const int points = m_reading.Points();
    const int read = m_reading.Points_Read();
    Set_Accessible_Value(Shape_Lenta[3], read, points, QStringLiteral("%1 от %2").arg(read).arg(points));
}

void Vedo::Compute_Gauge(int g)
{
    if (g < 0 || g + 1 >= int(Layout.Layout_Ratio.size()))
        return;
    Compute_Gauge_Geometry(Lenta, Layout, g, Client_Twips().height(), m_reading.Gauge_Divisor());
}

void Vedo::Compute_Ribbon(int b)
{
    if (b < 0 || b + 1 >= int(Layout.Layout_Ratio.size()))
        return;
    Compute_Ribbon_Geometry(Lenta, Layout, b, Client_Twips().width(), Last_Plan_Index);
}

void Vedo::Setup_Ribbon()
{
    if (Settings_Flag(Flag::Time_Gauge) > 0)
        m_reading.Gauge_In_Tenths();
    Compute_Gauge(Layout.Lenta_Row);
    Layout.Lenta_Row += 2;
    Compute_Ribbon(Layout.Lenta_Row);
    Show_Points_Read();
}

namespace {

// Hears the menu bar's underlined letter of a menu that is closed: Qt lets
// it pass in silence (and skips the menu on the arrows), so the student
// would never learn that the menu exists or why it does not open.
class Closed_Menu_Letter : public QObject
{
public:
    Closed_Menu_Letter(QWidget *bar, QAction *menu, std::function<void()> closed)
        : QObject(bar), m_menu(menu), m_closed(std::move(closed))
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut && !m_menu->isEnabled() &&
            static_cast<QShortcutEvent *>(event)->key() == QKeySequence::mnemonic(m_menu->text()))
            m_closed();
        return QObject::eventFilter(watched, event);
    }

private:
    QAction *m_menu;
    std::function<void()> m_closed;
};

} // namespace

void Vedo::Build_Announcer()
{
    m_announcer = new Announcer(this);
    // The tooltips speak of the mouse; a screen reader tells the keys.
    Picture_Ur[0]->setAccessibleDescription(Picture_Key_Description);
    new Closed_Menu_Letter(menuBar(), mnu_Wyprosi, [this] {
        m_announcer->Say(QStringLiteral("„Задачи/Речник“ още не е достъпно: отваря се, когато времето за четене свърши."));
    });
    // The time is asked for by a key that no menu and no screen reader
    // takes, and that is the same on every keyboard layout.
    auto *time_key = new QShortcut(QKeySequence(Qt::Key_F2), this);
    time_key->setContext(Qt::WindowShortcut);
    connect(time_key, &QShortcut::activated, this, &Vedo::Say_Time_Left);
}

void Vedo::Say_Time_Left()
{
    const int k = List_Ur[0]->Selected_Row() + 1;
    QString words;
    if (k >= 1 && !m_reading.Is_Read(k) && m_reading.Seconds_Left(k) > 0)
        words = Reading_Time_Left_Words(m_reading.Seconds_Left(k));
    else if (k >= 1 && m_reading.Is_Read(k))
        words = QStringLiteral("Точката е прочетена.");
    else
        words = QStringLiteral("Не тече време за четене.");
    words += mnu_Wyprosi->isEnabled() ? QStringLiteral(" „Задачи/Речник“ е достъпно.")
                                      : QStringLiteral(" „Задачи/Речник“ още не е достъпно.");
    m_announcer->Say(words);
}
