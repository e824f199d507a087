// The tasks window's part of "Запис" in the appearance window.
#include "vedo_n.h"

#include "lesson/appearance.h"
#include "lesson/store_views.h"
#include "widgets/colours.h"

void Vedo_n::Colour_Clock(qint32 window)
{
    // The clock stands on the window's own colour, which the student may
    // make dark: its figures take black or white, whichever reads better.
    // A system colour (top bit set) is the desktop's light window.
    const QColor ground = window < 0 ? QColor(Qt::white) : Color_Of_Value(window);
    Set_Text_Colour(Chasownik_Label[0], Value_Of_Color(Legible_Text_Colour(ground)));
}

void Vedo_n::Apply_Appearance()
{
    const ContentStore &store = Store();
    const qint32 window = Appearance_Colour(store, Colour_Target::Window);
    Set_Window_Background(m_client, window);
    Set_Background(Picture_Un[0], window);
    Colour_Clock(window);
    const qint32 field = Appearance_Colour(store, Colour_Target::Field);
    const qint32 field_text = Appearance_Colour(store, Colour_Target::Field_Text);
    const QString font_name = Appearance_Font_Name(store);
    const double font_size = Appearance_Font_Size(store);
    // The five visible text fields; the hidden buffer keeps its own.
    for (int i = 0; i <= 4; ++i) {
        Set_Background(Text_Un[size_t(i)], field);
        Set_Text_Colour(Text_Un[size_t(i)], field_text);
        Set_Field_Font(Text_Un[size_t(i)], font_name, font_size);
    }
}
