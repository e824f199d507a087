#pragma once
// How the lesson dresses its controls: its colour values on a control's
// palette, and the text fields' font.
#include <QColor>
#include <QFont>
#include <QString>

#include "lesson/content_store.h"

class QWidget;

// A colour value of the lesson (0x00BBGGRR); a value with the top bit set
// stands for a system colour.
QColor Color_Of_Value(qint32 value);
qint32 Value_Of_Color(const QColor &colour);
void Set_Background(QWidget *control, qint32 value);
// The ground of a window or its client area. Only the window's own role is
// set: the lists and fields on it keep their own ground, which a client's
// Base colour would otherwise pass down to every list that has none of its own.
void Set_Window_Background(QWidget *window, qint32 value);
// The font of the text fields as the appearance store holds it.
QFont Appearance_Font(const ContentStore &store);
void Set_Text_Colour(QWidget *control, qint32 value);
// The colour values a control was given by Set_Background and
// Set_Text_Colour, as given: a system colour keeps its 32-bit value, which
// its palette has lost. A control never given one answers from its palette.
qint32 Background_Value(const QWidget *control);
qint32 Text_Colour_Value(const QWidget *control);
// The font name and size of the text fields, from the appearance store.
void Set_Field_Font(QWidget *control, const QString &name, double points);
