// The preview form as a user works it: its components, the first page, navigation, zoom, the margins from
// the settings and from the page-setup dialog, printing, and the save dialog with its overwrite question.
#include "PreviewRig.h"
#include "ToolkitDialogs.h"

#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/core/Rounding.h"
#include "common/qt/Holders.h"
#include "common/qt/QtPrinterMetrics.h"
#include "common/state/InfoSettings.h"
#include "output/preview/PrintCopies.h"
#include "output/preview/QtPrintingServices.h"
#include "output/tableprinter/PrinterErrors.h"
#include "support/OutsideTools.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace fluvora {
namespace {

using test::PreviewRig;

// A page of the rig's document painted at dpi as the preview paints it, for comparison.
QImage PaintedPage(TfPrintPv& form, int page, int dpi) {
    const PixelSize size =
        PaperPixels(form.tpDoc.Metrics().printerPaperRect(), form.tpDoc.Metrics().printerDpi(), dpi);
    QImage image(size.width, size.height, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    form.tpDoc.DrawPage(canvas, page, dpi);
    painter.end();
    return image;
}

void Choose(QComboBox* list, const QString& caption) {
    const int index = list->findText(caption);
    ASSERT_GE(index, 0) << caption.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

struct NavState {
    bool first, prev, next, last;
    QString label;
    friend bool operator==(const NavState&, const NavState&) = default;
};
std::ostream& operator<<(std::ostream& os, const NavState& s) {
    return os << s.first << s.prev << s.next << s.last << " " << s.label.toStdString();
}
NavState Nav(const TfPrintPv& f) {
    return {f.bFirst->isEnabled(), f.bPrev->isEnabled(), f.bNext->isEnabled(), f.bLast->isEnabled(),
            f.lPageVal->text()};
}

TEST(PrintPreviewForm, ComponentsAsCreated) {
    PreviewRig rig;
    TfPrintPv& f = *rig.form;
    EXPECT_EQ(f.objectName(), "fPrintPv");
    EXPECT_EQ(f.windowTitle(), "Print Preview");
    EXPECT_EQ(f.minimumSize(), QSize(760, 540));
    EXPECT_EQ(f.pBtnBar->height(), 72);
    const struct {
        QWidget* w;
        const char* name;
        QRect geometry;
    } placed[] = {{f.bPageSetup, "bPageSetup", QRect(50, 6, 110, 25)},
                  {f.bFirst, "bFirst", QRect(352, 6, 28, 28)},
                  {f.bPrev, "bPrev", QRect(384, 6, 28, 28)},
                  {f.bNext, "bNext", QRect(416, 6, 28, 28)},
                  {f.bLast, "bLast", QRect(448, 6, 28, 28)},
                  {f.bPrint, "bPrint", QRect(6, 40, 100, 25)},
                  {f.bSaveToPDF, "bSaveToPDF", QRect(112, 40, 120, 25)}};
    for (const auto& p : placed) {
        EXPECT_EQ(p.w->objectName(), p.name);
        EXPECT_EQ(p.w->geometry(), p.geometry) << p.name;
    }
    EXPECT_TRUE(f.bPrint->isDefault());
    QStringList zooms;
    QList<int> zoomValues;
    for (int i = 0; i < f.cbZoom->count(); ++i) {
        zooms << f.cbZoom->itemText(i);
        zoomValues << f.cbZoom->itemData(i, HolderRole).value<TIntHolder>().Value;
    }
    EXPECT_EQ(zooms, QStringList({"25%", "50%", "75%", "100%", "150%", "200%"}));
    EXPECT_EQ(zoomValues, QList<int>({25, 50, 75, 100, 150, 200}));
    ASSERT_EQ(f.cbPDFResolution->count(), 3);
    EXPECT_EQ(f.cbPDFResolution->currentText(), "150 DPI");
    EXPECT_EQ(f.ResolutionValue(), 150);
    EXPECT_EQ(f.cbPDFResolution->itemData(2, HolderRole).value<TIntHolder>().Value, 300);
    EXPECT_EQ(f.sePDFQuality->minimum(), 10);
    EXPECT_EQ(f.sePDFQuality->maximum(), 100);
    EXPECT_EQ(f.sePDFQuality->value(), 90);
    EXPECT_EQ(f.tpDoc.Font().name, "Arial Narrow");
    EXPECT_EQ(f.tpDoc.Font().size, 9);
    EXPECT_EQ(f.tpDoc.Font().color, kCellBlack);
    EXPECT_EQ(f.tpDoc.PageNoFmt(), "#p/#a");
    EXPECT_EQ(f.prPDF.FileName, "default.pdf");
    EXPECT_EQ(f.imgPreview->parentWidget(), f.sbMain->widget());
}

TEST(PrintPreviewForm, FirstPageOfAnA4DocumentAtZoom100) {
    for (int pages : {1, 3}) {
        PreviewRig rig(pages);
        rig.InitForm();
        TfPrintPv& f = *rig.form;
        EXPECT_EQ(f.cbZoom->currentText(), "100%");
        EXPECT_EQ(f.CurrentPage, 1);
        // 96 pixels per inch on the fixed printer's screen: A4 is 794 x 1123.
        EXPECT_EQ(f.PreviewPicture().size(), QSize(794, 1123));
        EXPECT_EQ(f.imgPreview->geometry(), QRect(5, 5, 794, 1123));
        EXPECT_GE(f.sbMain->widget()->width(), 799);
        EXPECT_EQ(f.PreviewPicture(), PaintedPage(f, 1, 96));
        if (pages == 1)
            EXPECT_EQ(Nav(f), (NavState{false, false, false, false, "1/1"}));
        else
            EXPECT_EQ(Nav(f), (NavState{false, false, true, true, "1/3"}));
    }
}

TEST(PrintPreviewForm, NavigationShowsThePageItNames) {
    PreviewRig rig(3);
    rig.InitForm();
    TfPrintPv& f = *rig.form;
    const QImage pages[] = {PaintedPage(f, 1, 96), PaintedPage(f, 2, 96), PaintedPage(f, 3, 96)};
    ASSERT_NE(pages[0], pages[1]);
    const struct {
        QPushButton* button;
        int page;
        NavState nav;
    } steps[] = {
        {f.bNext, 2, {true, true, true, true, "2/3"}},    {f.bLast, 3, {true, true, false, false, "3/3"}},
        {f.bNext, 3, {true, true, false, false, "3/3"}},  {f.bPrev, 2, {true, true, true, true, "2/3"}},
        {f.bFirst, 1, {false, false, true, true, "1/3"}}, {f.bPrev, 1, {false, false, true, true, "1/3"}},
    };
    for (const auto& s : steps) {
        // A disabled button cannot be pressed; its handler still leaves everything as it is.
        if (s.button->isEnabled())
            s.button->click();
        else
            f.NavBtnClick(s.button);
        EXPECT_EQ(f.CurrentPage, s.page) << s.button->objectName().toStdString();
        EXPECT_EQ(Nav(f), s.nav) << s.button->objectName().toStdString();
        EXPECT_EQ(f.PreviewPicture(), pages[s.page - 1]) << s.button->objectName().toStdString();
    }
}

TEST(PrintPreviewForm, ZoomRepaintsThePageShownAndResolutionOnlyRepaints) {
    PreviewRig rig(3);
    rig.InitForm();
    TfPrintPv& f = *rig.form;
    f.bNext->click();
    Choose(f.cbZoom, "200%");
    EXPECT_EQ(f.CurrentPage, 2);
    EXPECT_EQ(f.PreviewPicture().size(), QSize(1588, 2245));
    EXPECT_EQ(f.imgPreview->size(), QSize(1588, 2245));
    EXPECT_EQ(f.PreviewPicture(), PaintedPage(f, 2, 192));
    Choose(f.cbZoom, "25%");
    EXPECT_EQ(f.PreviewPicture().size(), QSize(198, 281));
    Choose(f.cbPDFResolution, "300 DPI");
    EXPECT_EQ(f.CurrentPage, 2);
    EXPECT_EQ(f.PreviewPicture().size(), QSize(198, 281));
    EXPECT_EQ(f.ResolutionValue(), 300);
}

// The work rectangle of margins in whole millimetres on the fixed A4 sheet.
PixelRect WorkRectOf(int left, int top, int right, int bottom) {
    const PixelRect paper = A4PaperRect(600);
    return PixelRect{MMToPixels(600, left), MMToPixels(600, top), paper.right - MMToPixels(600, right),
                     paper.bottom - MMToPixels(600, bottom)};
}

TEST(PrintPreviewForm, SettingsMarginsRoundHalfToEven) {
    PreviewRig rig(1);
    rig.InitForm(12.5, 13.5, 12.5, 13.5);
    EXPECT_EQ(rig.form->psdPrint, (MarginSet{125, 135, 125, 135}));
    EXPECT_EQ(rig.form->tpDoc.WorkRect(), WorkRectOf(12, 14, 12, 14));
    PreviewRig other(1);
    other.InitForm(12.25, 12.35, 6.5, 20);
    EXPECT_EQ(other.form->psdPrint, (MarginSet{122, 124, 65, 200}));
    EXPECT_EQ(other.form->tpDoc.WorkRect(), WorkRectOf(12, 12, 6, 20));
}

TEST(PrintPreviewForm, MarginsOutsideThePrintableAreaStopInitForm) {
    PreviewRig rig(1);
    // The fixed printer cannot print the outer 100 pixels (4.2 mm).
    EXPECT_THROW(rig.InitForm(2, 15, 15, 15), EPTWorkRect);
}

TEST(PrintPreviewForm, PageSetupTakesWholeMillimetresAndStartsAgainOnPage1) {
    PreviewRig rig(3);
    rig.InitForm(20, 15, 15, 15);
    TfPrintPv& f = *rig.form;
    f.bLast->click();
    rig.printing.pageSetupAnswer = MarginSet{159, 151, 100, 255};
    f.bPageSetup->click();
    ASSERT_EQ(rig.printing.pageSetupShown.size(), 1u);
    EXPECT_EQ(rig.printing.pageSetupShown[0], (MarginSet{200, 150, 150, 150}));
    EXPECT_EQ(f.tpDoc.WorkRect(), WorkRectOf(15, 15, 10, 25));
    EXPECT_EQ(f.psdPrint, (MarginSet{159, 151, 100, 255}));
    EXPECT_EQ(f.CurrentPage, 1);
    EXPECT_EQ(Nav(f), (NavState{false, false, true, true, "1/3"}));
    EXPECT_TRUE(rig.ui.messages.empty());
    // The dialog opens with what it was left with.
    rig.printing.acceptPageSetup = false;
    f.bPageSetup->click();
    EXPECT_EQ(rig.printing.pageSetupShown.back(), (MarginSet{159, 151, 100, 255}));
    EXPECT_EQ(f.tpDoc.WorkRect(), WorkRectOf(15, 15, 10, 25));
}

TEST(PrintPreviewForm, PageSetupMarginsOutsideThePrintableAreaAreRefused) {
    PreviewRig rig(3);
    rig.InitForm(20, 15, 15, 15);
    TfPrintPv& f = *rig.form;
    f.bNext->click();
    const PixelRect before = f.tpDoc.WorkRect();
    const QImage shown = f.PreviewPicture();
    rig.printing.pageSetupAnswer = MarginSet{0, 0, 0, 0};
    f.bPageSetup->click();
    EXPECT_EQ(rig.ui.messageTexts(), QStringList({"Invalid work rect."}));
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(f.tpDoc.WorkRect(), before);
    EXPECT_EQ(f.CurrentPage, 2);
    EXPECT_EQ(f.PreviewPicture(), shown);
}

// Margins that leave nothing of the sheet: the message says they are too large and where to change them,
// instead of "Invalid work rect." alone; the preview keeps its margins.
TEST(PrintPreviewForm, PageSetupMarginsLargerThanTheSheetSaySo) {
    RegisterCommonTexts(Resources());
    PreviewRig rig(3);
    rig.InitForm(20, 15, 15, 15);
    TfPrintPv& f = *rig.form;
    const PixelRect before = f.tpDoc.WorkRect();
    rig.printing.pageSetupAnswer = MarginSet{1500, 150, 1000, 150};
    f.bPageSetup->click();
    EXPECT_EQ(rig.ui.messageTexts(),
              QStringList(
                  {"The print margins (left 150, top 15, right 100, bottom 15 mm) are too large: they leave "
                   "no printable area on the paper. Make them smaller on the Printing tab of the Settings "
                   "dialog (Settings menu), or for one printout with Page Setup in the preview."}));
    EXPECT_EQ(f.tpDoc.WorkRect(), before);
    // From the settings the preview is not shown at all.
    PreviewRig stored(1);
    EXPECT_THROW(stored.InitForm(20, 15, 15, 300), EPTMarginsTooLarge);
}

TEST(PrintCopies, EachCopyIsAJobOfOneCopy) {
    for (int copies : {3, 1, 0}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setCopyCount(copies);
        std::vector<int> jobCopies;
        PrintCopies(printer, [&](QPrinter& p) { jobCopies.push_back(p.copyCount()); });
        EXPECT_EQ(jobCopies, std::vector<int>(static_cast<std::size_t>(copies), 1)) << copies << " copies";
        EXPECT_EQ(printer.copyCount(), copies) << "the choice stays for the next dialog";
    }
    // A failing job ends the copies and still gives the count back.
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(4);
    int jobs = 0;
    EXPECT_THROW(PrintCopies(printer,
                             [&](QPrinter&) {
                                 if (++jobs == 2)
                                     throw std::runtime_error("paper jam");
                             }),
                 std::runtime_error);
    EXPECT_EQ(jobs, 2);
    EXPECT_EQ(printer.copyCount(), 4);
}

int PdfPages(const std::string& file) {
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(file)});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : out.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

TEST(PrintPreviewForm, PrintGoesThroughTheDialogToThePrinter) {
    REQUIRE_TOOL("pdfinfo");
    {
        PreviewRig rig(3);
        rig.InitForm();
        rig.printing.copies = 2;
        rig.form->bPrint->click();
        EXPECT_EQ(rig.printing.printDialogs, 1);
        EXPECT_EQ(PdfPages(rig.dir.file("print.pdf").string()), 3);
        EXPECT_TRUE(rig.ui.messages.empty());
    }
    for (const bool cancelled : {true, false}) {
        PreviewRig rig(3);
        rig.InitForm();
        rig.printing.acceptPrint = !cancelled;
        rig.printing.copies = 0;
        rig.form->bPrint->click();
        EXPECT_FALSE(std::filesystem::exists(rig.dir.file("print.pdf"))) << "cancelled " << cancelled;
    }
}

// Twelve rows of 40 mm in one table: at 15 mm margins six fill an A4 page, four an A5 page, nine an A3 page.
std::vector<std::string> RowsDocument() {
    std::vector<std::string> lines{"<tables>", R"(<table width="100%" borderWidth="0" fontName="Arial">)"};
    for (int row = 1; row <= 12; ++row)
        lines.push_back(R"(<row minHeight="40mm"><col width="0">Row )" + std::to_string(row) +
                        "</col></row>");
    lines.push_back("</table></tables>");
    return lines;
}

// The preview lays out on its printer's own sheet: the default printer's (whose metrics are the printer's
// own) or, where the machine has none, A4 for a printer object of the dialogs alone. A paper the print
// dialog or the page-setup dialog chooses is what the preview shows as soon as the dialog closes, and what
// is printed and saved: the page shown is kept while the document still has it.
TEST(PrintPreviewForm, APaperTheDialogsChooseIsShownAsSoonAsTheyClose) {
    REQUIRE_TOOL("pdfinfo");
    for (const bool defaultPrinter : {true, false}) {
        SCOPED_TRACE(defaultPrinter ? "the default printer" : "no printer");
        test::TempDir dir;
        const std::filesystem::path printed = dir.file("print.pdf");
        const std::filesystem::path saved = dir.file("saved.pdf");
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(printed.string()));
        printer->setPageSize(QPageSize(QPageSize::A4));
        std::unique_ptr<PreviewPrinter> preview =
            defaultPrinter ? std::make_unique<PreviewPrinter>(
                                 std::make_unique<QtPrinterMetrics>(std::move(printer)), nullptr)
                           : std::make_unique<PreviewPrinter>(std::make_unique<QtPrinterMetrics>(nullptr),
                                                              std::move(printer));
        FakeUiServices ui;
        test::ScriptedPrinting printing;
        TfPrintPv f(std::move(preview), PreviewServices{printing, ui, nullptr});
        f.tpDoc.SetTableDef(RowsDocument());
        InfoSettings settings;
        settings.MarginLeft = settings.MarginTop = settings.MarginRight = settings.MarginBottom = 15;
        f.InitForm(settings);
        EXPECT_EQ(f.PreviewPicture().size(), test::SheetOnScreen(f.tpDoc.Metrics(), 210, 297));
        EXPECT_EQ(Nav(f), (NavState{false, false, true, true, "1/2"}));

        f.bLast->click();
        printing.paper = QPageSize(QPageSize::A5);
        f.bPrint->click();
        EXPECT_TRUE(ui.messages.empty()) << ui.messageTexts().join("; ").toStdString();
        EXPECT_EQ(f.PreviewPicture().size(), test::SheetOnScreen(f.tpDoc.Metrics(), 148, 210));
        EXPECT_EQ(f.CurrentPage, 2);
        EXPECT_EQ(Nav(f), (NavState{true, true, true, true, "2/3"}));
        EXPECT_EQ(f.PreviewPicture(), PaintedPage(f, 2, f.tpDoc.Metrics().screenDpi()));
        for (const auto& pdf : {printed, saved}) {
            if (pdf == saved)
                f.SaveToPDF(saved.string());
            const test::PdfFacts info = test::PdfInfo(pdf);
            EXPECT_EQ(info.pages, 3) << pdf;
            EXPECT_EQ(info.paper, "(A5)") << pdf;
        }

        f.bLast->click();
        printing.pageSetupAnswer = MarginSet{150, 150, 150, 150};
        printing.pageSetupPaper = QPageSize(QPageSize::A3);
        f.bPageSetup->click();
        EXPECT_TRUE(ui.messages.empty()) << ui.messageTexts().join("; ").toStdString();
        EXPECT_EQ(f.PreviewPicture().size(), test::SheetOnScreen(f.tpDoc.Metrics(), 297, 420));
        EXPECT_EQ(Nav(f), (NavState{false, false, true, true, "1/2"}));
        f.SaveToPDF(saved.string());
        EXPECT_EQ(test::PdfInfo(saved).pages, 2);
        EXPECT_EQ(test::PdfInfo(saved).paper, "(A3)");
    }
}

// Without any print service the toolkit's own page-setup dialog shows the preview's paper and margins,
// and the paper chosen in it is what the preview shows as soon as it closes.
TEST(PrintPreviewForm, TheToolkitsPageSetupDialogWithoutAPrinter) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    FakeUiServices ui;
    QtPrintingServices dialogs;
    TfPrintPv f(
        std::make_unique<PreviewPrinter>(std::make_unique<QtPrinterMetrics>(nullptr), std::move(printer)),
        PreviewServices{dialogs, ui, nullptr});
    f.tpDoc.SetTableDef(test::PagesDocument(2));
    InfoSettings settings;
    settings.MarginLeft = 15;
    settings.MarginTop = 20;
    settings.MarginRight = 12;
    settings.MarginBottom = 18;
    f.InitForm(settings);
    for (const QPageSize::PageSizeId paper : {QPageSize::A3, QPageSize::A5}) {
        test::ShownSetup shown;
        const test::DialogAnswer answer("QPageSetupDialog", [&](QDialog& d) {
            shown = test::ShownBy(d);
            test::ChoosePaper(d, paper);
            d.accept();
        });
        f.bPageSetup->click();
        ASSERT_TRUE(answer.Answered());
        EXPECT_EQ(shown.paper.id(), paper == QPageSize::A3 ? QPageSize::A4 : QPageSize::A3);
        EXPECT_DOUBLE_EQ(shown.left, 15);
        EXPECT_DOUBLE_EQ(shown.top, 20);
        EXPECT_DOUBLE_EQ(shown.right, 12);
        EXPECT_DOUBLE_EQ(shown.bottom, 18);
        EXPECT_TRUE(ui.messages.empty()) << ui.messageTexts().join("; ").toStdString();
        const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
        EXPECT_EQ(f.PreviewPicture().size(), test::SheetOnScreen(f.tpDoc.Metrics(), mm.width(), mm.height()));
    }
}

// The pages of a PDF file as pictures (pdftoppm at 30 dpi).
std::vector<QImage> PdfPictures(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
    const std::filesystem::path prefix = folder / pdf.stem();
    test::RunTool({"pdftoppm", "-r", "30", "-png", pdf.string(), prefix.string()});
    std::vector<QImage> pictures;
    for (int page = 1; std::filesystem::exists(prefix.string() + "-" + std::to_string(page) + ".png"); ++page)
        pictures.emplace_back(QString::fromStdString(prefix.string() + "-" + std::to_string(page) + ".png"));
    return pictures;
}

// A paper too small for a row of the document, chosen in the print dialog or in Page Setup: the user is
// told, nothing is printed, and the preview stays on the last layout that worked (paper, margins, page),
// every button working: a PDF saved after it is the one saved before.
TEST(PrintPreviewForm, APaperTooSmallForARowLeavesThePreviewOnTheLastLayoutThatWorked) {
    for (const bool fromPrintDialog : {true, false}) {
        SCOPED_TRACE(fromPrintDialog ? "print dialog" : "page setup");
        REQUIRE_TOOL("pdftoppm");
        PreviewRig rig(3);
        rig.InitForm(15, 15, 15, 15);
        TfPrintPv& f = *rig.form;
        f.bNext->click();
        const QImage shown = f.PreviewPicture();
        const PixelRect work = f.tpDoc.WorkRect();
        const std::filesystem::path before = rig.dir.file("before.pdf");
        const std::filesystem::path after = rig.dir.file("after.pdf");
        f.SaveToPDF(before.string());
        // A 50 x 50 mm label: 20 mm inside the margins, a row is 30 mm.
        const QPageSize label(QSizeF(50, 50), QPageSize::Millimeter);
        if (fromPrintDialog) {
            rig.printing.paper = label;
            f.bPrint->click();
        } else {
            rig.printing.pageSetupAnswer = MarginSet{150, 150, 150, 150};
            rig.printing.pageSetupPaper = label;
            f.bPageSetup->click();
        }
        EXPECT_EQ(rig.ui.messageTexts(),
                  QStringList({"A row of the document is higher than the printable height of a page; it "
                               "cannot be printed."}));
        EXPECT_FALSE(std::filesystem::exists(rig.dir.file("print.pdf"))) << "nothing is printed";
        EXPECT_EQ(Nav(f), (NavState{true, true, true, true, "2/3"}));
        EXPECT_EQ(f.PreviewPicture(), shown);
        EXPECT_EQ(f.tpDoc.WorkRect(), work);
        f.bNext->click();
        EXPECT_EQ(Nav(f), (NavState{true, true, false, false, "3/3"}));
        EXPECT_EQ(rig.ui.messages.size(), 1u) << rig.ui.messageTexts().join("; ").toStdString();
        f.SaveToPDF(after.string());
        EXPECT_EQ(test::PdfInfo(after).pages, 3);
        EXPECT_EQ(test::PdfInfo(after).paper, "(A4)");
        EXPECT_EQ(PdfPictures(after, rig.dir.path()), PdfPictures(before, rig.dir.path()));
        // The next print goes out on the paper shown.
        rig.printing.paper.reset();
        f.bPrint->click();
        EXPECT_EQ(test::PdfInfo(rig.dir.file("print.pdf")).pages, 3);
    }
}

// A printer that does not take the job: the user is told which printer and that nothing was printed, the
// copies still to come are not sent, and the preview goes on (the next Print tries again).
TEST(PrintPreviewForm, APrintThePrinterDoesNotTakeIsSaidAndThePreviewGoesOn) {
    FakeUiServices ui;
    test::ScriptedPrinting printing;
    int jobs = 0;
    TfPrintPv form(test::RefusingPrinter("Office Laser", jobs), PreviewServices{printing, ui, nullptr});
    form.tpDoc.SetTableDef(test::PagesDocument(2));
    InfoSettings settings;
    settings.MarginLeft = settings.MarginTop = settings.MarginRight = settings.MarginBottom = 15;
    form.InitForm(settings);
    printing.copies = 3;
    const QString refused =
        "The printer \"Office Laser\" did not take the print job, so nothing was printed. "
        "Check in the system's printer settings that the printer exists and accepts jobs, "
        "then print again.";
    for (int attempt = 1; attempt <= 2; ++attempt) {
        form.bPrint->click();
        EXPECT_EQ(jobs, attempt) << "the copies after a refused one are not sent";
        ASSERT_EQ(ui.messageTexts(), QStringList(attempt, refused));
        EXPECT_EQ(ui.messages.back().kind, MessageKind::Error);
        EXPECT_EQ(form.Printer().Printer().copyCount(), 3);
    }
    form.NavBtnClick(form.bNext);
    EXPECT_EQ(form.CurrentPage, 2);
}

TEST(PrintPreviewForm, SaveDialogAndTheOverwriteQuestion) {
    PreviewRig rig(1);
    rig.InitForm();
    TfPrintPv& f = *rig.form;
    const auto target = rig.dir.write("offer.pdf", "OLD CONTENT");
    // Cancelled dialog, then No to the question: nothing is written.
    rig.ui.saveFiles = {QString(), QString::fromStdString(target.string())};
    f.bSaveToPDF->click();
    f.bSaveToPDF->click();
    ASSERT_EQ(rig.ui.saveRequests.size(), 2u);
    const FileDialogRequest& request = rig.ui.saveRequests[0];
    EXPECT_EQ(request.title, "Save file as");
    EXPECT_EQ(request.filter, "PDF (*.pdf)|*.pdf");
    EXPECT_EQ(request.defaultSuffix, "pdf");
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].text,
              "The file \"" + QString::fromStdString(target.string()) + "\" already exists. Overwrite ?");
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(rig.ui.messages[0].buttons, DialogButtons::YesNo);
    EXPECT_EQ(test::TempDir::read(target), "OLD CONTENT");
    // Yes replaces it; a new file is written without a question.
    rig.ui.answers = {DialogAnswer::Yes};
    rig.ui.saveFiles = {QString::fromStdString(target.string()),
                        QString::fromStdString(rig.dir.file("new.pdf").string())};
    f.bSaveToPDF->click();
    f.bSaveToPDF->click();
    EXPECT_EQ(rig.ui.messages.size(), 2u);
    EXPECT_EQ(test::TempDir::read(target).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(test::TempDir::read(rig.dir.file("new.pdf")).rfind("%PDF-", 0), 0u);
}

} // namespace
} // namespace fluvora
