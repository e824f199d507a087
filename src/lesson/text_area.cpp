#include "text_area.h"

#include "numbers.h"

#include <cmath>
#include <limits>

namespace {

// The whole part, held within the range a twips coordinate can take.
int Whole_Part(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(whole);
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
