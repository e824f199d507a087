#include "lesson_warnings.h"

#include "lesson/lesson_limits.h"
#include "lesson/outside_text.h"
#include "lesson/read_file.h"
#include "lesson/settings_flags.h"
#include "lesson/store_addresses.h"
#include "lesson_source.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTransform>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

QString Picture_File(const StoredPicture &picture, int number)
{
    return QStringLiteral("pictures/%1.%2").arg(number, 2, 10, QLatin1Char('0')).arg(picture.format);
}

QSize Natural_Size(const StoredPicture &picture)
{
    if (picture.format == QLatin1String("svg"))
        return QSvgRenderer(picture.data).defaultSize();
    QBuffer buffer;
    buffer.setData(picture.data);
    return QImageReader(&buffer, "PNG").size();
}

QStringList Lines(const QString &folder, const QString &file)
{
    const Read_Result read = Read_Regular_File(QDir(folder).filePath(file), Max_Text_File_Bytes);
    return read ? QString::fromUtf8(read.bytes).split(QLatin1Char('\n')) : QStringList();
}

// The smallest font-size an SVG names, 0 when it writes no text.
double Smallest_Text(const QByteArray &svg)
{
    if (!svg.contains("<text"))
        return 0;
    static const QRegularExpression size(QStringLiteral(R"(font-size\s*[=:]\s*["']?\s*([0-9]*\.?[0-9]+))"));
    double smallest = 16; // what a text without a size of its own is drawn at
    for (auto it = size.globalMatch(QString::fromUtf8(svg)); it.hasNext();)
        smallest = std::min(smallest, it.next().captured(1).toDouble());
    return smallest;
}

// Which task and term pictures use each image number, to name them.
std::map<int, QStringList> Task_Picture_Uses(const ContentStore &store)
{
    std::map<int, QStringList> uses;
    auto add = [&](ListAddress list, const QString &what) {
        const RowList &rows = store.List(list);
        for (int k = 1; k < rows.Count(); ++k)
            if (const int n = rows.Row(k).toInt(); n >= 1)
                uses[n].append(what.arg(k));
    };
    add(Address::Spi_GR_1, QStringLiteral("условието на задача %1"));
    add(Address::Spi_GR_2, QStringLiteral("решението на задача %1"));
    add(Address::Spi_GR_0, QStringLiteral("термин %1"));
    return uses;
}

// A <text> element of an SVG as the author wrote it: the id it is measured
// by, its line and what it says.
struct Svg_Label
{
    QString id;
    int line = 0;
    QString text;
};

// Elements whose content is not drawn where it stands.
bool Not_Drawn_Here(QStringView name)
{
    static const QStringList kept{QStringLiteral("defs"), QStringLiteral("symbol"), QStringLiteral("clipPath"),
                                  QStringLiteral("mask"), QStringLiteral("pattern"), QStringLiteral("marker")};
    return kept.contains(name.toString());
}

QStringView Local_Name(QStringView name)
{
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// The SVG again with an id on every drawn <text> that has none, so that the
// renderer can give the bounds of each; the labels in *labels. The picture
// passed the player's check, so nothing here reads outside it or beyond its
// budget: only id attributes are added.
QByteArray With_Label_Ids(const QByteArray &svg, QList<Svg_Label> *labels)
{
    QString prefix = QStringLiteral("label-measured-");
    while (svg.contains(prefix.toUtf8()))
        prefix += QLatin1Char('x');
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    int hidden = 0;     // open elements whose content is not drawn
    int in_label = 0;   // depth inside the current drawn <text>
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.qualifiedName().toString();
            const bool text = Local_Name(name) == QLatin1String("text") && hidden == 0 && in_label == 0;
            if (Not_Drawn_Here(Local_Name(name)))
                ++hidden;
            if (in_label > 0)
                ++in_label;
            if (text) {
                QString id = reader.attributes().value(QLatin1String("id")).toString();
                if (id.isEmpty()) {
                    id = prefix + QString::number(labels->size());
                    writer.writeStartElement(name);
                    writer.writeAttributes(reader.attributes());
                    writer.writeAttribute(QStringLiteral("id"), id);
                } else {
                    writer.writeCurrentToken(reader);
                }
                labels->append({id, int(reader.lineNumber()), QString()});
                in_label = 1;
                continue;
            }
        } else if (reader.isEndElement()) {
            if (Not_Drawn_Here(Local_Name(reader.qualifiedName())))
                --hidden;
            if (in_label > 0)
                --in_label;
        } else if (reader.isCharacters() && in_label > 0) {
            labels->last().text += reader.text();
        }
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError())
        labels->clear();
    return out;
}

// A label of an SVG picture that runs off its edge is cut off there, in every
// box the picture is shown in. The renderer measures each label in the font
// this computer draws it with.
void Label_Warnings(const StoredPicture &picture, const QString &file, QList<LessonWarning> *warnings)
{
    if (picture.format != QLatin1String("svg") || !picture.data.contains("text"))
        return;
    QList<Svg_Label> labels;
    const QSvgRenderer svg(With_Label_Ids(picture.data, &labels));
    if (!svg.isValid() || labels.isEmpty())
        return;
    const QRectF box = svg.viewBoxF();
    const QSize size = svg.defaultSize();
    if (box.isEmpty() || size.isEmpty())
        return;
    const double scale_x = size.width() / box.width();
    const double scale_y = size.height() / box.height();
    for (const Svg_Label &label : labels) {
        if (!svg.elementExists(label.id))
            continue;
        const QRectF bounds = svg.transformForElement(label.id).mapRect(svg.boundsOnElement(label.id));
        if (bounds.width() <= 0 || bounds.height() <= 0)
            continue;
        const std::pair<QString, double> overhangs[] = {
            {QStringLiteral("вляво"), (box.left() - bounds.left()) * scale_x},
            {QStringLiteral("вдясно"), (bounds.right() - box.right()) * scale_x},
            {QStringLiteral("нагоре"), (box.top() - bounds.top()) * scale_y},
            {QStringLiteral("надолу"), (bounds.bottom() - box.bottom()) * scale_y},
        };
        QStringList sides;
        for (const auto &[side, pixels] : overhangs)
            if (pixels > Label_Edge_Tolerance_Pixels)
                sides.append(QStringLiteral("с %1 px %2").arg(pixels, 0, 'f', 0).arg(side));
        if (sides.isEmpty())
            continue;
        warnings->append({file, label.line,
                          QStringLiteral("надписът „%1“ излиза от картинката (%2 x %3) %4: отрязан е и не се чете целият")
                              .arg(Quoted_Outside_Text(label.text.simplified(), 60))
                              .arg(size.width())
                              .arg(size.height())
                              .arg(sides.join(QStringLiteral(" и ")))});
    }
}

void Picture_Warnings(const ContentStore &store, QList<LessonWarning> *warnings)
{
    const std::map<int, QStringList> task_uses = Task_Picture_Uses(store);
    std::set<int> point_pictures;
    const RowList &points = store.List(Address::Spi_GR_3);
    for (int k = 0; k < points.Count(); ++k)
        if (const int n = points.Row(k).toInt(); n >= 1)
            point_pictures.insert(n);

    for (int n = 1; n <= Max_Pictures; ++n) {
        const StoredPicture picture = store.Picture(Address::Grafika_G(n));
        if (picture.Empty())
            continue;
        const QSize size = Natural_Size(picture);
        const QString file = Picture_File(picture, n);
        Label_Warnings(picture, file, warnings);
        if (const auto uses = task_uses.find(n); uses != task_uses.end()
            && (size.width() > Task_Picture_Box_Width || size.height() > Task_Picture_Box_Height)) {
            warnings->append({file, 0,
                              QStringLiteral("картинката е %1 x %2 пиксела, а прозорецът със задачите показва %3 x %4 "
                                             "от нея (%5); останалото не се вижда")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(Task_Picture_Box_Width)
                                  .arg(Task_Picture_Box_Height)
                                  .arg(uses->second.join(QStringLiteral(", ")))});
        }
        if (!point_pictures.count(n) || size.isEmpty())
            continue;
        const double scale = std::min({1.0, double(Point_Picture_Box_Width) / size.width(),
                                       double(Point_Picture_Box_Height) / size.height()});
        const double text = picture.format == QLatin1String("svg") ? Smallest_Text(picture.data) : 0;
        if (text > 0 && text * scale < Least_Legible_Text_Pixels) {
            warnings->append({file, 0,
                              QStringLiteral("в полето на точката (%1 x %2 при началния размер на прозореца) картинката се смалява %3 пъти и най-малкият "
                                             "ѝ текст (%4 px) става %5 px висок: не се чете")
                                  .arg(Point_Picture_Box_Width)
                                  .arg(Point_Picture_Box_Height)
                                  .arg(1 / scale, 0, 'f', 1)
                                  .arg(text)
                                  .arg(text * scale, 0, 'f', 1)});
        } else if (text == 0 && picture.format != QLatin1String("svg") && scale < Least_Legible_Scale) {
            warnings->append({file, 0,
                              QStringLiteral("в полето на точката (%1 x %2 при началния размер на прозореца) картинката %3 x %4 се смалява %5 пъти")
                                  .arg(Point_Picture_Box_Width)
                                  .arg(Point_Picture_Box_Height)
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(1 / scale, 0, 'f', 1)});
        }
    }
}

void Sponsor_Warnings(const ContentStore &store, QList<LessonWarning> *warnings)
{
    const StoredPicture sponsor = store.Picture(Address::Grafika_W_2);
    if (!sponsor.Empty())
        Label_Warnings(sponsor, QStringLiteral("pictures/sponsor.") + sponsor.format, warnings);
}

// Qt 6.4 takes only the first name of a font-family list and then falls back
// to its own choice, so the author's second choice is never used.
void Font_List_Warnings(const QString &folder, QList<LessonWarning> *warnings)
{
    static const QRegularExpression family(QStringLiteral(R"re(font-family\s*(?:=\s*"([^"]*)"|=\s*'([^']*)'|:\s*([^;"'}>]*)))re"));
    const QStringList svgs = QDir(folder + QStringLiteral("/pictures")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &name : svgs) {
        const QString file = QStringLiteral("pictures/") + name;
        const QStringList lines = Lines(folder, file);
        for (int i = 0; i < lines.size(); ++i) {
            for (auto it = family.globalMatch(lines.at(i)); it.hasNext();) {
                const auto match = it.next();
                const QString names = (match.captured(1) + match.captured(2) + match.captured(3)).trimmed();
                if (names.contains(QLatin1Char(',')))
                    warnings->append({file, i + 1,
                                      QStringLiteral("font-family „%1“: програмата използва само първото име и после "
                                                     "шрифта на системата; посочете едно име")
                                          .arg(Quoted_Outside_Text(names))});
            }
        }
    }
}

// The line of each task's row in the [tasks] table of design.txt.
std::map<int, int> Task_Rows(const QString &folder)
{
    std::map<int, int> rows;
    const QStringList lines = Lines(folder, QStringLiteral("design.txt"));
    bool in_tasks = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            in_tasks = line.startsWith(QLatin1String("[tasks]"));
        else if (in_tasks && !line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            rows.emplace(line.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toInt(), i + 1);
    }
    return rows;
}

void Hint_Time_Warnings(const QString &folder, const ContentStore &store, QList<LessonWarning> *warnings)
{
    const std::map<int, int> rows = Task_Rows(folder);
    const RowList &hints = store.List(Address::Wremena_0);
    const RowList &limits = store.List(Address::Wremena_1);
    for (int k = 1; k < std::min(hints.Count(), limits.Count()); ++k) {
        const int hint = hints.Row(k).toInt();
        const int limit = limits.Row(k).toInt();
        if (hint >= limit && limit > 0) {
            const auto row = rows.find(k);
            warnings->append({QStringLiteral("design.txt"), row == rows.end() ? 0 : row->second,
                              QStringLiteral("задача %1: упътването идва след %2 s, а времето за задачата е %3 s: "
                                             "ученикът не го вижда преди края")
                                  .arg(k)
                                  .arg(hint)
                                  .arg(limit)});
        }
    }
}

// A solution type outside the known ones is most often a slip of the pen
// ("качествено"), which the overview by type would show as a kind of its own.
void Solution_Type_Warnings(const QString &folder, const ContentStore &store, QList<LessonWarning> *warnings)
{
    const std::map<int, int> rows = Task_Rows(folder);
    const RowList &types = store.List(Address::Wremena_6);
    for (int k = 1; k < types.Count(); ++k) {
        if (Solution_Types.contains(types.Row(k)))
            continue;
        const auto row = rows.find(k);
        warnings->append({QStringLiteral("design.txt"), row == rows.end() ? 0 : row->second,
                          QStringLiteral("задача %1: видът на решението „%2“ не е от познатите (%3); в прегледа по вид "
                                         "задачата стои отделно от задачите от своя вид")
                              .arg(k)
                              .arg(Quoted_Outside_Text(types.Row(k), 60), Solution_Types.join(QStringLiteral(", ")))});
    }
}

// A section of the information menu without its block in material.txt stays
// grey there. An empty "@section K" block leaves it grey on purpose.
void Material_Warnings(const QString &folder, QList<LessonWarning> *warnings)
{
    static const QRegularExpression section(QStringLiteral(R"(^@section\s+(\d+)\s*$)"));
    std::set<int> written;
    for (const QString &line : Lines(folder, QStringLiteral("material.txt")))
        if (const auto match = section.match(line.trimmed()); match.hasMatch())
            written.insert(match.captured(1).toInt());
    QStringList missing;
    for (int k = 1; k <= Information_Sections; ++k)
        if (!written.count(k))
            missing.append(QStringLiteral("%1 „%2“").arg(k).arg(Information_Section_Caption(k)));
    if (missing.isEmpty())
        return;
    warnings->append({QStringLiteral("material.txt"), 0,
                      QStringLiteral("менюто „Информация за урока“ има %1 раздела, а тук %2 от тях няма: %3; в менюто "
                                     "те остават сиви (празен блок „@section N“ казва, че разделът е празен нарочно)")
                          .arg(Information_Sections)
                          .arg(missing.size())
                          .arg(missing.join(QStringLiteral(", ")))});
}

// One task of tasks.txt as the author wrote it: its condition and the lines
// of its solution with their line numbers.
struct Source_Task
{
    int number = 0;
    QString condition;
    QList<std::pair<int, QString>> solution;
};

QList<Source_Task> Source_Tasks(const QStringList &lines)
{
    QList<Source_Task> tasks;
    QString block;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1String("@task"))) {
            tasks.append({line.mid(5).trimmed().toInt(), {}, {}});
            block.clear();
        } else if (line.startsWith(QLatin1Char('@'))) {
            block = line;
        } else if (!tasks.isEmpty() && !line.isEmpty()) {
            if (block == QLatin1String("@condition"))
                tasks.last().condition += line + QLatin1Char('\n');
            else if (block == QLatin1String("@solution"))
                tasks.last().solution.append({i + 1, line});
        }
    }
    return tasks;
}

// The worked calculations a text holds: values with their units joined by
// signs and ending in "=" and a result, as "230 V . 16 A = 3680 W", with
// blanks made single. A number whose digits are grouped by blanks
// ("3 600 000 J") is one value; a lesson writes units in Latin letters or as
// "Ом".
QStringList Calculations(const QString &text)
{
    static const QString value = QStringLiteral(R"(\d+(?: \d{3})*(?:,\d+)?\s*(?:[kM]?Ом|[A-Za-z]+\d?|%|€))");
    static const QRegularExpression calculation(
        QStringLiteral(R"((?<![\p{L}\p{N},])%1(?:\s*[.\/+-]\s*%1)+\s*=\s*%1(?![\p{L}\p{N}]))").arg(value));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    QStringList found;
    for (auto it = calculation.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(0).replace(blanks, QStringLiteral(" ")));
    return found;
}

// Whether `text` names `value` ("3680 W") on its own, not as part of
// "23680 W" or "3680 Wh".
bool States(const QString &text, const QString &value)
{
    const QRegularExpression alone(QStringLiteral(R"((?<![\p{L}\p{N},])%1(?![\p{L}\p{N}]|,\d))").arg(QRegularExpression::escape(value)));
    return alone.match(text).hasMatch();
}

// A text as its words ("по-голямо" is one), in lower case: punctuation and
// line breaks do not hide a phrase copied from it.
QStringList Words(const QString &text)
{
    static const QRegularExpression word(QStringLiteral(R"([\p{L}\p{N}]+(?:-[\p{L}\p{N}]+)*)"));
    QStringList words;
    for (auto it = word.globalMatch(text.toLower()); it.hasNext();)
        words.append(it.next().captured(0));
    return words;
}

std::set<QString> Phrases(const QStringList &words)
{
    std::set<QString> phrases;
    for (qsizetype i = 0; i + Least_Telling_Phrase_Words <= words.size(); ++i)
        phrases.insert(words.mid(i, Least_Telling_Phrase_Words).join(QLatin1Char(' ')));
    return phrases;
}

// A point text gives a task away before it is asked when it holds the last
// line of the solution word for word, the calculation with the same values
// that gives a result of the answer, or a phrase of the solution's reasoning
// that the condition does not already hold.
void Answer_Given_Away_Warnings(const QString &folder, const ContentStore &store, QList<LessonWarning> *warnings)
{
    const int points = store.List(Address::Plan_Vedo).Count() - 1;
    QStringList texts;
    std::vector<std::set<QString>> point_phrases;
    for (int p = 1; p <= points; ++p) {
        texts.append(store.Text(Address::Podtochki(p)));
        point_phrases.push_back(Phrases(Words(texts.last())));
    }
    const auto point_with = [&](auto holds) {
        for (int p = 1; p <= points; ++p)
            if (holds(p))
                return p;
        return 0;
    };

    for (const Source_Task &task : Source_Tasks(Lines(folder, QStringLiteral("tasks.txt")))) {
        if (task.solution.isEmpty())
            continue;
        // Plain variables, not a structured binding: a lambda below captures
        // the answer, which clang before 16 does not allow for a binding.
        const int last_line = task.solution.last().first;
        const QString &answer = task.solution.last().second;
        if (answer.size() >= Least_Telling_Answer_Length) {
            if (const int p = point_with([&](int p) { return texts.at(p - 1).contains(answer); })) {
                warnings->append({QStringLiteral("tasks.txt"), last_line,
                                  QStringLiteral("отговорът на задача %1 („%2“) стои дума по дума в текста на точка %3")
                                      .arg(task.number).arg(answer).arg(p)});
                continue;
            }
        }

        bool warned = false;
        for (const auto &[line, text] : task.solution) {
            for (const QString &worked : Calculations(text)) {
                if (!States(answer, worked.section(QLatin1Char('='), -1).trimmed()))
                    continue; // a step on the way, not the answer
                if (const int p = point_with([&](int p) { return Calculations(texts.at(p - 1)).contains(worked); })) {
                    warnings->append({QStringLiteral("tasks.txt"), line,
                                      QStringLiteral("сметката на задача %1 („%2“) стои в текста на точка %3")
                                          .arg(task.number).arg(worked).arg(p)});
                    warned = true;
                    break;
                }
            }
            if (warned)
                break;
        }
        if (warned)
            continue;

        const std::set<QString> given = Phrases(Words(task.condition));
        for (const auto &[line, text] : task.solution) {
            const QStringList words = Words(text);
            for (qsizetype i = 0; !warned && i + Least_Telling_Phrase_Words <= words.size(); ++i) {
                const QString phrase = words.mid(i, Least_Telling_Phrase_Words).join(QLatin1Char(' '));
                if (given.count(phrase))
                    continue;
                if (const int p = point_with([&](int p) { return point_phrases.at(size_t(p - 1)).count(phrase) > 0; })) {
                    // Named as long as the point goes on with it.
                    const std::set<QString> &held = point_phrases.at(size_t(p - 1));
                    qsizetype end = i + Least_Telling_Phrase_Words;
                    while (end < words.size()
                           && held.count(words.mid(end + 1 - Least_Telling_Phrase_Words, Least_Telling_Phrase_Words).join(QLatin1Char(' '))))
                        ++end;
                    warnings->append({QStringLiteral("tasks.txt"), line,
                                      QStringLiteral("решението на задача %1 повтаря текста на точка %2: „%3“")
                                          .arg(task.number).arg(p).arg(words.mid(i, end - i).join(QLatin1Char(' ')))});
                    warned = true;
                }
            }
            if (warned)
                break;
        }
    }
}

} // namespace

QString LessonWarning::Text() const
{
    return line > 0 ? QStringLiteral("%1:%2: предупреждение: %3").arg(file).arg(line).arg(message)
                    : QStringLiteral("%1: предупреждение: %2").arg(file, message);
}

QList<LessonWarning> Lesson_Warnings(const QString &folder, const ContentStore &store)
{
    QList<LessonWarning> warnings;
    Hint_Time_Warnings(folder, store, &warnings);
    Solution_Type_Warnings(folder, store, &warnings);
    Material_Warnings(folder, &warnings);
    Picture_Warnings(store, &warnings);
    Sponsor_Warnings(store, &warnings);
    Font_List_Warnings(folder, &warnings);
    Answer_Given_Away_Warnings(folder, store, &warnings);
    return warnings;
}
