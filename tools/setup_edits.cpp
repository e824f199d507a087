/*
 * Turns what the teacher types into a checked value for the setup window, without touching the
 * configuration contents. Each Check_ function gives either the value or a refusal that names the
 * field, its allowed range and the trimmed text typed. Whole numbers go through Whole, and times
 * go through Parse_Duration with the 16-bit ceiling. The version goes through a pattern and
 * rounding to hundredths, and dates go through Parse_Date.
 */
#include "setup_edits.h"

#include "lesson/config_file.h"
#include "lesson/numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace {

// A task's time and a reading factor are 16-bit values of the file.
constexpr qint64 Most_Seconds = 32767;

// The value is 0 and the refusal is non-empty, so the edit tests false.
Setup_Edit Refused(const QString &text)
{
    return {0, text};
}

// toLongLong fails on empty or fractional text, so "" or "3.5" is refused like an out-of-range
// number; both bounds are inclusive, so a level of "9" is taken and "10" is refused.
Setup_Edit Whole(const QString &typed, qint64 low, qint64 high, const QString &what)
{
    bool ok = false;
    const qint64 v = typed.trimmed().toLongLong(&ok);
    if (ok && v >= low && v <= high)
        return {v, QString()};
    return Refused(QStringLiteral("%1 трябва да е цяло число от %2 до %3, а е „%4“. Стойността не е променена.")
                       .arg(what)
                       .arg(low)
                       .arg(high)
                       .arg(typed.trimmed()));
}

// A negative result from Parse_Duration is refused like anything above 32767. The message's "9 ч 6
// мин 7 с" is that ceiling: 9·3600 + 6·60 + 7 = 32767 s.
Setup_Edit Time(const QString &typed, const QString &what)
{
    const qint64 v = Parse_Duration(typed);
    if (v >= 0 && v <= Most_Seconds)
        return {v, QString()};
    return Refused(QStringLiteral("%1 трябва да е от 0 до 9 ч 6 мин 7 с, написано като „4:00“, „4 мин“ или „240“ "
                                  "(секунди), а е „%2“. Стойността не е променена.")
                       .arg(what, typed.trimmed()));
}

} // namespace

Setup_Edit Check_Tasks_Kept(const QString &typed, int tasks)
{
    return Whole(typed, 1, tasks, QStringLiteral("Последната използвана задача"));
}

Setup_Edit Check_Tasks_Offered(const QString &typed, qint64 kept, int tasks)
{
    // The upper bound is the kept count clamped to 0..tasks. For example, kept 12 with 10 tasks
    // allows 0 to 10, and kept 4 allows 0 to 4.
    return Whole(typed, 0, std::clamp<qint64>(kept, 0, tasks), QStringLiteral("Броят задачи в списъка"));
}

Setup_Edit Check_Task_Level(const QString &typed, int task)
{
    return Whole(typed, 0, 9, QStringLiteral("Нивото на задача %1").arg(task));
}

Setup_Edit Check_Task_Limit(const QString &typed, int task)
{
    return Time(typed, QStringLiteral("Времето на задача %1").arg(task));
}

Setup_Edit Check_Task_Hint(const QString &typed, int task)
{
    return Time(typed, QStringLiteral("Времето за упътване на задача %1").arg(task));
}

Setup_Edit Check_Reading_Factor(const QString &typed, const QString &point_title)
{
    return Whole(typed, 0, Most_Seconds, QStringLiteral("Множителят на точка „%1“").arg(point_title));
}

// For example, 96 gives "0.96" and 100 gives "1.00"; Version_Edited compares this text with the
// typed one.
QString Version_Field_Text(qint32 hundredths)
{
    return QString::number(hundredths / 100.0, 'f', 2);
}

QString Typed_Version(const QString &typed)
{
    QString text = typed.trimmed();
    // " 0,96 " becomes "0.96", so it matches the field text of 96 hundredths.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

Setup_Edit Check_Version(const QString &typed)
{
    // One to eight digits and an optional point with up to two digits: "1", "1." and "0.96" match,
    // while ".5", "-1" and "0.960" do not.
    static const QRegularExpression number(QStringLiteral("^\\d{1,8}(\\.\\d{0,2})?$"));
    const QString text = Typed_Version(typed);
    // Compared before rounding: the rounding stops at the 32-bit range, and a
    // larger version would be stored as the largest one without a word.
    const double exact = text.toDouble() * 100;
    if (number.match(text).hasMatch() && exact <= INT32_MAX)
        return {Round_Half_Even(exact), QString()};
    return Refused(QStringLiteral("Версията трябва да е число с най-много два знака след точката, "
                                  "от 0 до 21474836.47, а е „%1“. Стойността не е променена.")
                       .arg(typed.trimmed()));
}

Setup_Edit Check_Date(const QString &typed)
{
    // A negative result means the text is not a valid date.
    const qint32 value = Parse_Date(typed);
    if (value >= 0)
        return {value, QString()};
    return Refused(QStringLiteral("Датата трябва да е ден, написан дд.мм.гггг (например 13.12.2026), а е „%1“. "
                                  "Стойността не е променена.")
                       .arg(typed.trimmed()));
}
