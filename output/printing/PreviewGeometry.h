#pragma once
// The arithmetic of the print preview: the resolution of a zoom, the size of the sheet at a resolution, the
// margins taken from the settings and from the page-setup dialog, and the size of a PDF page.
#include "common/core/PrinterMetrics.h"

#include <cstdint>

namespace fluvora {

// Whole-number margins of the four sides (millimetres or tenths of millimetres, as named).
struct MarginSet {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const MarginSet&, const MarginSet&) = default;
};

struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Nearest whole number with exact halves to the even neighbour (12.5 -> 12, 13.5 -> 14, -2.5 -> -2);
// values beyond the 32-bit range are clamped to it, a value that is no number gives 0.
std::int32_t RoundHalfEven(double value);

// The resolution a page is previewed at: RoundHalfUp(zoom / 100 * screen resolution).
std::int32_t PreviewDpi(std::int32_t zoomPercent, std::int32_t screenDpi);

// The sheet at the target resolution: each side MulDivRound(side, printerDpi, dpi).
PixelSize PaperPixels(const PixelRect& paper, std::int32_t printerDpi, std::int32_t dpi);

// The sheet in millimetres, from its size in printer pixels.
struct PaperMM {
    double width = 0;
    double height = 0;
};
PaperMM PaperMillimetres(const PixelRect& paper, std::int32_t printerDpi);

// The settings' margins (millimetres, any fraction) as the page-setup dialog holds them: tenths of
// millimetres, each rounded half to even.
MarginSet MarginsInTenths(double left, double top, double right, double bottom);
// The settings' margins in whole millimetres, each rounded half to even.
MarginSet MarginsInMillimetres(double left, double top, double right, double bottom);
// The page-setup dialog's margins (tenths) in whole millimetres, truncated (div 10).
MarginSet TenthsToMillimetres(const MarginSet& tenths);

} // namespace fluvora
