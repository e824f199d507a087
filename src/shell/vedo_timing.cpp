// Timed reading of the plan: the once-a-second countdown of the selected
// point, the time gauge at the right edge and the progress ribbon below.
#include "vedo.h"

#include "lesson/store_views.h"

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
    ++Tick_Count;
    if (Tick_Count % 10 == 0)
        Countdown_Step();
}

void Vedo::Countdown_Step()
{
    if (Point_Times[0] == 0)
        return;
    const int k = List_Ur[0]->Selected_Row() + 1;
    if (k < 0 || k > 50)
        return;
    if (Point_Times[size_t(k)] == 0) {
        End_Point_Timing();
        return;
    }
    if (Settings_Flag(Flag::Time_Gauge) > 0 && Point_Times[size_t(k)] >= 1) {
        Shape_Lenta[0]->show();
        Shape_Lenta[1]->show();
        mnu_Wyprosi->setEnabled(false);
    }
    --Point_Times[size_t(k)];
    Set_Accessible_Seconds(Shape_Lenta[0], Point_Times[size_t(k)], Gauge_Divisor);
    Step_Gauge(Lenta);
    TwipsRect yellow = Twips_Of(Shape_Lenta[0]);
    yellow.height = int(std::lround(Lenta.Gauge_Yellow_Height));
    Move_Twips(Shape_Lenta[0], yellow);
    const TwipsRect grey = Twips_Of(Shape_Lenta[1]);
    Move_Twips(Shape_Lenta[1], Rounded(grey.left, Lenta.Gauge_Grey_Top, grey.width, Lenta.Gauge_Grey_Height));
    if (Point_Times[size_t(k)] != 0)
        return;
    // The point's time is over: it counts as read.
    Viewed_Points[size_t(k)] = 1;
    // The count of points still to read never wraps below zero.
    if (Viewed_Points[0] > 0)
        --Viewed_Points[0];
    if (Viewed_Points[0] == 0)
        mnu_Wyprosi->setEnabled(true);
    if (Settings_Flag(Flag::Tasks_Menu) == 1)
        mnu_Wyprosi->setEnabled(true);
    Advance_Ribbon();
}

void Vedo::Start_Point_Timing(int k)
{
    if (k < 1 || k > 50)
        return;
    if (Viewed_Points[size_t(k)] == 0) {
        qint64 t = Point_Times[size_t(k)];
        if (Settings_Flag(Flag::Point_Time_Continues) == 0)
            t = Reading_Seconds(m_context.store, k);
        Point_Times[size_t(k)] = qint16(t);
        Gauge_Divisor = qint16(t);
        Set_Accessible_Seconds(Shape_Lenta[0], t, t);
        Compute_Gauge(Layout.Lenta_Row - 2);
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
    const int points = qBound(0, int(Last_Plan_Index), 50);
    const int read = qBound(0, points - int(Viewed_Points[0]), points);
    Set_Accessible_Value(Shape_Lenta[3], read, points, QStringLiteral("%1 от %2").arg(read).arg(points));
}

void Vedo::Compute_Gauge(int g)
{
    if (g < 0 || g + 1 >= int(Layout.Layout_Ratio.size()))
        return;
    Compute_Gauge_Geometry(Lenta, Layout, g, Client_Twips().height(), Gauge_Divisor);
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
        Gauge_Divisor = 10;
    Compute_Gauge(Layout.Lenta_Row);
    Layout.Lenta_Row += 2;
    Compute_Ribbon(Layout.Lenta_Row);
    Show_Points_Read();
}
