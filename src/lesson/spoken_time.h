#pragma once
// The lesson's time in words, and when a running clock says it unasked: a
// student who cannot see the clock hears the time left at moments that
// matter, not every second.
#include <QString>
#include <QtGlobal>

// "1 секунда", "45 секунди", "1 минута", "2 минути и 5 секунди",
// "3 часа и 20 минути"; 0 or less is "0 секунди".
QString Spoken_Duration(qint64 seconds);

// Whether the task clock, on coming to `seconds_left`, says it: every whole
// minute of the last ten, every ten minutes before them, and 30 and 10
// seconds before the end. The full time is said with the condition, and the
// end as time-up, so neither is said here.
bool Task_Time_Said(qint64 seconds_left, qint64 full_seconds);

// "Остават 5 минути за задачата." / "Остава 1 минута за задачата."
QString Task_Time_Left_Words(qint64 seconds_left);
// What the reading clock of a plan point says about its time.
QString Reading_Time_Left_Words(qint64 seconds_left);
