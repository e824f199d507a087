/*
 * Turns the lesson's Config_Contents into hand-editable text and reads that text back.
 * Config_To_Text writes a header, the five keyed values, three tables with one row per number from
 * 1 to Config_Value_Count, and then only the nonzero raw record fields the tables do not cover.
 * Read goes line by line through TextReader: Line strips the note and rejects control characters,
 * then sends section headers to m_section, "key = value" lines to Key_Value (which passes "запис"
 * keys to Raw_Field), and every other line to Table_Row. m_seen keeps the first line of each key
 * or row, both to reject repeats and to check the required keys at the end.
 */
#include "config_text.h"

#include "lesson/ansi.h"
#include "lesson/caption.h"
#include "lesson/settings_flags.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>
#include <algorithm>

namespace {

// Line lowercases keys and squeezes their blanks before comparing, so each of these must stay
// lowercase with single spaces.
const QString Key_Name = QStringLiteral("урок");
const QString Key_Version = QStringLiteral("версия");
const QString Key_Date = QStringLiteral("дата");
const QString Key_Tasks_Kept = QStringLiteral("последна задача");
const QString Key_Tasks_Offered = QStringLiteral("задачи в списъка");
const QString Section_Flags = QStringLiteral("флагове");
const QString Section_Tasks = QStringLiteral("задачи");
const QString Section_Reading = QStringLiteral("четене");
const QString Raw_Record = QStringLiteral("запис");

// With_Note pads a shorter body to Note_Column - 1 characters so the notes line up; a longer body
// is not cut, and its note simply starts further right.
constexpr int Note_Column = 28;

// A character the text form writes as \xHH: one an editor would not show, or
// would show as something else (line breaks, tabs, no-break space, controls).
bool Needs_Escape(QChar c)
{
    // Catches every control below 0x20, anything Qt calls non-printable, and any blank other than
    // the plain space, such as a tab or a no-break space.
    return c.unicode() < 0x20 || !c.isPrint() || (c.isSpace() && c != QLatin1Char(' '));
}

// Only a name passing this test goes into the header's file name and command line, since a quote,
// a backslash or '#' there would be misread.
bool Plain_Text(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return Needs_Escape(c) || c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('#');
    });
}

// Produces what Text_Value reads back: a quote or backslash gets a backslash before it, and a
// character Needs_Escape flags becomes \x plus its two-digit uppercase Windows-1251 code. For
// example, a"b is written as "a\"b".
QString Quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (Needs_Escape(c)) {
            out += QStringLiteral("\\x") + QStringLiteral("%1").arg(Ansi::Code_Of(c), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString With_Note(const QString &body, const QString &note)
{
    return body.leftJustified(Note_Column - 1) + QStringLiteral(" # ") + note;
}

// The version as the program's caption shows it, without the blank before
// it: 100 hundredths -> 1, 96 -> .96.
QString Version_As_Shown(qint32 hundredths)
{
    return Version_Text(hundredths).trimmed();
}

// The name field reads back to the same bytes when written from its text.
bool Name_Clean(const Config_Contents &contents)
{
    // Writes the decoded name into a copy through Set_Base_Name and compares the whole copy. Any
    // difference, or a length past Record_Text_Max, means an "урок" line could not restore these
    // bytes, so record 4's n and t go out as raw fields instead.
    Config_Contents again = contents;
    return contents.Base_Name_Length() <= Record_Text_Max && again.Set_Base_Name(contents.Base_Name())
           && again == contents;
}

QString Hex_Bytes(const std::array<quint8, Record_Text_Max> &t)
{
    // Drops trailing zero bytes, which is safe because Raw_Field fills unwritten bytes with 0. For
    // example, 1F 00 A5 followed by zeros gives "1F 00 A5"; an all-zero t gives an empty string,
    // but the caller never asks for one.
    int last = Record_Text_Max - 1;
    while (last >= 0 && t[size_t(last)] == 0)
        --last;
    QStringList hex;
    for (int i = 0; i <= last; ++i)
        hex << QStringLiteral("%1").arg(t[size_t(i)], 2, 16, QLatin1Char('0')).toUpper();
    return hex.join(QLatin1Char(' '));
}

} // namespace

QString Config_To_Text(const Config_Contents &contents)
{
    const bool name_clean = Name_Clean(contents);
    const QString name = contents.Base_Name();
    // The header uses the real name only when it is clean, non-empty and plain; otherwise it shows
    // the placeholder "ИМЕ".
    const QString file_name = Config_File_Name(name_clean && !name.isEmpty() && Plain_Text(name) ? name
                                                                                                 : QStringLiteral("ИМЕ"));

    QStringList out;
    out << QStringLiteral("# Настройки на урока, файл %1 (600 байта).").arg(file_name)
        << QStringLiteral("# Променете стойностите и запишете файла с")
        << QStringLiteral("#   lesson-setup write ТОЗИ_ТЕКСТ %1").arg(file_name)
        << QStringLiteral("# Всичко след '#' е бележка. Ред, който липсва в таблица, е 0.")
        << QString();

    // For a name that does not read back cleanly, the line is only a note, so the reader never
    // sees it; the name then comes back through the raw "запис 4 n/t" lines.
    if (name_clean)
        out << With_Note(Key_Name + QStringLiteral(" = ") + Quoted(name),
                         QStringLiteral("базовото име; същото като името на програмата"));
    else
        out << QStringLiteral("# %1 (полето не се чете чисто, записано е по-долу като запис 4 n и t): %2")
                   .arg(Key_Name, Quoted(name));
    out << With_Note(Key_Version + QStringLiteral(" = ") + QString::number(contents.Version_Hundredths()),
                     QStringLiteral("версия %1 (номерът на версията по 100)").arg(Version_As_Shown(contents.Version_Hundredths())))
        << With_Note(Key_Date + QStringLiteral(" = ") + QString::number(contents.Version_Day()), QStringLiteral("дата на версията"))
        << With_Note(Key_Tasks_Kept + QStringLiteral(" = ") + QString::number(contents.Tasks_Kept()),
                     QStringLiteral("задачите с по-голям номер не се използват"))
        << With_Note(Key_Tasks_Offered + QStringLiteral(" = ") + QString::number(contents.Tasks_Offered()),
                     QStringLiteral("колко задачи предлага списъкът в началото"))
        << QString();

    out << QStringLiteral("[%1]").arg(Section_Flags)
        << QStringLiteral("# флаг  стойност   (1 = да, 0 = не; програмата чете остатъка при деление на 2)");
    // Every row is written, zeros included. A value other than 0 or 1 gets a prefix saying how
    // Config_Flag_On reads it, so an odd stored number is still kept as it is.
    for (int k = 1; k <= Config_Value_Count; ++k) {
        const qint16 v = contents.Flag_Setting(k);
        QString note = Flag_Meaning(k);
        if (v != 0 && v != 1)
            note = QStringLiteral("(чете се %1) ").arg(Config_Flag_On(v) ? 1 : 0) + note;
        out << QStringLiteral("%1 %2   # %3").arg(k, 6).arg(v, 9).arg(note);
    }
    out << QString();

    out << QStringLiteral("[%1]").arg(Section_Tasks)
        << QStringLiteral("# Времената са в секунди, преди множителя на нивото.")
        << QStringLiteral("# задача   ниво   време упътване");
    for (int k = 1; k <= Config_Value_Count; ++k)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(k, 8)
                   .arg(contents.Task_Level_Setting(k), 6)
                   .arg(contents.Task_Limit_Seconds(k), 7)
                   .arg(contents.Task_Hint_Seconds(k), 9);
    out << QString();

    out << QStringLiteral("[%1]").arg(Section_Reading)
        << QStringLiteral("# Време за четене на точка = брой знаци на текста * множител / 100 + 2 с.")
        << QStringLiteral("# точка  множител");
    for (int k = 1; k <= Config_Value_Count; ++k)
        out << QStringLiteral("%1 %2").arg(k, 7).arg(contents.Reading_Factor(k), 9);

    QStringList raw;
    // Collects the fields no line above shows. These are L of records 5 and up (records 1 to 4
    // hold the keyed values), a(i) of record 6 only (other records' arrays are the tables), and n
    // and t of every record. Each is written only when nonzero.
    for (int r = 1; r <= Config_Record_Count; ++r) {
        const Config_Record &rec = contents.Record(r);
        const QString prefix = QStringLiteral("%1 %2 ").arg(Raw_Record).arg(r);
        if (r >= 5 && rec.L != 0)
            raw << prefix + QStringLiteral("L = ") + QString::number(rec.L);
        if (r == 6)
            for (int i = 0; i < Config_Value_Count; ++i)
                if (rec.a[size_t(i)] != 0)
                    raw << prefix + QStringLiteral("a(%1) = %2").arg(i).arg(rec.a[size_t(i)]);
        // This skip comes after the L and a checks so that it drops only record 4's n and t, which
        // the "урок" line already covers.
        if (r == 4 && name_clean)
            continue;
        if (rec.n != 0)
            raw << prefix + QStringLiteral("n = ") + QString::number(rec.n);
        if (rec.t != std::array<quint8, Record_Text_Max>{})
            raw << prefix + QStringLiteral("t = ") + Hex_Bytes(rec.t);
    }
    if (!raw.isEmpty()) {
        out << QString()
            << QStringLiteral("# Полета, които горните редове не показват. Пазят се, за да се запише")
            << QStringLiteral("# файлът същият байт по байт; поле, което липсва, е 0.");
        out << raw;
    }
    // The closing newline leaves an empty last piece after Read's split, which Line accepts as a
    // blank line.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {

enum class Section { None, Flags, Tasks, Reading };

// Used once per text. m_c builds up the result, m_seen maps each key or row id to the line that
// first gave it, and m_line is the line that errors report.
class TextReader
{
public:
    explicit TextReader(Config_Text_Error *error) : m_error(error) {}

    bool Read(const QString &text, Config_Contents *contents);

private:
    // Returns false so callers can write "return Fail(...)"; a null error pointer just loses the
    // message.
    bool Fail(const QString &message)
    {
        if (m_error)
            *m_error = Config_Text_Error{m_line, message};
        return false;
    }
    // Used for faults found after all lines are read, such as a missing key, which belong to no
    // single line.
    bool Fail_Whole(const QString &message)
    {
        m_line = 0;
        return Fail(message);
    }

    bool Line(const QString &line);
    bool Key_Value(const QString &key, const QString &value);
    bool Raw_Field(int r, const QString &field, int index, const QString &value);
    bool Table_Row(const QStringList &tokens);
    // Remembers a key; a second one is a fault naming the first line.
    bool First_Time(const QString &id, const QString &shown);
    bool Whole(const QString &token, qint64 low, qint64 high, const QString &what, qint64 *out);
    bool Text_Value(const QString &value, QString *out);

    Config_Text_Error *m_error;
    Config_Contents m_c;
    Section m_section = Section::None;
    QHash<QString, int> m_seen;
    int m_line = 0;
};

// The character at `i` whole: an emoji is two halves of a surrogate pair.
QString Character_At(const QString &text, qsizetype i)
{
    // A lone high surrogate at the end of the text yields just that one unit. Key_Value uses this
    // so its error message shows an emoji whole.
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    return text.mid(i, pair ? 2 : 1);
}

bool Hex_Digit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

const QRegularExpression &Blanks()
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return blanks;
}

bool Control_Character(QChar c)
{
    // A tab is allowed because it is ordinary blank space in a line; DEL (0x7F) counts as a
    // control here.
    return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F;
}

// The part of the line before its note; false when a "..." is not closed.
// *control is the position of a control character outside "..." (or -1): a NUL
// would end a number early unseen ("10<NUL>9999" read as 10).
bool Without_Note(const QString &line, QString *body, qsizetype *control)
{
    // Inside quotes, a backslash skips the next character so that \" does not close the string,
    // and control characters there are not checked. When a control is found outside quotes, *body
    // is left unset; Line checks *control before it uses *body.
    bool quoted = false;
    *control = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (!quoted && Control_Character(c)) {
            *control = i;
            return true;
        }
        if (quoted) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('#')) {
            // A note is not read, but a control character there is as unseen.
            const auto note_control = std::find_if(line.cbegin() + i, line.cend(), Control_Character);
            if (note_control != line.cend())
                *control = note_control - line.cbegin();
            *body = line.left(i);
            return true;
        }
    }
    *body = line;
    // False only when a quote was opened and never closed.
    return !quoted;
}

bool TextReader::Read(const QString &text, Config_Contents *contents)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        m_line = int(i + 1);
        QString line = lines.at(i);
        // Drops the '\r' of a CRLF line so the rest of the reader sees the same text as with '\n'
        // alone.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!Line(line))
            return false;
    }

    const auto missing = [&](const QString &key) {
        return Fail_Whole(QStringLiteral("липсва редът „%1 = …“").arg(key));
    };
    // The name counts as given either through the "урок" key or through the raw ids "4 n" or "4 t"
    // that Raw_Field records.
    const bool name_given = m_seen.contains(Key_Name) || m_seen.contains(QStringLiteral("4 n"))
        || m_seen.contains(QStringLiteral("4 t"));
    if (!name_given)
        return missing(Key_Name);
    for (const QString &key : {Key_Version, Key_Date, Key_Tasks_Kept, Key_Tasks_Offered})
        if (!m_seen.contains(key))
            return missing(key);
    *contents = m_c;
    return true;
}

bool TextReader::Line(const QString &line)
{
    QString body;
    qsizetype control = -1;
    const bool closed = Without_Note(line, &body, &control);
    // Reports a 1-based column and the character's code as four hex digits.
    if (control >= 0)
        return Fail(QStringLiteral("колона %1: управляващ знак U+%2; такъв знак може да стои само в кавички, като \\xHH")
                        .arg(control + 1)
                        .arg(line.at(control).unicode(), 4, 16, QLatin1Char('0')));
    if (!closed)
        return Fail(QStringLiteral("кавичките не са затворени"));
    body = body.trimmed();
    if (body.isEmpty())
        return true;

    if (body.startsWith(QLatin1Char('['))) {
        if (!body.endsWith(QLatin1Char(']')))
            return Fail(QStringLiteral("разделът се пише в квадратни скоби: [%1], [%2] или [%3]")
                            .arg(Section_Flags, Section_Tasks, Section_Reading));
        // Blanks and case inside the brackets do not matter, so "[ Флагове ]" selects the flags
        // table.
        const QString name = body.mid(1, body.size() - 2).simplified().toLower();
        if (name == Section_Flags)
            m_section = Section::Flags;
        else if (name == Section_Tasks)
            m_section = Section::Tasks;
        else if (name == Section_Reading)
            m_section = Section::Reading;
        else
            return Fail(QStringLiteral("непознат раздел [%1]; има [%2], [%3] и [%4]")
                            .arg(name, Section_Flags, Section_Tasks, Section_Reading));
        return true;
    }

    // Splits at the first '=' only, so a quoted name may itself contain '='. Table rows contain no
    // '=', so they fall through to Table_Row.
    const qsizetype equals = body.indexOf(QLatin1Char('='));
    if (equals >= 0)
        return Key_Value(body.left(equals).simplified().toLower(), body.mid(equals + 1).trimmed());
    return Table_Row(body.split(Blanks(), Qt::SkipEmptyParts));
}

bool TextReader::First_Time(const QString &id, const QString &shown)
{
    const auto it = m_seen.constFind(id);
    if (it != m_seen.constEnd())
        return Fail(QStringLiteral("%1 вече е зададен на ред %2").arg(shown).arg(*it));
    m_seen.insert(id, m_line);
    return true;
}

bool TextReader::Whole(const QString &token, qint64 low, qint64 high, const QString &what, qint64 *out)
{
    bool ok = false;
    const qint64 v = token.toLongLong(&ok, 10);
    if (!ok || v < low || v > high)
        return Fail(QStringLiteral("%1: очаква се цяло число от %2 до %3, а е „%4“").arg(what).arg(low).arg(high).arg(token));
    *out = v;
    return true;
}

bool TextReader::Text_Value(const QString &value, QString *out)
{
    // An unquoted value is taken as it is, already trimmed; because Line has cut the note at '#',
    // such a name cannot hold '#'. An empty value gives an empty name.
    if (!value.startsWith(QLatin1Char('"'))) {
        if (value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\\')))
            return Fail(QStringLiteral("име с кавички или \\ се пише в кавички: \"...\""));
        *out = value;
        return true;
    }
    QString text;
    qsizetype i = 1;
    // Stops at the first unescaped closing quote; Without_Note has already rejected a line whose
    // quotes are not closed.
    for (; i < value.size() && value.at(i) != QLatin1Char('"'); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\')) {
            text += c;
            continue;
        }
        const QChar e = i + 1 < value.size() ? value.at(i + 1) : QChar();
        if (e == QLatin1Char('"') || e == QLatin1Char('\\')) {
            text += e;
            ++i;
        } else if (e == QLatin1Char('x') || e == QLatin1Char('X')) {
            const QString hex = value.mid(i + 2, 2);
            const bool ok = hex.size() == 2 && std::all_of(hex.begin(), hex.end(), Hex_Digit);
            if (!ok)
                return Fail(QStringLiteral("след \\x се очакват две шестнадесетични цифри"));
            // Ansi::Char_Of undoes Quoted's Ansi::Code_Of. Adding 3 here, plus the loop's own
            // step, passes over "xHH".
            text += Ansi::Char_Of(hex.toInt(nullptr, 16));
            i += 3;
        } else {
            return Fail(QStringLiteral("в кавичките \\ се пише само като \\\\, \\\" или \\xHH"));
        }
    }
    // After the loop, i points at the closing quote; anything other than blanks after it is a
    // fault.
    if (value.mid(i + 1).trimmed().size() > 0)
        return Fail(QStringLiteral("текст след затварящите кавички"));
    *out = text;
    return true;
}

bool TextReader::Key_Value(const QString &key, const QString &value)
{
    // Only the name may be empty; every number needs a value.
    if (value.isEmpty() && key != Key_Name)
        return Fail(QStringLiteral("липсва стойност след „%1 =“").arg(key));

    // Because the key is already lowercase, "L" arrives here as "l". The regex matches forms such
    // as "запис 5 l", "запис 2 t" and "запис 6 a ( 3 )"; an empty second capture means the a(i)
    // form.
    static const QRegularExpression raw_key(
        QStringLiteral("^%1\\s*(\\d+)\\s*(?:(l|n|t)|a\\s*\\(\\s*(\\d+)\\s*\\))$").arg(Raw_Record));
    const QRegularExpressionMatch raw = raw_key.match(key);
    if (raw.hasMatch()) {
        const int r = raw.captured(1).toInt();
        const QString field = raw.captured(2).isEmpty() ? QStringLiteral("a") : raw.captured(2);
        bool index_ok = true;
        // The index holds only digits, so toInt fails only when the number overflows int.
        const int index = raw.captured(3).isEmpty() ? -1 : raw.captured(3).toInt(&index_ok);
        if (!index_ok)
            return Fail(QStringLiteral("a(i) е от a(0) до a(%1)").arg(Config_Value_Count - 1));
        return Raw_Field(r, field, index, value);
    }

    qint64 v = 0;
    // Checks for a repeat before the range, so a repeated key is reported as such even when its
    // value is also bad. The accessors hand back references into m_c.
    const auto whole_32 = [&](qint32 &field) {
        if (!First_Time(key, QStringLiteral("„%1“").arg(key)) || !Whole(value, -2147483648LL, 2147483647LL, key, &v))
            return false;
        field = qint32(v);
        return true;
    };
    if (key == Key_Version)
        return whole_32(m_c.Version_Hundredths());
    if (key == Key_Date)
        return whole_32(m_c.Version_Day());
    if (key == Key_Tasks_Kept)
        return whole_32(m_c.Tasks_Kept());
    if (key == Key_Tasks_Offered)
        return whole_32(m_c.Tasks_Offered());
    // The name conflict is checked both ways: here against earlier raw record 4 fields, and in
    // Raw_Field against an earlier "урок" key.
    if (key == Key_Name) {
        for (const QString &raw_name : {QStringLiteral("4 n"), QStringLiteral("4 t")})
            if (m_seen.contains(raw_name))
                return Fail(QStringLiteral("името вече е зададено като %1 %2 на ред %3")
                                .arg(Raw_Record, raw_name)
                                .arg(m_seen.value(raw_name)));
        QString name;
        if (!First_Time(key, QStringLiteral("„%1“").arg(key)) || !Text_Value(value, &name))
            return false;
        // The length counts UTF-16 units, and an emoji counts twice, though it fails the
        // Windows-1251 check anyway.
        if (name.size() > Record_Text_Max)
            return Fail(QStringLiteral("името е %1 знака, а може да е най-много %2").arg(name.size()).arg(Record_Text_Max));
        const int bad = Ansi::First_Unrepresentable(name);
        if (bad >= 0)
            return Fail(QStringLiteral("знакът „%1“ го няма в кодовата таблица Windows-1251").arg(Character_At(name, bad)));
        m_c.Set_Base_Name(name);
        return true;
    }
    return Fail(QStringLiteral("непознат ключ „%1“").arg(key));
}

bool TextReader::Raw_Field(int r, const QString &field, int index, const QString &value)
{
    if (r < 1 || r > Config_Record_Count)
        return Fail(QStringLiteral("записите са от 1 до %1").arg(Config_Record_Count));
    // These ids use the same "4 n" / "4 t" form that Read and Key_Value look up in m_seen.
    const QString id = index >= 0 ? QStringLiteral("%1 a(%2)").arg(r).arg(index) : QStringLiteral("%1 %2").arg(r).arg(field);
    const QString shown = QStringLiteral("%1 %2").arg(Raw_Record, id);
    Config_Record &rec = m_c.Record(r);
    qint64 v = 0;

    if (field == QLatin1String("a")) {
        if (r != 6)
            return Fail(QStringLiteral("a(i) на запис %1 се задава в таблиците; така се пише само за запис 6").arg(r));
        if (index >= Config_Value_Count)
            return Fail(QStringLiteral("a(i) е от a(0) до a(%1)").arg(Config_Value_Count - 1));
        if (!First_Time(id, shown) || !Whole(value, -32768, 32767, shown, &v))
            return false;
        rec.a[size_t(index)] = qint16(v);
        return true;
    }
    if (field == QLatin1String("l")) {
        if (r < 5) {
            // Indexed by r - 1, this shows which keyed value holds L of records 1 to 4, in the
            // same order Config_To_Text writes them.
            const QString keys[] = {Key_Tasks_Kept, Key_Tasks_Offered, Key_Version, Key_Date};
            return Fail(QStringLiteral("L на запис %1 се задава с „%2 = …“").arg(r).arg(keys[r - 1]));
        }
        if (!First_Time(id, shown) || !Whole(value, -2147483648LL, 2147483647LL, shown, &v))
            return false;
        rec.L = qint32(v);
        return true;
    }
    if (r == 4 && m_seen.contains(Key_Name))
        return Fail(QStringLiteral("името вече е зададено с „%1 = …“ на ред %2").arg(Key_Name).arg(m_seen.value(Key_Name)));
    if (!First_Time(id, shown))
        return false;
    if (field == QLatin1String("n")) {
        if (!Whole(value, 0, 255, shown, &v))
            return false;
        rec.n = quint8(v);
        return true;
    }
    // Up to Record_Text_Max bytes, and the whole array is replaced. "1F 00 A5" sets t[0] = 0x1F,
    // t[1] = 0, t[2] = 0xA5 and leaves every other byte 0.
    const QStringList bytes = value.split(Blanks(), Qt::SkipEmptyParts);
    if (bytes.size() > Record_Text_Max)
        return Fail(QStringLiteral("полето t има %1 байта").arg(Record_Text_Max));
    std::array<quint8, Record_Text_Max> t{};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bool ok = false;
        const QString &hex = bytes.at(i);
        const int b = hex.toInt(&ok, 16);
        // The check on hex digits also rejects forms that toInt would accept, such as "0x1", and
        // the length check rejects three-digit tokens such as "0FF".
        if (!ok || hex.size() > 2 || !std::all_of(hex.begin(), hex.end(), Hex_Digit))
            return Fail(QStringLiteral("байтовете на t се пишат шестнадесетично, от 00 до FF, а не „%1“").arg(bytes.at(i)));
        t[size_t(i)] = quint8(b);
    }
    rec.t = t;
    return true;
}

bool TextReader::Table_Row(const QStringList &tokens)
{
    // For each section, holds the name and the column names used in error messages, plus the count
    // of values after the row number.
    struct Table
    {
        QString name;
        QString columns;
        int values;
    };
    Table table;
    switch (m_section) {
    case Section::None:
        return Fail(QStringLiteral("ред без „=“ извън таблица; таблиците започват с [%1], [%2] или [%3]")
                        .arg(Section_Flags, Section_Tasks, Section_Reading));
    case Section::Flags:
        table = {Section_Flags, QStringLiteral("флаг стойност"), 1};
        break;
    case Section::Tasks:
        table = {Section_Tasks, QStringLiteral("задача ниво време упътване"), 3};
        break;
    case Section::Reading:
        table = {Section_Reading, QStringLiteral("точка множител"), 1};
        break;
    }
    if (tokens.size() != table.values + 1)
        return Fail(QStringLiteral("редът в [%1] е „%2“: %3 числа, а тук са %4")
                        .arg(table.name, table.columns)
                        .arg(table.values + 1)
                        .arg(tokens.size()));
    const QStringList columns = table.columns.split(QLatin1Char(' '));
    qint64 k = 0;
    // The row number must be from 1 to Config_Value_Count; every value after it must fit a signed
    // 16-bit field.
    if (!Whole(tokens.at(0), 1, Config_Value_Count, columns.at(0), &k))
        return false;
    std::array<qint64, 3> v{};
    for (int i = 0; i < table.values; ++i)
        if (!Whole(tokens.at(i + 1), -32768, 32767, columns.at(i + 1), &v[size_t(i)]))
            return false;
    // The row id joins the section name and the number, for example "флагове 3", so the same
    // number may appear once in each table.
    if (!First_Time(QStringLiteral("%1 %2").arg(table.name).arg(k), QStringLiteral("редът за %1 %2").arg(columns.at(0)).arg(k)))
        return false;

    const int number = int(k);
    // Section::None cannot reach this switch, because the first switch has already returned for
    // it.
    switch (m_section) {
    case Section::Flags:
        m_c.Flag_Setting(number) = qint16(v[0]);
        break;
    case Section::Tasks:
        m_c.Task_Level_Setting(number) = qint16(v[0]);
        m_c.Task_Limit_Seconds(number) = qint16(v[1]);
        m_c.Task_Hint_Seconds(number) = qint16(v[2]);
        break;
    case Section::Reading:
        m_c.Reading_Factor(number) = qint16(v[0]);
        break;
    case Section::None:
        break;
    }
    return true;
}

} // namespace

bool Config_From_Text(const QString &text, Config_Contents *contents, Config_Text_Error *error)
{
    return TextReader(error).Read(text, contents);
}

bool Config_From_Text(const QString &text, Config_Contents *contents, QString *error)
{
    Config_Text_Error e;
    if (Config_From_Text(text, contents, &e))
        return true;
    if (error)
        *error = e.line > 0 ? QStringLiteral("line %1: %2").arg(e.line).arg(e.message) : e.message;
    return false;
}
