#pragma once
// What a screen reader learns from the lesson's own controls: the picture by
// its text alternative, and the gauges and the clock as amounts.
#include <QString>
#include <QtGlobal>

class QWidget;

// Makes the lesson's accessible interfaces known to Qt; each control that
// needs one calls it as it is made.
void Install_Lesson_Accessibility();

// What a screen reader learns from a control that shows an amount (the time
// gauge, the progress ribbon, the task clock): a value from 0 to maximum and
// the words it is read with. Only stored: a screen reader reads them when it
// reads the control, and is not told of each change.
void Set_Accessible_Value(QWidget *control, double value, double maximum, const QString &text);
// Time left in whole seconds, of the full time, read as "95 секунди".
void Set_Accessible_Seconds(QWidget *control, qint64 seconds, qint64 full);
