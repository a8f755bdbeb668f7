#include "common/qt/QtPrinterMetrics.h"
#include "output/tableprinter/PrintServiceAnswer.h"
#include "output/tableprinter/PrinterErrors.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"

#include <QPainter>
#include <QPrinter>

#include <optional>
#include <string>

namespace fluvora {

namespace {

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
    // Laid out on the sheet this printer is set to, at the layout resolution of the metrics it stands in for.
    const PrinterSheetMetrics chosen(printer, metrics_->printerDpi(), metrics_->screenDpi());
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
