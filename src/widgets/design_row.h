#pragma once
// A window's design as rows: each row names, places and dresses one control.
#include <QString>

#include "lesson/content_store.h"
#include "lesson/store_views.h"
#include "twips.h"

class QWidget;

// Gives the control its test and accessibility names.
template <class Control>
Control *Name_Control(Control *control, const QString &name, int index = -1)
{
    control->setObjectName(index < 0 ? name : name + QLatin1Char('_') + QString::number(index));
    return control;
}

// Where a control's colour comes from: nowhere (the toolkit's), a row of the
// appearance store, or a fixed colour value of the design.
struct DesignColour
{
    enum class Source { None, Store, Fixed };
    Source source = Source::None;
    qint32 value = 0; // the Colour_Target for Store, the colour value for Fixed

    static constexpr DesignColour Of(Colour_Target target) { return {Source::Store, qint32(target)}; }
    static constexpr DesignColour Fixed(qint32 colour) { return {Source::Fixed, colour}; }
    qint32 Value(const ContentStore &store) const;
};

// One control of a window's design. Each window keeps its design as tables
// of these at the top of its file; Place_Control applies a row.
struct DesignRow
{
    const char *name;
    int index = -1;            // element of a control array; -1 for a single control
    TwipsRect rect;
    const char *tooltip = "";  // UTF-8, as given; it is also the accessible description
    const char *accessible = ""; // the name a screen reader says
    const char *caption = "";  // a label's text
    bool text_font = false;    // the text fields' font from the appearance store
    DesignColour background = {};
    DesignColour text = {};
};

// Names, moves and dresses a control by its design row.
QWidget *Place_Widget(QWidget *control, const DesignRow &row, const ContentStore &store);
template <class Control>
Control *Place_Control(Control *control, const DesignRow &row, const ContentStore &store)
{
    Place_Widget(control, row, store);
    return control;
}
