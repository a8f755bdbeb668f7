#pragma once
// The platform's printing dialogs and the modal run of the preview, reached through one interface so that
// handlers never open a dialog themselves: the program hands in QtPrintingServices, tests a script.
#include "output/printing/PreviewGeometry.h"

class QDialog;
class QPrinter;
class QWidget;

namespace fluvora {

class PrintingServices {
public:
    virtual ~PrintingServices() = default;
    // The print dialog (pdPrint) on the printer: the user picks the printer, its paper and the number of
    // copies, which the printer then holds (copyCount). False when cancelled.
    virtual bool ExecutePrintDialog(QPrinter& printer, QWidget* parent) = 0;
    // The page-setup dialog (psdPrint): shows the margins (tenths of millimetres) and, when accepted, puts
    // the chosen ones into `margins`; the printer may take another paper. False when cancelled.
    virtual bool ExecutePageSetupDialog(QPrinter& printer, MarginSet& margins, QWidget* parent) = 0;
    // Shows a form modally and returns when it is closed.
    virtual void ShowModal(QDialog& form) = 0;
};

} // namespace fluvora
