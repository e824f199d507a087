#include "vedo_glos.h"

#include "lesson/store_design.h"

Vedo_Glos::Vedo_Glos(WindowOwner &owner) : m_owner(owner)
{
    setObjectName(QStringLiteral("Vedo_Glos"));
    setWindowTitle(Design_Caption);
    Wremena[3] = Name_Control(new ListBox(this, true), QStringLiteral("Wremena"), 3);
    Move_Twips(Wremena[3], {100, 120, 7260, 915});
    Wremena[3]->setToolTip(QStringLiteral(" Описва във възходящ ред сложността на задачите "));
    Wremena[3]->setAccessibleName(QStringLiteral("Задачи по сложност"));
    Wremena[3]->Add_Row(Design::Level_Heading);
    Wremena[5] = Name_Control(new ListBox(this, true), QStringLiteral("Wremena"), 5);
    Move_Twips(Wremena[5], {100, 1080, 7260, 915});
    Wremena[5]->setToolTip(QStringLiteral("  Описва във във взъходящ ред типа решение  на задачите "));
    Wremena[5]->setAccessibleName(QStringLiteral("Задачи по вид решение"));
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
