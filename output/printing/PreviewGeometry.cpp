/*
 * Does the preview's unit arithmetic. Zoom resolution uses round-half-up helpers, while margins
 * use the half-to-even rounding defined here. Settings margins in fractional millimetres become
 * dialog tenths or whole millimetres, and dialog tenths become millimetres by truncation.
 */
#include "output/printing/PreviewGeometry.h"

#include "common/core/Rounding.h"

#include <cmath>
#include <limits>

namespace fluvora {

std::int32_t RoundHalfEven(double value) {
    // NaN would fail every comparison below and make the cast undefined, so it maps to 0 first.
    if (std::isnan(value))
        return 0;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    // Out-of-range values are clamped before any cast, because converting a too-large double to an
    // integer is undefined.
    if (value >= kMax)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= kMin)
        return std::numeric_limits<std::int32_t>::min();
    const double below = std::floor(value);
    const double fraction = value - below;
    auto whole = static_cast<std::int64_t>(below);
    // -2.5 floors to -3 with fraction 0.5. Since -3 is odd (remainder -1), it becomes -2. With
    // 12.5 the whole part 12 is even, so it stays 12.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0))
        ++whole;
    return static_cast<std::int32_t>(whole);
}

std::int32_t PreviewDpi(std::int32_t zoomPercent, std::int32_t screenDpi) {
    // Zoom 150 on a 96 DPI screen gives 1.5 * 96 = 144 DPI.
    return RoundHalfUp(static_cast<long double>(zoomPercent) / 100.0L * screenDpi);
}

PixelSize PaperPixels(const PixelRect& paper, std::int32_t printerDpi, std::int32_t dpi) {
    return PixelSize{MulDivRound(paper.width(), printerDpi, dpi),
                     MulDivRound(paper.height(), printerDpi, dpi)};
}

PaperMM PaperMillimetres(const PixelRect& paper, std::int32_t printerDpi) {
    return PaperMM{PixelsToMM(paper.width(), printerDpi), PixelsToMM(paper.height(), printerDpi)};
}

MarginSet MarginsInTenths(double left, double top, double right, double bottom) {
    // The value is scaled first so the rounding falls on tenths: 12.25 mm gives 122.5, which
    // rounds to 122.
    return MarginSet{RoundHalfEven(left * 10), RoundHalfEven(top * 10), RoundHalfEven(right * 10),
                     RoundHalfEven(bottom * 10)};
}

MarginSet MarginsInMillimetres(double left, double top, double right, double bottom) {
    return MarginSet{RoundHalfEven(left), RoundHalfEven(top), RoundHalfEven(right), RoundHalfEven(bottom)};
}

MarginSet TenthsToMillimetres(const MarginSet& tenths) {
    // Integer division truncates toward zero: 254 tenths gives 25 mm.
    return MarginSet{tenths.left / 10, tenths.top / 10, tenths.right / 10, tenths.bottom / 10};
}

} // namespace fluvora
