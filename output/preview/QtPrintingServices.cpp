#include "output/preview/QtPrintingServices.h"

#include "common/core/Rounding.h"
#include "output/preview/PageSetupWidget.h"

#include <QDialog>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace fluvora {

namespace {
// Whether the printer can be set to the paper: a file printer takes any, a queue those it lists (or any
// size where it takes sizes of the user's own).
bool PrinterTakes(const QPrinter& printer, const QPageSize& paper) {
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    if (info.isNull() || info.supportsCustomPageSizes())
        return true;
    for (const QPageSize& listed : info.supportedPageSizes())
        if (listed.isEquivalentTo(paper))
            return true;
    return false;
}
} // namespace

bool QtPrintingServices::ExecutePrintDialog(QPrinter& printer, QWidget* parent) {
    const QString queue = printer.printerName();
    const QPageSize paper = printer.pageLayout().pageSize();
    QPrintDialog dialog(&printer, parent);
    // Every page of the document in the chosen number of copies: no ranges, no selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The printer's properties open on the paper the printer is set to (for the printer chosen meanwhile,
    // the one the toolkit kept for it), not the queue's default.
    const PageSetupWidgetWatch properties([&printer](const PageSetupWidget& panel) {
        panel.Show(printer.pageLayout().pageSize(), std::nullopt);
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Accepted without opening the properties, the toolkit sets the queue's default paper: the paper the
    // preview is laid out on stays, where this printer takes it.
    if (!properties.Seen() && printer.printerName() == queue && PrinterTakes(printer, paper))
        printer.setPageSize(paper);
    return true;
}

bool QtPrintingServices::ExecutePageSetupDialog(QPrinter& printer, MarginSet& margins, QWidget* parent) {
    const QMarginsF shown(margins.left / 10.0, margins.top / 10.0, margins.right / 10.0,
                          margins.bottom / 10.0);
    // Margins the printer cannot take are left to the dialog, which shows the nearest it can.
    printer.setPageMargins(shown, QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer, parent);
    const std::optional<PageSetupWidget> panel = PageSetupWidget::In(dialog);
    if (panel)
        panel->Show(printer.pageLayout().pageSize(), shown);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // What the dialog shows is what was chosen, also where the printer dropped it for margins below its
    // own minimum (the preview judges the margins and says so).
    const QMarginsF chosen =
        panel ? panel->MarginsMM() : printer.pageLayout().margins(QPageLayout::Millimeter);
    if (panel && !panel->Paper().isEquivalentTo(printer.pageLayout().pageSize()))
        printer.setPageSize(panel->Paper());
    margins = MarginSet{RoundHalfUp(chosen.left() * 10), RoundHalfUp(chosen.top() * 10),
                        RoundHalfUp(chosen.right() * 10), RoundHalfUp(chosen.bottom() * 10)};
    return true;
}

void QtPrintingServices::ShowModal(QDialog& form) {
    form.exec();
}

} // namespace fluvora
