#include "picture_check.h"

#include "lesson_limits.h"
#include "outside_text.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// A picture may name its own parts and data it carries, nothing else. The
// prefix is compared as Qt's SVG reader compares it, exactly: " data:" or
// "DATA:" is a file name to it.
bool Inside_The_Picture(const QString &reference)
{
    return reference.startsWith(QLatin1Char('#')) || reference.startsWith(QLatin1String("data:"));
}

QString Outside_Reference(const QString &reference)
{
    return QStringLiteral("картинката сочи „%1“ извън себе си; картинка може да сочи само свои части (#име) "
                          "и данни, които носи в себе си (data:)")
        .arg(Quoted_Outside_Text(reference.trimmed()));
}

// The first url(...) of a style text that leads outside the picture, as the
// fault to report; empty when there is none.
QString Style_Fault(const QString &style)
{
    // An escape may spell "url" or a file name past any check.
    if (style.contains(QLatin1Char('\\')))
        return QStringLiteral("стилът на картинката съдържа обратна наклонена черта (\\), която може да скрие препратка извън нея");
    if (style.contains(QLatin1String("@import"), Qt::CaseInsensitive))
        return Outside_Reference(QStringLiteral("@import"));
    for (qsizetype at = style.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
         at = style.indexOf(QLatin1String("url("), at + 4, Qt::CaseInsensitive)) {
        const qsizetype end = style.indexOf(QLatin1Char(')'), at + 4);
        QString reference = style.mid(at + 4, end < 0 ? -1 : end - at - 4).trimmed();
        if (reference.size() >= 2 && (reference.front() == QLatin1Char('"') || reference.front() == QLatin1Char('\''))
            && reference.back() == reference.front())
            reference = reference.mid(1, reference.size() - 2);
        if (end < 0 || !Inside_The_Picture(reference.trimmed()))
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
            return QStringLiteral("viewBox „%1“ на картинката не е четири числа с положителни ширина и височина")
                .arg(Quoted_Outside_Text(text));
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
            *fault = QStringLiteral("%1 „%2“ на картинката не е положителна дължина в пиксели, pt, mm, cm или in")
                         .arg(attribute == QLatin1String("width") ? QStringLiteral("ширината (width)") : QStringLiteral("височината (height)"),
                              Quoted_Outside_Text(text));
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
        return QStringLiteral("картинката е %1 x %2 пиксела; показва се най-много %3 x %3")
            .arg(width ? Number_Text(*width) : QStringLiteral("?"), height ? Number_Text(*height) : QStringLiteral("?"))
            .arg(Max_Picture_Side);
    return QString();
}

bool Is_Href(const QStringView name)
{
    return name == QLatin1String("href") || name.endsWith(QLatin1String(":href"));
}

// An element's name without its prefix.
QStringView Local_Name(QStringView name)
{
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// Deeper than any drawing needs, far from the end of the stack.
constexpr int Max_Svg_Depth = 100;
// About as many as a picture file of the largest size can hold.
constexpr qint64 Max_Svg_Drawn_Elements = 100000;

QString Side_Fault(const QSize &size)
{
    return QStringLiteral("картинката е %1 x %2 пиксела; показва се най-много %3 x %3")
        .arg(size.width())
        .arg(size.height())
        .arg(Max_Picture_Side);
}

QString Pixels_Fault(qint64 pixels)
{
    return QStringLiteral("изображенията в картинката заемат %1 пиксела; една картинка може да заема най-много %2")
        .arg(pixels)
        .arg(Max_Picture_Pixels);
}

QString Lesson_Budget_Fault(qint64 pixels)
{
    return QStringLiteral("с тази картинка картинките на урока заемат %1 пиксела; картинките на един урок заемат най-много %2")
        .arg(pixels)
        .arg(Max_Lesson_Picture_Pixels);
}

// The raster format the first bytes show; nothing for any other.
const char *Raster_Format(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (bytes.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    return nullptr;
}

// Whether Qt, choosing a reader by the bytes (as its SVG reader does for an
// embedded image), could take them to its SVG reader: that one claims any
// bytes that show these near their start.
bool Could_Pass_For_Svg(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(64);
    return head.contains("<?xml") || head.contains("<svg") || head.contains("<!--") || head.contains("<!DOCTYPE");
}

// The size a raster image's header gives, read as `format` and no other; its
// pixels are not decoded. An empty fault and `*size` when it is one.
QString Raster_Size(const QByteArray &bytes, const char *format, QSize *size)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    *size = reader.size();
    if (!size->isValid() || size->isEmpty())
        return QStringLiteral("картинката не може да се прочете");
    if (size->width() > Max_Picture_Side || size->height() > Max_Picture_Side)
        return Side_Fault(*size);
    return QString();
}

// An image an SVG carries in a data: reference, read as Qt's SVG reader
// reads it: by its bytes, whatever the media type says. Adds its pixels to
// *pixels.
QString Embedded_Image_Fault(const QString &reference, qint64 *pixels)
{
    // One form only, which every way of reading a data: reference reads
    // alike (after the first comma or the last "base64,", with or without
    // %-escapes): the bytes checked here are the bytes Qt decodes.
    static const QRegularExpression base64(QStringLiteral("^data:[^,]*;base64,[A-Za-z0-9+/=\\s]*$"));
    if (!base64.match(reference).hasMatch())
        return QStringLiteral("картинката носи данни, които не са записани като data:...;base64,... "
                              "и само base64 след това");
    const qsizetype at = reference.indexOf(QLatin1String("base64,"));
    const QByteArray bytes = QByteArray::fromBase64(reference.mid(at + 7).toLatin1());
    const char *format = Raster_Format(bytes);
    if (!format || Could_Pass_For_Svg(bytes))
        return QStringLiteral("изображение в картинката не е PNG, JPEG или GIF");
    QSize size;
    if (const QString fault = Raster_Size(bytes, format, &size); !fault.isEmpty())
        return QStringLiteral("изображение в картинката: ") + fault;
    *pixels += qint64(size.width()) * size.height();
    if (*pixels > Max_Picture_Pixels)
        return Pixels_Fault(*pixels);
    return QString();
}

// How often an SVG's elements are drawn, <use> repeating what it names: a
// few kilobytes of <use> elements that each repeat ten others, ten levels
// deep, would be drawn ten thousand million times.
class Drawn_Elements
{
public:
    void Start(const QString &id, const QString &use_target)
    {
        m_open.push_back({m_count, id});
        if (!use_target.isNull())
            m_uses.push_back({m_count, use_target});
        ++m_count;
    }
    void End()
    {
        const Open open = m_open.back();
        m_open.pop_back();
        if (!open.id.isEmpty())
            m_ranges[open.id].push_back({open.first, m_count});
    }
    int Depth() const { return int(m_open.size()); }
    // The elements drawn, each as often as it is drawn; above `limit`, or
    // when a <use> repeats itself, limit + 1.
    qint64 Total(qint64 limit)
    {
        return Within(0, m_count, limit);
    }

private:
    struct Open
    {
        qint64 first;
        QString id;
    };
    struct Use
    {
        qint64 at;
        QString target;
    };
    // The elements [first, end) and the <use> repeats among them.
    qint64 Within(qint64 first, qint64 end, qint64 limit)
    {
        qint64 total = end - first;
        const auto from = std::lower_bound(m_uses.cbegin(), m_uses.cend(), first, [](const Use &u, qint64 at) { return u.at < at; });
        for (auto use = from; use != m_uses.cend() && use->at < end && total <= limit; ++use)
            total += Named(use->target, limit);
        return std::min(total, limit + 1);
    }
    // What a <use> of `id` draws (of several elements with one id, the largest).
    qint64 Named(const QString &id, qint64 limit)
    {
        if (const auto known = m_named.constFind(id); known != m_named.cend())
            return *known;
        m_named.insert(id, limit + 1); // while it is counted: a <use> inside it repeats it
        qint64 most = 0;
        for (const auto &[first, end] : m_ranges.value(id))
            most = std::max(most, Within(first, end, limit));
        m_named.insert(id, most);
        return most;
    }

    qint64 m_count = 0;
    std::vector<Open> m_open;
    std::vector<Use> m_uses;
    QHash<QString, QList<std::pair<qint64, qint64>>> m_ranges;
    QHash<QString, qint64> m_named;
};

// What is wrong with an SVG before any SVG reader sees it, and in *line the
// line of the file where it is (0: the whole picture); adds the pixels of the
// images it carries to *pixels.
QString Svg_Fault(const QByteArray &svg, qint64 *pixels, int *line)
{
    // Prefixes are read as written: a picture that forgot to declare xlink is
    // still drawn, and its xlink:href must still be seen.
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    bool root_seen = false;
    int style_depth = 0;
    QString style_text;
    Drawn_Elements drawn;
    const auto here = [&](const QString &fault) {
        *line = fault.isEmpty() ? 0 : int(reader.lineNumber());
        return fault;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // The DOCTYPE's own identifiers are never opened; an entity that
            // names a file would be.
            for (const QXmlStreamEntityDeclaration &entity : reader.entityDeclarations())
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                    return here(Outside_Reference((entity.systemId().isEmpty() ? entity.publicId() : entity.systemId()).toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (reader.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
                return here(Outside_Reference(reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes attributes = reader.attributes();
            if (!root_seen) {
                root_seen = true;
                if (const QString fault = Size_Fault(attributes); !fault.isEmpty())
                    return here(fault);
            }
            // Qt's SVG reader opens any other reference of an <image> as a
            // file, "#id" included.
            const bool image = Local_Name(reader.qualifiedName()) == QLatin1String("image");
            for (const QXmlStreamAttribute &attribute : attributes) {
                const QString value = attribute.value().toString();
                if (Is_Href(attribute.qualifiedName())) {
                    if (!Inside_The_Picture(value) || (image && !value.startsWith(QLatin1String("data:"))))
                        return here(Outside_Reference(value));
                    if (value.startsWith(QLatin1String("data:")))
                        if (const QString fault = Embedded_Image_Fault(value, pixels); !fault.isEmpty())
                            return here(fault);
                }
                if (attribute.qualifiedName() == QLatin1String("style") || value.contains(QLatin1String("url("), Qt::CaseInsensitive))
                    if (const QString fault = Style_Fault(value); !fault.isEmpty())
                        return here(fault);
            }
            if (style_depth > 0 || Local_Name(reader.qualifiedName()) == QLatin1String("style"))
                ++style_depth;
            // Qt's SVG reader draws a nested element by calling itself.
            if (drawn.Depth() >= Max_Svg_Depth)
                return here(QStringLiteral("елементите на картинката са вложени повече от %1 нива един в друг").arg(Max_Svg_Depth));
            QString use_target;
            if (Local_Name(reader.qualifiedName()) == QLatin1String("use"))
                for (const QXmlStreamAttribute &attribute : attributes)
                    if (Is_Href(attribute.qualifiedName()) && attribute.value().startsWith(QLatin1Char('#')))
                        use_target = attribute.value().mid(1).toString();
            drawn.Start(attributes.value(QLatin1String("id")).toString(), use_target);
            break;
        }
        case QXmlStreamReader::EndElement:
            drawn.End();
            if (style_depth > 0 && --style_depth == 0) {
                if (const QString fault = Style_Fault(style_text); !fault.isEmpty())
                    return here(fault);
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
    // A document that is not well-formed XML is not drawn either (a
    // gzip-compressed one among them, which Qt's SVG reader would unpack).
    if (reader.hasError())
        return here(QStringLiteral("картинката не може да се прочете: %1").arg(reader.errorString()));
    if (drawn.Total(Max_Svg_Drawn_Elements) > Max_Svg_Drawn_Elements)
        return QStringLiteral("картинката рисува повече от %1 елемента (като се брои всичко, което всеки <use> повтаря), "
                              "или <use> повтаря сам себе си")
            .arg(Max_Svg_Drawn_Elements);
    return QString();
}

// Every decoder Qt runs refuses an image larger than the largest a picture's
// budget allows, at eight bytes a pixel (a 16-bit PNG), and the image's own
// bookkeeping: a header that lies about the size, or a reader that decodes
// more than it declared, ends there.
void Limit_Decoding()
{
    QImageReader::setAllocationLimit(int((Max_Picture_Pixels * 8) >> 20) + 1);
}

} // namespace

QString Picture_Check::Text() const
{
    return line > 0 ? QStringLiteral("ред %1: %2").arg(line).arg(fault) : fault;
}

Picture_Check Check_Picture(const StoredPicture &picture)
{
    Picture_Check check;
    if (picture.Empty()) {
        check.fault = QStringLiteral("няма картинка");
        return check;
    }
    if (picture.data.size() > Max_Picture_Bytes) {
        check.fault = QStringLiteral("картинката е %1 байта; картинка е най-много %2 байта").arg(picture.data.size()).arg(Max_Picture_Bytes);
        return check;
    }
    Limit_Decoding();
    // The format the lesson gives is trusted for nothing: PNG bytes are read
    // as PNG only, and an SVG reader sees only what passed the SVG check.
    if (picture.format == QLatin1String("png")) {
        if (qstrcmp(Raster_Format(picture.data), "png") != 0) {
            check.fault = QStringLiteral("картинката не е изображение PNG, каквото урокът казва, че е");
            return check;
        }
        check.fault = Raster_Size(picture.data, "png", &check.size);
        check.pixels = qint64(check.size.width()) * check.size.height();
    } else if (picture.format == QLatin1String("svg")) {
        check.fault = Svg_Fault(picture.data, &check.pixels, &check.line);
        if (!check)
            return check;
        // Safe to parse now: it refers to nothing outside, and what it
        // carries is within the budget.
        const QSvgRenderer svg(picture.data);
        check.size = svg.defaultSize();
        if (!svg.isValid() || check.size.isEmpty())
            check.fault = QStringLiteral("картинката не може да се прочете");
        else if (check.size.width() > Max_Picture_Side || check.size.height() > Max_Picture_Side)
            check.fault = Side_Fault(check.size);
    } else {
        check.fault = QStringLiteral("форматът „%1“ на картинката не е svg или png").arg(Quoted_Outside_Text(picture.format));
    }
    if (!check) {
        check.size = QSize();
        check.pixels = 0;
    }
    return check;
}

QImage Draw_Picture(const StoredPicture &picture, const Picture_Check &checked, const QSize &size)
{
    if (!checked || size.isEmpty() || qint64(size.width()) * size.height() > 4 * Max_Picture_Pixels)
        return QImage();
    Limit_Decoding();
    if (picture.format == QLatin1String("svg")) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return image;
        image.fill(Qt::transparent);
        QSvgRenderer svg(picture.data);
        QPainter painter(&image);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        return image;
    }
    QByteArray data = picture.data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull() || image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString Lesson_Pictures_Fault(const ContentStore &store)
{
    Picture_Budget budget;
    const auto fault = [&](PictureAddress address) {
        const StoredPicture picture = store.Picture(address);
        if (picture.Empty())
            return QString();
        const Picture_Check check = budget.Check(picture);
        return check ? QString() : address.Key() + QStringLiteral(": ") + check.Text();
    };
    for (int n = 1; n <= Max_Pictures; ++n)
        if (const QString found = fault(Address::Grafika_G(n)); !found.isEmpty())
            return found;
    for (int n = 1; n <= 3; ++n)
        if (const QString found = fault(Address::Grafika_W_Array(n)); !found.isEmpty())
            return found;
    return QString();
}

Picture_Check Picture_Budget::Check(const StoredPicture &picture)
{
    const std::pair<QString, QByteArray> key(picture.format, picture.data);
    if (const auto found = m_checked.constFind(key); found != m_checked.cend())
        return *found;
    Picture_Check check = Check_Picture(picture);
    if (check && m_pixels + check.pixels > Max_Lesson_Picture_Pixels)
        check.fault = Lesson_Budget_Fault(m_pixels + check.pixels);
    if (check)
        m_pixels += check.pixels;
    else if (m_told && !picture.Empty())
        qWarning("lesson-player: картинка от урока не се показва: %s", qPrintable(check.Text()));
    m_checked.insert(key, check);
    return check;
}

Picture_Budget &Shown_Pictures()
{
    static Picture_Budget shown(true);
    return shown;
}
