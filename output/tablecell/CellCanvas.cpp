/*
 * Maps a layout length to the painted resolution, rounding half up.
 */
#include "output/tablecell/CellCanvas.h"

#include "common/core/Rounding.h"

#include <limits>

namespace fluvora {

int PixelScale::Map(long long v) const {
    // from == 0 counts as identity and avoids a division by zero; the value is then only clamped
    // into int.
    if (from == to || from == 0) {
        if (v > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    return RoundHalfUp(static_cast<long double>(v) * to / from);
}

} // namespace fluvora
