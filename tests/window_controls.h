#pragma once
// The controls of the tasks window and its auxiliary windows, found by the
// names they carry ("Text_Un_0", "mnu_IzhodN", "Timer_n"), as a test reaches
// them: the windows keep their controls to themselves.
#include "widgets/controls.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMetaMethod>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cmath>

// One tick of a window's timer (Timer1, Timer_n), as the end of its
// interval gives it, whether the timer runs or not: tests advance time by
// ticks, never by sleeping.
inline void Tick(QTimer *timer)
{
    static const QMetaMethod timeout = QMetaMethod::fromSignal(&QTimer::timeout);
    timeout.invoke(timer, Qt::DirectConnection);
}

namespace window_controls_detail {

inline QString Indexed(const QString &name, int index)
{
    return index < 0 ? name : name + QLatin1Char('_') + QString::number(index);
}

// A missing control is a fault of the window, reported as such rather than
// as a crash on a null pointer.
template <class T>
T *Named(const QObject *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("%s has no control named %s", qPrintable(window->objectName()), qPrintable(name));
    return found;
}

} // namespace window_controls_detail

inline TextField *Text_Un(const QObject *window, int index)
{
    return window_controls_detail::Named<TextField>(window, window_controls_detail::Indexed(QStringLiteral("Text_Un"), index));
}

inline ListBox *List_Un(const QObject *window, int index)
{
    return window_controls_detail::Named<ListBox>(window, window_controls_detail::Indexed(QStringLiteral("List_Un"), index));
}

inline PictureBox *Picture_Un(const QObject *window, int index)
{
    return window_controls_detail::Named<PictureBox>(window,
                                                     window_controls_detail::Indexed(QStringLiteral("Picture_Un"), index));
}

inline QLabel *Chasownik_Label(const QObject *window, int index)
{
    return window_controls_detail::Named<QLabel>(window,
                                                 window_controls_detail::Indexed(QStringLiteral("Chasownik_Label"), index));
}

// A menu entry: Action(n, "mnu_IzhodN"), Action(n, "mnu_ZapReshen", 2).
inline QAction *Action(const QObject *window, const QString &name, int index = -1)
{
    return window_controls_detail::Named<QAction>(window, window_controls_detail::Indexed(name, index));
}

inline QMenu *Menu(const QObject *window, const QString &name)
{
    return window_controls_detail::Named<QMenu>(window, name);
}

inline QTimer *Timer_n(const QObject *window)
{
    return window_controls_detail::Named<QTimer>(window, QStringLiteral("Timer_n"));
}

inline ListBox *Wremena(const QObject *window, int index)
{
    return window_controls_detail::Named<ListBox>(window, window_controls_detail::Indexed(QStringLiteral("Wremena"), index));
}

inline ListBox *List_Font(const QObject *window)
{
    return window_controls_detail::Named<ListBox>(window, QStringLiteral("List_Font"));
}

inline TextField *Obsho_Pole(const QObject *window)
{
    return window_controls_detail::Named<TextField>(window, QStringLiteral("Obsho_Pole"));
}

inline PictureBox *Grafika_G(const QObject *window, int index)
{
    return window_controls_detail::Named<PictureBox>(window,
                                                     window_controls_detail::Indexed(QStringLiteral("Grafika_G"), index));
}

// The task clock as a screen reader reads it: the whole seconds left, and
// the task's full time (the clock's maximum). An emptied clock reads 0.
inline double Clock_Seconds(const QObject *tasks)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(Chasownik_Label(tasks, 0));
    QAccessibleValueInterface *v = a ? a->valueInterface() : nullptr;
    return v ? v->currentValue().toDouble() : -1;
}

inline double Clock_Full_Time(const QObject *tasks)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(Chasownik_Label(tasks, 0));
    QAccessibleValueInterface *v = a ? a->valueInterface() : nullptr;
    return v ? v->maximumValue().toDouble() : -1;
}

// What the clock shows: its figures, empty right after a restart.
inline QString Clock_Text(const QObject *tasks)
{
    return Chasownik_Label(tasks, 0)->text();
}

// The task clock as it stands, then after one more tick of `tasks` (taken
// here): "'' of 20, then '19'" is a clock just started afresh at 20 seconds.
template <class Tasks>
QString Clock_Then_Tick(Tasks &tasks)
{
    const QString before = QStringLiteral("'%1' of %2").arg(Clock_Text(&tasks)).arg(Clock_Full_Time(&tasks));
    Tick(Timer_n(&tasks));
    return before + QStringLiteral(", then '%1'").arg(Clock_Text(&tasks));
}

// What Clock_Then_Tick reads from a clock started afresh at `full` seconds:
// nothing shown yet, and a tenth later the whole second below the full time.
inline QString Fresh_Clock(double full)
{
    return QStringLiteral("'' of %1, then '%2'").arg(full).arg(qint64(std::floor(full - 0.1)));
}
