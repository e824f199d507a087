/*
 * Converts between the numbers held in lesson text rows and doubles or whole numbers: Row_Value
 * parses a row's leading number, Row_Text writes a double back in the form Row_Value reads, and
 * the other functions build on Row_Value or clamp and round its results.
 */
#include "numbers.h"

#include <QLocale>

#include <cmath>

double Row_Value(const QString &row)
{
    qsizetype i = 0;
    const qsizetype n = row.size();
    while (i < n && (row.at(i) == u' ' || row.at(i) == u'\t'))
        ++i;
    // The start is taken after the blanks, so the kept text includes the sign.
    const qsizetype start = i;
    if (i < n && (row.at(i) == u'-' || row.at(i) == u'+'))
        ++i;
    const auto is_digit = [&](qsizetype k) { return k < n && row.at(k) >= u'0' && row.at(k) <= u'9'; };
    bool any = false;
    while (is_digit(i)) {
        any = true;
        ++i;
    }
    if (i < n && row.at(i) == u'.') {
        qsizetype j = i + 1;
        while (is_digit(j)) {
            any = true;
            ++j;
        }
        i = j;
    }
    // A sign or point with no digit after it, as in "-" or ".", is not a number.
    if (!any)
        return 0;
    QString number = row.mid(start, i - start);
    // A point with no fraction digits, as in "12.", is dropped before conversion.
    if (number.endsWith(u'.'))
        number.chop(1);
    return number.toDouble();
}

QString Row_Text(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0"); // also -0, which would read back as 0 anyway
    // QString::number ignores the locale; the shortest form round-trips.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

qint64 Round_Half_Even(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double Low = -2147483648.0;
    constexpr double High = 2147483647.0;
    // Clamping before the cast keeps the result in range: 3e10 becomes 2147483647.
    if (value <= Low)
        return qint64(Low);
    if (value >= High)
        return qint64(High);
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return qint64(std::nearbyint(value));
}

int Image_Number_Of(const QString &row)
{
    const double v = std::floor(Row_Value(row));
    if (v < -1e9)
        return -1;
    if (v > 1e9)
        return 1000000000;
    return int(v);
}

int Flag_Value(const QString &row)
{
    if (row.isEmpty())
        return 0;
    const QChar c = row.at(0);
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

QString Text_With_Sign_Blank(qint64 value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}
