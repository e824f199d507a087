#pragma once
// The main window's controls as a test reaches them: by their object names,
// the way the student's actions and a screen reader reach them (menu entries
// and menus with Action and Menu of window_controls.h), and what a screen
// reader hears of the gauge and the ribbon.
#include "window_fixture.h"
#include "window_controls.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

inline TextField *Text_U(const QObject *v, int i)
{
    return window_controls_detail::Named<TextField>(v, window_controls_detail::Indexed(QStringLiteral("Text_U"), i));
}
inline ListBox *Plan_List(const QObject *v)
{
    return window_controls_detail::Named<ListBox>(v, QStringLiteral("List_Ur_0"));
}
inline PictureBox *Picture_Ur(const QObject *v)
{
    return window_controls_detail::Named<PictureBox>(v, QStringLiteral("Picture_Ur_0"));
}
inline QLabel *Label_U(const QObject *v, int i)
{
    return window_controls_detail::Named<QLabel>(v, window_controls_detail::Indexed(QStringLiteral("Label_U"), i));
}
inline QWidget *Shape_Lenta(const QObject *v, int i)
{
    return window_controls_detail::Named<QWidget>(v, window_controls_detail::Indexed(QStringLiteral("Shape_Lenta"), i));
}
inline QTimer *Timer1(const QObject *v)
{
    return window_controls_detail::Named<QTimer>(v, QStringLiteral("Timer1"));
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
inline Heard Gauge(const QObject *v)
{
    return Heard_Of(Shape_Lenta(v, 0));
}
// Points read, of all points.
inline Heard Ribbon(const QObject *v)
{
    return Heard_Of(Shape_Lenta(v, 3));
}
