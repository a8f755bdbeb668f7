#include "output/preview/QtPrintingServices.h"

#include "common/core/Rounding.h"

#include <QDialog>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace fluvora {

bool QtPrintingServices::ExecutePrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // Every page of the document in the chosen number of copies: no ranges, no selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintingServices::ExecutePageSetupDialog(QPrinter& printer, MarginSet& margins, QWidget* parent) {
    // Margins the printer cannot take are left to the dialog, which shows the nearest it can.
    printer.setPageMargins(
        QMarginsF(margins.left / 10.0, margins.top / 10.0, margins.right / 10.0, margins.bottom / 10.0),
        QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
    margins = MarginSet{RoundHalfUp(chosen.left() * 10), RoundHalfUp(chosen.top() * 10),
                        RoundHalfUp(chosen.right() * 10), RoundHalfUp(chosen.bottom() * 10)};
    return true;
}

void QtPrintingServices::ShowModal(QDialog& form) {
    form.exec();
}

} // namespace fluvora
