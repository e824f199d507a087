#include "window_role.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char Announced_Window[] = "lesson_announced_window";

// Asked for each class of a widget's chain, the most derived first, before
// Qt's own answer for a plain widget.
QAccessibleInterface *Window_Interface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow() || !widget->property(Announced_Window).toBool())
        return nullptr;
    // A window's accessible name is its caption.
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void Announce_As_Window(QWidget *window)
{
    static const bool installed = [] {
        QAccessible::installFactory(Window_Interface);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty(Announced_Window, true);
}
