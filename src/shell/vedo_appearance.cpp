// The main window's part of "Цвят/шрифт": its live colours and font go into
// the appearance store before the appearance window opens, and "Запис" brings
// the store back onto its own controls.
#include "vedo.h"

#include "lesson/store_views.h"
#include "widgets/colours.h"

void Vedo::mnu_Cwqt_Click()
{
    Capture_Appearance();
    emit Appearance_Asked();
}

void Vedo::Capture_Appearance()
{
    emit Appearance_Capturing();
    ContentStore &store = Store();
    // The colours are read as they were given to the controls, not from the
    // palettes: a system colour keeps its 32-bit value only there. The
    // window's background lives on its client area.
    const QFont font = Text_U[0]->font();
    Set_Appearance_Font_Name(store, font.family());
    Set_Appearance_Font_Size(store, font.pointSizeF());
    Set_Appearance_Colour(store, Colour_Target::Window, Background_Value(m_client));
    Set_Appearance_Colour(store, Colour_Target::Field_Text, Text_Colour_Value(Text_U[0]));
    Set_Appearance_Colour(store, Colour_Target::Field, Background_Value(Text_U[0]));
    Set_Appearance_Colour(store, Colour_Target::Caption, Background_Value(Label_U[3]));
}

void Vedo::Apply_Appearance()
{
    const ContentStore &store = Store();
    const qint32 window = Appearance_Colour(store, Colour_Target::Window);
    Set_Window_Background(m_client, window);
    for (QWidget *w : {static_cast<QWidget *>(Label_U[1]), static_cast<QWidget *>(Label_U[2]),
                       static_cast<QWidget *>(Picture_Ur[0])})
        Set_Background(w, window);
    const qint32 caption = Appearance_Colour(store, Colour_Target::Caption);
    Set_Background(Label_U[0], caption);
    Set_Background(Label_U[3], caption);
    // The text fields: the topic, the content and the plan (the hidden
    // transfer buffer keeps its own).
    const qint32 field = Appearance_Colour(store, Colour_Target::Field);
    const qint32 field_text = Appearance_Colour(store, Colour_Target::Field_Text);
    const QString font_name = Appearance_Font_Name(store);
    const double font_size = Appearance_Font_Size(store);
    for (QWidget *w : {static_cast<QWidget *>(Text_U[0]), static_cast<QWidget *>(Text_U[1]),
                       static_cast<QWidget *>(List_Ur[0])}) {
        Set_Background(w, field);
        Set_Text_Colour(w, field_text);
        Set_Field_Font(w, font_name, font_size);
    }
}
