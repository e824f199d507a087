#include "figure_caption.h"

#include <QXmlStreamReader>

namespace {

// A caption is a line, not a page: the first elements are enough to find
// it, and a longer text is not one.
constexpr int Elements_Looked_At = 200;
constexpr int Longest_Caption = 200;

bool Is_Figure_Caption(const QString &text)
{
    return text.startsWith(QStringLiteral("Фиг.")) || text.startsWith(QStringLiteral("Фигура"));
}

} // namespace

QString Figure_Caption(const StoredPicture &picture)
{
    if (picture.format != QLatin1String("svg"))
        return QString();
    QXmlStreamReader svg(picture.data);
    int elements = 0;
    while (!svg.atEnd() && elements < Elements_Looked_At) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        ++elements;
        const QStringView name = svg.name();
        if (name != QLatin1String("title") && name != QLatin1String("text"))
            continue;
        // Only the element's own words: a text with parts in it is no caption.
        const QString words =
            svg.readElementText(QXmlStreamReader::SkipChildElements).simplified();
        if (svg.hasError() || words.isEmpty() || words.size() > Longest_Caption)
            return QString();
        if (name == QLatin1String("title"))
            return words;
        return Is_Figure_Caption(words) ? words : QString();
    }
    return QString();
}
