#include "outside_text.h"

bool Is_Bidi_Control(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

namespace {

bool Is_Control(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString Quoted_Outside_Text(const QString &text, qsizetype limit)
{
    QString quoted;
    qsizetype shown = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (shown == limit) {
            quoted += QChar(0x2026);
            break;
        }
        const QChar unit = text.at(i);
        char32_t c = unit.unicode();
        const bool pair = unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(unit, text.at(i + 1));
        ++shown;
        if (c == u'\n')
            quoted += QLatin1String("\\n");
        else if (c == u'\t')
            quoted += QLatin1String("\\t");
        else if (c == u'\r')
            quoted += QLatin1String("\\r");
        else if (Is_Control(c) || Is_Bidi_Control(c) || (unit.isSurrogate() && !pair))
            quoted += QLatin1String("\\u{") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0') + u'}';
        else if (pair)
            quoted += text.mid(i, 2);
        else
            quoted += unit;
        if (pair)
            ++i;
    }
    return quoted;
}
