#include "vedo_gra.h"

namespace {
// The picture stands 20 twips in from the window's left and top edges.
constexpr int Margin = 20;
} // namespace

Vedo_Gra::Vedo_Gra(WindowOwner &)
{
    setObjectName(QStringLiteral("Vedo_Gra"));
    setWindowTitle(Design_Caption);
    Grafika_G[0] = Name_Control(new PictureBox(this), QStringLiteral("Grafika_G"), 0);
    Grafika_G[0]->Set_Show_Natural_Size(true);
    Grafika_G[0]->setAccessibleName(QStringLiteral("Графика в пълен размер"));
    Move_Twips(Grafika_G[0], {Margin, Margin, 1500, 1500});
}

void Vedo_Gra::Show_Full_Size(int width_twips, int height_twips)
{
    Move_Twips(Grafika_G[0], {Margin, Margin, width_twips, height_twips});
    // The frame belongs to the window manager, so the margin goes round the
    // picture inside the window on every side.
    resize(Twips_To_Px(qint64(width_twips) + 2 * Margin), Twips_To_Px(qint64(height_twips) + 2 * Margin));
    show();
    raise();
    activateWindow();
}
