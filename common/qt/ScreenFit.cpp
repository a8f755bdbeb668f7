/*
 * Widens a frame by grow, caps it at the free area's width, and shifts it left, never past the
 * area's left edge.
 */
#include "common/qt/ScreenFit.h"

#include <algorithm>

namespace fluvora {

ScreenBox WidenWithinScreen(const ScreenBox& frame, int grow, const ScreenBox& available) {
    ScreenBox out = frame;
    out.width = std::max(0, frame.width + grow);
    if (available.width <= 0)
        return out; // no screen known: as asked
    out.width = std::min(out.width, available.width);
    const int right = available.x + available.width;
    // Frame x 900, width 800, grow 300 on a 1920-wide area: width 1100, so x becomes 820.
    if (out.x + out.width > right)
        out.x = right - out.width;
    out.x = std::max(out.x, available.x);
    return out;
}

} // namespace fluvora
