#pragma once
// Proportional layout of the two working windows, and the arithmetic of the
// reading-time gauge and the progress ribbon that builds on it. Everything is
// in twips; the windows turn it into pixels at one place.
#include <QtGlobal>
#include <array>

// The picture boxes as the windows are designed, in twips: the tasks window
// draws a task's or term's picture at its natural size in its box and clips
// the rest; the main window scales a point's (and the topic's) picture into
// its box. The packer judges pictures by the same boxes.
struct Design_Box
{
    int width = 0;
    int height = 0;
};
inline constexpr Design_Box Task_Picture_Box{3300, 2580};
inline constexpr Design_Box Point_Picture_Box{1545, 2160};
// Twips to a pixel on the screen the windows are designed for (96 DPI).
inline constexpr int Design_Twips_Per_Pixel = 15;

struct Layout_State
{
    // Entries 1 to 5: main window arrays; 11 to 14: tasks window arrays. Each
    // is the highest element of its array that the layout moves.
    std::array<quint8, 15> Layout_Bound{};
    // Per covered element: client width / left, client height / top,
    // client width / width, client height / height, measured once.
    std::array<std::array<float, 4>, 71> Layout_Ratio{};
    quint8 Lenta_Row = 0;
};

struct Lenta_Geometry
{
    float Gauge_Grey_Top = 0;
    float Gauge_Yellow_Height = 0;
    float Gauge_Grey_Height = 0;
    float Gauge_Increment = 0;
    float Ribbon_Red_Left = 0;
    float Ribbon_Red_Width = 0;
    float Ribbon_Green_Width = 0;
    qint32 Ribbon_Done = 0;
    float Ribbon_Increment = 0;
};

// Whole-number division that truncates toward zero; a zero divisor gives 0
// (a point with no reading time, a plan with no points).
qint64 Whole_Division(qint64 dividend, qint64 divisor);

// The gauge fields from layout row g (yellow part) and g + 1 (grey part).
void Compute_Gauge_Geometry(Lenta_Geometry &lenta, const Layout_State &layout, int g, double client_height,
                            qint16 gauge_divisor);
// The ribbon fields from layout row b (red part) and b + 1 (green part).
void Compute_Ribbon_Geometry(Lenta_Geometry &lenta, const Layout_State &layout, int b, double client_width,
                             qint16 last_plan_index);

// One second of a timed point: the grey part of the gauge grows upward by one
// step and the yellow part shrinks by it (never below 0).
void Step_Gauge(Lenta_Geometry &lenta);
// One more point read: the green part of the ribbon grows by one step and the
// red part moves right by it; a red part narrower than 10 twips is gone
// (width 0). Nothing moves once every point has been counted; then false.
bool Step_Ribbon(Lenta_Geometry &lenta, qint16 last_plan_index);

// A ratio of the client size to a captured coordinate (0 when the coordinate is 0).
float Layout_Ratio_Of(double client, double coordinate);
// The coordinate for the current client size (0 for a ratio of 0).
double Coordinate_From_Ratio(double client, float ratio);
