// The task sheet's part of "Запис" in the appearance window: its colours,
// never its font (the student chooses that size here).
#include "vedo_zad.h"

#include "lesson/store_views.h"
#include "widgets/colours.h"

void Vedo_Zad::Apply_Appearance()
{
    const ContentStore &store = m_context.store;
    Set_Window_Background(this, Appearance_Colour(store, Colour_Target::Window));
    Set_Background(Obsho_Pole, Appearance_Colour(store, Colour_Target::Field));
    Set_Text_Colour(Obsho_Pole, Appearance_Colour(store, Colour_Target::Field_Text));
}
