/*
 * Converts between colour numbers (red + 256 × green + 65536 × blue) and their three components,
 * and shows such a number as decimal and hexadecimal text. Store_Slider_Move writes a slider move
 * into the store. The rest picks black or white text for a ground by WCAG contrast, and folds the
 * system's font families to one entry per name.
 */
#include "appearance.h"

#include <QSet>

#include <cmath>

qint32 Compose_Colour(int red, int green, int blue)
{
    // Example: (255, 128, 0) gives 255 + 32768 = 33023.
    return qint32(red + 256 * green + 65536 * blue);
}

Colour_Components Split_Colour(qint32 colour)
{
    // Shifting the unsigned pattern keeps the top byte out of the components, so 80000008h splits
    // into red 8, green 0 and blue 0.
    const quint32 bits = quint32(colour);
    return {int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF)};
}

QString Colour_Code_Text(qint32 colour)
{
    // The hexadecimal part is the 32-bit pattern, so a system colour shows
    // all eight digits ("80000008") rather than a minus sign.
    return QStringLiteral("Цвят в 10/16-тичен код =") + QString::number(colour) + QStringLiteral(" /H") +
           QString::number(quint32(colour), 16).toUpper();
}

qint32 Store_Slider_Move(ContentStore &store, Colour_Target target, int component, const int (&positions)[3])
{
    Set_Appearance_Component(store, target, component, positions[component]);
    // The colour is composed from all three positions, so a system colour held before the move
    // gives way to a plain one.
    const qint32 colour = Compose_Colour(positions[0], positions[1], positions[2]);
    Set_Appearance_Colour(store, target, colour);
    return colour;
}

namespace {

// The relative luminance of a colour of the screen (sRGB), 0 for black, 1 for white.
double Relative_Luminance(const QColor &colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        // Example: channel 128 is 0.502, which is above the 0.04045 knee, so it becomes (0.557 /
        // 1.055)^2.4 ≈ 0.216.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

} // namespace

double Contrast_Ratio(const QColor &a, const QColor &b)
{
    const double la = Relative_Luminance(a);
    const double lb = Relative_Luminance(b);
    // The lighter luminance goes over the darker, so the ratio is never below 1. White on black
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Legible_Text_Colour(const QColor &ground)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // The comparison is strict, so a tie gives black.
    return Contrast_Ratio(white, ground) > Contrast_Ratio(black, ground) ? white : black;
}

QStringList Font_Family_Names(const QStringList &families)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : families) {
        QString name = family;
        // The foundry stands last, in square brackets.
        if (name.endsWith(QLatin1Char(']'))) {
            // Only a " [" after the first character is cut, so "C059 [urw]" becomes "C059". A name
            // that ends in "]" without " [" stays whole.
            const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
            if (open > 0)
                name.truncate(open);
        }
        // The set keeps each name at the place of its first occurrence; later foundries of the
        // same family are dropped.
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}
