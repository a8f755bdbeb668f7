#pragma once
// The printer a print preview works with: the metrics its layout is made for and the QPrinter that the
// print and page-setup dialogs set up. Normally the system's default printer; without any printer an A4
// sheet for the layout and a printer object for the dialogs alone.
#include "common/core/PrinterMetrics.h"

#include <memory>

class QPrinter;

namespace fluvora {

class PreviewPrinter {
public:
    // The system's default printer (QtPrinterMetrics, whose figures follow a page setup on its printer).
    static std::unique_ptr<PreviewPrinter> DefaultPrinter();

    // metrics: what the layout reads; printer: what the dialogs change and the printouts go to. When the
    // metrics describe that same printer, a paper chosen in a dialog shows in the preview.
    PreviewPrinter(std::unique_ptr<PrinterMetrics> metrics, std::unique_ptr<QPrinter> printer);
    ~PreviewPrinter();
    PreviewPrinter(const PreviewPrinter&) = delete;
    PreviewPrinter& operator=(const PreviewPrinter&) = delete;

    const PrinterMetrics& Metrics() const { return *metrics_; }
    QPrinter& Printer() { return *printer_; }

private:
    std::unique_ptr<PrinterMetrics> metrics_;
    // Null when the metrics own the printer.
    std::unique_ptr<QPrinter> ownPrinter_;
    QPrinter* printer_;
};

} // namespace fluvora
