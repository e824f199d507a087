#pragma once
// Vedo_Gra: the full-size picture window. (The pictures themselves live in
// the content store under Grafika_G and Grafika_W.)
#include <QWidget>
#include <array>

#include "widgets/controls.h"

class WindowOwner;

class Vedo_Gra : public QWidget
{
    Q_OBJECT
public:
    explicit Vedo_Gra(WindowOwner &owner);
    static inline const QString Design_Caption = QStringLiteral("Пълен размер на графиката");

    // Sizes the display element to the picture (twips), the window around it,
    // and shows the window in front.
    void Show_Full_Size(int width_twips, int height_twips);

    std::array<PictureBox *, 1> Grafika_G{}; // element 0: the display element
};
