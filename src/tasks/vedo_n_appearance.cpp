// The tasks window's part of "Запис" in the appearance window.
#include "vedo_n.h"

#include "lesson/store_views.h"

void Vedo_n::Apply_Appearance()
{
    const ContentStore &store = Store();
    const qint32 window = Appearance_Colour(store, Colour_Target::Window);
    Set_Window_Background(m_client, window);
    Set_Background(Picture_Un[0], window);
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
