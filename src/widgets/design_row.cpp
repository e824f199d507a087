/*
 * Applies one design row to a control: name, twips rectangle, tooltip, accessible name and a
 * label's caption, then font and colours from the appearance store where the row asks for them.
 */
#include "design_row.h"

#include "colours.h"

#include <QLabel>
#include <QWidget>

qint32 DesignColour::Value(const ContentStore &store) const
{
    // For Store the value is read as a Colour_Target and looked up; any other source returns the
    // value itself, so callers check for None first.
    return source == Source::Store ? Appearance_Colour(store, Colour_Target(value)) : value;
}

QWidget *Place_Widget(QWidget *control, const DesignRow &row, const ContentStore &store)
{
    Name_Control(control, QString::fromUtf8(row.name), row.index);
    Move_Twips(control, row.rect);
    control->setToolTip(QString::fromUtf8(row.tooltip));
    control->setAccessibleName(QString::fromUtf8(row.accessible));
    // A label may later show a lesson's text (a font's name): never as markup.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromUtf8(row.caption));
    }
    if (row.text_font)
        control->setFont(Appearance_Font(store));
    if (row.background.source != DesignColour::Source::None)
        Set_Background(control, row.background.Value(store));
    if (row.text.source != DesignColour::Source::None)
        Set_Text_Colour(control, row.text.Value(store));
    return control;
}
