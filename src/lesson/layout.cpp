/*
 * Turns the stored layout ratios back into coordinates for the current client size, and steps the
 * reading gauge and the progress ribbon. Compute_Gauge_Geometry and Compute_Ribbon_Geometry set
 * the increments that Step_Gauge and Step_Ribbon then apply, so the compute calls must come first.
 */
#include "layout.h"

#include "lesson/numbers.h"

qint64 Whole_Division(qint64 dividend, qint64 divisor)
{
    return divisor == 0 ? 0 : dividend / divisor;
}

float Layout_Ratio_Of(double client, double coordinate)
{
    return coordinate == 0 ? 0.0f : float(client / coordinate);
}

double Coordinate_From_Ratio(double client, float ratio)
{
    // Inverts Layout_Ratio_Of: client 9000 with ratio 1.5 gives coordinate 6000.
    return ratio == 0 ? 0.0 : client / double(ratio);
}

void Compute_Gauge_Geometry(Lenta_Geometry &lenta, const Layout_State &layout, int g, double client_height,
                            qint16 gauge_divisor)
{
    const auto &r = layout.Layout_Ratio;
    // The grey part uses row g + 1 (top, height) and the yellow part uses row g (height).
    lenta.Gauge_Grey_Top = float(Coordinate_From_Ratio(client_height, r.at(size_t(g + 1))[1]));
    lenta.Gauge_Yellow_Height = float(Coordinate_From_Ratio(client_height, r.at(size_t(g))[3]));
    lenta.Gauge_Grey_Height = float(Coordinate_From_Ratio(client_height, r.at(size_t(g + 1))[3]));
    // The step is the rounded yellow height divided by the divisor and truncated: 1000 / 3 gives
    // 333.
    lenta.Gauge_Increment = float(Whole_Division(Round_Half_Even(lenta.Gauge_Yellow_Height), gauge_divisor));
}

void Compute_Ribbon_Geometry(Lenta_Geometry &lenta, const Layout_State &layout, int b, double client_width,
                             qint16 last_plan_index)
{
    const auto &r = layout.Layout_Ratio;
    lenta.Ribbon_Red_Left = float(Coordinate_From_Ratio(client_width, r.at(size_t(b))[0]));
    lenta.Ribbon_Red_Width = float(Coordinate_From_Ratio(client_width, r.at(size_t(b))[2]));
    lenta.Ribbon_Green_Width = float(Coordinate_From_Ratio(client_width, r.at(size_t(b + 1))[2]));
    lenta.Ribbon_Done = 0;
    // Red width 4500 with last_plan_index 4 gives a step of 1125 twips per point read.
    lenta.Ribbon_Increment = float(
        Whole_Division(Round_Half_Even(Coordinate_From_Ratio(client_width, r.at(size_t(b))[2])), last_plan_index));
}

void Step_Gauge(Lenta_Geometry &lenta)
{
    lenta.Gauge_Grey_Top -= lenta.Gauge_Increment;
    lenta.Gauge_Yellow_Height -= lenta.Gauge_Increment;
    // A remainder from the truncated step could leave a sliver, so anything under 1 twip is
    // cleared.
    if (lenta.Gauge_Yellow_Height < 1)
        lenta.Gauge_Yellow_Height = 0;
    lenta.Gauge_Grey_Height += lenta.Gauge_Increment;
}

bool Step_Ribbon(Lenta_Geometry &lenta, qint16 last_plan_index)
{
    // Ribbon_Done starts at 0, so with last_plan_index 4 the ribbon moves four times before this
    // returns false.
    if (lenta.Ribbon_Done > last_plan_index - 1)
        return false;
    ++lenta.Ribbon_Done;
    lenta.Ribbon_Red_Left += lenta.Ribbon_Increment;
    lenta.Ribbon_Red_Width -= lenta.Ribbon_Increment;
    if (lenta.Ribbon_Red_Width < 10)
        lenta.Ribbon_Red_Width = 0;
    lenta.Ribbon_Green_Width += lenta.Ribbon_Increment;
    return true;
}
