#pragma once
// The print preview (form fPrintPv): one page of a table-layout document at a chosen zoom, navigation
// between the pages, margins through the page-setup dialog, printing in copies, and saving as a PDF file
// whose pages are JPEG pictures of the rendered pages. An entry point writes the document into tpDoc,
// calls InitForm and shows the form modally.
#include "common/qt/UiServices.h"
#include "output/preview/PreviewPrinter.h"
#include "output/preview/TfProgress.h"
#include "output/printing/PreviewGeometry.h"
#include "output/printing/PreviewNavigation.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"
#include "pdf/RptReport.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fluvora {

class PrintingServices;
struct InfoSettings;

// What the preview needs from the program around it.
struct PreviewServices {
    PrintingServices& printing;
    UiServices& ui;
    // Applies the language file's captions to a form (its "form.control" lines); may be empty.
    std::function<void(QWidget&)> captions;
};

class TfPrintPv : public QDialog {
    Q_OBJECT
public:
    // FormCreate runs here. parent: the window the form is centred on (it does not own the form).
    TfPrintPv(std::unique_ptr<PreviewPrinter> printer, PreviewServices services, QWidget* parent = nullptr);
    ~TfPrintPv() override;

    // --- components ---
    QFrame* pBtnBar;
    QPushButton* bPageSetup;
    QLabel* lPage;
    QLabel* lPageVal;
    QPushButton* bFirst;
    QPushButton* bPrev;
    QPushButton* bNext;
    QPushButton* bLast;
    QLabel* lZoom;
    QComboBox* cbZoom;
    QPushButton* bClose;
    QPushButton* bPrint;
    QPushButton* bSaveToPDF;
    QLabel* lPDFResolution;
    QComboBox* cbPDFResolution;
    QLabel* lPDFQuality;
    QSpinBox* sePDFQuality;
    QScrollArea* sbMain;
    QLabel* imgPreview;

private:
    // Declared before tpDoc, which measures with it.
    std::unique_ptr<PreviewPrinter> printer_;
    QtTextMeasurer measurer_;

public:
    TTablePrinter tpDoc;
    pdf::TRptReport prPDF;
    // The page-setup dialog's margins, in tenths of millimetres.
    MarginSet psdPrint;
    // The save dialog's setup: title, filter, default extension.
    FileDialogRequest sdMain;
    // The page shown, 1-based.
    int CurrentPage = 1;
    // The progress window while a PDF is written, else null.
    std::unique_ptr<TfProgress> fProgress;

    // --- handlers and steps ---
    void FormCreate();
    // Zoom 100, the settings' margins for the dialog (tenths) and the document (whole millimetres, halves
    // to even), then the first page. Where the default printer's paper cannot take the document (a row
    // higher than its printable height, margins outside it), the document is laid out on A4 and the user
    // is told so. Raises what the first paint raises (ETPTableDef for a rejected document, EPTWorkRect for
    // margins outside the printable area) where A4 cannot take it either.
    void InitForm(const InfoSettings& settings);
    // Margins in whole millimetres; EPTWorkRect when they leave the printable area (nothing changes then),
    // EPTMarginsTooLarge, which says so, when they leave no area of the paper at all.
    void SetMargins(int left, int top, int right, int bottom);
    void PreviewPage(int page);
    void PreviewParChanged(bool reset);
    void cbZoomChange();
    void NavBtnClick(QObject* sender);
    void bPrintClick();
    void bPageSetupClick();
    void bSaveToPDFClick();
    void bCloseClick();
    // Writes every page to the file as a PDF at the chosen resolution and quality, with the progress
    // window shown and this form disabled meanwhile. Raises on failure; the file is then untouched.
    void SaveToPDF(const std::string& fileName);

    // The values the lists hold for their selected items.
    int ZoomValue() const;
    int ResolutionValue() const;
    // The picture of the page shown.
    const QImage& PreviewPicture() const { return picture_; }
    PreviewPrinter& Printer() { return *printer_; }

protected:
    // FormShow: the language file's captions, maximised.
    void showEvent(QShowEvent* event) override;
    // The window stays while a PDF is being written.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void Bind();
    void ApplyNavigation(const NavigationState& state);
    // A dialog has set the printer up: the document is laid out again on the printer and paper it chose
    // (what is printed and saved from now on), and the page shown follows. Where the layout refuses that
    // paper, the printer goes back to `before`, the preview stays on the last layout that worked, and the
    // refusal is raised.
    void FollowPrinter(const PreviewPrinter::Choice& before);
    // Lays the document out on A4 in place of the default printer's paper, which cannot take it, and says
    // so; false, with nothing changed, when the paper is A4 already.
    bool LayOutOnA4Instead(const MarginSet& margins);
    // Shows the page that stays current after a new layout (the same page while the document has it).
    void ShowKeptPage();
    // Undoes a dialog's choice the layout refused: the printer as it was before the dialog, the margins
    // when given, and the page shown laid out on them again.
    void BackTo(const PreviewPrinter::Choice& before, const std::optional<PageMarginsMM>& margins);
    // Runs a handler's work; a failure is shown with its own message and the preview goes on.
    void Guarded(const std::function<void()>& work);

    PreviewServices services_;
    QImage picture_;
    bool saving_ = false;
};

} // namespace fluvora
