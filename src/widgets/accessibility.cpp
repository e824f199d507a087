#include "accessibility.h"

#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char *const Value_Property = "lesson_accessible_value";
const char *const Maximum_Property = "lesson_accessible_maximum";
const char *const Value_Text_Property = "lesson_accessible_value_text";

// The amount a gauge, ribbon or clock shows, as a screen reader asks for it.
// A shape that was never given a value is an ordinary, unnamed shape.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    ValueAccessible(QWidget *control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    bool Has_Value() const { return widget()->property(Maximum_Property).isValid(); }
    QAccessible::Role role() const override
    {
        return Has_Value() && qobject_cast<const ShapeBox *>(object()) ? QAccessible::ProgressBar
                                                                        : QAccessibleWidget::role();
    }
    QAccessible::State state() const override
    {
        // The parts of the gauge and the ribbon that only fill the rest of
        // them (the grey time gone, the red points to read) carry no value:
        // a screen reader hears each gauge once, as its progress bar.
        QAccessible::State s = QAccessibleWidget::state();
        if (!Has_Value() && qobject_cast<const ShapeBox *>(object()))
            s.invisible = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && Has_Value())
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return widget()->property(Value_Text_Property).toString();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return widget()->property(Value_Property); }
    void setCurrentValue(const QVariant &) override {} // shown, never set by the user
    QVariant maximumValue() const override { return widget()->property(Maximum_Property); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }
};

// A picture is an image to a screen reader, named by its own caption or its
// text alternative (PictureBox::Spoken_Name).
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(QWidget *control) : QAccessibleWidget(control, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString alternative = static_cast<const PictureBox *>(object())->Spoken_Name();
            if (!alternative.isEmpty())
                return alternative;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *Lesson_Accessible(const QString &class_name, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *control = static_cast<QWidget *>(object);
    if (class_name == QLatin1String("PictureBox"))
        return new PictureAccessible(control);
    if (class_name == QLatin1String("ShapeBox"))
        return new ValueAccessible(control, QAccessible::Graphic);
    if (class_name == QLatin1String("ValueLabel"))
        return new ValueAccessible(control, QAccessible::StaticText);
    return nullptr;
}

} // namespace

// The factory is only asked once a screen reader looks at a control; making
// it known is all it costs otherwise.
void Install_Lesson_Accessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Lesson_Accessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void Set_Accessible_Value(QWidget *control, double value, double maximum, const QString &text)
{
    Install_Lesson_Accessibility();
    control->setProperty(Value_Property, value);
    control->setProperty(Maximum_Property, maximum);
    control->setProperty(Value_Text_Property, text);
    // No change is sent: Orca reads a changing progress bar away from the
    // focus as a bare percentage every ten seconds, and a label's change not
    // at all. The windows say the time in words (announcer.h); the value is
    // there for a screen reader that reads the control.
}

void Set_Accessible_Seconds(QWidget *control, qint64 seconds, qint64 full)
{
    const QString words = seconds == 1 ? QStringLiteral("1 секунда") : QStringLiteral("%1 секунди").arg(seconds);
    Set_Accessible_Value(control, double(seconds), double(qMax(full, seconds)), words);
}
