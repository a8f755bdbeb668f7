/*
 * Point size to pixel height: 10 pt at 96 dpi is 960 / 72 = 13.33, so 13, never below 1.
 */
#include "output/tablecell/CellTypes.h"

#include "common/core/Rounding.h"

#include <cstdlib>

namespace fluvora {

int CellFont::PixelSize() const {
    const long double px = static_cast<long double>(std::llabs(size)) * dpi / 72.0L;
    const int rounded = RoundHalfUp(px);
    return rounded < 1 ? 1 : rounded;
}

} // namespace fluvora
