#include "text_area.h"

#include "numbers.h"

#include <cmath>

namespace {

// The whole part of a window measure in twips (far inside the range of int).
int Whole_Part(double value)
{
    return int(std::trunc(value));
}

} // namespace

Text_Area_Size Fitted_Text_Area(double outer_width, double outer_height, double list_height, int current_height)
{
    const qint64 room = Round_Half_Even(4.0 * list_height);
    Text_Area_Size size;
    size.width = Whole_Part(outer_width * 0.95);
    size.height = outer_height <= double(room) ? current_height : Whole_Part(outer_height - double(room));
    return size;
}
