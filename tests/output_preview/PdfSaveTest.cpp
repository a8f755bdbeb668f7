// Saving a realistic offer as PDF through the preview, judged by outside tools: qpdf checks the file,
// pdfinfo the pages and their size in points, pdfimages the one RGB JPEG picture of each page at the chosen
// resolution, and pdftoppm renders each page, which must look like the preview of that page. Then the
// failures: a target that cannot be written and a paint that fails half way leave the old file whole.
#include "PreviewRig.h"
#include "tests/output_documents/DocumentsDb.h"

#include "output/documents/PrintPriceoffer.h"
#include "output/printing/BlankAwareCanvas.h"
#include "support/OutsideTools.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

namespace fluvora {
namespace {

namespace fs = std::filesystem;
using test::RunTool;

// An offer of 14 chimneys as a salesperson configures them, laid out by the price-offer writer: three pages.
struct OfferPreview {
    test::DefaultTexts texts;
    test::LogoFolder logos;
    test::DocumentsDb db;
    test::PreviewRig rig{0};
    explicit OfferPreview(int chimneys = 14) {
        db.InsertOfferOfChimneys(1, chimneys);
        DocumentLines lines;
        EXPECT_TRUE(PrintPriceoffer(db.Sources(), 1, true, lines));
        rig.form->tpDoc.SetTableDef(lines);
        rig.form->tpDoc.SetPageNoAdditionalText("Társasház Budapest");
        rig.InitForm(20, 15, 15, 15);
    }
    TfPrintPv& form() { return *rig.form; }
    std::string Save(const std::string& name, int dpi) {
        QComboBox* list = form().cbPDFResolution;
        list->setCurrentIndex(list->findText(QString::number(dpi) + " DPI"));
        const std::string file = rig.dir.file(name).string();
        rig.ui.saveFiles = {QString::fromStdString(file)};
        form().bSaveToPDF->click();
        return file;
    }
};

struct ListedImage {
    int page, width, height;
    std::string type, color, enc;
};

std::vector<ListedImage> ListImages(const std::string& pdf) {
    const test::ToolResult r = RunTool({"pdfimages", "-list", pdf});
    std::vector<ListedImage> out;
    std::istringstream lines(r.out);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        if (++n <= 2)
            continue; // the heading and its underline
        std::istringstream fields(line);
        ListedImage image;
        std::string num;
        fields >> image.page >> num >> image.type >> image.width >> image.height >> image.color;
        std::string comp, bpc;
        fields >> comp >> bpc >> image.enc;
        out.push_back(image);
    }
    return out;
}

// The size line of every page that pdfinfo reports.
std::vector<std::string> PageSizes(const std::string& pdf, int pages) {
    const test::ToolResult r = RunTool({"pdfinfo", "-f", "1", "-l", std::to_string(pages), pdf});
    std::vector<std::string> out;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        const auto at = line.find(" size: ");
        if (line.rfind("Page ", 0) == 0 && at != std::string::npos)
            out.push_back(line.substr(line.find_first_not_of(' ', at + 6)));
    }
    return out;
}

int PageCount(const std::string& pdf) {
    std::istringstream lines(RunTool({"pdfinfo", pdf}).out);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("Pages:", 0) == 0)
            return std::stoi(line.substr(6));
    return -1;
}

// pdftoppm's picture of one page, scaled to the given pixel size.
QImage RenderedPage(const std::string& pdf, int page, QSize size, const fs::path& dir) {
    const std::string base = (dir / ("render-" + std::to_string(page))).string();
    RunTool({"pdftoppm", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile", "-scale-to-x",
             std::to_string(size.width()), "-scale-to-y", std::to_string(size.height()), pdf, base});
    return QImage(QString::fromStdString(base + ".ppm"));
}

// A page painted at dpi as the preview and the PDF paint it.
QImage PaintedPage(TfPrintPv& form, int page, int dpi) {
    const PixelSize size = PaperPixels(form.tpDoc.Metrics().printerPaperRect(), 600, dpi);
    QImage image(size.width, size.height, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    form.tpDoc.DrawPage(canvas, page, dpi);
    painter.end();
    return image;
}

TEST(PdfSave, ThreePagesAtEachResolution) {
    for (const char* tool : {"qpdf", "pdfinfo", "pdfimages", "pdftoppm"})
        REQUIRE_TOOL(tool);
    OfferPreview offer;
    TfPrintPv& f = offer.form();
    ASSERT_EQ(f.tpDoc.PageCount(), 3);
    // The preview's picture of every page at zoom 100.
    std::vector<QImage> previews;
    for (int page = 1; page <= 3; ++page) {
        f.CurrentPage = page;
        f.PreviewPage(page);
        previews.push_back(f.PreviewPicture());
    }
    const struct {
        int dpi;
        int width, height;
    } resolutions[] = {{100, 827, 1169}, {150, 1240, 1754}, {300, 2481, 3508}};
    for (const auto& r : resolutions) {
        const std::string pdf = offer.Save("offer-" + std::to_string(r.dpi) + ".pdf", r.dpi);
        SCOPED_TRACE(pdf);
        EXPECT_TRUE(offer.rig.ui.messages.empty()) << offer.rig.ui.messageTexts().join("; ").toStdString();
        EXPECT_EQ(RunTool({"qpdf", "--check", pdf}).exitCode, 0);
        EXPECT_EQ(PageCount(pdf), 3);
        EXPECT_EQ(PageSizes(pdf, 3), std::vector<std::string>(3, "595 x 842 pts (A4)"));
        const std::vector<ListedImage> images = ListImages(pdf);
        ASSERT_EQ(images.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const ListedImage& image = images[static_cast<std::size_t>(i)];
            EXPECT_EQ(image.page, i + 1);
            EXPECT_EQ(image.type, "image");
            EXPECT_EQ(image.width, r.width);
            EXPECT_EQ(image.height, r.height);
            EXPECT_EQ(image.color, "rgb");
            EXPECT_EQ(image.enc, "jpeg");
        }
        // Each page looks like the preview of the same page, and not like the preview of another one. Text
        // drawn at 96 dpi and text drawn at the PDF's resolution and scaled down differ a little in weight,
        // so the pictures are compared as means of 16-pixel blocks.
        for (int page = 1; page <= 3; ++page) {
            const QImage rendered = RenderedPage(pdf, page, previews[0].size(), offer.rig.dir.path());
            ASSERT_EQ(rendered.size(), previews[0].size());
            const auto index = static_cast<std::size_t>(page - 1);
            const double same = test::BlockDifference(rendered, previews[index], 16);
            const double other = test::BlockDifference(rendered, previews[(index + 1) % 3], 16);
            EXPECT_LT(same, 5.0) << "page " << page;
            EXPECT_GT(other, same + 6.0) << "page " << page;
        }
        // At its own size the picture is the page as painted at that resolution, up to JPEG's loss.
        if (r.dpi == 150) {
            const QImage page2 = RenderedPage(pdf, 2, QSize(r.width, r.height), offer.rig.dir.path());
            const double same = test::BlockDifference(page2, PaintedPage(f, 2, 150), 8);
            EXPECT_LT(same, 3.0);
            EXPECT_GT(test::BlockDifference(page2, PaintedPage(f, 3, 150), 8), 4 * same);
        }
    }
}

TEST(PdfSave, LeavingOutWhiteOnWhiteChangesNoPixel) {
    OfferPreview offer;
    TfPrintPv& f = offer.form();
    for (int dpi : {96, 150}) {
        // Every page painted over the one before on the same picture, as the PDF pages are.
        QImage through(PaintedPage(f, 1, dpi).size(), QImage::Format_RGB32);
        through.fill(Qt::red); // what was there before
        std::optional<BlankAwareCanvas> canvas;
        for (int page : {1, 2, 3, 1, 3}) {
            QPainter painter(&through);
            QPainterCanvas target(painter);
            if (canvas)
                canvas->StartPage(target);
            else
                canvas.emplace(target);
            const int skipped = canvas->SkippedFills();
            f.tpDoc.DrawPage(*canvas, page, dpi);
            painter.end();
            EXPECT_EQ(through, PaintedPage(f, page, dpi)) << "page " << page << " at " << dpi;
            EXPECT_GT(canvas->SkippedFills() - skipped, 20) << "page " << page << " at " << dpi;
        }
    }
}

TEST(PdfSave, ProgressWindowWhileSavingAndTheFormEnabledAfter) {
    OfferPreview offer;
    TfPrintPv& f = offer.form();
    bool progressShown = false;
    bool progressEnabled = false; // a disabled bar would show greyed
    bool formEnabledMeanwhile = true;
    QString progressTitle;
    std::vector<int> values;
    // Runs in the first pending-message pass of the save, before the first page.
    QTimer::singleShot(0, &f, [&] {
        TfProgress* p = f.fProgress.get();
        if (p == nullptr)
            return;
        progressShown = p->isVisible();
        progressEnabled = p->pbMain->isEnabled();
        progressTitle = p->windowTitle();
        formEnabledMeanwhile = f.isEnabled();
        values.push_back(p->pbMain->value());
        QObject::connect(p->pbMain, &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
    });
    offer.Save("progress.pdf", 100);
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(progressEnabled);
    EXPECT_EQ(progressTitle, "Progress");
    EXPECT_FALSE(formEnabledMeanwhile);
    EXPECT_EQ(values, (std::vector<int>{0, 33, 67, 100}));
    EXPECT_EQ(f.fProgress, nullptr);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(offer.rig.ui.messages.empty());
}

TEST(PdfSave, QualityReachesTheEncoder) {
    OfferPreview offer;
    offer.form().sePDFQuality->setValue(10);
    const auto low = fs::file_size(offer.Save("low.pdf", 150));
    offer.form().sePDFQuality->setValue(100);
    const auto high = fs::file_size(offer.Save("high.pdf", 150));
    EXPECT_GT(high, 2 * low);
    // The field keeps the quality within 10 to 100.
    offer.form().sePDFQuality->setValue(3);
    EXPECT_EQ(offer.form().sePDFQuality->value(), 10);
}

// After every failure: the message, no progress window, the form usable, the old file whole, no temporary
// file left beside it.
void ExpectCleanFailure(OfferPreview& offer, const fs::path& folder, const QString& message) {
    ASSERT_EQ(offer.rig.ui.messages.size(), 1u);
    EXPECT_EQ(offer.rig.ui.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(offer.rig.ui.messages[0].text.contains(message))
        << offer.rig.ui.messages[0].text.toStdString();
    EXPECT_EQ(offer.form().fProgress, nullptr);
    EXPECT_TRUE(offer.form().isEnabled());
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().rfind(".", 0), 0u) << entry.path();
    }
}

TEST(PdfSave, AnUnwritableTargetIsReportedAndLeavesWhatWasThere) {
    OfferPreview offer;
    // A folder that does not exist, and a name that is an existing folder.
    const fs::path missing = offer.rig.dir.file("gone") / "offer.pdf";
    offer.rig.ui.saveFiles = {QString::fromStdString(missing.string())};
    offer.form().bSaveToPDF->click();
    ExpectCleanFailure(offer, offer.rig.dir.path(), "Cannot write file");
    EXPECT_FALSE(fs::exists(missing));

    const fs::path folder = offer.rig.dir.file("taken.pdf");
    fs::create_directory(folder);
    offer.rig.ui.messages.clear();
    offer.rig.ui.answers = {DialogAnswer::Yes};
    offer.rig.ui.saveFiles = {QString::fromStdString(folder.string())};
    offer.form().bSaveToPDF->click();
    ASSERT_EQ(offer.rig.ui.messages.size(), 2u); // the overwrite question, then the failure
    offer.rig.ui.messages.erase(offer.rig.ui.messages.begin());
    ExpectCleanFailure(offer, offer.rig.dir.path(), "Cannot write file");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(PdfSave, AFailureHalfWayLeavesTheOldFileWhole) {
    OfferPreview offer;
    TfPrintPv& f = offer.form();
    // The second page painted for the PDF fails.
    std::vector<std::string> lines = f.tpDoc.TableDef();
    lines.insert(
        lines.end() - 1,
        R"(<table borderWidth="0" width="100%"><row><col width="0" picture="onfly://stamp"/></row></table>)");
    f.tpDoc.SetTableDef(lines);
    int pdfPaints = 0;
    f.tpDoc.OnDrawPicture = [&](TTablePrinter&, const std::string&, int dpi, bool onlyNeedsSize,
                                std::shared_ptr<CellPicture>&, CellSize& size) {
        if (onlyNeedsSize) {
            size = CellSize{100, 100};
            return;
        }
        if (dpi == 150 && ++pdfPaints == 1)
            throw std::runtime_error("The stamp could not be drawn.");
    };
    f.PreviewParChanged(true);
    ASSERT_EQ(f.tpDoc.PageCount(), 4);
    const fs::path target = offer.rig.dir.write("offer.pdf", "OLD CONTENT");
    offer.rig.ui.answers = {DialogAnswer::Yes};
    offer.Save("offer.pdf", 150);
    offer.rig.ui.messages.erase(offer.rig.ui.messages.begin()); // the overwrite question
    ExpectCleanFailure(offer, offer.rig.dir.path(), "The stamp could not be drawn.");
    EXPECT_EQ(test::TempDir::read(target), "OLD CONTENT");
    // The next save works.
    offer.rig.ui.messages.clear();
    offer.rig.ui.answers = {DialogAnswer::Yes};
    offer.Save("offer.pdf", 150);
    EXPECT_EQ(offer.rig.ui.messages.size(), 1u); // only the question
    EXPECT_EQ(test::TempDir::read(target).rfind("%PDF-", 0), 0u);
}

} // namespace
} // namespace fluvora
