#pragma once
// The colour rules of the appearance window, without a widget.
//
// A colour value is a signed 32-bit number laid out as 0x00BBGGRR:
//
//   bit  31      24 23      16 15       8 7        0
//       +----------+----------+----------+----------+
//       | 0 or 80h |   blue   |  green   |   red    |
//       +----------+----------+----------+----------+
//
// A value with the top bit set (80000008h, the system's window-text colour)
// names a system colour; the store holds it as its negative decimal value
// (-2147483640) and it is handed on unchanged until a slider composes a new one.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "content_store.h"
#include "store_views.h"

struct Colour_Components
{
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Colour_Components &, const Colour_Components &) = default;
};

// red + 256 * green + 65536 * blue.
qint32 Compose_Colour(int red, int green, int blue);
// Bytes 0, 1 and 2; byte 3 (the system-colour mark) is ignored.
Colour_Components Split_Colour(qint32 colour);

// "Цвят в 10/16-тичен код =" + decimal + " /H" + hexadecimal in capitals
// without leading zeros (a negative value shows its 8 digits).
QString Colour_Code_Text(qint32 colour);

// A slider of the target moved: its component row takes the position and
// the target's colour row the colour composed from the three positions,
// which is returned.
qint32 Store_Slider_Move(ContentStore &store, Colour_Target target, int component, const int (&positions)[3]);

// How far apart two colours are to the eye, by their relative luminance as
// WCAG measures it: 1 for the same colour, 21 for black on white.
double Contrast_Ratio(const QColor &a, const QColor &b);
// Text this far from its ground reads well at ordinary sizes.
inline constexpr double Legible_Contrast = 4.5;
// Black or white, whichever stands further from `ground` (black on a tie).
// One of the two is always at least 4.58 : 1 from any colour.
QColor Legible_Text_Colour(const QColor &ground);

// The font families as a person chooses them: the system lists a family once
// for each foundry that makes it ("C059 [UKWN]", "C059 [urw]"); here each
// family comes once, by its name alone, where it first came in the system's order.
QStringList Font_Family_Names(const QStringList &families);
