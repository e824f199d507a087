/*
 * Builds a lesson's ContentStore from a folder of plain-text source files and a pictures/ folder,
 * stopping at the first fault and reporting it with the file and line where it lies.
 * Build_Lesson_Store drives the work: design.txt is parsed into a DesignFile, the pictures are
 * read and checked, and then the plan, point texts, material, author texts, dictionary and tasks
 * are read in turn. Their counts are then checked against the design tables, and only after that
 * are picture numbers, times and task rows written. Every step shares one Reader, which reads and
 * validates files relative to the folder and keeps only the first error passed to Fail. The plan
 * must be read before the point texts, since it fixes how many points they must cover.
 */
#include "lesson_source.h"

#include "lesson/ansi.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_limits.h"
#include "lesson/outside_text.h"
#include "lesson/numbers.h"
#include "lesson/read_file.h"
#include "lesson/row_scramble.h"
#include "lesson/store_design.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <system_error>

QString LessonError::Text() const
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                    : QStringLiteral("%1: целият файл: %2").arg(file, message);
}

namespace {

// Line separator used when a block's lines are joined into one stored text, so each line break
// counts as two characters in the length limits.
const QString Crlf = QStringLiteral("\r\n");

// Why a file could not be read, as the author should hear it.
QString Read_Failure(const Read_Result &read, qint64 limit)
{
    switch (read.fault) {
    case Read_Fault::Missing:
        return QStringLiteral("файлът липсва");
    case Read_Fault::Not_Regular:
        return QStringLiteral("това не е обикновен файл (а папка, устройство, FIFO или връзка, която не води до файл)");
    case Read_Fault::Too_Large:
        return QStringLiteral("файлът е по-голям от %1 байта").arg(limit);
    // Unreadable and None share the generic message, which carries the reader's own error text.
    case Read_Fault::Unreadable:
    case Read_Fault::None:
        break;
    }
    return QStringLiteral("файлът не може да се прочете: %1").arg(read.error);
}

// The character at `i` as the author typed it: both halves of a surrogate pair.
QString Character_At(const QString &text, qsizetype i)
{
    // A high surrogate at the end of the text, or one not followed by a low surrogate, is returned
    // alone as a single unit.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return text.mid(i, 2);
    return text.mid(i, 1);
}

// The code point of the character at i, for the U+ notation in messages. A pair such as D83D DE00
// combines to 0x1F600, while a single unit is its own value.
uint Code_Point_At(const QString &text, qsizetype i)
{
    const QString c = Character_At(text, i);
    return c.size() == 2 ? QChar::surrogateToUcs4(c.at(0), c.at(1)) : c.at(0).unicode();
}

// One decoded line of a text file, with its 1-based line number in the file kept for error
// messages.
struct Line
{
    int number;
    QString text;
};

// A section of a block file: an '@' line and the text lines after it up to the next '@' line, with
// leading and trailing empty lines removed by Read_Blocks.
struct Block
{
    QString name;     // the word after '@'
    QString argument; // the rest of the '@' line
    // File line of the '@' line itself, used when a fault concerns the block as a whole.
    int line = 0;
    QStringList lines;
    QList<int> numbers; // the file line of each of `lines`

    // Empty when the block has no lines; its size, line breaks included, is what the length checks
    // measure.
    QString Text() const { return lines.join(Crlf); }
};

// A [points] row of design.txt: the point's reading factor and picture number, with the row's file
// line for messages.
struct PointRow
{
    int line;
    int reading;
    int image;
};

// A [tasks] row of design.txt. Columns 2 to 6 fill level, limit, hint, condition_image and
// solution_image in that order, and all further columns, joined by single spaces, form type.
struct TaskRow
{
    int line;
    int level;
    int limit;
    int hint;
    int condition_image;
    int solution_image;
    QString type;
};

// Everything design.txt says: the settings in values, and the three tables keyed by point, task or
// term number.
struct DesignFile
{
    DesignValues values;
    // Stays 0 when topic_image is not given. Check_Image treats 0 as no picture, so a
    // topic_image_line of 0 is then never reported.
    int topic_image = 0;
    int topic_image_line = 0;
    std::map<int, PointRow> points;
    std::map<int, TaskRow> tasks;
    std::map<int, std::pair<int, int>> terms; // term -> (line, image)
    std::map<QString, int> section_lines;     // "points" -> line of "[points]"
};

// Reads the lesson's files relative to one folder and turns each failed check into a LessonError.
// Every reading function in this file reports through the same instance.
class Reader
{
public:
    explicit Reader(QString folder) : m_folder(std::move(folder)) {}

    // Records only the first fault, so the author sees the earliest one even if a caller reports
    // again. It always returns false, which lets callers write return r.Fail(...).
    bool Fail(const QString &file, int line, const QString &message)
    {
        if (!m_failed) {
            m_error = {file, line, message};
            m_failed = true;
        }
        return false;
    }
    const LessonError &Error() const { return m_error; }

    // The lines of a text file, checked for UTF-8 and for Windows-1251.
    std::optional<QList<Line>> Read_Lines(const QString &file)
    {
        const Read_Result read = Read_Regular_File(QDir(m_folder).filePath(file), Max_Text_File_Bytes);
        if (!read) {
            Fail(file, 0, Read_Failure(read, Max_Text_File_Bytes));
            return std::nullopt;
        }
        QList<Line> lines;
        int number = 0;
        // Lines are split at LF only, and a CR just before the LF is dropped, so LF and CR LF
        // files read alike. A file ending in LF yields one extra empty piece, which is removed
        // after the loop.
        for (QByteArray raw : read.bytes.split('\n')) {
            ++number;
            if (raw.endsWith('\r'))
                raw.chop(1);
            // Stateless: a sequence cut off at the end of the line is an error
            // here, not something kept for a next call that never comes.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString text = utf8.decode(raw);
            if (utf8.hasError()) {
                Fail(file, number, QStringLiteral("редът не е в UTF-8: запишете файла в кодиране UTF-8"));
                return std::nullopt;
            }
            // A byte order mark is stripped only from the first line. Elsewhere U+FEFF stays in
            // the text and faces the checks below.
            if (number == 1 && text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
            // A control character would reach the windows unseen (a NUL even
            // cuts a text short); a lone CR is a line end of an old Mac editor,
            // which would glue every line of the file into one.
            // A bidirectional control would turn the text after it around
            // (and hide what it says) wherever the lesson shows it.
            const auto control = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
                return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F || Is_Bidi_Control(c.unicode());
            });
            if (control != text.cend()) {
                // The column is the UTF-16 position plus 1, so each surrogate pair before the
                // fault counts as two. A CR left inside the line gets its own message.
                const qsizetype column = control - text.cbegin();
                Fail(file, number, *control == u'\r'
                         ? QStringLiteral("знак %1: край на ред само със знака CR (от стар редактор); запишете файла с краища на редовете LF или CR LF").arg(column + 1)
                         : QStringLiteral("знак %1: %2 U+%3 не е позволен в текст на урока")
                               .arg(column + 1)
                               .arg(Is_Bidi_Control(control->unicode()) ? QStringLiteral("знакът за посока на текста")
                                                                        : QStringLiteral("управляващият знак"))
                               .arg(control->unicode(), 4, 16, QLatin1Char('0')));
                return std::nullopt;
            }
            // Gives the first position that has no Windows-1251 form, or a negative value when
            // every character has one. The message shows that character with both surrogate halves
            // and its code point.
            const int bad = Ansi::First_Unrepresentable(text);
            if (bad >= 0) {
                Fail(file, number,
                     QStringLiteral("знак %1: „%2“ (U+%3) не може да се запише в Windows-1251")
                         .arg(bad + 1)
                         .arg(Character_At(text, bad))
                         .arg(Code_Point_At(text, bad), 4, 16, QLatin1Char('0')));
                return std::nullopt;
            }
            lines.append({number, text});
        }
        // Drops just one trailing empty line, the piece after the final LF. An empty file
        // therefore gives an empty list, and for "a\n\n" the blank second line stays.
        if (!lines.isEmpty() && lines.last().text.isEmpty())
            lines.removeLast();
        return lines;
    }

    // Groups a file's lines into '@' blocks. On an '@' line, the word up to the first space is the
    // name and the trimmed rest is the argument: "@term  big cat" gives name "term" and argument
    // "big cat". Before the first '@' line only blank lines and lines starting with # may appear.
    // After it, every line belongs to the current block, # lines included.
    std::optional<QList<Block>> Read_Blocks(const QString &file)
    {
        const auto lines = Read_Lines(file);
        if (!lines)
            return std::nullopt;
        QList<Block> blocks;
        for (const Line &l : *lines) {
            if (l.text.startsWith(u'@')) {
                Block b;
                const QString head = l.text.mid(1).trimmed();
                b.name = head.section(u' ', 0, 0);
                b.argument = head.section(u' ', 1).trimmed();
                b.line = l.number;
                blocks.append(b);
            } else if (blocks.isEmpty()) {
                if (!l.text.trimmed().isEmpty() && !l.text.startsWith(u'#')) {
                    Fail(file, l.number, QStringLiteral("текст преди първия ред с „@“ (редовете преди него са празни или започват с #)"));
                    return std::nullopt;
                }
            } else {
                blocks.last().lines.append(l.text);
                blocks.last().numbers.append(l.number);
            }
        }
        for (Block &b : blocks) {
            // Only truly empty lines are dropped: a text of one blank is a
            // text, and it keeps its information section open.
            while (!b.lines.isEmpty() && b.lines.first().isEmpty()) {
                // numbers is trimmed in step with lines, so each remaining line keeps its file
                // line number.
                b.lines.removeFirst();
                b.numbers.removeFirst();
            }
            while (!b.lines.isEmpty() && b.lines.last().isEmpty()) {
                b.lines.removeLast();
                b.numbers.removeLast();
            }
        }
        return blocks;
    }

    // "@point K" style blocks numbered 1..count, each exactly once.
    std::optional<std::map<int, Block>> Numbered_Blocks(const QString &file, const QList<Block> &blocks,
                                                        const QString &name, int max)
    {
        // Checks names, range and repeats only; callers check that every number from 1 to max is
        // present where that is required. With max 0, any block fails the range check.
        std::map<int, Block> result;
        for (const Block &b : blocks) {
            if (b.name != name) {
                Fail(file, b.line, QStringLiteral("очаква се „@%1 НОМЕР“, а е „@%2“").arg(name, b.name));
                return std::nullopt;
            }
            bool ok = false;
            const int k = b.argument.toInt(&ok);
            if (!ok || k < 1 || k > max) {
                Fail(file, b.line, QStringLiteral("след „@%1“ трябва номер от 1 до %2").arg(name).arg(max));
                return std::nullopt;
            }
            if (result.count(k)) {
                Fail(file, b.line, QStringLiteral("„@%1 %2“ се среща два пъти").arg(name).arg(k));
                return std::nullopt;
            }
            result[k] = b;
        }
        return result;
    }

    QString Folder() const { return m_folder; }

private:
    QString m_folder;
    LessonError m_error;
    bool m_failed = false;
};

// QString::toInt sets the value to 0 when parsing fails, so callers act on the returned flag only.
bool Parse_Int(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

// Parses design.txt, treating text after # on any line as a comment. Settings of the form name =
// value come before the first [section] heading; after it, each line is a row of the current
// section, so no setting can follow a section. Each setting and each section may appear once.
// base_name, scrambled, version and date are required, while topic_image is optional.
bool Read_Design(Reader &r, DesignFile *design)
{
    const QString file = QStringLiteral("design.txt");
    const auto lines = r.Read_Lines(file);
    if (!lines)
        return false;
    QString section;
    std::map<QString, int> setting_lines; // where each setting was given
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const Line &l : *lines) {
        QString text = l.text;
        const qsizetype hash = text.indexOf(u'#');
        if (hash >= 0)
            text.truncate(hash);
        text = text.trimmed();
        if (text.isEmpty())
            continue;
        // A heading sets the current section until the next heading. Its name is trimmed, so [
        // points ] counts as points.
        if (text.startsWith(u'[') && text.endsWith(u']')) {
            section = text.mid(1, text.size() - 2).trimmed();
            if (section != QLatin1String("points") && section != QLatin1String("tasks") && section != QLatin1String("terms"))
                return r.Fail(file, l.number, QStringLiteral("непознат раздел [%1]; разделите са [points], [tasks] и [terms]").arg(section));
            if (design->section_lines.count(section))
                return r.Fail(file, l.number, QStringLiteral("[%1] се среща два пъти; първият е на ред %2")
                                                  .arg(section).arg(design->section_lines.at(section)));
            design->section_lines[section] = l.number;
            continue;
        }
        if (section.isEmpty()) {
            const qsizetype eq = text.indexOf(u'=');
            if (eq < 0)
                return r.Fail(file, l.number, QStringLiteral("очаква се „име = стойност“"));
            // Only the first = splits the line, so a value may contain further = signs. A line
            // such as "= 5" gives an empty key and fails as an unknown setting.
            const QString key = text.left(eq).trimmed();
            const QString value = text.mid(eq + 1).trimmed();
            int number = 0;
            // The last of two values would win unseen.
            if (setting_lines.count(key))
                return r.Fail(file, l.number, QStringLiteral("„%1“ е дадено два пъти; първото е на ред %2")
                                                  .arg(key).arg(setting_lines.at(key)));
            if (key == QLatin1String("base_name")) {
                if (value.size() > Max_Base_Name_Length)
                    return r.Fail(file, l.number, QStringLiteral("името на урока (base_name) е по-дълго от %1 знака").arg(Max_Base_Name_Length));
                if (!Plain_Base_Name(value))
                    return r.Fail(file, l.number, QStringLiteral("името на урока (base_name) може да съдържа само латински букви, цифри, „_“ и „-“"));
                design->values.base_name = value;
            } else if (key == QLatin1String("scrambled")) {
                if (value != QLatin1String("yes") && value != QLatin1String("no"))
                    return r.Fail(file, l.number, QStringLiteral("„scrambled“ е „yes“ или „no“"));
                design->values.scrambled = value == QLatin1String("yes");
            } else if (key == QLatin1String("version") || key == QLatin1String("date") || key == QLatin1String("topic_image")) {
                if (!Parse_Int(value, &number))
                    return r.Fail(file, l.number, QStringLiteral("„%1“ трябва да е цяло число").arg(key));
                if (key == QLatin1String("version")) {
                    design->values.version = number;
                } else if (key == QLatin1String("date")) {
                    design->values.date = number;
                } else {
                    design->topic_image = number;
                    design->topic_image_line = l.number;
                }
            } else {
                return r.Fail(file, l.number, QStringLiteral("непозната настройка „%1“").arg(key));
            }
            // The key's line is kept both for the duplicate check above and for the
            // required-setting tests after the loop.
            setting_lines[key] = l.number;
            continue;
        }
        // Rows are split on any run of whitespace. A points row needs 3 columns, a tasks row 7 and
        // a terms row 2. Extra columns are ignored for points and terms, while for tasks they
        // extend the type.
        const QStringList f = text.split(blanks);
        const int need = section == QLatin1String("points") ? 3 : section == QLatin1String("tasks") ? 7 : 2;
        if (f.size() < need)
            return r.Fail(file, l.number, QStringLiteral("редът в [%1] трябва да има %2 колони").arg(section).arg(need));
        QList<int> n;
        // At most six columns are read as numbers, each from 0 to Max_Design_Value. Example: "2 3
        // 120 30 5 0 text answer" in [tasks] gives task 2, level 3, limit 120, hint 30, condition
        // image 5, solution image 0 and type "text answer".
        for (int i = 0; i < need && i < 6; ++i) {
            int v = 0;
            if (!Parse_Int(f.at(i), &v) || v < 0)
                return r.Fail(file, l.number, QStringLiteral("колона %1: трябва цяло число, 0 или повече").arg(i + 1));
            if (v > Max_Design_Value)
                return r.Fail(file, l.number, QStringLiteral("колона %1: %2 е повече, отколкото побира файлът с настройки (най-много %3)")
                                                  .arg(i + 1).arg(v).arg(Max_Design_Value));
            n.append(v);
        }
        if (section == QLatin1String("points")) {
            if (design->points.count(n[0]))
                return r.Fail(file, l.number, QStringLiteral("точка %1 има два реда").arg(n[0]));
            design->points[n[0]] = {l.number, n[1], n[2]};
        } else if (section == QLatin1String("tasks")) {
            if (design->tasks.count(n[0]))
                return r.Fail(file, l.number, QStringLiteral("задача %1 има два реда").arg(n[0]));
            if (n[1] > 9)
                return r.Fail(file, l.number, QStringLiteral("нивото на задача е от 0 до 9"));
            design->tasks[n[0]] = {l.number, n[1], n[2], n[3], n[4], n[5], QStringList(f.mid(6)).join(u' ')};
        } else {
            if (design->terms.count(n[0]))
                return r.Fail(file, l.number, QStringLiteral("термин %1 има два реда").arg(n[0]));
            design->terms[n[0]] = {l.number, n[1]};
        }
    }
    if (!setting_lines.count(QStringLiteral("base_name")))
        return r.Fail(file, 0, QStringLiteral("липсва настройката „base_name“"));
    if (!setting_lines.count(QStringLiteral("scrambled")))
        return r.Fail(file, 0, QStringLiteral("липсва настройката „scrambled“"));
    if (!setting_lines.count(QStringLiteral("version")) || !setting_lines.count(QStringLiteral("date")))
        return r.Fail(file, 0, QStringLiteral("нужни са и „version“, и „date“"));
    return true;
}

// Pictures by number, and the sponsor's picture.
bool Read_Pictures(Reader &r, std::map<int, StoredPicture> *pictures, StoredPicture *sponsor)
{
    // One Picture_Budget is shared by every picture checked in the loop below.
    Picture_Budget budget;
    QDir dir(QDir(r.Folder()).filePath(QStringLiteral("pictures")));
    const QFileInfo folder(dir.path());
    // A missing pictures folder is allowed and means no pictures. A symlink that leads nowhere is
    // not treated as missing, so it fails the folder test below.
    if (!folder.exists() && !folder.isSymLink())
        return true;
    if (!folder.isDir())
        return r.Fail(QStringLiteral("pictures"), 0, QStringLiteral("„pictures“ не е папка"));
    // An unreadable folder would list no pictures, and its fault would show
    // only as an image number without a picture.
    {
        std::error_code cannot;
        // The iterator is opened only to learn whether the folder can be listed; its entries are
        // not used.
        const std::filesystem::directory_iterator listing(QFile::encodeName(dir.path()).toStdString(), cannot);
        if (cannot)
            return r.Fail(QStringLiteral("pictures"), 0,
                          QStringLiteral("папката не може да се прочете: %1").arg(QString::fromLocal8Bit(cannot.message())));
    }
    static const QRegularExpression numbered(QStringLiteral("^(\\d{2})\\.(svg|png)$"));
    // System entries too: a FIFO or a device named like a picture is a fault,
    // not a picture that silently is not there.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::System, QDir::Name)) {
        const QString name = info.fileName();
        const QString rel = QStringLiteral("pictures/") + name;
        const QString suffix = info.suffix().toLower();
        // Other suffixes are skipped without being read. The suffix test ignores case but the name
        // rules below do not, so 01.PNG is read and checked and then rejected by the naming rule.
        if (suffix != QLatin1String("svg") && suffix != QLatin1String("png"))
            continue;
        const Read_Result read = Read_Regular_File(info.filePath(), Max_Picture_Bytes);
        if (!read)
            return r.Fail(rel, 0, Read_Failure(read, Max_Picture_Bytes));
        // The picture's kind is stored as the lower-case suffix.
        StoredPicture picture{read.bytes, suffix};
        if (picture.Empty())
            return r.Fail(rel, 0, QStringLiteral("файлът на картинката е празен"));
        // The player's own check, before anything reads the picture further.
        if (const Picture_Check check = budget.Check(picture); !check)
            return r.Fail(rel, check.line, check.fault);
        // Two digits allow 00 to 99, and 00 is rejected, so picture numbers run from 1 to 99.
        const auto m = numbered.match(name);
        if (m.hasMatch()) {
            const int n = m.captured(1).toInt();
            if (n < 1)
                return r.Fail(rel, 0, QStringLiteral("картинките се номерират от 01"));
            if (pictures->count(n))
                return r.Fail(rel, 0, QStringLiteral("картинка %1 е два пъти (като .svg и като .png)").arg(n));
            (*pictures)[n] = picture;
        } else if (info.completeBaseName() == QLatin1String("sponsor")) {
            if (!sponsor->Empty())
                return r.Fail(rel, 0, QStringLiteral("картинката на спонсора е два пъти (sponsor.svg и sponsor.png)"));
            *sponsor = picture;
        } else {
            return r.Fail(rel, 0, QStringLiteral("картинка се казва NN.svg или NN.png (NN от 01 до 99), или sponsor.svg, или sponsor.png"));
        }
    }
    return true;
}

// Every text, and all the rows of a list, within what a text field lays out at once.
bool Check_Text(Reader &r, const QString &file, int line, const QString &what, qsizetype characters)
{
    if (characters > Max_Text_Length)
        return r.Fail(file, line, QStringLiteral("%1 има %2 знака (краят на ред се брои за два); най-много %3")
                                      .arg(what).arg(characters).arg(Max_Text_Length));
    return true;
}

// An image number below 1 means no picture and always passes. A number from 1 up must have a file;
// the message names that file with two digits, so 7 shows as 07.
bool Check_Image(Reader &r, const std::map<int, StoredPicture> &pictures, const QString &file, int line, int image)
{
    if (image >= 1 && !pictures.count(image))
        return r.Fail(file, line, QStringLiteral("картинка номер %1 липсва: в pictures/ няма %2.svg или %2.png").arg(image).arg(image, 2, 10, QLatin1Char('0')));
    return true;
}

// The plan: the topic, then the points; their count in `points`.
bool Read_Plan(Reader &r, ContentStore &store, int *points)
{
    const QString plan_file = QStringLiteral("plan.txt");
    const auto plan = r.Read_Lines(plan_file);
    if (!plan)
        return false;
    if (plan->isEmpty() || plan->first().text.trimmed().isEmpty())
        return r.Fail(plan_file, 1, QStringLiteral("първият ред е темата на урока"));
    // Three digits, one space, then a title that starts with a non-blank and has at least three
    // characters in all.
    static const QRegularExpression plan_rule(QStringLiteral("^(\\d{3}) (\\S.{2,})$"));
    const auto check_title = [&](const Line &l, const QString &what) {
        // The length counts the whole line, so for a point the number and the space take four of
        // the Max_Title_Length characters.
        if (l.text.size() > Max_Title_Length)
            return r.Fail(plan_file, l.number, QStringLiteral("%1 има %2 знака; най-много %3")
                                                   .arg(what).arg(l.text.size()).arg(Max_Title_Length));
        return true;
    };
    if (!check_title(plan->first(), QStringLiteral("темата")))
        return false;
    // Row 0 holds the topic, so before a point is appended Count() equals that point's number: the
    // first point must read 001, the second 002.
    RowList plan_rows;
    plan_rows.Append(plan->first().text);
    for (qsizetype i = 1; i < plan->size(); ++i) {
        const Line &l = plan->at(i);
        const auto m = plan_rule.match(l.text);
        if (!m.hasMatch())
            return r.Fail(plan_file, l.number, QStringLiteral("ред от плана е три цифри, един интервал и заглавие от поне 3 знака"));
        // Count() exceeds Max_Plan_Points only when that many points are already there, so at most
        // Max_Plan_Points points are accepted.
        if (plan_rows.Count() > Max_Plan_Points)
            return r.Fail(plan_file, l.number, QStringLiteral("повече от %1 точки в плана").arg(Max_Plan_Points));
        if (!check_title(l, QStringLiteral("редът на плана")))
            return false;
        if (m.captured(1).toInt() != plan_rows.Count())
            return r.Fail(plan_file, l.number, QStringLiteral("ред %1 от плана трябва да започва с %2")
                                                   .arg(plan_rows.Count())
                                                   .arg(plan_rows.Count(), 3, 10, QLatin1Char('0')));
        // The row is stored as typed, number prefix included.
        plan_rows.Append(l.text);
    }
    *points = plan_rows.Count() - 1;
    store.Set_List(Address::Plan_Vedo, plan_rows);
    return true;
}

// The text of each of the plan's `points` points.
bool Read_Point_Texts(Reader &r, ContentStore &store, int points)
{
    const auto point_blocks = r.Read_Blocks(QStringLiteral("points.txt"));
    if (!point_blocks)
        return false;
    const auto point_texts = r.Numbered_Blocks(QStringLiteral("points.txt"), *point_blocks, QStringLiteral("point"), points);
    if (!point_texts)
        return false;
    // Slot 0 belongs to no point and is stored empty.
    store.Set_Text(Address::Podtochki(0), QString());
    for (int k = 1; k <= points; ++k) {
        // Numbered_Blocks has already refused numbers outside 1..points and repeats, so this loop
        // only has to find gaps and empty texts.
        if (!point_texts->count(k))
            return r.Fail(QStringLiteral("points.txt"), 0, QStringLiteral("липсва текстът на точка %1 (блокът „@point %1“)").arg(k));
        if (point_texts->at(k).lines.isEmpty())
            return r.Fail(QStringLiteral("points.txt"), point_texts->at(k).line, QStringLiteral("текстът на точка %1 е празен").arg(k));
        const QString text = point_texts->at(k).Text();
        if (!Check_Text(r, QStringLiteral("points.txt"), point_texts->at(k).line, QStringLiteral("текстът на точка %1").arg(k), text.size()))
            return false;
        store.Set_Text(Address::Podtochki(k), text);
    }
    return true;
}

// The teacher material: the nine sections of the lesson's information.
bool Read_Material(Reader &r, ContentStore &store)
{
    const auto material_blocks = r.Read_Blocks(QStringLiteral("material.txt"));
    if (!material_blocks)
        return false;
    const auto material = r.Numbered_Blocks(QStringLiteral("material.txt"), *material_blocks, QStringLiteral("section"), 9);
    if (!material)
        return false;
    for (int k = 1; k <= 9; ++k) {
        const QString text = material->count(k) ? material->at(k).Text() : QString();
        if (!Check_Text(r, QStringLiteral("material.txt"), material->count(k) ? material->at(k).line : 0,
                        QStringLiteral("раздел %1").arg(k), text.size()))
            return false;
        store.Set_Text(Address::Dopyln_M(k), text);
    }
    return true;
}

// The authors' texts: the sponsor, the lesson's author, the program.
bool Read_Authors(Reader &r, ContentStore &store)
{
    const auto author_blocks = r.Read_Blocks(QStringLiteral("authors.txt"));
    if (!author_blocks)
        return false;
    const QStringList author_names{QStringLiteral("sponsor"), QStringLiteral("author"), QStringLiteral("program")};
    for (int k = 1; k <= 3; ++k)
        store.Set_Text(Address::Reklama_Par(k), QString()); // an author text may be left out
    for (const Block &b : *author_blocks) {
        // indexOf gives -1 for an unknown name, which makes k 0 and fails the check. sponsor,
        // author and program map to 1, 2 and 3.
        const int k = int(author_names.indexOf(b.name)) + 1;
        if (k < 1)
            return r.Fail(QStringLiteral("authors.txt"), b.line, QStringLiteral("очаква се @sponsor, @author или @program"));
        if (!Check_Text(r, QStringLiteral("authors.txt"), b.line, QStringLiteral("текстът"), b.Text().size()))
            return false;
        store.Set_Text(Address::Reklama_Par(k), b.Text());
    }
    return true;
}

// The dictionary: its terms (row 0 the heading) in `term_rows`, their
// definitions in the store.
bool Read_Dictionary(Reader &r, ContentStore &store, RowList *term_rows_out)
{
    const QString dict_file = QStringLiteral("dictionary.txt");
    const auto terms = r.Read_Blocks(dict_file);
    if (!terms)
        return false;
    // Row 0 is the heading. Each definition goes to the Glos slot numbered like the row its term
    // gets, so the first term's definition is Glos(1) and slot 0 stays empty.
    RowList term_rows;
    term_rows.Append(QStringLiteral("Речник"));
    store.Set_Text(Address::Glos(0), QString());
    for (const Block &b : *terms) {
        if (b.name != QLatin1String("term") || b.argument.isEmpty())
            return r.Fail(dict_file, b.line, QStringLiteral("очаква се „@term ТЕРМИН“"));
        // As in the plan, the check runs before appending, so at most Max_Terms terms are
        // accepted.
        if (term_rows.Count() > Max_Terms)
            return r.Fail(dict_file, b.line, QStringLiteral("повече от %1 термина").arg(Max_Terms));
        // Two limits apply: one to the definition alone, and one to the summed lengths of all term
        // rows, counting the heading and the new term.
        if (!Check_Text(r, dict_file, b.line, QStringLiteral("определението"), b.Text().size()) ||
            !Check_Text(r, dict_file, b.line, QStringLiteral("списъкът с термините на речника"),
                        std::accumulate(term_rows.Rows().cbegin(), term_rows.Rows().cend(), b.argument.size(),
                                        [](qsizetype sum, const QString &row) { return sum + row.size(); })))
            return false;
        store.Set_Text(Address::Glos(term_rows.Count()), b.Text());
        term_rows.Append(b.argument);
    }
    store.Set_List(Address::glos_All_0, term_rows);
    *term_rows_out = term_rows;
    return true;
}

// One task from tasks.txt: the line of its @task for messages, an optional one-line hint, and the
// condition and solution lines.
struct TaskText
{
    int line = 0;
    QString hint;
    QStringList condition, solution;
};

// The tasks' texts, numbered 1, 2, ... in order, each with its condition and
// solution.
bool Read_Tasks(Reader &r, QList<TaskText> *tasks_out)
{
    const QString task_file = QStringLiteral("tasks.txt");
    const auto task_blocks = r.Read_Blocks(task_file);
    if (!task_blocks)
        return false;
    QList<TaskText> tasks;
    for (const Block &b : *task_blocks) {
        if (b.name == QLatin1String("task")) {
            bool ok = false;
            const int k = b.argument.toInt(&ok);
            // The argument must be the next number in sequence, so gaps, repeats and tasks out of
            // order all fail here.
            if (!ok || k != tasks.size() + 1)
                return r.Fail(task_file, b.line, QStringLiteral("задачите се номерират 1, 2, ... по ред; очаква се „@task %1“").arg(tasks.size() + 1));
            if (k > Max_Tasks)
                return r.Fail(task_file, b.line, QStringLiteral("повече от %1 задачи").arg(Max_Tasks));
            // Read_Blocks has already trimmed empty lines, so any line still left under @task is
            // refused and reported at its file line.
            if (!b.lines.isEmpty())
                return r.Fail(task_file, b.numbers.first(), QStringLiteral("текстът след „@task“ трябва да е под @hint, @condition или @solution"));
            tasks.append(TaskText{b.line, {}, {}, {}});
            continue;
        }
        if (tasks.isEmpty())
            return r.Fail(task_file, b.line, QStringLiteral("„@%1“ преди първия „@task“").arg(b.name));
        // hint, condition and solution blocks belong to the most recent @task, and a repeated
        // @condition or @solution replaces the earlier lines.
        TaskText &t = tasks.last();
        if (b.name == QLatin1String("hint")) {
            if (b.lines.size() > 1)
                return r.Fail(task_file, b.numbers.at(1), QStringLiteral("упътването е един ред"));
            // value(0) gives an empty hint when an @hint block has no text.
            t.hint = b.lines.value(0);
        } else if (b.name == QLatin1String("condition")) {
            t.condition = b.lines;
        } else if (b.name == QLatin1String("solution")) {
            t.solution = b.lines;
        } else {
            return r.Fail(task_file, b.line, QStringLiteral("очаква се @hint, @condition или @solution"));
        }
    }
    // The hint may be missing, but the condition and the solution must each have at least one
    // line.
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (tasks[i].condition.isEmpty())
            return r.Fail(task_file, tasks[i].line, QStringLiteral("задача %1 няма условие (@condition)").arg(i + 1));
        if (tasks[i].solution.isEmpty())
            return r.Fail(task_file, tasks[i].line, QStringLiteral("задача %1 няма решение (@solution)").arg(i + 1));
    }
    *tasks_out = tasks;
    return true;
}

// The design tables match the texts one to one, and every picture they
// name exists.
bool Check_Design_Tables(Reader &r, const DesignFile &design, const std::map<int, StoredPicture> &pictures, int points,
                         int tasks, int terms)
{
    const QString design_file = QStringLiteral("design.txt");
    // First, every row must name an existing point, task or term.
    for (const auto &[k, row] : design.points)
        if (k < 1 || k > points)
            return r.Fail(design_file, row.line, QStringLiteral("в плана няма точка %1").arg(k));
    for (const auto &[k, row] : design.tasks)
        if (k < 1 || k > tasks)
            return r.Fail(design_file, row.line, QStringLiteral("в tasks.txt няма задача %1").arg(k));
    for (const auto &[k, row] : design.terms)
        if (k < 1 || k > terms)
            return r.Fail(design_file, row.first, QStringLiteral("в dictionary.txt няма термин %1").arg(k));
    // A missing row is reported at its table's heading (the whole file when
    // the table itself is missing).
    const auto section_line = [&](const char *section) {
        const auto it = design.section_lines.find(QLatin1String(section));
        return it == design.section_lines.end() ? 0 : it->second;
    };
    for (int k = 1; k <= points; ++k)
        if (!design.points.count(k))
            return r.Fail(design_file, section_line("points"), QStringLiteral("в [points] няма ред за точка %1").arg(k));
    for (int k = 1; k <= tasks; ++k)
        if (!design.tasks.count(k))
            return r.Fail(design_file, section_line("tasks"), QStringLiteral("в [tasks] няма ред за задача %1").arg(k));
    for (int k = 1; k <= terms; ++k)
        if (!design.terms.count(k))
            return r.Fail(design_file, section_line("terms"), QStringLiteral("в [terms] няма ред за термин %1").arg(k));
    // Picture numbers are checked only after the tables are known to match, starting with
    // topic_image at its own line.
    const auto check_image = [&](int line, int image) { return Check_Image(r, pictures, design_file, line, image); };
    if (!check_image(design.topic_image_line, design.topic_image))
        return false;
    for (const auto &[k, row] : design.points)
        if (!check_image(row.line, row.image))
            return false;
    for (const auto &[k, row] : design.tasks)
        if (!check_image(row.line, row.condition_image) || !check_image(row.line, row.solution_image))
            return false;
    for (const auto &[k, row] : design.terms)
        if (!check_image(row.first, row.second))
            return false;
    return true;
}

void Store_Pictures(ContentStore &store, const std::map<int, StoredPicture> &pictures, const StoredPicture &sponsor)
{
    // Each numbered picture goes to its own slot. W_1 and W_3 are stored empty, and W_2 holds the
    // sponsor picture, which is empty when none was found.
    for (const auto &[n, picture] : pictures)
        store.Set_Picture(Address::Grafika_G(n), picture);
    store.Set_Picture(Address::Grafika_W_1, StoredPicture{});
    store.Set_Picture(Address::Grafika_W_2, sponsor);
    store.Set_Picture(Address::Grafika_W_3, StoredPicture{});
}

// The pictures' numbers of the terms, the tasks' conditions and solutions
// (after the base name) and the points (after the topic's).
void Store_Image_Numbers(ContentStore &store, const DesignFile &design, int points, int tasks, int terms)
{
    // Each list has row 0 and then one row per item in number order. The at() calls rely on
    // Check_Design_Tables having found a row for every number.
    RowList term_images, task_images, solution_images, point_images;
    term_images.Append(Design::Dictionary_Heading);
    for (int k = 1; k <= terms; ++k)
        term_images.Append(QString::number(design.terms.at(k).second));
    task_images.Append(Design::Task_Image_Heading);
    // Row 0 of the solution list carries base_name rather than a heading.
    solution_images.Append(design.values.base_name);
    for (int k = 1; k <= tasks; ++k) {
        task_images.Append(QString::number(design.tasks.at(k).condition_image));
        solution_images.Append(QString::number(design.tasks.at(k).solution_image));
    }
    // Row 0 of the point list is the topic's picture number, which is 0 when none was given.
    point_images.Append(QString::number(design.topic_image));
    for (int k = 1; k <= points; ++k)
        point_images.Append(QString::number(design.points.at(k).image));
    store.Set_List(Address::Spi_GR_0, term_images);
    store.Set_List(Address::Spi_GR_1, task_images);
    store.Set_List(Address::Spi_GR_2, solution_images);
    store.Set_List(Address::Spi_GR_3, point_images);
}

// The tasks' hint times, time limits, levels and solution types, and the
// points' reading factors.
void Store_Times(ContentStore &store, const DesignFile &design, int points, int tasks)
{
    // Row 0 of each list is its heading. The tasks' values then follow task by task, and the
    // reading factors point by point.
    RowList hint_times, limits, reading, levels, types;
    hint_times.Append(QStringLiteral(" Време за упътване"));
    limits.Append(QStringLiteral(" Време за решаване"));
    reading.Append(Design::Reading_Heading);
    levels.Append(QStringLiteral(" Ниво"));
    types.Append(QStringLiteral(" Тип решение"));
    for (int k = 1; k <= points; ++k)
        reading.Append(QString::number(design.points.at(k).reading));
    for (int k = 1; k <= tasks; ++k) {
        const TaskRow &t = design.tasks.at(k);
        hint_times.Append(QString::number(t.hint));
        limits.Append(QString::number(t.limit));
        levels.Append(QString::number(t.level));
        types.Append(t.type);
    }
    store.Set_List(Address::Wremena_0, hint_times);
    store.Set_List(Address::Wremena_1, limits);
    store.Set_List(Address::Wremena_2, reading);
    store.Set_List(Address::Wremena_4, levels);
    store.Set_List(Address::Wremena_6, types);
}

// Task rows: the hint (after an unused row when scrambled), the condition,
// the solution; the labels and where each condition and solution begins.
bool Store_Task_Rows(Reader &r, ContentStore &store, const QList<TaskText> &tasks, bool scrambled)
{
    const QString task_file = QStringLiteral("tasks.txt");
    // Each task text row goes through Scramble_Row when the lesson is scrambled; the empty leading
    // row added in that case does not.
    const auto stored = [&](const QString &row) { return scrambled ? Scramble_Row(row) : row; };
    RowList labels, first_condition, first_solution;
    // Row 0 of labels is the task count. Each task's label is its two-digit number followed by a
    // space, such as "03 ".
    labels.Append(QString::number(tasks.size()));
    first_condition.Append(QStringLiteral("Първи ред на условието"));
    first_solution.Append(QStringLiteral("Първи ред на решението"));
    for (int k = 1; k <= tasks.size(); ++k) {
        const TaskText &t = tasks.at(k - 1);
        const QString label = QStringLiteral("%1 ").arg(k, 2, 10, QLatin1Char('0'));
        labels.Append(label);
        RowList rows;
        if (scrambled)
            rows.Append(QString());
        rows.Append(stored(t.hint));
        // Index of the condition's first row in the task's list: 1 when unscrambled, 2 when
        // scrambled. Example: scrambled, with three condition lines, the rows are the empty row,
        // the hint, three condition rows, then the solution, so first_condition gets 2 and
        // first_solution gets 5.
        first_condition.Append(QString::number(rows.Count()));
        for (const QString &c : t.condition)
            rows.Append(stored(c));
        first_solution.Append(QString::number(rows.Count()));
        for (const QString &s : t.solution)
            rows.Append(stored(s));
        // The limit applies to all of the task's stored rows together, after any scrambling, and
        // line breaks are not counted.
        qsizetype characters = 0;
        for (const QString &row : rows.Rows())
            characters += row.size();
        if (!Check_Text(r, task_file, t.line, QStringLiteral("задача %1 (упътването, условието и решението заедно)").arg(k), characters))
            return false;
        store.Set_List(Address::Uslowie_L(k), rows);
    }
    store.Set_List(Address::Uslowie_L_0, labels);
    store.Set_List(Address::Redowe_L_1, first_condition);
    store.Set_List(Address::Redowe_L_2, first_solution);
    return true;
}

} // namespace

// store_out is filled only after every file has been read and checked. On failure, error receives
// the first fault recorded and store_out is left unchanged.
bool Build_Lesson_Store(const QString &folder, ContentStore *store_out, LessonError *error)
{
    Reader r(folder);
    ContentStore store;
    // Copies the Reader's first recorded fault into error; every failing path returns through this
    // lambda.
    const auto fail = [&] {
        *error = r.Error();
        return false;
    };

    DesignFile design;
    if (!Read_Design(r, &design))
        return fail();
    std::map<int, StoredPicture> pictures;
    StoredPicture sponsor;
    if (!Read_Pictures(r, &pictures, &sponsor))
        return fail();
    int points = 0;
    RowList term_rows;
    QList<TaskText> tasks;
    // || stops at the first reader that fails, so later files are not read. Read_Point_Texts uses
    // the points count that Read_Plan has just set.
    if (!Read_Plan(r, store, &points) || !Read_Point_Texts(r, store, points) || !Read_Material(r, store) ||
        !Read_Authors(r, store) || !Read_Dictionary(r, store, &term_rows) || !Read_Tasks(r, &tasks))
        return fail();
    // Row 0 of term_rows is the heading, so the term count is one less than the row count.
    const int terms = term_rows.Count() - 1;
    if (!Check_Design_Tables(r, design, pictures, points, int(tasks.size()), terms))
        return fail();
    Store_Pictures(store, pictures, sponsor);
    Store_Image_Numbers(store, design, points, int(tasks.size()), terms);
    Store_Times(store, design, points, int(tasks.size()));
    // Among the storing steps, only this one can still fail, on a task's total length.
    if (!Store_Task_Rows(r, store, tasks, design.values.scrambled))
        return fail();

    // The settings from design.txt are added only after all the texts, lists and pictures are in
    // the store.
    Add_Design_Rows(store, design.values);
    // What the player checks when it opens a lesson file holds for every
    // lesson packed here; the checks above name the line at fault first.
    if (const QString fault = Store_Fault(store); !fault.isEmpty())
        return r.Fail(QStringLiteral("design.txt"), 0, fault), fail();
    *store_out = std::move(store);
    return true;
}
