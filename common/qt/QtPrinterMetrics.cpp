/*
 * Turns a Qt printer's page layout into pixel rectangles at a chosen resolution, and wraps an
 * optional owned printer as PrinterMetrics. SheetOfPrinter does the conversion for both
 * QtPrinterMetrics and PrinterSheetMetrics; forDefaultPrinter builds a printer on its queue's own
 * paper before handing it over. Without a valid printer, printerDpi falls back to fallbackDpi_ and
 * both rectangles to A4 at that resolution. Nothing is cached: each call reads the printer's
 * current layout again.
 */
#include "common/qt/QtPrinterMetrics.h"

#include "common/core/Rounding.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <QScreen>

#include <algorithm>

namespace fluvora {

PrinterSheet SheetOfPrinter(const QPrinter& printer, std::int32_t dpi) {
    QPageLayout layout = printer.pageLayout();
    // Millimetres first, so the sheet and the margins go through the same MMToPixels conversion
    // whatever units the layout held.
    layout.setUnits(QPageLayout::Millimeter);
    const QRectF sheet = layout.fullRect();
    // The printable area is what the device can reach, whatever margins a page setup chose.
    const QMarginsF m = layout.minimumMargins();
    const PixelRect paper{0, 0, MMToPixels(dpi, sheet.width()), MMToPixels(dpi, sheet.height())};
    // The right and bottom edges are measured back from the paper's far edges, so the printable
    // area lies inside the paper.
    const PixelRect printable{MMToPixels(dpi, m.left()), MMToPixels(dpi, m.top()),
                              paper.right - MMToPixels(dpi, m.right()),
                              paper.bottom - MMToPixels(dpi, m.bottom())};
    // A zero or negative side, from an unknown paper or margins wider than the sheet, gives the A4
    // sheet for both rectangles.
    if (paper.width() <= 0 || paper.height() <= 0 || printable.width() <= 0 || printable.height() <= 0)
        return PrinterSheet{A4PaperRect(dpi), A4PaperRect(dpi)};
    return PrinterSheet{paper, printable};
}

QPageSize DefaultPaperOf(const QPrinterInfo& printer) {
    // A null printer info yields an invalid QPageSize, which then falls through to A4.
    const QPageSize own = printer.isNull() ? QPageSize() : printer.defaultPageSize();
    return own.isValid() ? own : QPageSize(QPageSize::A4);
}

std::unique_ptr<QtPrinterMetrics> QtPrinterMetrics::forDefaultPrinter(std::int32_t fallbackDpi) {
    std::unique_ptr<QPrinter> printer;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // A printer object starts on the toolkit's paper, not the queue's: the preview, the PDF and the
        // printout are laid out on the paper the printer prints on unless a dialog chooses another.
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setPageSize(DefaultPaperOf(info));
    }
    return std::make_unique<QtPrinterMetrics>(std::move(printer), fallbackDpi);
}

QtPrinterMetrics::QtPrinterMetrics(std::unique_ptr<QPrinter> printer, std::int32_t fallbackDpi)
    : printer_(std::move(printer)), fallbackDpi_(fallbackDpi) {}

QtPrinterMetrics::~QtPrinterMetrics() = default;

bool QtPrinterMetrics::hasPrinter() const {
    return printer_ != nullptr && printer_->isValid();
}

std::int32_t QtPrinterMetrics::printerDpi() const {
    if (!hasPrinter())
        return fallbackDpi_;
    // The smaller axis keeps layouts inside the paper on both axes: 600 by 1200 gives 600.
    const int dpi = std::min(printer_->logicalDpiX(), printer_->logicalDpiY());
    return dpi > 0 ? dpi : fallbackDpi_;
}

std::int32_t QtPrinterMetrics::screenDpi() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 96;
    // Logical DPI may be fractional; 95.6 rounds to 96.
    return qRound(screen->logicalDotsPerInchY());
}

PixelRect QtPrinterMetrics::printerPaperRect() const {
    // Here printerDpi is the fallback resolution, so the A4 sheet is sized at, for example, 600
    // dpi.
    if (!hasPrinter())
        return A4PaperRect(printerDpi());
    return SheetOfPrinter(*printer_, printerDpi()).paper;
}

PixelRect QtPrinterMetrics::printerWorkRect() const {
    if (!hasPrinter())
        return A4PaperRect(printerDpi());
    return SheetOfPrinter(*printer_, printerDpi()).printable;
}

} // namespace fluvora
