/*
 * Pairs the layout's printer metrics with the QPrinter the dialogs change, owning that QPrinter
 * itself only when the metrics hold none. After a dialog, FollowPrinter swaps in metrics made from
 * the printer's current sheet, and CurrentChoice and Restore save and undo the printer's queue and
 * page layout.
 */
#include "output/preview/PreviewPrinter.h"

#include "common/qt/QtPrinterMetrics.h"

#include <QPageSize>
#include <QPrinter>

#include <stdexcept>

namespace fluvora {

std::unique_ptr<PreviewPrinter> PreviewPrinter::DefaultPrinter() {
    std::unique_ptr<QtPrinterMetrics> metrics = QtPrinterMetrics::forDefaultPrinter();
    std::unique_ptr<QPrinter> own;
    // No default printer: the metrics carry no QPrinter, so one is made here for the dialogs.
    if (metrics->printer() == nullptr) {
        own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        own->setPageSize(QPageSize(QPageSize::A4)); // the sheet the layout falls back to
    }
    return std::make_unique<PreviewPrinter>(std::move(metrics), std::move(own));
}

PreviewPrinter::PreviewPrinter(std::unique_ptr<PrinterMetrics> metrics, std::unique_ptr<QPrinter> printer)
    : metrics_(std::move(metrics)), ownPrinter_(std::move(printer)), printer_(ownPrinter_.get()) {
    if (!metrics_)
        throw std::invalid_argument("PreviewPrinter needs printer metrics");
    // Without a printer of its own, the printer is taken from Qt metrics; metrics of another kind
    // with no printer are refused.
    if (printer_ == nullptr)
        if (auto* qt = dynamic_cast<QtPrinterMetrics*>(metrics_.get()))
            printer_ = qt->printer();
    if (printer_ == nullptr)
        throw std::invalid_argument("PreviewPrinter needs a printer");
}

PreviewPrinter::~PreviewPrinter() = default;

const PrinterMetrics& PreviewPrinter::FollowPrinter() {
    // Made once, on the first call, with the resolutions of the original metrics; later calls
    // return the same object.
    if (!followed_)
        followed_ =
            std::make_unique<PrinterSheetMetrics>(*printer_, metrics_->printerDpi(), metrics_->screenDpi());
    return *followed_;
}

PreviewPrinter::Choice PreviewPrinter::CurrentChoice() const {
    return Choice{printer_->printerName(), printer_->pageLayout()};
}

void PreviewPrinter::Restore(const Choice& choice) {
    // A file printer has no queue: its name stays empty.
    if (!choice.printerName.isEmpty() && printer_->printerName() != choice.printerName)
        printer_->setPrinterName(choice.printerName);
    printer_->setPageLayout(choice.layout);
}

} // namespace fluvora
