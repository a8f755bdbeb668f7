#pragma once
// What the preview's tests share: scripted printing dialogs, a preview on a fixed A4 printer whose
// printouts go to a PDF file, and small documents of a chosen number of pages.
#include "common/qt/FakeUiServices.h"
#include "output/preview/PrintingServices.h"
#include "output/preview/TfPrintPv.h"
#include "support/TempDir.h"

#include <QPageSize>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fluvora::test {

// Answers the printing dialogs from a script and records what they were shown; the modal run calls
// `onModal` with the form instead of running its loop.
class ScriptedPrinting : public PrintingServices {
public:
    bool ExecutePrintDialog(QPrinter& printer, QWidget* parent) override;
    bool ExecutePageSetupDialog(QPrinter& printer, MarginSet& margins, QWidget* parent) override;
    void ShowModal(QDialog& form) override;

    // Print dialog: accepted, with this many copies and, when set, this paper; whileOpen runs while the
    // dialog is open (another program changing the printers meanwhile).
    bool acceptPrint = true;
    std::function<void()> whileOpen;
    int copies = 1;
    std::optional<QPageSize> paper;
    // When set, the printer the dialog chooses (a queue of the system's print service).
    std::optional<QString> printerName;
    int printDialogs = 0;
    // Page-setup dialog: accepted with these margins (tenths of millimetres) and, when set, this paper; the
    // margins it was shown.
    bool acceptPageSetup = true;
    MarginSet pageSetupAnswer;
    std::optional<QPageSize> pageSetupPaper;
    std::vector<MarginSet> pageSetupShown;
    // The preview's modal run.
    std::function<void(QDialog&)> onModal;
    int modalRuns = 0;
};

// A sheet of A4 at 600 dpi with 100 printer pixels of unprintable edge, as the table printer's tests use.
std::unique_ptr<PreviewPrinter> A4Printer(const std::string& pdfOutput);

// A printer named `name` on A4 at 600 dpi that takes no job: its engine starts and draws every page, but
// reports failure when the job ends, as a printer that does not take the job does. `jobs` counts the jobs
// it was given (it must outlive the printer).
std::unique_ptr<PreviewPrinter> RefusingPrinter(const std::string& name, int& jobs);

// A table-layout document of `pages` pages: one table per page, its one row naming the page.
std::vector<std::string> PagesDocument(int pages);

// A preview form on A4Printer, its printouts going to print.pdf in its own folder.
struct PreviewRig {
    explicit PreviewRig(int pages = 3);
    TempDir dir;
    FakeUiServices ui;
    ScriptedPrinting printing;
    std::unique_ptr<TfPrintPv> form;
    // Settings margins of the info row (millimetres).
    void InitForm(double left = 20, double top = 15, double right = 15, double bottom = 15);
};

// A sheet of the given size at the screen's resolution, as the preview shows it at 100 % when laid out on
// the metrics' printer.
QSize SheetOnScreen(const PrinterMetrics& metrics, double widthMM, double heightMM);

// Page count and the first page's size (points, with pdfinfo's paper name) of a PDF file.
struct PdfFacts {
    int pages = -1;
    double width = 0, height = 0;
    std::string paper;
};
PdfFacts PdfInfo(const std::filesystem::path& pdf);

// Mean absolute difference of the grey values of two pictures of the same size, both reduced to blocks of
// `block` pixels first (so resampling differences vanish and the content remains).
double BlockDifference(const QImage& a, const QImage& b, int block);

} // namespace fluvora::test
