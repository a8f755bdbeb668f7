/*
 * Builds the fixed A4 printer that layouts are tested on, and checks whether one pixel rectangle
 * lies wholly inside another, edges included.
 */
#include "common/core/PrinterMetrics.h"

#include "common/core/Rounding.h"

namespace fluvora {

bool RectContainsRect(const PixelRect& outer, const PixelRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

PixelRect A4PaperRect(std::int32_t dpi) {
    return PixelRect{0, 0, MMToPixels(dpi, 210.0), MMToPixels(dpi, 297.0)};
}

FixedPrinterMetrics FixedPrinterMetrics::A4() {
    const PixelRect paper = A4PaperRect(600);
    // Worked: at 600 dpi the sheet is 4961 x 7016 pixels, so the printable area is (100, 100,
    // 4861, 6916).
    return FixedPrinterMetrics(600, paper, PixelRect{100, 100, paper.right - 100, paper.bottom - 100});
}

} // namespace fluvora
