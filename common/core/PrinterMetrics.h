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

// A printer of fixed numbers: the paper and a printable area inside it, changeable to act as another
// printer. Tests, benchmarks and fuzz targets lay documents out on it without a print system.
class FixedPrinterMetrics : public PrinterMetrics {
public:
    FixedPrinterMetrics(std::int32_t dpi, PixelRect paper, PixelRect printable)
        : dpi_(dpi), paper_(paper), printable_(printable) {}
    // A4 at 600 dpi with 100 pixels of printer margin all round.
    static FixedPrinterMetrics A4();
    std::int32_t printerDpi() const override { return dpi_; }
    std::int32_t screenDpi() const override { return 96; }
    PixelRect printerWorkRect() const override { return printable_; }
    PixelRect printerPaperRect() const override { return paper_; }
    void Set(PixelRect paper, PixelRect printable) {
        paper_ = paper;
        printable_ = printable;
    }

private:
    std::int32_t dpi_;
    PixelRect paper_;
    PixelRect printable_;
};

} // namespace fluvora
