#pragma once
// The main window's controls as a test reaches them: by their object names,
// the way the student's actions and a screen reader reach them, and what a
// screen reader hears of the gauge and the ribbon.
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QMenu>
#include <QTimer>

inline TextField *Text_U(QWidget &v, int i)
{
    return Find<TextField>(&v, QStringLiteral("Text_U_%1").arg(i));
}
inline ListBox *Plan_List(QWidget &v)
{
    return Find<ListBox>(&v, QStringLiteral("List_Ur_0"));
}
inline PictureBox *Picture_Ur(QWidget &v)
{
    return Find<PictureBox>(&v, QStringLiteral("Picture_Ur_0"));
}
inline QLabel *Label_U(QWidget &v, int i)
{
    return Find<QLabel>(&v, QStringLiteral("Label_U_%1").arg(i));
}
inline QWidget *Shape_Lenta(QWidget &v, int i)
{
    return Find<QWidget>(&v, QStringLiteral("Shape_Lenta_%1").arg(i));
}
inline QAction *Action(QWidget &w, const QString &name)
{
    return Find<QAction>(&w, name);
}
inline QAction *Action(QWidget &w, const QString &name, int index)
{
    return Find<QAction>(&w, QStringLiteral("%1_%2").arg(name).arg(index));
}
inline QMenu *Menu(QWidget &w, const QString &name)
{
    return Find<QMenu>(&w, name);
}
inline QTimer &Timer1(QWidget &v)
{
    return *Find<QTimer>(&v, QStringLiteral("Timer1"));
}

// What a screen reader hears of a gauge, the ribbon or a clock.
struct Heard
{
    double value = -1;
    double maximum = -1;
    friend bool operator==(const Heard &, const Heard &) = default;
};
inline Heard Heard_Of(QWidget *control)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
    QAccessibleValueInterface *value = a ? a->valueInterface() : nullptr;
    if (!value)
        return {};
    return {value->currentValue().toDouble(), value->maximumValue().toDouble()};
}
// The seconds left of the point being read, and the time it started with.
inline Heard Gauge(QWidget &v)
{
    return Heard_Of(Shape_Lenta(v, 0));
}
// Points read, of all points.
inline Heard Ribbon(QWidget &v)
{
    return Heard_Of(Shape_Lenta(v, 3));
}
