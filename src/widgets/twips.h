#pragma once
// Twips geometry: every design position is in twips, and this is the one
// place where they become pixels.
class QWidget;

// A rectangle in twips (1/1440 inch), the unit of every design position.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

// The one place where twips become pixels: the screen's logical DPI
// (15 twips to a pixel at 96 DPI).
int Twips_To_Px(double twips);
double Px_To_Twips(int px);

// Moves a control in one call; the control remembers its twips rectangle so
// that positions never drift through pixel rounding.
void Move_Twips(QWidget *control, const TwipsRect &r);
TwipsRect Twips_Of(const QWidget *control);
