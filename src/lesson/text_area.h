#pragma once
// The enlarged text view's field follows the size of its window.
#include <QtGlobal>

struct Text_Area_Size
{
    int width = 0;
    int height = 0;
    friend bool operator==(const Text_Area_Size &, const Text_Area_Size &) = default;
};

// The field's size for a window of the given outer width and height (twips),
// with the size list above the field `list_height` twips high. The width is
// the whole part of 95 % of the window's width. The height is the window's
// height less the room kept for the size list (four times its height,
// rounded); a window no taller than that room keeps `current_height`, so the
// field never becomes empty or negative when the window is made very low.
Text_Area_Size Fitted_Text_Area(double outer_width, double outer_height, double list_height, int current_height);
