/*
 * Builds and runs the print-preview dialog: a button bar with navigation, zoom and PDF settings
 * above a scroll area holding one rendered page. The dialog owns a PreviewPrinter and a table
 * printer, tpDoc, laid out on the printer's metrics; each page is painted into a 32-bit image at a
 * resolution derived from the zoom and shown as a pixmap. Print and page-setup dialogs go through
 * the injected services; afterwards the layout follows the printer's new sheet, or the printer
 * goes back to its earlier choice when the layout refuses it. Saving to PDF disables the dialog
 * behind a progress window, and handlers report exceptions through Guarded.
 */
#include "output/preview/TfPrintPv.h"

#include "common/qt/ControlHelpers.h"
#include "common/qt/Holders.h"
#include "common/state/InfoSettings.h"
#include "output/preview/PdfPages.h"
#include "output/preview/PrintCopies.h"
#include "output/preview/PrintingServices.h"
#include "output/printing/BlankAwareCanvas.h"
#include "output/printing/PreviewChoices.h"
#include "output/printing/PrintTexts.h"
#include "output/tableprinter/PrinterErrors.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <new>

namespace fluvora {

namespace {

// Gives the widget its object name and returns it, so creating and naming fit in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Buttons are placed absolutely in the bar; auto-default is off so focusing a button does not make
// it the Enter button, leaving that to Print, made default in BuildControls.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                    int height) {
    auto* b = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
    b->setGeometry(left, top, width, height);
    b->setAutoDefault(false);
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
    auto* l = Named(new QLabel(QString::fromUtf8(caption), parent), name);
    l->setGeometry(left, top, width, 21);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// Each item's integer goes into the entry's data through IntHolderData, where ZoomValue and
// ResolutionValue read it back by index.
template <std::size_t N>
void FillChoices(QComboBox* list, const std::array<ChoiceItem, N>& items) {
    for (const ChoiceItem& item : items)
        list->addItem(QString::fromUtf8(item.caption), IntHolderData(item.value));
}

// Hides the progress window, enables the preview again and frees the window when a save ends, however it
// ends.
class SaveScope {
public:
    // Marks the save as running, which closeEvent checks to refuse closing, and disables the whole
    // preview.
    SaveScope(TfPrintPv& form, bool& saving) : form_(form), saving_(saving) {
        saving_ = true;
        form_.setEnabled(false);
    }
    // Runs on normal return and when the save throws, so the form is never left disabled or
    // unclosable; the progress window is hidden before it is freed.
    ~SaveScope() {
        if (form_.fProgress)
            form_.fProgress->hide();
        form_.setEnabled(true);
        form_.fProgress.reset();
        saving_ = false;
    }
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

private:
    TfPrintPv& form_;
    bool& saving_;
};

} // namespace

// tpDoc is built from printer_'s metrics and measurer_, so both need to be declared before tpDoc;
// the controls are built before FormCreate fills them and Bind connects them.
TfPrintPv::TfPrintPv(std::unique_ptr<PreviewPrinter> printer, PreviewServices services, QWidget* parent)
    : QDialog(parent), printer_(std::move(printer)), tpDoc(printer_->Metrics(), measurer_),
      services_(std::move(services)) {
    setObjectName("fPrintPv");
    setWindowTitle("Print Preview");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(760, 548);
    setMinimumSize(760, 540);
    // The main window's face, so captions measure the same in both.
    QFont face(QStringLiteral("Arial"));
    face.setPixelSize(13);
    setFont(face);
    BuildControls();
    FormCreate();
    Bind();
}

TfPrintPv::~TfPrintPv() = default;

void TfPrintPv::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // A fixed 72-pixel bar holding two rows of controls, at y 6 and 40; the scroll area below
    // takes the rest of the height.
    pBtnBar = Named(new QFrame(this), "pBtnBar");
    pBtnBar->setFixedHeight(72);
    pBtnBar->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(pBtnBar);
    bPageSetup = Button(pBtnBar, "bPageSetup", "Page Setup...", 50, 6, 110, 25);
    lPage = Label(pBtnBar, "lPage", "Page:", 172, 10, 48);
    lPageVal = Label(pBtnBar, "lPageVal", "", 222, 10, 120);
    bFirst = Button(pBtnBar, "bFirst", "<<", 352, 6, 28, 28);
    bPrev = Button(pBtnBar, "bPrev", "<", 384, 6, 28, 28);
    bNext = Button(pBtnBar, "bNext", ">", 416, 6, 28, 28);
    bLast = Button(pBtnBar, "bLast", ">>", 448, 6, 28, 28);
    lZoom = Label(pBtnBar, "lZoom", "Zoom:", 486, 10, 62);
    cbZoom = Named(new QComboBox(pBtnBar), "cbZoom");
    cbZoom->setGeometry(550, 8, 80, 24);
    bClose = Button(pBtnBar, "bClose", "Close", 0, 6, 75, 25); // placed at the right edge by resizeEvent
    bPrint = Button(pBtnBar, "bPrint", "Print...", 6, 40, 100, 25);
    bSaveToPDF = Button(pBtnBar, "bSaveToPDF", "Save to PDF...", 112, 40, 120, 25);
    lPDFResolution = Label(pBtnBar, "lPDFResolution", "PDF Resolution:", 242, 42, 100);
    cbPDFResolution = Named(new QComboBox(pBtnBar), "cbPDFResolution");
    cbPDFResolution->setGeometry(344, 41, 90, 24);
    lPDFQuality = Label(pBtnBar, "lPDFQuality", "PDF Quality:", 446, 42, 90);
    sePDFQuality = Named(new QSpinBox(pBtnBar), "sePDFQuality");
    sePDFQuality->setGeometry(538, 41, 60, 24);
    // The spin box uses the quality bounds; WritePdfPages clamps the value once more.
    sePDFQuality->setRange(kMinJpegQuality, kMaxJpegQuality);
    sePDFQuality->setValue(kDefaultJpegQuality);

    sbMain = Named(new QScrollArea(this), "sbMain");
    sbMain->setBackgroundRole(QPalette::Dark); // grey around the sheet
    // Not widget-resizable: PreviewPage sizes the inner widget to the picture plus 5 pixels on
    // each side, which sets the scroll range.
    sbMain->setWidgetResizable(false);
    auto* sheetArea = new QWidget();
    sheetArea->setObjectName("sbMainArea");
    imgPreview = Named(new QLabel(sheetArea), "imgPreview");
    imgPreview->move(5, 5);
    sbMain->setWidget(sheetArea); // the scroll box owns it
    layout->addWidget(sbMain, 1);

    // Print is the default button and has focus, so Enter prints straight away.
    bPrint->setDefault(true);
    bPrint->setFocus();
}

void TfPrintPv::FormCreate() {
    // Only an allocation failure while filling the lists is handled here; building goes on
    // afterwards.
    try {
        FillChoices(cbZoom, kZoomItems);
        FillChoices(cbPDFResolution, kResolutionItems);
    } catch (const std::bad_alloc&) {
        HandleOutOfMemory(services_.ui);
    }
    // Selects the entry whose stored value equals kInitialResolution, not an index.
    cbPDFResolution->setCurrentIndex(IndexOfIntHolderValue(cbPDFResolution, kInitialResolution));
    CellFont font;
    font.name = "Arial Narrow";
    font.size = 9;
    font.color = kCellBlack;
    tpDoc.SetFont(font);
    tpDoc.SetPageNoFmt("#p/#a");
    // The report's file name before any save; SaveToPDF replaces it with the chosen path.
    prPDF.FileName = "default.pdf";
    sdMain.title = QString::fromStdString(SaveFileAsTitle());
    sdMain.filter = QString::fromStdString(PdfSaveFilter());
    sdMain.defaultSuffix = QString::fromUtf8(kPdfExtension);
}

void TfPrintPv::Bind() {
    // All four navigation buttons share NavBtnClick, which tells them apart by the sender pointer.
    for (QPushButton* nav : {bFirst, bPrev, bNext, bLast})
        connect(nav, &QPushButton::clicked, this,
                [this, nav] { Guarded([this, nav] { NavBtnClick(nav); }); });
    connect(cbZoom, &QComboBox::activated, this, [this] { Guarded([this] { cbZoomChange(); }); });
    // Choosing a resolution repaints the preview like a zoom does; the resolution matters to the PDF only.
    connect(cbPDFResolution, &QComboBox::activated, this, [this] { Guarded([this] { cbZoomChange(); }); });
    // The print, page-setup and save handlers wrap their own work in Guarded.
    connect(bPrint, &QPushButton::clicked, this, [this] { bPrintClick(); });
    connect(bPageSetup, &QPushButton::clicked, this, [this] { bPageSetupClick(); });
    connect(bSaveToPDF, &QPushButton::clicked, this, [this] { bSaveToPDFClick(); });
    connect(bClose, &QPushButton::clicked, this, [this] { bCloseClick(); });
}

// Shows the message of any std::exception, or a generic one for anything else, so no exception
// leaves a Qt slot.
void TfPrintPv::Guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        services_.ui.showError(QString::fromUtf8(e.what()));
    } catch (...) {
        services_.ui.showError(QStringLiteral("Unexpected error."));
    }
}

// The integer stored with the selected zoom entry, not its caption.
int TfPrintPv::ZoomValue() const {
    return GetIntHolderValue(cbZoom, cbZoom->currentIndex());
}

int TfPrintPv::ResolutionValue() const {
    return GetIntHolderValue(cbPDFResolution, cbPDFResolution->currentIndex());
}

// Margins are kept twice: psdPrint in tenths of millimetres for the page-setup dialog, and whole
// millimetres for the layout. A layout failing on the default paper with a too-high row or too
// small a work area is tried once more on A4 before the error goes on.
void TfPrintPv::InitForm(const InfoSettings& settings) {
    cbZoom->setCurrentIndex(IndexOfIntHolderValue(cbZoom, kInitialZoom));
    psdPrint =
        MarginsInTenths(settings.MarginLeft, settings.MarginTop, settings.MarginRight, settings.MarginBottom);
    const MarginSet mm = MarginsInMillimetres(settings.MarginLeft, settings.MarginTop, settings.MarginRight,
                                              settings.MarginBottom);
    try {
        SetMargins(mm.left, mm.top, mm.right, mm.bottom);
        PreviewParChanged(true);
    } catch (const ETPRowTooHigh&) {
        if (!LayOutOnA4Instead(mm))
            throw;
    } catch (const EPTWorkRect&) {
        if (!LayOutOnA4Instead(mm))
            throw;
    }
}

bool TfPrintPv::LayOutOnA4Instead(const MarginSet& margins) {
    // A label printer as the system's default must not keep the user from an offer: a PDF needs no
    // printer, and the print dialog chooses another one.
    const PrinterMetrics& metrics = tpDoc.Metrics();
    if (metrics.printerPaperRect() == A4PaperRect(metrics.printerDpi()))
        return false; // A4 already: nothing else to try
    QPrinter& printer = printer_->Printer();
    // Names taken before switching to A4, for the warning that says which printer and paper were
    // too small.
    const std::string printerName = printer.printerName().toStdString();
    const std::string paperName = printer.pageLayout().pageSize().name().toStdString();
    const PreviewPrinter::Choice before = printer_->CurrentChoice();
    printer.setPageSize(QPageSize(QPageSize::A4));
    // From here on the layout reads the QPrinter's sheet, which is now A4.
    tpDoc.SetPrinterMetrics(printer_->FollowPrinter());
    try {
        SetMargins(margins.left, margins.top, margins.right, margins.bottom);
        PreviewParChanged(true);
    } catch (...) {
        printer_->Restore(before); // A4 cannot take it either: the printer stays as it was
        throw;
    }
    // Reached only when A4 worked; returning true lets InitForm drop the original error.
    services_.ui.showWarning(
        QString::fromStdString(DefaultPaperTooSmallText(printerName, paperName, NumberLocale::sql())));
    return true;
}

// Margins arrive in whole millimetres and are turned into doubles for the table printer.
void TfPrintPv::SetMargins(int left, int top, int right, int bottom) {
    const PageMarginsMM margins{static_cast<double>(left), static_cast<double>(top),
                                static_cast<double>(right), static_cast<double>(bottom)};
    // The table printer's own refusal does not say what is wrong; margins larger than the sheet are a typing
    // error the user can mend, so the message says where.
    if (!tpDoc.MarginsLeaveArea(margins))
        throw EPTMarginsTooLarge(MarginsTooLargeText(left, top, right, bottom));
    tpDoc.SetMargins(margins);
}

void TfPrintPv::PreviewPage(int page) {
    const PrinterMetrics& metrics = printer_->Metrics();
    // The preview dpi comes from the zoom and the screen dpi; the sheet's pixel size is the
    // printer paper rectangle scaled from the printer's dpi to that one.
    const int dpi = PreviewDpi(ZoomValue(), metrics.screenDpi());
    const PixelSize size = PaperPixels(metrics.printerPaperRect(), metrics.printerDpi(), dpi);
    // A null image means the allocation failed; it is raised as bad_alloc so Guarded shows a
    // message.
    QImage picture(size.width, size.height, QImage::Format_RGB32);
    if (picture.isNull())
        throw std::bad_alloc();
    {
        QPainter painter(&picture);
        QPainterCanvas target(painter);
        BlankAwareCanvas canvas(target);
        tpDoc.DrawPage(canvas, page, dpi);
    }
    picture_ = std::move(picture);
    imgPreview->setPixmap(QPixmap::fromImage(picture_));
    imgPreview->resize(size.width, size.height);
    // The scroll range follows the sheet: the picture 5 pixels from the box's left and top edges.
    sbMain->widget()->resize(size.width + 10, size.height + 10);
}

// With reset, page 1 is rendered and NavBtnClick(bFirst) brings the navigation buttons and page
// text up to date; without it, only the current page is repainted.
void TfPrintPv::PreviewParChanged(bool reset) {
    if (reset)
        CurrentPage = 1;
    PreviewPage(CurrentPage);
    if (reset)
        NavBtnClick(bFirst);
}

void TfPrintPv::cbZoomChange() {
    PreviewParChanged(false);
}

void TfPrintPv::NavBtnClick(QObject* sender) {
    // Starting from First lets bFirst pass through the checks; any other sender is ignored.
    NavButton button = NavButton::First;
    if (sender == bPrev)
        button = NavButton::Prev;
    else if (sender == bNext)
        button = NavButton::Next;
    else if (sender == bLast)
        button = NavButton::Last;
    else if (sender != bFirst)
        return;
    // Navigate gives the new page and button states from the current page and page count; the page
    // is repainted only when it moved, but buttons and text are always updated.
    const NavigationState state = Navigate(button, CurrentPage, tpDoc.PageCount());
    if (state.moved) {
        CurrentPage = state.currentPage;
        PreviewPage(CurrentPage);
    }
    ApplyNavigation(state);
}

void TfPrintPv::ApplyNavigation(const NavigationState& state) {
    bFirst->setEnabled(state.firstEnabled);
    bPrev->setEnabled(state.prevEnabled);
    bNext->setEnabled(state.nextEnabled);
    bLast->setEnabled(state.lastEnabled);
    lPageVal->setText(QString::fromStdString(state.pageText));
}

void TfPrintPv::ShowKeptPage() {
    // After a sheet or margin change the page count can differ; KeepPage chooses the page to show
    // from the current one and the new count.
    const NavigationState state = KeepPage(CurrentPage, tpDoc.PageCount());
    CurrentPage = state.currentPage;
    PreviewPage(CurrentPage);
    ApplyNavigation(state);
}

// Undoes a refused dialog choice: printer queue and layout back, the layout's margins back when
// given, then the kept page redrawn.
void TfPrintPv::BackTo(const PreviewPrinter::Choice& before, const std::optional<PageMarginsMM>& margins) {
    printer_->Restore(before);
    if (margins)
        tpDoc.SetMargins(*margins);
    ShowKeptPage();
}

void TfPrintPv::FollowPrinter(const PreviewPrinter::Choice& before) {
    tpDoc.SetPrinterMetrics(printer_->FollowPrinter());
    try {
        tpDoc.PageCount(); // the layout on the chosen sheet
    } catch (const ETPTableDef&) {
        BackTo(before, std::nullopt);
        throw;
    }
    ShowKeptPage();
}

void TfPrintPv::bPrintClick() {
    Guarded([this] {
        QPrinter& printer = printer_->Printer();
        // The choice before the dialog, so FollowPrinter can undo it.
        const PreviewPrinter::Choice before = printer_->CurrentChoice();
        if (!services_.printing.ExecutePrintDialog(printer, this))
            return;
        // Shown before printing, so a job the printer refuses leaves the preview on what was sent; a paper
        // that cannot hold the document sends nothing.
        FollowPrinter(before);
        // Each copy runs tpDoc.PrintAll as its own job.
        PrintCopies(printer, [this](QPrinter& job) { tpDoc.PrintAll(job); });
    });
}

void TfPrintPv::bPageSetupClick() {
    Guarded([this] {
        // The dialog edits a copy of psdPrint, stored back only once the new paper and margins are
        // laid out.
        MarginSet chosen = psdPrint;
        const PreviewPrinter::Choice before = printer_->CurrentChoice();
        if (!services_.printing.ExecutePageSetupDialog(printer_->Printer(), chosen, this))
            return;
        // The dialog answers in tenths of millimetres; the layout takes millimetres.
        const MarginSet mm = TenthsToMillimetres(chosen);
        // The layout's margins before the change, put back if the layout then fails on the new
        // ones.
        const std::optional<PageMarginsMM> kept = tpDoc.Margins();
        tpDoc.SetPrinterMetrics(printer_->FollowPrinter()); // the dialog may have chosen another paper
        try {
            SetMargins(mm.left, mm.top, mm.right, mm.bottom);
        } catch (const EPTWorkRect& e) {
            BackTo(before, std::nullopt); // the preview keeps its margins and its paper
            services_.ui.showError(QString::fromUtf8(e.what()));
            return;
        }
        try {
            tpDoc.PageCount(); // the layout on the chosen paper and margins
        } catch (const ETPTableDef&) {
            // The new margins were already set here, so the kept ones go back with the printer.
            BackTo(before, kept);
            throw;
        }
        // Only now, with the layout accepted, are the chosen margins remembered for the next
        // page-setup dialog.
        psdPrint = chosen;
        PreviewParChanged(true);
    });
}

void TfPrintPv::bSaveToPDFClick() {
    Guarded([this] {
        const QString fileName = services_.ui.saveFileName(sdMain);
        // An empty name means the save dialog was cancelled.
        if (fileName.isEmpty())
            return;
        // An existing file is overwritten only after a yes.
        if (QFileInfo::exists(fileName) &&
            !services_.ui.askYesNo(
                QString::fromStdString(OverwriteQuestion(fileName.toStdString(), NumberLocale::sql())),
                MessageKind::Warning))
            return;
        SaveToPDF(fileName.toStdString());
    });
}

void TfPrintPv::bCloseClick() {
    close();
}

void TfPrintPv::SaveToPDF(const std::string& fileName) {
    prPDF.FileName = fileName;
    // Resolution and quality are read before the form is disabled.
    const int dpi = ResolutionValue();
    const int quality = sePDFQuality->value();
    std::unique_ptr<TfProgress> progress;
    try {
        // On the window the preview is centred on: as the preview's own child it would be disabled with it.
        progress = std::make_unique<TfProgress>(services_.captions, parentWidget());
    } catch (const std::bad_alloc&) {
        HandleOutOfMemory(services_.ui);
        return;
    }
    // From here the form is disabled and unclosable until the scope ends, also when WritePdfPages
    // throws; Guarded in the caller then shows the error.
    const SaveScope scope(*this, saving_);
    fProgress = std::move(progress);
    fProgress->show();
    // Lets the progress window paint before the first page; the progress callback does the same
    // after each page.
    QCoreApplication::processEvents();
    WritePdfPages(tpDoc, prPDF, dpi, quality, [this](int percent) {
        fProgress->pbMain->setValue(percent);
        QCoreApplication::processEvents();
    });
}

void TfPrintPv::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events from the window system, such as a restore from minimised, are passed over; only
    // the program's own show sets captions and maximises.
    if (event->spontaneous())
        return;
    if (services_.captions)
        services_.captions(*this);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfPrintPv::closeEvent(QCloseEvent* event) {
    // While a PDF is written the close is refused, since events are still processed during the
    // save.
    if (saving_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfPrintPv::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Keeps Close 6 pixels from the right edge after every resize.
    bClose->move(width() - bClose->width() - 6, 6); // anchored to the right
}

} // namespace fluvora
