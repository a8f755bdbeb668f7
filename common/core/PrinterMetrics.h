#pragma once
#include <cstdint>

namespace fluvora {

// A rectangle in whole pixels, (left, top, right, bottom) as the printing code reasons about it.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

bool RectContainsRect(const PixelRect& outer, const PixelRect& inner);

// What the layout code needs to know of the printer and the screen. The Qt implementation asks the
// default printer and falls back to an A4 sheet when there is none; tests hand in fixed numbers.
class PrinterMetrics {
public:
    virtual ~PrinterMetrics() = default;
    virtual std::int32_t printerDpi() const = 0;
    virtual std::int32_t screenDpi() const = 0;
    // Printable area of the current paper, in printer pixels.
    virtual PixelRect printerWorkRect() const = 0;
    // The whole sheet, in printer pixels.
    virtual PixelRect printerPaperRect() const = 0;
};

// The A4 portrait sheet at the given resolution: (0, 0, MMToPixels(dpi, 210), MMToPixels(dpi, 297)).
PixelRect A4PaperRect(std::int32_t dpi);

} // namespace fluvora
