#pragma once
#include "common/core/PrinterMetrics.h"

#include <memory>

class QPageSize;
class QPrinter;
class QPrinterInfo;

namespace fluvora {

// The sheet a printer is set to, at a resolution: the paper and its printable area (the paper less the
// printer's minimum margins), in pixels; sides are MMToPixels of millimetres. Both are the A4 sheet when
// the printer tells no paper or no printable area on it.
struct PrinterSheet {
    PixelRect paper;
    PixelRect printable;
};
PrinterSheet SheetOfPrinter(const QPrinter& printer, std::int32_t dpi);

// The paper a printer is given before anyone chooses one: its own default paper (the queue's, not the
// toolkit's), A4 where it tells none.
QPageSize DefaultPaperOf(const QPrinterInfo& printer);

// PrinterMetrics of a Qt printer and the primary screen. Without a printer, or when the printer cannot
// tell its paper, both rectangles are the A4 sheet at PrinterDPI; PrinterDPI is then the fallback
// resolution. The figures are asked afresh on each call, so a page setup on printer() shows at once.
class QtPrinterMetrics : public PrinterMetrics {
public:
    // The layout resolution the printing code uses when no printer can be asked.
    static constexpr std::int32_t DefaultFallbackDpi = 600;

    // The system's default printer on its own default paper, or none when the machine has no printer.
    static std::unique_ptr<QtPrinterMetrics> forDefaultPrinter(std::int32_t fallbackDpi = DefaultFallbackDpi);

    // `printer` may be null: there is no printer.
    explicit QtPrinterMetrics(std::unique_ptr<QPrinter> printer,
                              std::int32_t fallbackDpi = DefaultFallbackDpi);
    ~QtPrinterMetrics() override;

    // The smaller of the printer's horizontal and vertical resolutions.
    std::int32_t printerDpi() const override;
    // The screen's logical pixels per inch (96 without a screen).
    std::int32_t screenDpi() const override;
    // Paper minus the printer's minimum margins, in printer pixels; sides are MMToPixels of millimetres.
    PixelRect printerWorkRect() const override;
    PixelRect printerPaperRect() const override;

    QPrinter* printer() const { return printer_.get(); }
    bool hasPrinter() const;

private:
    std::unique_ptr<QPrinter> printer_;
    std::int32_t fallbackDpi_;
};

// The metrics of a printer someone else owns (the one a print dialog set up), at a layout resolution of
// the caller's: the sheet it is set to, asked afresh on each call, so another printer or paper chosen for
// it shows at once. The printer must outlive the metrics.
class PrinterSheetMetrics : public PrinterMetrics {
public:
    PrinterSheetMetrics(const QPrinter& printer, std::int32_t dpi, std::int32_t screenDpi)
        : printer_(printer), dpi_(dpi), screenDpi_(screenDpi) {}
    std::int32_t printerDpi() const override { return dpi_; }
    std::int32_t screenDpi() const override { return screenDpi_; }
    PixelRect printerWorkRect() const override { return SheetOfPrinter(printer_, dpi_).printable; }
    PixelRect printerPaperRect() const override { return SheetOfPrinter(printer_, dpi_).paper; }

private:
    const QPrinter& printer_;
    std::int32_t dpi_;
    std::int32_t screenDpi_;
};

} // namespace fluvora
