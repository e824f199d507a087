/*
 * Turns a count of seconds into Bulgarian words for the time left, and picks the seconds at which
 * a task clock speaks. Spoken_Duration builds the duration phrase, Remains picks the verb that
 * agrees with it, and the two *_Words functions join both into a sentence.
 */
#include "spoken_time.h"

#include <QStringList>

namespace {

QString Counted(qint64 n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// "Остава" agrees with a single minute or second, "Остават" with more.
QString Remains(qint64 seconds_left)
{
    // Only these three become a single part counted 1 ("1 секунда", "1 минута", "1 час"); 61 gives
    // "1 минута и 1 секунда" and takes the plural.
    const bool single = seconds_left == 1 || seconds_left == 60 || seconds_left == 3600;
    return single ? QStringLiteral("Остава") : QStringLiteral("Остават");
}

} // namespace

QString Spoken_Duration(qint64 seconds)
{
    if (seconds <= 0)
        return QStringLiteral("0 секунди");
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    QStringList parts;
    if (hours > 0)
        parts.append(Counted(hours, "час", "часа"));
    if (minutes > 0)
        parts.append(Counted(minutes, "минута", "минути"));
    // Seconds beside hours would be more than anyone listens for.
    if (rest > 0 && hours == 0)
        parts.append(Counted(rest, "секунда", "секунди"));
    return parts.join(QStringLiteral(" и "));
}

bool Task_Time_Said(qint64 seconds_left, qint64 full_seconds)
{
    if (seconds_left <= 0 || seconds_left >= full_seconds)
        return false;
    if (seconds_left == 30 || seconds_left == 10)
        return true;
    if (seconds_left % 60 != 0)
        return false;
    // For example, 480 and 1200 are said, but 900 is not.
    return seconds_left <= 600 || seconds_left % 600 == 0;
}

QString Task_Time_Left_Words(qint64 seconds_left)
{
    return QStringLiteral("%1 %2 за задачата.").arg(Remains(seconds_left), Spoken_Duration(seconds_left));
}

QString Reading_Time_Left_Words(qint64 seconds_left)
{
    return QStringLiteral("%1 %2 за четене на точката.").arg(Remains(seconds_left), Spoken_Duration(seconds_left));
}
