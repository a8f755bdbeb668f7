#include "common/core/Rounding.h"
#include "output/tableprinter/PrintServiceAnswer.h"
#include "output/tableprinter/PrinterErrors.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <optional>
#include <string>

namespace fluvora {

namespace {

// The metrics of one particular printer (the one a print dialog returned), at the layout resolution of
// the metrics it stands in for: the sheet from the paper size in millimetres, the printable area that
// sheet less the printer's minimum margins.
class ChosenPrinterMetrics : public PrinterMetrics {
public:
    ChosenPrinterMetrics(const QPrinter& printer, const PrinterMetrics& base)
        : dpi_(base.printerDpi()), screenDpi_(base.screenDpi()) {
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Millimeter);
        const QRectF full = layout.fullRect(QPageLayout::Millimeter);
        const QMarginsF margins = layout.minimumMargins();
        paper_ = PixelRect{0, 0, MMToPixels(dpi_, full.width()), MMToPixels(dpi_, full.height())};
        printable_ = PixelRect{MMToPixels(dpi_, margins.left()), MMToPixels(dpi_, margins.top()),
                               paper_.right - MMToPixels(dpi_, margins.right()),
                               paper_.bottom - MMToPixels(dpi_, margins.bottom())};
        if (paper_.width() <= 0 || paper_.height() <= 0) {
            paper_ = A4PaperRect(dpi_);
            printable_ = paper_;
        }
    }
    std::int32_t printerDpi() const override { return dpi_; }
    std::int32_t screenDpi() const override { return screenDpi_; }
    PixelRect printerWorkRect() const override { return printable_; }
    PixelRect printerPaperRect() const override { return paper_; }

private:
    std::int32_t dpi_;
    std::int32_t screenDpi_;
    PixelRect paper_;
    PixelRect printable_;
};

// Puts the previous metrics back when printing ends, also after a failure.
class MetricsScope {
public:
    MetricsScope(TTablePrinter& printer, const PrinterMetrics& metrics)
        : printer_(printer), previous_(printer.Metrics()) {
        printer_.SetPrinterMetrics(metrics);
    }
    ~MetricsScope() { printer_.SetPrinterMetrics(previous_); }
    MetricsScope(const MetricsScope&) = delete;
    MetricsScope& operator=(const MetricsScope&) = delete;

private:
    TTablePrinter& printer_;
    const PrinterMetrics& previous_;
};

} // namespace

void TTablePrinter::PrintAll(QPrinter& printer) {
    PrintPages(printer, 1, -1);
}

void TTablePrinter::PrintPage(QPrinter& printer, int page) {
    PrintPages(printer, page, page);
}

void TTablePrinter::PrintPages(QPrinter& printer, int first, int last) {
    const ChosenPrinterMetrics chosen(printer, *metrics_);
    const MetricsScope scope(*this, chosen);
    const int count = PageCount(); // laid out for this printer and paper
    if (last < 0 || last > count)
        last = count;
    if (first < 1 || first > last)
        return;
    // A full-page painter has its origin on the paper's corner, so pages sit where the preview shows them.
    printer.setFullPage(true);
    // A printer is named by its queue; a file printer by its file.
    const std::string printerName =
        (printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()).toStdString();
    QPainter painter;
    if (!painter.begin(&printer))
        throw EPrintRefused(printerName, {});
    QPainterCanvas canvas(painter);
    const int dpi = printer.resolution();
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        RenderPage(canvas, page, dpi, 0, 0);
    }
    // The job goes to the printer when the painter ends; a printer or a print service that does not take
    // it is said, not passed over as printed.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw EPrintRefused(printerName, {});
    if (const std::optional<std::string> refusal = PrintServiceRefusal(printer))
        throw EPrintRefused(printerName, *refusal);
}

} // namespace fluvora
