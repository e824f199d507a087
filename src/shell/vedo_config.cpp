// The activity permissions the start-up decided, on this window's controls.
#include "vedo.h"

#include "lesson/content_store.h"

#include <QMenu>

void Vedo::Apply_Permissions(const Permissions &permissions)
{
    // Each window switches its own controls; the steps keep their order
    // within each window, and no window's step depends on another's.
    if (!permissions.Colour_Menu)
        mnu_Cwqt->setEnabled(false);
    if (!permissions.Section[1])
        Sydyrv_pla[1]->setEnabled(false);
    if (!permissions.Plan) {
        List_Ur[0]->setEnabled(false);
        Text_U[1]->Set_Text(Material_Refused);
    }
    if (!permissions.Time_Gauge) {
        Shape_Lenta[0]->hide();
        Shape_Lenta[1]->hide();
    }
    for (int i = 3; i <= 9; ++i)
        if (!permissions.Section[size_t(i)])
            Sydyrv_pla[size_t(i)]->setEnabled(false);
    // A section without text cannot be opened.
    for (int i = 1; i <= 9; ++i)
        if (Store().Text_Size(Address::Dopyln_M(i)) == 0)
            Sydyrv_pla[size_t(i)]->setEnabled(false);
    if (!permissions.Focus)
        mnu_Fokus->setEnabled(false);
}
