#pragma once
#include "common/core/PrinterMetrics.h"

#include <memory>

class QPrinter;

namespace fluvora {

// PrinterMetrics of a Qt printer and the primary screen. Without a printer, or when the printer cannot
// tell its paper, both rectangles are the A4 sheet at PrinterDPI; PrinterDPI is then the fallback
// resolution. The figures are asked afresh on each call, so a page setup on printer() shows at once.
class QtPrinterMetrics : public PrinterMetrics {
public:
    // The layout resolution the printing code uses when no printer can be asked.
    static constexpr std::int32_t DefaultFallbackDpi = 600;

    // The system's default printer, or none when the machine has no printer.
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

} // namespace fluvora
