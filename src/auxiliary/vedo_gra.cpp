/*
 * Shows one picture at its natural size in a single picture element, set Picture_Offset twips in
 * from the window's left and top. Show_Full_Size sets the element's screen-reader text, its size
 * in twips and its picture. It then grows the window by the callers' margins and brings it to the
 * front.
 */
#include "vedo_gra.h"

#include "widgets/window_role.h"
#include "widgets/design_row.h"
#include "widgets/keyboard.h"
#include "widgets/twips.h"

Vedo_Gra::Vedo_Gra(const Window_Context &)
{
    Announce_As_Window(this);
    setObjectName(QStringLiteral("Vedo_Gra"));
    setWindowTitle(Design_Caption);
    Close_On_Escape(this);
    Grafika_G[0] = Name_Control(new PictureBox(this), QStringLiteral("Grafika_G"), 0);
    Grafika_G[0]->Set_Show_Natural_Size(true);
    Grafika_G[0]->setAccessibleName(QStringLiteral("Графика в пълен размер"));
    Move_Twips(Grafika_G[0], {Picture_Offset, Picture_Offset, 1500, 1500});
}

void Vedo_Gra::Show_Full_Size(const StoredPicture &picture, int width_twips, int height_twips, int extra_width_twips,
                              int extra_height_twips, const QString &title)
{
    Grafika_G[0]->Set_Text_Alternative(title);
    Move_Twips(Grafika_G[0], {Picture_Offset, Picture_Offset, width_twips, height_twips});
    Grafika_G[0]->Set_Picture(picture);
    // The frame belongs to the window manager, so the extra size goes to the
    // inside of the window.
    resize(Twips_To_Px(qint64(width_twips) + extra_width_twips), Twips_To_Px(qint64(height_twips) + extra_height_twips));
    show();
    raise();
    activateWindow();
}
