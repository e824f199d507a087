/*
 * Renders text from outside the program for messages. Append_Shown walks the text by code point,
 * copying ordinary characters and writing controls, bidirectional controls and lone surrogates as
 * escape codes. Quoted_Outside_Text, Controls_Shown and Command_Word differ only in the limit they
 * pass, whether line ends are kept, and whether shell quoting follows.
 */
#include "outside_text.h"

#include <QDir>
#include <QRegularExpression>

bool Is_Bidi_Control(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

namespace {

bool Is_Control(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Appends `text`, at most `limit` characters, to `out`, with the
// controls shown as codes; line ends and tabs too unless `keep_lines`.
// Returns whether the text was longer.
bool Append_Shown(QString &out, const QString &text, qsizetype limit, bool keep_lines)
{
    qsizetype shown = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The check comes before each character, so true means characters remain: with limit 3,
        // "abcd" gives "abc" and an ellipsis, while "abc" gives no ellipsis.
        if (shown == limit)
            return true;
        const QChar unit = text.at(i);
        char32_t c = unit.unicode();
        const bool pair = unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(unit, text.at(i + 1));
        // A surrogate pair counts as one character toward the limit.
        ++shown;
        if (keep_lines && (c == u'\n' || c == u'\r' || c == u'\t'))
            out += unit;
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (Is_Control(c) || Is_Bidi_Control(c) || (unit.isSurrogate() && !pair))
            out += QLatin1String("\\u{") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0') + u'}';
        else if (pair)
            out += text.mid(i, 2);
        else
            out += unit;
        if (pair)
            ++i;
    }
    return false;
}

} // namespace

QString Quoted_Outside_Text(const QString &text, qsizetype limit)
{
    QString quoted;
    if (Append_Shown(quoted, text, limit, false))
        quoted += QChar(0x2026);
    return quoted;
}

QString Controls_Shown(const QString &text)
{
    QString shown;
    Append_Shown(shown, text, text.size(), true);
    return shown;
}

QString Command_Word(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[\\w./-]+$"));
    QString word = Quoted_Outside_Text(QDir::toNativeSeparators(path), Max_Quoted_Path_Length);
    if (plain.match(word).hasMatch())
        return word;
    // Each quote closes the single-quoted word, adds an escaped quote and reopens the word: it's
    // becomes 'it'\''s'.
    word.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + word + QLatin1Char('\'');
}
