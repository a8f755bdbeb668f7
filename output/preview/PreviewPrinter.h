#pragma once
// The printer a print preview works with: the metrics its layout is made for and the QPrinter that the
// print and page-setup dialogs set up. Normally the system's default printer on its own paper; without any
// printer an A4 sheet for the layout and a printer object for the dialogs alone. Once a dialog has chosen
// a printer or paper, the layout is made for what the QPrinter is set to.
#include "common/core/PrinterMetrics.h"

#include <QPageLayout>
#include <QString>

#include <memory>

class QPrinter;

namespace fluvora {

class PreviewPrinter {
public:
    // The system's default printer on its default paper (QtPrinterMetrics, whose figures follow a page
    // setup on its printer).
    static std::unique_ptr<PreviewPrinter> DefaultPrinter();

    // metrics: what the layout reads; printer: what the dialogs change and the printouts go to. When the
    // metrics describe that same printer, a paper chosen in a dialog shows in the preview.
    PreviewPrinter(std::unique_ptr<PrinterMetrics> metrics, std::unique_ptr<QPrinter> printer);
    ~PreviewPrinter();
    PreviewPrinter(const PreviewPrinter&) = delete;
    PreviewPrinter& operator=(const PreviewPrinter&) = delete;

    const PrinterMetrics& Metrics() const { return followed_ ? *followed_ : *metrics_; }
    QPrinter& Printer() { return *printer_; }
    // A dialog has set Printer() up: from now on Metrics() are the sheet it is set to, at the layout
    // resolution so far. Returns them.
    const PrinterMetrics& FollowPrinter();

    // What Printer() is set to: its queue and its paper with margins. A dialog's choice that the layout
    // refuses is undone with it, so the preview stays on the last sheet that worked.
    struct Choice {
        QString printerName;
        QPageLayout layout;
    };
    Choice CurrentChoice() const;
    void Restore(const Choice& choice);

private:
    std::unique_ptr<PrinterMetrics> metrics_;
    // Null when the metrics own the printer.
    std::unique_ptr<QPrinter> ownPrinter_;
    QPrinter* printer_;
    // The printer's sheet, once a dialog has set it up.
    std::unique_ptr<PrinterMetrics> followed_;
};

} // namespace fluvora
