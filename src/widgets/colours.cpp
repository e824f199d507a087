/*
 * Converts the lesson's packed colour values to and from QColor and puts them on a control's
 * palette, storing each value as given in a dynamic property of the control. Set_Background and
 * Set_Text_Colour both regrey the disabled text from the palette they just changed, so that grey
 * follows the new colours. Background_Value and Text_Colour_Value read those properties back
 * first, and fall back to the palette only for a control never dressed.
 */
#include "colours.h"

#include "lesson/store_views.h"

#include <QGuiApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {

// A disabled control's text is drawn half-way to its ground, so a disabled
// list looks disabled whatever colours the lesson gave it.
void Grey_Disabled_Text(QPalette &p)
{
    // Worked: black text on a white ground gives (127, 127, 127), each channel averaged with
    // integer division.
    const QColor text = p.color(QPalette::Active, QPalette::Text);
    const QColor ground = p.color(QPalette::Active, QPalette::Base);
    const QColor grey((text.red() + ground.red()) / 2, (text.green() + ground.green()) / 2,
                      (text.blue() + ground.blue()) / 2);
    p.setColor(QPalette::Disabled, QPalette::Text, grey);
    p.setColor(QPalette::Disabled, QPalette::WindowText, grey);
}

} // namespace


QColor Color_Of_Value(qint32 value)
{
    if (value < 0) {
        // System colours: the index in the low byte names the role.
        const QPalette p = QGuiApplication::palette();
        // Only the low byte picks the role; any index not listed here gives the Window colour,
        // whatever the other bits hold.
        switch (value & 0xFF) {
        case 5: return p.color(QPalette::Base);
        case 8: return p.color(QPalette::Text);
        case 15: return p.color(QPalette::Button);
        case 18: return p.color(QPalette::ButtonText);
        default: return p.color(QPalette::Window);
        }
    }
    // Red sits in the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue; the top byte is
    // ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 Value_Of_Color(const QColor &colour)
{
    // The inverse for a plain colour: (255, 128, 0) gives 255 + 256 * 128 = 33023. The result is
    // never negative, so a system colour's value cannot come back this way.
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

QFont Appearance_Font(const ContentStore &store)
{
    QFont font(Appearance_Font_Name(store));
    const double points = Appearance_Font_Size(store);
    if (points > 0)
        font.setPointSizeF(points);
    return font;
}

void Set_Background(QWidget *control, qint32 value)
{
    QPalette p = control->palette();
    const QColor c = Color_Of_Value(value);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    Grey_Disabled_Text(p);
    control->setPalette(p);
    control->setAutoFillBackground(true);
    control->setProperty("lesson_background", value);
}

void Set_Window_Background(QWidget *window, qint32 value)
{
    QPalette p = window->palette();
    p.setColor(QPalette::Window, Color_Of_Value(value));
    window->setPalette(p);
    window->setAutoFillBackground(true);
    window->setProperty("lesson_background", value);
}

void Set_Text_Colour(QWidget *control, qint32 value)
{
    QPalette p = control->palette();
    const QColor c = Color_Of_Value(value);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    Grey_Disabled_Text(p);
    control->setPalette(p);
    control->setProperty("lesson_text_colour", value);
}

qint32 Background_Value(const QWidget *control)
{
    const QVariant given = control->property("lesson_background");
    return given.isValid() ? given.toInt() : Value_Of_Color(control->palette().color(control->backgroundRole()));
}

qint32 Text_Colour_Value(const QWidget *control)
{
    const QVariant given = control->property("lesson_text_colour");
    return given.isValid() ? given.toInt() : Value_Of_Color(control->palette().color(control->foregroundRole()));
}

void Set_Field_Font(QWidget *control, const QString &name, double points)
{
    QFont font = control->font();
    font.setFamily(name);
    if (points > 0)
        font.setPointSizeF(points);
    control->setFont(font);
}
