#include "svg_check.h"

#include "lesson_source.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace {

// A picture may name its own parts and data it carries, nothing else.
bool Inside_The_Picture(QString reference)
{
    reference = reference.trimmed();
    return reference.startsWith(QLatin1Char('#')) || reference.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

QString Outside_Reference(const QString &reference)
{
    return QStringLiteral("the picture refers to \"%1\" outside itself; a picture may refer only to its own parts "
                          "(#id) and to data it carries (data:)")
        .arg(reference.trimmed().left(200));
}

// The first url(...) of a style text that leads outside the picture, as the
// fault to report; empty when there is none.
QString Style_Fault(const QString &style)
{
    // An escape may spell "url" or a file name past any check.
    if (style.contains(QLatin1Char('\\')))
        return QStringLiteral("the picture's style uses a backslash escape, which may hide a reference outside it");
    if (style.contains(QLatin1String("@import"), Qt::CaseInsensitive))
        return Outside_Reference(QStringLiteral("@import"));
    for (qsizetype at = style.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
         at = style.indexOf(QLatin1String("url("), at + 4, Qt::CaseInsensitive)) {
        const qsizetype end = style.indexOf(QLatin1Char(')'), at + 4);
        QString reference = style.mid(at + 4, end < 0 ? -1 : end - at - 4).trimmed();
        if (reference.size() >= 2 && (reference.front() == QLatin1Char('"') || reference.front() == QLatin1Char('\''))
            && reference.back() == reference.front())
            reference = reference.mid(1, reference.size() - 2);
        if (end < 0 || !Inside_The_Picture(reference))
            return Outside_Reference(reference);
    }
    return QString();
}

const QString Number_Pattern = QStringLiteral("[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?");

// A number as an SVG attribute writes it; nothing when it is not one, or
// when it is too large for a double (1e400).
std::optional<double> Finite_Number(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^%1$").arg(Number_Pattern));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

struct Length
{
    double value = 0;
    bool percent = false;
};

// The root's width or height: a finite positive number with the units the
// SVG reader knows, in pixels (a percentage stays one).
std::optional<Length> Side_Length(const QString &text)
{
    static const QRegularExpression length(QStringLiteral("^\\s*(%1)\\s*(px|pt|pc|mm|cm|in|%)?\\s*$").arg(Number_Pattern));
    const QRegularExpressionMatch m = length.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const std::optional<double> number = Finite_Number(m.captured(1));
    if (!number || *number <= 0)
        return std::nullopt;
    const QString unit = m.captured(2);
    // The SVG reader's own factors: 90 pixels an inch.
    double factor = 1;
    if (unit == QLatin1String("pt"))
        factor = 1.25;
    else if (unit == QLatin1String("pc"))
        factor = 15;
    else if (unit == QLatin1String("mm"))
        factor = 3.543307;
    else if (unit == QLatin1String("cm"))
        factor = 35.43307;
    else if (unit == QLatin1String("in"))
        factor = 90;
    return Length{*number * factor, unit == QLatin1String("%")};
}

QString Number_Text(double value)
{
    return QString::number(value, 'g', 10);
}

// The root element's size: width, height and viewBox, each a finite positive
// number, and the size they give within the full-size window's limit.
QString Size_Fault(const QXmlStreamAttributes &attributes)
{
    std::optional<double> box_width, box_height;
    if (attributes.hasAttribute(QLatin1String("viewBox"))) {
        const QString text = attributes.value(QLatin1String("viewBox")).toString();
        static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
        const QStringList parts = text.trimmed().split(separators, Qt::SkipEmptyParts);
        std::optional<double> numbers[4];
        for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
            numbers[i] = Finite_Number(parts.at(i));
        if (parts.size() != 4 || !numbers[0] || !numbers[1] || !numbers[2] || !numbers[3] || *numbers[2] <= 0
            || *numbers[3] <= 0)
            return QStringLiteral("the picture's viewBox \"%1\" is not four numbers with a positive width and height")
                .arg(text.left(200));
        box_width = numbers[2];
        box_height = numbers[3];
    }
    // A side without its attribute takes the viewBox's, or the reader's
    // small default, which needs no check.
    const auto side = [&](const char *name, std::optional<double> box, QString *fault) -> std::optional<double> {
        const QLatin1String attribute(name);
        if (!attributes.hasAttribute(attribute))
            return box;
        const QString text = attributes.value(attribute).toString();
        const std::optional<Length> length = Side_Length(text);
        if (!length) {
            *fault = QStringLiteral("the picture's %1 \"%2\" is not a finite positive length").arg(attribute, text.left(200));
            return std::nullopt;
        }
        return length->percent && box ? *box * (length->value / 100) : length->value;
    };
    QString fault;
    const std::optional<double> width = side("width", box_width, &fault);
    if (!fault.isEmpty())
        return fault;
    const std::optional<double> height = side("height", box_height, &fault);
    if (!fault.isEmpty())
        return fault;
    if ((width && *width > Max_Picture_Side) || (height && *height > Max_Picture_Side))
        return QStringLiteral("the picture is %1 x %2 pixels; at most %3 x %3 can be shown")
            .arg(width ? Number_Text(*width) : QStringLiteral("?"), height ? Number_Text(*height) : QStringLiteral("?"))
            .arg(Max_Picture_Side);
    return QString();
}

bool Is_Href(const QStringView name)
{
    return name == QLatin1String("href") || name.endsWith(QLatin1String(":href"));
}

} // namespace

QString Svg_Fault(const QByteArray &svg)
{
    // Prefixes are read as written: a picture that forgot to declare xlink is
    // still drawn, and its xlink:href must still be seen.
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    bool root_seen = false;
    int style_depth = 0;
    QString style_text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // The DOCTYPE's own identifiers are never opened; an entity that
            // names a file would be.
            for (const QXmlStreamEntityDeclaration &entity : reader.entityDeclarations())
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                    return Outside_Reference((entity.systemId().isEmpty() ? entity.publicId() : entity.systemId()).toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (reader.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
                return Outside_Reference(reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes attributes = reader.attributes();
            if (!root_seen) {
                root_seen = true;
                if (const QString fault = Size_Fault(attributes); !fault.isEmpty())
                    return fault;
            }
            for (const QXmlStreamAttribute &attribute : attributes) {
                const QString value = attribute.value().toString();
                if (Is_Href(attribute.qualifiedName()) && !Inside_The_Picture(value))
                    return Outside_Reference(value);
                if (attribute.qualifiedName() == QLatin1String("style") || value.contains(QLatin1String("url("), Qt::CaseInsensitive))
                    if (const QString fault = Style_Fault(value); !fault.isEmpty())
                        return fault;
            }
            if (style_depth > 0 || reader.name() == QLatin1String("style") || reader.name().endsWith(QLatin1String(":style")))
                ++style_depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (style_depth > 0 && --style_depth == 0) {
                if (const QString fault = Style_Fault(style_text); !fault.isEmpty())
                    return fault;
                style_text.clear();
            }
            break;
        case QXmlStreamReader::Characters:
            if (style_depth > 0)
                style_text += reader.text();
            break;
        default:
            break;
        }
    }
    // A document that is not well-formed XML is not drawn either.
    if (reader.hasError())
        return QStringLiteral("the picture cannot be read: %1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
    return QString();
}
