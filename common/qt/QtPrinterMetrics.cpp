#include "common/qt/QtPrinterMetrics.h"

#include "common/core/Rounding.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <QScreen>

#include <algorithm>

namespace fluvora {

std::unique_ptr<QtPrinterMetrics> QtPrinterMetrics::forDefaultPrinter(std::int32_t fallbackDpi) {
    std::unique_ptr<QPrinter> printer;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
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
    const int dpi = std::min(printer_->logicalDpiX(), printer_->logicalDpiY());
    return dpi > 0 ? dpi : fallbackDpi_;
}

std::int32_t QtPrinterMetrics::screenDpi() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 96;
    return qRound(screen->logicalDotsPerInchY());
}

PixelRect QtPrinterMetrics::printerPaperRect() const {
    const std::int32_t dpi = printerDpi();
    if (!hasPrinter())
        return A4PaperRect(dpi);
    QPageLayout layout = printer_->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QRectF sheet = layout.fullRect();
    const PixelRect paper{0, 0, MMToPixels(dpi, sheet.width()), MMToPixels(dpi, sheet.height())};
    if (paper.width() <= 0 || paper.height() <= 0)
        return A4PaperRect(dpi);
    return paper;
}

PixelRect QtPrinterMetrics::printerWorkRect() const {
    const PixelRect paper = printerPaperRect();
    if (!hasPrinter())
        return paper;
    // The printable area is what the device can reach, whatever margins a page setup chose.
    QPageLayout layout = printer_->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = layout.minimumMargins();
    const std::int32_t dpi = printerDpi();
    const PixelRect work{paper.left + MMToPixels(dpi, m.left()), paper.top + MMToPixels(dpi, m.top()),
                         paper.right - MMToPixels(dpi, m.right()),
                         paper.bottom - MMToPixels(dpi, m.bottom())};
    if (work.width() <= 0 || work.height() <= 0)
        return A4PaperRect(dpi);
    return work;
}

} // namespace fluvora
