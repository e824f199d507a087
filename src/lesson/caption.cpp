/*
 * Joins the design caption, the topic, the version text and the date row into the main window's
 * caption.
 */
#include "caption.h"

#include <cmath>

QString Version_Text(double row_value)
{
    const double version = row_value / 100.0;
    QString digits = QString::number(std::fabs(version), 'g', 15);
    // Only a leading zero is dropped: 0.96 becomes ".96", and 1.5 keeps its digits.
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (version < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString Compose_Caption(const QString &design_caption, const QString &topic, double version_row_value,
                        const QString &date_row)
{
    return design_caption + QLatin1Char(' ') + topic + QStringLiteral("  Версия ") + Version_Text(version_row_value)
        + QStringLiteral(" от ") + date_row;
}
