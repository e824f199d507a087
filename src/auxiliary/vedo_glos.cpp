#include "vedo_glos.h"

#include "app/window_owner.h"
#include "lesson/store_design.h"

namespace {

// The overview window's design, 7460 x 2115 twips.
const DesignRow Wremena_Design[2] = {
    {"Wremena", 3, {100, 120, 7260, 915}, " Описва във възходящ ред сложността на задачите ", "Задачи по сложност"},
    {"Wremena", 5, {100, 1080, 7260, 915}, "  Описва във във взъходящ ред типа решение  на задачите ",
     "Задачи по вид решение"},
};

} // namespace

Vedo_Glos::Vedo_Glos(WindowOwner &owner) : m_owner(owner)
{
    setObjectName(QStringLiteral("Vedo_Glos"));
    setWindowTitle(Design_Caption);
    Wremena[3] = Place_Control(new ListBox(this, true), Wremena_Design[0], m_owner.Store());
    Wremena[3]->Add_Row(Design::Level_Heading);
    Wremena[5] = Place_Control(new ListBox(this, true), Wremena_Design[1], m_owner.Store());
    Wremena[5]->Add_Row(Design::Type_Heading);
    resize(Twips_To_Px(7460), Twips_To_Px(2115));
}

void Vedo_Glos::Apply_Permissions(const Permissions &permissions)
{
    if (!permissions.Level_List)
        Wremena[3]->setEnabled(false);
    if (!permissions.Type_List)
        Wremena[5]->setEnabled(false);
}
