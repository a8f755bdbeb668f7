/*
 * Renders a generated offer document through TTablePrinter into PDF files and checks them with the
 * poppler tools pdftotext and pdfinfo, run as child processes. OfferFixture creates a logo image,
 * a 40-item table definition and the printer settings. WritePdf draws each page through a
 * QPainterCanvas onto a QPdfWriter at a chosen resolution, while other tests print through
 * PrintAll onto a QPrinter. The checks compare the printer's page tree from Page and PageCount
 * with the text, word positions and page counts found in the files.
 */
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"
#include "support/TempDir.h"
#include "tests/output/OutputFakes.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

namespace fluvora {
namespace {

// Tools the checks rely on; a missing one skips on a developer's machine and fails in CI.
bool HaveTool(const char* tool) {
    // findExecutable searches the PATH.
    if (!QStandardPaths::findExecutable(tool).isEmpty())
        return true;
    // Only the presence of the CI variable matters, not its value.
    if (std::getenv("CI") != nullptr)
        ADD_FAILURE() << tool << " is missing";
    return false;
}

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Waits up to 60 s. Whatever output exists is read even after a timeout, so a hung tool yields
    // empty or partial text and failing checks instead of a blocked test.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PageText(const std::string& pdf, int page) {
    // -f and -l limit extraction to one page, -layout keeps the columns side by side, and "-"
    // writes to standard output.
    return Run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page),
                             QString::fromStdString(pdf), "-"});
}

int PdfPageCount(const std::string& pdf) {
    const QString info = Run("pdfinfo", {QString::fromStdString(pdf)});
    const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    // -1 when there is no Pages line, for instance when the tool failed, so comparing it with a
    // real page count fails.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Left and top of a word on page 1, in points.
QPointF WordPosition(const std::string& pdf, const QString& word) {
    // -bbox prints one element per word with its box in points. The pattern takes the first word
    // equal to the escaped text.
    const QString html = Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(pdf), "-"});
    const auto match = QRegularExpression("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" +
                                          QRegularExpression::escape(word) + "<")
                           .match(html);
    // (-1, -1) means the word was not found, which the callers reject with ASSERT_GE on x.
    return match.hasMatch() ? QPointF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QPointF(-1, -1);
}

// An offer as the document writers lay it out: logo header, customer block, column titles, one nested block
// per item, sums and notes.
std::vector<std::string> OfferDocument(const std::string& logo, int items) {
    // Every item becomes one outer row whose single column nests a title row and a detail row,
    // followed by a spacer. Item 3, for example, reads "3. Chimney LKX-3 - 8.33 lm", "3 pcs" and
    // 1000 + 3 × 37 = "1111.00".
    std::vector<std::string> d{
        R"(<?xml version="1.0" encoding="UTF-8"?>)",
        "<tables>",
        R"(  <table borderWidth="0.25mm" width="100%" bgColor="#ffffff")",
        R"(   borderLeft="no" borderTop="no" borderRight="no" borderBottom="no")",
        R"(   fontName="Arial Narrow" fontSize="10" fontColor="#000000")",
        R"(   hAlign="center" lineSpace="1mm" padding="1mm" vAlign="center">)",
        R"(    <row><col width="30%" picture="file://)" + logo +
            R"(" pictureDPI="300" pictureMode="stretch"></col><col width="0" fontSize="16" fontStyleBold="yes">OFFER</col></row>)",
        R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)",
        R"(    <row fontSize="8" hAlign="left" vAlign="top"><col width="15%">Name Of Customer:</col><col width="25%" fontStyleBold="yes">Kovacs &amp; Sons Ltd.</col><col width="15%">Given:</col><col width="25%" fontStyleBold="yes">2024-05-06</col><col width="0" fontStyleBold="yes">KAVEN Kft.</col></row>)",
        R"(    <row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9" fontStyleBold="yes"><col width="0">Product</col><col width="11%">Quantity</col><col width="11%">Value (EUR)</col></row>)"};
    for (int i = 1; i <= items; ++i) {
        const std::string n = std::to_string(i);
        d.push_back(
            R"(    <row><col width="0"><row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">)");
        // The ". Chimney LKX-" text in each title is what the page test searches for to find item
        // titles.
        d.push_back(R"(      <col width="0" hAlign="left" fontStyleBold="yes">)" + n + R"(. Chimney LKX-)" +
                    n + R"( - 8.33 lm</col><col width="11%" hAlign="right">)" + n +
                    R"( pcs</col><col width="11%" fontStyleBold="yes" bgColor="#ccffff" hAlign="right">)" +
                    std::to_string(1000 + i * 37) + R"(.00</col></row>)");
        d.push_back(
            R"(    <row fontSize="8" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes"><col width="0" hAlign="left">Weight )" +
            std::to_string(100 + i) +
            R"( kg, 2 Cleaner Door, Estuarine Taper, Base rain protector and a cover for the top</col><col width="22%"></col></row></col></row>)");
        d.push_back(R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)");
    }
    d.push_back(
        R"(    <row fontSize="9" fontStyleBold="yes" borderTop="yes"><col width="0" hAlign="left">Total</col><col width="22%" hAlign="right">99 999.00</col></row>)");
    d.push_back("  </table>");
    d.push_back(
        R"(  <table borderWidth="0.25mm" width="100%" fontName="Arial" fontSize="8"><row><col width="15%">Notes</col><col width="0" hAlign="left">Delivery within three weeks.</col></row></table>)");
    d.push_back("</tables>");
    return d;
}

// Every text in a page's cells, in tree order.
void CollectTexts(const TTableCell& cell, std::vector<std::string>& out) {
    // Depth first, with each cell's own text before its children's texts.
    if (!cell.Text().empty())
        out.push_back(cell.Text());
    for (int i = 0; i < cell.ChildCount(); ++i)
        CollectTexts(cell.Child(i), out);
}

// printer is built from metrics and measurer, which are declared above it and so exist before it.
struct OfferFixture {
    test::TempDir dir;
    test::FixedMetrics metrics = test::FixedMetrics::A4();
    QtTextMeasurer measurer;
    TTablePrinter printer{metrics, measurer};
    std::string logo;

    OfferFixture() {
        QImage image(300, 120, QImage::Format_RGB32);
        image.fill(QColor(20, 60, 160));
        QPainter p(&image);
        p.fillRect(20, 20, 260, 80, QColor(250, 200, 0));
        p.end();
        logo = dir.file("logo.png").string();
        image.save(QString::fromStdString(logo));
        CellFont font;
        font.name = "Arial Narrow";
        font.size = 9;
        printer.SetFont(font);
        // The format produces "page/total", for example "2/5", which the page test looks for on
        // every page.
        printer.SetPageNoFmt("#p/#a");
        printer.SetPageFooterText({"KAVEN Fluvora - chimney systems"});
        // Forty items are expected to need at least three A4 pages, which the page test asserts.
        printer.SetTableDef(OfferDocument(logo, 40));
        printer.SetMargins(PageMarginsMM{15, 15, 15, 15});
    }

    std::string WritePdf(int dpi) {
        const std::string path = dir.file("offer-" + std::to_string(dpi) + ".pdf").string();
        QPdfWriter writer(QString::fromStdString(path));
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The writer adds no margins of its own, so only the printer's 15 mm margins place the
        // content.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(dpi);
        QPainter painter(&writer);
        QPainterCanvas canvas(painter);
        // DrawPage counts pages from 1. newPage is called only between pages, so the file ends up
        // with exactly PageCount pages.
        const int count = printer.PageCount();
        for (int page = 1; page <= count; ++page) {
            if (page > 1)
                writer.newPage();
            printer.DrawPage(canvas, page, dpi);
        }
        // Ending the painter finishes the file before the caller reads it.
        painter.end();
        return path;
    }
};

TEST(TablePrinterPdf, EveryPageShowsItsRowsNumberAndFooter) {
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils missing";
    OfferFixture f;
    const int count = f.printer.PageCount();
    // At least three pages are needed so that first, middle and last pages, and the breaks between
    // them, are all exercised.
    ASSERT_GE(count, 3);
    const std::string pdf = f.WritePdf(150);
    ASSERT_EQ(PdfPageCount(pdf), count);
    for (int page = 1; page <= count; ++page) {
        std::vector<std::string> texts;
        // Page counts from 0 while page numbers in the PDF count from 1.
        CollectTexts(f.printer.Page(page - 1), texts);
        ASSERT_FALSE(texts.empty());
        const QString text = PageText(pdf, page);
        const QString number = QString("%1/%2").arg(page).arg(count);
        EXPECT_TRUE(text.contains(number)) << "page " << page;
        EXPECT_TRUE(text.contains("KAVEN Fluvora - chimney systems")) << "page " << page;
        // The first and last item title of the page are there, and the next page's first is not.
        std::vector<std::string> titles;
        // Titles come out in tree order, so front and back are the first and last item on this
        // page.
        for (const std::string& t : texts)
            if (t.find(". Chimney LKX-") != std::string::npos)
                titles.push_back(t);
        if (!titles.empty()) {
            EXPECT_TRUE(text.contains(QString::fromStdString(titles.front()))) << titles.front();
            EXPECT_TRUE(text.contains(QString::fromStdString(titles.back()))) << titles.back();
        }
        if (page < count) {
            std::vector<std::string> next;
            // Only the first title of the following page is checked, then the loop stops.
            CollectTexts(f.printer.Page(page), next);
            for (const std::string& t : next)
                if (t.find(". Chimney LKX-") != std::string::npos) {
                    EXPECT_FALSE(text.contains(QString::fromStdString(t) + "\n"))
                        << t << " leaks onto page " << page;
                    break;
                }
        }
    }
    // The header and customer block belong on page 1 and the notes table on the last page. The
    // ampersand escaped in the XML must come out as "&".
    EXPECT_TRUE(PageText(pdf, 1).contains("OFFER"));
    EXPECT_TRUE(PageText(pdf, 1).contains("Kovacs & Sons Ltd."));
    EXPECT_TRUE(PageText(pdf, count).contains("Delivery within three weeks."));
    // Setting FLUVORA_KEEP_PDF to a path keeps a copy of the generated file for manual inspection.
    if (const char* keep = std::getenv("FLUVORA_KEEP_PDF"))
        QFile::copy(QString::fromStdString(pdf), QString::fromUtf8(keep));
}

TEST(TablePrinterPdf, PrintoutSitsWhereThePreviewShowsIt) {
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils missing";
    OfferFixture f;
    // The preview is drawn through WritePdf at 150 dpi, while the printout goes through PrintAll
    // on a high-resolution QPrinter. Both are compared in points.
    const std::string preview = f.WritePdf(150);
    const std::string printed = f.dir.file("printed.pdf").string();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printed));
    printer.setPageSize(QPageSize(QPageSize::A4));
    f.printer.PrintAll(printer);
    EXPECT_EQ(PdfPageCount(printed), f.printer.PageCount());
    const QPointF a = WordPosition(preview, "OFFER");
    const QPointF b = WordPosition(printed, "OFFER");
    ASSERT_GE(a.x(), 0);
    ASSERT_GE(b.x(), 0);
    // pdftotext reports positions in points regardless of drawing resolution, so 1.0 allows a
    // one-point drift.
    EXPECT_NEAR(a.x(), b.x(), 1.0);
    EXPECT_NEAR(a.y(), b.y(), 1.0);
    // After PrintAll, the printer must report the fixture's metrics again, not those of the
    // QPrinter.
    EXPECT_EQ(f.printer.Metrics().printerWorkRect(), f.metrics.printerWorkRect())
        << "the preview's printer is back";
}

TEST(TablePrinterPdf, PrintingLaysOutForTheChosenPaper) {
    OfferFixture f;
    const int a4Pages = f.printer.PageCount();
    test::TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.file("a5.pdf").string()));
    printer.setPageSize(QPageSize(QPageSize::A5));
    // On A5, PrintAll lays out for the smaller paper and yields more pages than A4. PageCount
    // afterwards must still give the A4 count.
    f.printer.PrintAll(printer);
    // Without pdfinfo, only the restored page count is checked.
    if (HaveTool("pdfinfo")) {
        EXPECT_GT(PdfPageCount(dir.file("a5.pdf").string()), a4Pages) << "A5 holds fewer rows per page";
    }
    EXPECT_EQ(f.printer.PageCount(), a4Pages);
}

} // namespace
} // namespace fluvora
