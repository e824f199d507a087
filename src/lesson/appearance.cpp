#include "appearance.h"

qint32 Compose_Colour(int red, int green, int blue)
{
    return qint32(red + 256 * green + 65536 * blue);
}

Colour_Components Split_Colour(qint32 colour)
{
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
    const qint32 colour = Compose_Colour(positions[0], positions[1], positions[2]);
    Set_Appearance_Colour(store, target, colour);
    return colour;
}
