#pragma once
// Vedo_Gra: the full-size picture window. (The pictures themselves live in
// the content store under Grafika_G and Grafika_W.)
#include <QWidget>
#include <array>

#include "widgets/controls.h"
#include "widgets/seams.h"

class Vedo_Gra : public QWidget
{
    Q_OBJECT
public:
    explicit Vedo_Gra(const Window_Context &context);
    static inline const QString Design_Caption = QStringLiteral("Пълен размер на графиката");

    // The display element stands this far in from the window's left and top.
    static constexpr int Picture_Offset = Full_Size_Picture_Offset;

    // Puts the picture into the display element at its natural size (twips),
    // makes the window that much larger than the picture (the callers' own
    // margins), and shows the window in front. The title is what a screen
    // reader calls the picture, as in the window it came from.
    void Show_Full_Size(const StoredPicture &picture, int width_twips, int height_twips, int extra_width_twips,
                        int extra_height_twips, const QString &title = QString());

private:
    std::array<PictureBox *, 1> Grafika_G{}; // element 0: the display element
};
