/*
 * Maps the 600-byte configuration file to Config_Contents and back, record by record, with
 * little-endian numbers and a text field XOR-scrambled over Windows-1251 codes. Read_Config_File
 * reads at most one byte past the format and turns each read fault into a Config_Fault and a
 * reason the teacher can read. From_Bytes accepts only the exact size. The rest checks the
 * contents against what the setup tool writes, parses and formats durations and dates, and derives
 * a full default configuration from the content store. That includes the reading factors whose
 * error Largest_Reading_Difference measures.
 */
#include "config_file.h"

#include "lesson/ansi.h"
#include "lesson/content_store.h"
#include "lesson/numbers.h"
#include "lesson/read_file.h"
#include "lesson/settings_flags.h"
#include "lesson/store_views.h"
#include "lesson/task_clock.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The 40 values of 2 bytes end at 80 and L takes 4 bytes, so n sits at 84 and t at 85; 85 + 15 =
// 100, the record size.
constexpr int L_Offset = 80;
constexpr int N_Offset = 84;
constexpr int T_Offset = 85;

int Text_Key(int i)
{
    // Positions run from 1, so for the 15 characters the key goes from 8 to 22 and the modulo
    // never wraps.
    return (i + Record_Text_Key_Offset) % 255;
}

qint64 Clamped(qint64 value, qint64 low, qint64 high)
{
    return std::clamp(value, low, high);
}

qint16 Whole_16(double value)
{
    // Clamping before the narrowing cast keeps large values at the bound: 40000 becomes 32767, not
    // a wrapped negative.
    return qint16(Clamped(Round_Half_Even(value), -32768, 32767));
}

qint32 Whole_32(double value)
{
    // Round_Half_Even already stays within the 32-bit range.
    return qint32(Round_Half_Even(value));
}

} // namespace

// ---------------------------------------------------------------------------
// Records and bytes

Config_Record Read_Config_Record(const QByteArray &file, int r)
{
    Config_Record record;
    // An r outside 1 to 6 returns the all-zero record untouched.
    if (r < 1 || r > Config_Record_Count)
        return record;
    // A short or damaged file reads as if padded with zeros.
    std::array<uchar, Config_Record_Size> bytes{};
    const qsizetype start = qsizetype(r - 1) * Config_Record_Size;
    // Only bytes that exist are copied; the rest keep the zeros of the array.
    for (qsizetype i = 0; i < Config_Record_Size && start + i < file.size(); ++i)
        bytes[size_t(i)] = uchar(file.at(start + i));
    for (int i = 0; i < Config_Value_Count; ++i)
        record.a[size_t(i)] = qFromLittleEndian<qint16>(bytes.data() + 2 * i);
    record.L = qFromLittleEndian<qint32>(bytes.data() + L_Offset);
    record.n = bytes[N_Offset];
    for (int i = 0; i < Record_Text_Max; ++i)
        record.t[size_t(i)] = bytes[size_t(T_Offset + i)];
    return record;
}

void Write_Config_Record(QByteArray &file, int r, const Config_Record &record)
{
    if (r < 1 || r > Config_Record_Count)
        return;
    // The padding lets record r be written in place for any r from 1 to 6. Only record r's 100
    // bytes are changed.
    if (file.size() < Config_File_Size)
        file.append(QByteArray(Config_File_Size - file.size(), '\0'));
    uchar *bytes = reinterpret_cast<uchar *>(file.data()) + qsizetype(r - 1) * Config_Record_Size;
    for (int i = 0; i < Config_Value_Count; ++i)
        qToLittleEndian<qint16>(record.a[size_t(i)], bytes + 2 * i);
    qToLittleEndian<qint32>(record.L, bytes + L_Offset);
    bytes[N_Offset] = record.n;
    for (int i = 0; i < Record_Text_Max; ++i)
        bytes[T_Offset + i] = record.t[size_t(i)];
}

QString Record_Text(const Config_Record &record)
{
    // A length above 15 only comes from a damaged file; the field has no more.
    const int n = std::min<int>(record.n, Record_Text_Max);
    QString text;
    text.reserve(n);
    for (int i = 1; i <= n; ++i)
        text.append(Ansi::Char_Of(record.t[size_t(i - 1)] ^ Text_Key(i)));
    return text;
}

bool Set_Record_Text(Config_Record &record, const QString &text)
{
    if (text.size() > Record_Text_Max)
        return false;
    // A fresh zero array means that a shorter name also clears the characters of the old one.
    std::array<quint8, Record_Text_Max> t{};
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const int code = Ansi::Code_Of(text.at(i - 1));
        // The whole text is checked before anything is stored, so a refusal leaves n and t as they
        // were.
        if (code < 0)
            return false;
        t[size_t(i - 1)] = quint8(code ^ Text_Key(int(i)));
    }
    record.n = quint8(text.size());
    record.t = t;
    return true;
}

int Remainder_Keeping_Sign(qint64 x, int m)
{
    // m = -1 would overflow for the lowest x; the remainder is 0 anyway.
    if (m == 0 || m == 1 || m == -1)
        return 0;
    // C++ % truncates toward zero, so -7 % 10 = -7, and a level of -7 comes back.
    return int(x % m);
}

int Flag_From_Config(qint16 value)
{
    // An odd negative value gives -1, so Config_Flag_On reads it as off.
    return Remainder_Keeping_Sign(value, 2);
}

bool Config_Flag_On(qint16 value)
{
    return Flag_From_Config(value) == 1;
}

int Level_From_Config(qint16 value)
{
    return Remainder_Keeping_Sign(value, 10);
}

QString Config_Contents::Base_Name() const
{
    // The base name lives in record 4's text field.
    return Record_Text(Record(4));
}

bool Config_Contents::Set_Base_Name(const QString &name)
{
    return Set_Record_Text(Record(4), name);
}

QString Config_File_Name(const QString &base)
{
    return base + QStringLiteral(".VFG");
}

QByteArray To_Bytes(const Config_Contents &contents)
{
    QByteArray bytes(Config_File_Size, '\0');
    for (int r = 1; r <= Config_Record_Count; ++r)
        Write_Config_Record(bytes, r, contents.Record(r));
    return bytes;
}

namespace {

QString Wrong_Size_Text(const QString &size)
{
    return QStringLiteral("файлът е %1, а файлът с настройки е точно %2 байта").arg(size).arg(Config_File_Size);
}

} // namespace

bool From_Bytes(const QByteArray &bytes, Config_Contents *contents, QString *error)
{
    // Both 599 and 601 bytes are refused, with the size found.
    if (bytes.size() != Config_File_Size) {
        if (error)
            *error = Wrong_Size_Text(QStringLiteral("%1 байта").arg(bytes.size()));
        return false;
    }
    for (int r = 1; r <= Config_Record_Count; ++r)
        contents->Record(r) = Read_Config_Record(bytes, r);
    return true;
}

Config_Read Read_Config_File(const QString &path)
{
    Config_Read result;
    // One byte past the format is enough to know the file is not one: a
    // file of gigabytes is never read, and /dev/zero or a FIFO never opened.
    const Read_Result read = Read_Regular_File(path, Config_File_Size);
    switch (read.fault) {
    case Read_Fault::None:
        // A file read whole can still be shorter than 600 bytes; From_Bytes then reports its size.
        if (!From_Bytes(read.bytes, &result.contents, &result.error))
            result.fault = Config_Fault::Wrong_Size;
        return result;
    case Read_Fault::Too_Large: {
        // The size as it is now; a file that grew while it was read and
        // shrank again is only known to have been too large.
        const qint64 size = QFileInfo(path).size();
        result.fault = Config_Fault::Wrong_Size;
        // A current size above 600 is stated; otherwise the file has shrunk since it was read, and
        // only "larger than 600" is known.
        result.error = Wrong_Size_Text(size > Config_File_Size
                                           ? QStringLiteral("%1 байта").arg(size)
                                           : QStringLiteral("по-голям от %1 байта").arg(Config_File_Size));
        return result;
    }
    case Read_Fault::Missing:
        result.fault = Config_Fault::Missing;
        break;
    case Read_Fault::Not_Regular:
        result.fault = Config_Fault::Not_Regular;
        break;
    case Read_Fault::Unreadable:
        result.fault = Config_Fault::Unreadable;
        break;
    }
    // Missing, Not_Regular and Unreadable share Read_Fault_Reason's wording.
    result.error = Read_Fault_Reason(read, path, Config_File_Size);
    return result;
}

// ---------------------------------------------------------------------------
// What the setup tool can have written

bool Plausible_Config_Date(qint32 value)
{
    if (value == 0)
        return true;
    // The value is split as yyyymmdd. A month of 13 or a day of 0 fails isValid, and a negative
    // value is refused before any QDate is built.
    return value > 0 && QDate(value / 10000, (value / 100) % 100, value % 100).isValid();
}

QStringList Implausible_Config_Values(const Config_Contents &contents, const Config_Limits &limits)
{
    QStringList found;
    const auto check = [&found](qint64 value, qint64 low, qint64 high, const QString &what) {
        if (value < low || value > high)
            found << QStringLiteral("%1: %2 (от %3 до %4)").arg(what).arg(value).arg(low).arg(high);
    };
    // A negative limit counts as 0. Only the first 40 tasks and points have values to check.
    const int tasks = std::max(0, limits.tasks);
    const int task_values = std::min(tasks, Config_Value_Count);
    const int point_values = std::min(std::max(0, limits.points), Config_Value_Count);

    const qint32 kept = contents.Tasks_Kept();
    // With at least one task the last kept task must be 1 or more; with none it must be 0.
    check(kept, std::min(1, tasks), tasks, QStringLiteral("последна използвана задача"));
    // Kept is clamped into 0..tasks first, so a bad kept value cannot widen the bound for the
    // offered count.
    check(contents.Tasks_Offered(), 0, std::clamp<qint64>(kept, 0, tasks), QStringLiteral("задачи в списъка"));
    for (int k = 1; k <= task_values; ++k) {
        check(contents.Task_Level_Setting(k), 0, 9, QStringLiteral("ниво на задача %1").arg(k));
        check(contents.Task_Limit_Seconds(k), 0, 32767, QStringLiteral("време на задача %1").arg(k));
        check(contents.Task_Hint_Seconds(k), 0, 32767, QStringLiteral("упътване на задача %1").arg(k));
    }
    for (int p = 1; p <= point_values; ++p)
        check(contents.Reading_Factor(p), 0, 32767, QStringLiteral("множител за четене на точка %1").arg(p));
    // The version × 100 only has to be non-negative.
    check(contents.Version_Hundredths(), 0, INT32_MAX, QStringLiteral("версия × 100"));
    if (!Plausible_Config_Date(contents.Version_Day()))
        found << QStringLiteral("дата на версията: %1 (не е ден, записан ГГГГММДД)").arg(contents.Version_Day());
    // Only a damaged file can hold a length byte above 15.
    if (contents.Base_Name_Length() > Record_Text_Max)
        found << QStringLiteral("дължина на името на урока: %1 (до %2 знака)").arg(contents.Base_Name_Length()).arg(Record_Text_Max);
    return found;
}

QString Duration_Words(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 с").arg(seconds);
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    QString text;
    // Example: 4815 s is 80 min with 15 s left, giving "1 ч 20 мин 15 с". 3600 s gives "1 ч 0
    // мин".
    if (minutes >= 60)
        text = QStringLiteral("%1 ч %2 мин").arg(minutes / 60).arg(minutes % 60);
    else
        text = QStringLiteral("%1 мин").arg(minutes);
    if (rest != 0)
        text += QStringLiteral(" %1 с").arg(rest);
    return text;
}

qint64 Parse_Duration(const QString &text)
{
    static const QRegularExpression clock(QStringLiteral("^(?:(\\d{1,3}):)?(\\d{1,5}):(\\d{2})$"));
    static const QRegularExpression words(
        QStringLiteral("^(?:(\\d{1,5})\\s*ч\\.?)?\\s*(?:(\\d{1,7})\\s*мин\\.?)?\\s*(?:(\\d{1,9})\\s*(?:с|сек)?\\.?)?$"));
    // Lower-casing lets "Мин" or "Ч." match the patterns.
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return -1;
    QRegularExpressionMatch m = clock.match(t);
    if (m.hasMatch()) {
        const qint64 seconds = m.captured(3).toLongLong();
        // Seconds must stay below 60. Minutes must stay below 60 only when hours are given, so
        // "75:00" is 4500 s but "1:75:00" is refused.
        if (seconds >= 60 || (m.hasCaptured(1) && m.captured(2).toLongLong() >= 60))
            return -1;
        // A group that did not match captures an empty string, which toLongLong turns into 0.
        return m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 + seconds;
    }
    // Every part of the words pattern needs digits and t is not empty, so a match holds at least
    // one number.
    m = words.match(t);
    if (!m.hasMatch())
        return -1;
    // "4 мин 30" is 4 min 30 s; a bare number is seconds.
    return m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 + m.captured(3).toLongLong();
}

QString Duration_Field(qint64 seconds)
{
    // A negative value is shown as the plain number.
    if (seconds < 0)
        return QString::number(seconds);
    // Minutes are padded to two digits only when there are hours: 45 gives "0:45", 240 gives
    // "4:00" and 3900 gives "1:05:00".
    const QString rest = QStringLiteral("%1:%2").arg((seconds / 60) % 60, seconds >= 3600 ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return seconds >= 3600 ? QStringLiteral("%1:%2").arg(seconds / 3600).arg(rest) : rest;
}

qint32 Parse_Date(const QString &text)
{
    const QString t = text.trimmed();
    // An empty field gives 0 (no date), which is kept apart from -1 (not a day).
    if (t.isEmpty())
        return 0;
    const QDate date = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    // Years below 1 are refused because yyyymmdd must be positive for Plausible_Config_Date.
    if (!date.isValid() || date.year() < 1)
        return -1;
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QString Date_Field(qint32 value)
{
    if (value == 0)
        return QString();
    if (!Plausible_Config_Date(value))
        return QString::number(value);
    // Plausible_Config_Date has already shown this to be a valid day.
    return QDate(value / 10000, (value / 100) % 100, value % 100).toString(QStringLiteral("dd.MM.yyyy"));
}

qint16 Reading_Factor_For_Speed(qint16 author_factor, int percent)
{
    // A percent of -100 would divide by zero, and anything lower would give a negative factor, so
    // both give the largest factor.
    if (percent <= -100)
        return 32767;
    // Example: factor 50 at +25 % gives 5000 / 125 = 40, and at -50 % gives 100. A negative author
    // factor gives 0.
    return Whole_16(std::max(0.0, author_factor * 100.0 / (100 + percent)));
}

QStringList Task_Time_Warnings(qint16 limit, qint16 hint, qint16 level, qint64 lesson_seconds)
{
    QStringList warnings;
    // With no time at all, the other warnings are left out.
    if (limit <= 0) {
        warnings << QStringLiteral("времето е 0: отговорът се заключва веднага");
        return warnings;
    }
    // The hint is due a second before its time; at or after the limit it
    // reaches the student together with the author's solution.
    if (hint >= limit)
        warnings << QStringLiteral("упътването идва едва с решението: времето за него не е по-малко от времето на задачата");
    const double factor = Level_Factor(Level_From_Config(level));
    // The conversion to qint64 truncates toward zero: a factor of 1.5 turns a 100-second limit
    // into 150 seconds.
    const qint64 on_clock = qint64(limit * factor);
    if (on_clock > lesson_seconds) {
        QString text = QStringLiteral("задачата трае %1, по-дълго от урока (%2)")
                           .arg(Duration_Words(on_clock), Duration_Words(lesson_seconds));
        if (factor > 1)
            text += QStringLiteral(": ниво %1 умножава времето по %2").arg(Level_From_Config(level)).arg(qint64(factor));
        warnings << text;
    }
    return warnings;
}

// ---------------------------------------------------------------------------
// The configuration of the built lesson

int Largest_Reading_Difference(const ContentStore &store, const Config_Contents &contents)
{
    // There is one point fewer than entries in the Address::Wremena_2 list, capped at the 40
    // values the file has.
    const int points = std::min(std::max(0, store.List(Address::Wremena_2).Count() - 1), Config_Value_Count);
    qint64 largest = 0;
    for (int i = 0; i < points; ++i) {
        // The design time is rounded half to even and then compared with what Reading_Seconds
        // gives for the point's length and factor.
        const qint64 t = Round_Half_Even(Reading_Time(store, i + 1));
        const qsizetype len = store.Text_Size(Address::Podtochki(i + 1));
        largest = std::max(largest, std::abs(Reading_Seconds(len, contents.Reading_Factor(i + 1)) - t));
    }
    return int(std::min<qint64>(largest, INT_MAX));
}

bool Default_Config(const ContentStore &store, Config_Contents *contents, QString *error)
{
    Config_Contents c;
    // A negative task count counts as 0.
    const int tasks = std::max(0, Task_Count(store));
    const int task_values = std::min(tasks, Config_Value_Count);

    // Every activity open; flag 31 must tell the truth about how the task rows
    // are stored, or the program would show them scrambled (or unscramble plain text).
    const bool scrambled = Task_Rows_Scrambled(store);
    for (int k = 1; k <= Settings_Flag_Count; ++k) {
        // Flags 1 to 28 and 33 to 38 start on, and the other flags start off.
        bool on = k <= 28 || (k >= 33 && k <= 38);
        if (k == int(Flag::Scrambled_Rows))
            on = scrambled;
        c.Flag_Setting(k) = on ? 1 : 0;
    }
    c.Tasks_Kept() = tasks;
    c.Tasks_Offered() = tasks;

    for (int k = 1; k <= task_values; ++k) {
        // Each design value is rounded half to even and clamped into 16 bits.
        c.Task_Level_Setting(k) = Whole_16(Task_Level(store, k));
        c.Task_Hint_Seconds(k) = Whole_16(Task_Hint_Time(store, k));
        c.Task_Limit_Seconds(k) = Whole_16(Task_Time_Limit(store, k));
    }

    c.Version_Hundredths() = Whole_32(Version_Number(store));
    c.Version_Day() = Whole_32(Row_Value(Version_Date(store)));

    const QString name = Lesson_Base_Name(store);
    // The configuration is built in a local copy, so on failure *contents is left untouched.
    if (!c.Set_Base_Name(name)) {
        if (error)
            *error = QStringLiteral("името на урока „%1“ не може да се запише във файла с настройки "
                                    "(до %2 знака от кодовата таблица Windows-1251)")
                         .arg(name)
                         .arg(Record_Text_Max);
        return false;
    }

    // The factor that gives back the design reading time t: Len * f / 100 + 2 = t.
    // It is a whole number, so the time moves in steps of Len / 100 seconds and
    // t is only approached (Largest_Reading_Difference says how closely).
    const int points = std::min(std::max(0, store.List(Address::Wremena_2).Count() - 1), Config_Value_Count);
    for (int i = 0; i < points; ++i) {
        const double t = Reading_Time(store, i + 1);
        const qsizetype len = store.Text_Size(Address::Podtochki(i + 1));
        // Example: 500 characters and t = 12 give 10 × 100 / 500 = 2, and the reading time comes
        // back to 12. With 300 characters and t = 12.5, 3.5 rounds to 4, giving 14 s. An empty
        // point gets factor 0.
        const qint64 f = len == 0 ? 0 : Round_Half_Even((t - 2) * 100 / double(len));
        // A time below 2 s would give a negative factor, so the factor is clamped to 0, and too
        // large a factor is clamped to 32767.
        c.Reading_Factor(i + 1) = qint16(Clamped(f, 0, 32767));
    }

    *contents = c;
    return true;
}
