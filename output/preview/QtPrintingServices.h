/*
 * Runs the print, page-setup and modal dialogs directly with Qt, as the PrintingServices
 * implementation the running program hands in.
 */
#pragma once
#include "output/preview/PrintingServices.h"

namespace fluvora {

// Qt's QPrintDialog, QPageSetupDialog and QDialog::exec.
class QtPrintingServices : public PrintingServices {
public:
    bool ExecutePrintDialog(QPrinter& printer, QWidget* parent) override;
    bool ExecutePageSetupDialog(QPrinter& printer, MarginSet& margins, QWidget* parent) override;
    void ShowModal(QDialog& form) override;
};

} // namespace fluvora
