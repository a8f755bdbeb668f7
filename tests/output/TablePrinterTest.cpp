/*
 * Tests the table printer from start to finish. It covers how rows are split into pages of the
 * work rect, the page-number and footer band under each page, and how the work rect stays inside
 * the printable area as margins, printer or paper change. It also covers which setters mark the
 * layout dirty and how pages are painted at other resolutions. Most tests drive a TTablePrinter
 * over fixed metrics and a fake measurer, then read the result back through PageCount, Page and a
 * recording canvas. The font, resolution and pixel tests use Qt's own measurer and QPainter, and
 * expected values are in 600-dpi layout pixels.
 */
#include "output/tableprinter/TablePrinter.h"
#include "common/core/Rounding.h"
#include "output/tableprinter/Pagination.h"
#include "output/tableprinter/QtCanvas.h"
#include "tests/output/OutputFakes.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>

namespace fluvora {
namespace {

using test::FakeMeasurer;
using test::FixedMetrics;
using test::RecordingCanvas;

// A sheet of 2000 x 3000 printer pixels at 600 dpi, printable everywhere.
FixedMetrics Sheet() {
    // Paper and printable rect are the same, so any work rect within 2000 x 3000 is accepted.
    return FixedMetrics(600, PixelRect{0, 0, 2000, 3000}, PixelRect{0, 0, 2000, 3000});
}

// A table of n rows, each exactly `height` pixels high (default font lines are 83 pixels), border width bw.
std::vector<std::string> Rows(int n, int height, int bw = 0) {
    // The row's minHeight fixes each row's height above the 83-pixel text line, and each row's
    // only cell holds "rN" so RowsPerPage can name it; Rows(2, 100) gives five lines: the two
    // openers, two rows and the closer.
    std::vector<std::string> lines{"<tables>",
                                   "<table borderWidth=\"" + std::to_string(bw) + "\" width=\"100%\">"};
    for (int i = 1; i <= n; ++i)
        lines.push_back("<row minHeight=\"" + std::to_string(height) + "px\"><col width=\"0\">r" +
                        std::to_string(i) + "</col></row>");
    lines.push_back("</table></tables>");
    return lines;
}

// The first column's text of every row, page by page.
std::vector<std::vector<std::string>> RowsPerPage(TTablePrinter& printer) {
    std::vector<std::vector<std::string>> pages;
    // PageCount comes first in each pass and lays the table out when needed; each page cell's
    // children are rows, and child 0 of a row is its first column.
    for (int p = 0; p < printer.PageCount(); ++p) {
        pages.emplace_back();
        const TTableCell& page = printer.Page(p);
        for (int r = 0; r < page.ChildCount(); ++r)
            pages.back().push_back(page.Child(r).Child(0).Text());
    }
    return pages;
}

using Pages = std::vector<std::vector<std::string>>;

// Three 100-pixel rows fill exactly 300, so a row that reaches the page bottom still fits; at 299
// the third row no longer fits.
TEST(TablePrinterPagination, ExactFitStaysOnOnePageOnePixelMoreBreaks) {
    FixedMetrics metrics = Sheet();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    printer.SetTableDef(Rows(3, 100));
    printer.SetWorkRect(PixelRect{0, 0, 1000, 300});
    EXPECT_EQ(RowsPerPage(printer), (Pages{{"r1", "r2", "r3"}}));
    printer.SetWorkRect(PixelRect{0, 0, 1000, 299});
    EXPECT_EQ(RowsPerPage(printer), (Pages{{"r1", "r2"}, {"r3"}}));
}

// At 250, r3 moves to page 2 and its 100 pixels are counted there, leaving room for r4 only; if
// the moved row were not counted, page 2 would take r3, r4 and r5.
TEST(TablePrinterPagination, TheMovedRowCountsOnTheNewPage) {
    FixedMetrics metrics = Sheet();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    printer.SetTableDef(Rows(6, 100));
    printer.SetWorkRect(PixelRect{0, 0, 1000, 250});
    EXPECT_EQ(RowsPerPage(printer), (Pages{{"r1", "r2"}, {"r3", "r4"}, {"r5", "r6"}}));
}

// Three rows at 110 each fill exactly 330; one pixel less makes a second page.
TEST(TablePrinterPagination, SharedBordersAreCountedOnce) {
    FixedMetrics metrics = Sheet();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    printer.SetTableDef(Rows(3, 120, 10)); // rows of 120 sharing 10-pixel borders: 110 each
    printer.SetWorkRect(PixelRect{0, 0, 1000, 330});
    EXPECT_EQ(RowsPerPage(printer), (Pages{{"r1", "r2", "r3"}}));
    printer.SetWorkRect(PixelRect{0, 0, 1000, 329});
    EXPECT_EQ(RowsPerPage(printer).size(), 2u);
}

// A 301-pixel row can never fit a 300-pixel page, so layout fails with ETPRowTooHigh and its own
// message rather than the generic one.
TEST(TablePrinterPagination, ARowHigherThanThePageHasItsOwnMessage) {
    FixedMetrics metrics = Sheet();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    printer.SetTableDef(Rows(3, 301));
    printer.SetWorkRect(PixelRect{0, 0, 1000, 300});
    try {
        printer.PageCount();
        FAIL() << "accepted";
    } catch (const ETPRowTooHigh& e) {
        EXPECT_STRNE(e.what(), "Invalid table definition.");
        EXPECT_NE(std::string(e.what()).find("higher than"), std::string::npos);
    }
    // The failure is an ETPTableDef too, it repeats on the next call, and the printer stays dirty
    // with no pages.
    EXPECT_THROW(printer.PageCount(), ETPTableDef) << "still a rejection of the document";
    EXPECT_TRUE(printer.Dirty());
    EXPECT_THROW(printer.Page(0), std::out_of_range) << "no page remains";
    // One more pixel lets each 301-pixel row fill a page of its own, giving three pages.
    printer.SetWorkRect(PixelRect{0, 0, 1000, 301});
    EXPECT_EQ(printer.PageCount(), 3);
}

// The band under the table is the 75-pixel page-number line, the 5 mm gap and three 58-pixel
// footer lines; with that added, 300 pixels hold three of the six rows, giving two pages, and 299
// hold two, giving three.
TEST(TablePrinterPagination, PageNumberBandAndFooterLinesReduceTheHeight) {
    FixedMetrics metrics = Sheet();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    CellFont font;
    font.size = 9; // 75 pixels at 600; size 7 is 58
    printer.SetFont(font);
    printer.SetTableDef(Rows(6, 100));
    printer.SetPageNoFmt("#p/#a");
    printer.SetPageFooterText({"one", "two", "three"});
    const int band = 75 + MMToPixels(600, 5.0) + 3 * 58;
    printer.SetWorkRect(PixelRect{0, 0, 1000, 300 + band});
    EXPECT_EQ(printer.PageCount(), 2);
    printer.SetWorkRect(PixelRect{0, 0, 1000, 299 + band});
    EXPECT_EQ(printer.PageCount(), 3);
    // 118 is 5 mm at 600 dpi; with no page number and no footer lines the whole height is
    // available.
    EXPECT_EQ(AvailablePageHeight(1000, false, 75, 118, 0, 58), 1000);
    EXPECT_EQ(AvailablePageHeight(1000, true, 75, 118, 3, 58), 1000 - 75 - 118 - 174);
}

// #p and #a are replaced in either case, non-empty extra text follows in angle brackets, and a
// lone # is kept.
TEST(TablePrinterPages, PageNumberText) {
    EXPECT_EQ(PageNumberText("#p/#a", 2, 3, ""), "2/3");
    EXPECT_EQ(PageNumberText("#P/#A", 2, 3, ""), "2/3");
    EXPECT_EQ(PageNumberText("Page #p of #a", 12, 30, "draft"), "Page 12 of 30 <draft>");
    EXPECT_EQ(PageNumberText("#", 1, 1, ""), "#");
}

// With work rect y 200..1200, the number line starts at 1200 - 75 = 1125, centred across the
// 1000-pixel width from x = 100; the size-7 footer lines stack right above it at 1009 and 1067.
TEST(TablePrinterPages, PageNumberAndFooterSitOnTheWorkRectBottom) {
    FixedMetrics metrics = Sheet();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    CellFont font;
    font.size = 9;
    printer.SetFont(font);
    printer.SetTableDef(Rows(16, 100));
    printer.SetPageNoFmt("#p/#a");
    printer.SetPageNoAdditionalText("copy");
    printer.SetPageFooterText({"first footer", "second"});
    printer.SetWorkRect(PixelRect{100, 200, 1100, 1200});
    RecordingCanvas canvas;
    printer.DrawPage(canvas, 2, 600);
    const auto* number = canvas.FindText("2/" + std::to_string(printer.PageCount()) + " <copy>");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->y, 1200 - 75);
    CellFont fontP = font;
    // The canvas is drawn at 600 dpi, so the width is measured with that resolution.
    fontP.dpi = 600;
    const int numberWidth = m.TextWidth(fontP, number->text);
    EXPECT_EQ(number->x, (1000 - numberWidth) / 2 + 100);
    const auto* footer1 = canvas.FindText("first footer");
    const auto* footer2 = canvas.FindText("second");
    ASSERT_NE(footer1, nullptr);
    ASSERT_NE(footer2, nullptr);
    EXPECT_EQ(footer1->y, 1200 - (2 * 58 + 75));
    EXPECT_EQ(footer2->y, footer1->y + 58);
    EXPECT_EQ(footer1->font.size, 7);

    // An empty format drops the number line, so the last footer line ends on the bottom at 1200 -
    // 58.
    printer.SetPageNoFmt("");
    RecordingCanvas plain;
    printer.DrawPage(plain, 1, 600);
    ASSERT_NE(plain.FindText("second"), nullptr);
    EXPECT_EQ(plain.FindText("second")->y, 1200 - 58) << "without page number the footer ends on the bottom";
    for (const auto& t : plain.texts)
        EXPECT_EQ(t.text.find('/'), std::string::npos) << "no page number: " << t.text;
}

// A4 metrics: the default work rect is the printable area, and a rect one pixel past it or with
// zero width is refused, leaving the old rect in place.
TEST(TablePrinterWorkRect, MustBeInsideThePrintableArea) {
    FixedMetrics metrics = FixedMetrics::A4();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    const PixelRect printable = metrics.printerWorkRect();
    EXPECT_EQ(printer.WorkRect(), printable);
    PixelRect outside = printable;
    outside.right += 1;
    EXPECT_THROW(printer.SetWorkRect(outside), EPTWorkRect);
    EXPECT_THROW(printer.SetWorkRect(PixelRect{200, 200, 200, 900}), EPTWorkRect);
    EXPECT_EQ(printer.WorkRect(), printable);
    EXPECT_THROW(printer.SetMargins(PageMarginsMM{1, 10, 10, 10}), EPTWorkRect)
        << "1 mm is inside the printer margin";
    EXPECT_NO_THROW(printer.SetMargins(PageMarginsMM{20, 20, 20, 20}));
    // 20 mm is 472 pixels at 600 dpi, measured in from each edge of the 4961 x 7016 paper.
    EXPECT_EQ(printer.WorkRect(), (PixelRect{472, 472, 4961 - 472, 7016 - 472}));
}

// Margins are kept in millimetres and applied again to the new metrics on the next layout; 20 mm
// is 472 and 15 mm is 354 pixels.
TEST(TablePrinterWorkRect, MarginsSurviveAChangeOfPrinterOrPaper) {
    FixedMetrics metrics = FixedMetrics::A4();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    printer.SetTableDef(Rows(2, 100));
    printer.SetMargins(PageMarginsMM{20, 15, 20, 15});
    EXPECT_EQ(printer.PageCount(), 1);
    // Letter paper on another printer.
    metrics.Set(PixelRect{0, 0, 5100, 6600}, PixelRect{150, 150, 4950, 6450});
    EXPECT_EQ(printer.PageCount(), 1);
    EXPECT_EQ(printer.WorkRect(), (PixelRect{472, 354, 5100 - 472, 6600 - 354}));
    // A printer that cannot print that close to the edge widens the margins only where it must.
    metrics.Set(PixelRect{0, 0, 5100, 6600}, PixelRect{400, 500, 4700, 6100});
    // The call only makes the printer take up the new metrics before WorkRect is read.
    printer.PageCount();
    EXPECT_EQ(printer.WorkRect(), (PixelRect{472, 500, 4628, 6100}));
}

// Setting a value equal to the current one, including the font returned by Font, leaves a clean
// layout clean.
TEST(TablePrinterLayout, SettersMarkDirtyOnlyOnChange) {
    FixedMetrics metrics = Sheet();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    printer.SetTableDef(Rows(2, 100));
    printer.PageCount();
    ASSERT_FALSE(printer.Dirty());
    printer.SetTableDef(Rows(2, 100));
    printer.SetPageNoFmt("");
    printer.SetPageFooterText({});
    printer.SetFont(printer.Font());
    EXPECT_FALSE(printer.Dirty());
    printer.SetPageNoFmt("#p");
    EXPECT_TRUE(printer.Dirty());
}

// The pages are laid out once at the printer's 600 dpi; drawing at 96, 150 and 300 dpi reuses the
// same page cell object.
TEST(TablePrinterLayout, PaintingAtAnotherResolutionKeepsTheLayout) {
    FixedMetrics metrics = Sheet();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    printer.SetTableDef(Rows(2, 100));
    RecordingCanvas canvas;
    printer.DrawPage(canvas, 1, 96);
    const TTableCell* page = &printer.Page(0);
    const int measured = m.calls;
    printer.DrawPage(canvas, 1, 150);
    printer.DrawPage(canvas, 1, 300);
    EXPECT_EQ(&printer.Page(0), page) << "the pages are not built again";
    EXPECT_EQ(printer.LayoutDPI(), 600);
    EXPECT_GT(m.calls, measured) << "painting measures at the layout resolution only";
}

// Depends on the test machine's font matching mapping Arial faces to the Liberation families; bold
// keeps the narrow family, and 10 points at 600 dpi round to 83 pixels.
TEST(TablePrinterFonts, ArialFacesResolveToTheirMetricCompatibleFaces) {
    CellFont font;
    font.dpi = 600;
    font.name = "Arial";
    EXPECT_EQ(QFontInfo(ToQFont(font)).family(), QString("Liberation Sans"));
    font.name = "Arial Narrow";
    EXPECT_EQ(QFontInfo(ToQFont(font)).family(), QString("Liberation Sans Narrow"));
    font.bold = true;
    EXPECT_EQ(QFontInfo(ToQFont(font)).family(), QString("Liberation Sans Narrow"));
    EXPECT_EQ(ToQFont(font).pixelSize(), 83); // 10 points at 600 dpi
}

// A realistic document: a header table and a long item list with nested cells, wrapped texts and
// per-cent columns, measured with the real fonts.
std::vector<std::string> ItemDocument(int items) {
    // A bold header row, a 2.5 mm spacer and then one row per item, each holding a nested row of
    // wrapped text, quantity and shaded amount, followed by an 80 %-wide notes table.
    std::vector<std::string> lines{
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<tables>",
        R"(<table borderWidth="0.25mm" width="100%" fontName="Arial Narrow" fontSize="10" lineSpace="1mm" padding="1mm" vAlign="center">)",
        R"(<row fontSize="14" fontStyleBold="yes"><col width="0">OFFER</col><col width="30%" hAlign="right">No. 2024/117</col></row>)",
        R"(<row minHeight="2.5mm"/>)"};
    for (int i = 1; i <= items; ++i) {
        const std::string n = std::to_string(i);
        lines.push_back(
            R"(<row><col width="0"><row fontSize="9"><col width="0" hAlign="left">Item )" + n +
            R"( chimney element with a description long enough to wrap onto a second line of the cell</col>)" +
            R"(<col width="12%" hAlign="right">)" + n +
            R"( pcs</col><col width="15%" hAlign="right" bgColor="#ccffff">)" + std::to_string(i * 1234) +
            R"(.00</col></row></col></row>)");
    }
    lines.push_back("</table>");
    lines.push_back(R"(<table borderWidth="1px" width="80%"><row><col width="0">Notes</col></row></table>)");
    lines.push_back("</tables>");
    return lines;
}

struct PageSummary {
    std::string first;
    std::string last;
    int bottom = 0; // lowest painted edge of the table
    friend bool operator==(const PageSummary&, const PageSummary&) = default;
};

// Real text widths make the page breaks depend on actual glyphs; the pages are laid out once and
// then drawn at six resolutions.
TEST(TablePrinterLayout, PagesAreTheSameAtEveryResolution) {
    FixedMetrics metrics = FixedMetrics::A4();
    QtTextMeasurer measurer;
    TTablePrinter printer(metrics, measurer);
    CellFont font;
    font.name = "Arial Narrow";
    font.size = 9;
    printer.SetFont(font);
    printer.SetPageNoFmt("#p/#a");
    printer.SetPageFooterText({"KAVEN chimney systems", "www.example.com"});
    printer.SetTableDef(ItemDocument(120));
    printer.SetMargins(PageMarginsMM{15, 15, 15, 15});
    const int count = printer.PageCount();
    ASSERT_GE(count, 3);
    const PixelRect wr = printer.WorkRect();
    // Where the table must end: the page-number band (line and 5 mm) and the footer lines lie below.
    CellFont fontP = font;
    fontP.dpi = 600;
    CellFont footerP = fontP;
    footerP.size = 7;
    // The lowest edge the table may reach: the work-rect bottom minus the number line, the 5 mm
    // gap and two footer lines.
    const int tableLimit =
        wr.bottom - measurer.LineHeight(fontP) - MMToPixels(600, 5.0) - 2 * measurer.LineHeight(footerP);
    std::vector<std::string> expected;
    for (int dpi : {24, 48, 96, 150, 300, 600}) {
        std::vector<std::string> firsts;
        for (int page = 1; page <= count; ++page) {
            RecordingCanvas canvas;
            printer.DrawPage(canvas, page, dpi);
            std::vector<std::string> items;
            for (const auto& t : canvas.texts)
                if (t.text.rfind("Item ", 0) == 0 || t.text == "Notes")
                    items.push_back(t.text.substr(0, t.text.find(" chimney")));
            ASSERT_FALSE(items.empty()) << "page " << page << " at " << dpi;
            firsts.push_back(items.front() + ".." + items.back());
            int bottom = 0;
            // White fills count only when they end above the first recorded fill's bottom; every
            // other fill counts toward the table's lowest edge.
            for (const auto& f : canvas.fills)
                if (f.color != kCellWhite || f.rect.bottom < canvas.fills.front().rect.bottom)
                    bottom = std::max(bottom, f.rect.bottom);
            const PixelScale scale{600, dpi};
            // The 0.25 mm bottom border may lie past the limit; the extra pixel allows for
            // rounding when mapping to a low resolution.
            EXPECT_LE(bottom, scale.Map(tableLimit + MMToPixels(600, 0.25)) + 1)
                << "page " << page << " at " << dpi << " runs into the footer";
            ASSERT_NE(canvas.FindText(std::to_string(page) + "/" + std::to_string(count)), nullptr);
        }
        // The 24 dpi page contents become the reference that every other resolution must match.
        if (dpi == 24)
            expected = firsts;
        EXPECT_EQ(firsts, expected) << "at " << dpi << " dpi";
    }
    EXPECT_EQ(printer.PageCount(), count);
}

// Runs of dark pixels along a line of a picture: a column (vertical) or a row (horizontal).
int DarkRuns(const QImage& picture, int at, bool vertical) {
    // Counts changes from light to dark (gray below 128) along the line, so
    // light-dark-dark-light-dark gives 2; two borders that merge or one that vanishes changes the
    // count.
    int runs = 0;
    bool inRun = false;
    const int length = vertical ? picture.height() : picture.width();
    for (int i = 0; i < length; ++i) {
        const bool dark = qGray(vertical ? picture.pixel(at, i) : picture.pixel(i, at)) < 128;
        runs += dark && !inRun ? 1 : 0;
        inRun = dark;
    }
    return runs;
}

// Every border of the layout is drawn at every zoom of the preview (25 to 200 % of a 96 dpi screen), as it
// is on a PDF page and on paper: a border of 0.25 mm (6 pixels at 600 dpi) is less than a pixel wide at
// 100 %, and where its two edges round onto the same pixel it still takes one. Rows 101 pixels apart put
// the borders at every fraction of a pixel.
TEST(TablePrinterPainting, EveryBorderIsDrawnAtEveryZoomOfThePreview) {
    // 107-pixel rows minus the shared 6-pixel border step 101 pixels apart.
    FixedMetrics metrics = FixedMetrics::A4();
    FakeMeasurer m;
    TTablePrinter printer(metrics, m);
    std::vector<std::string> lines{"<tables>", R"(<table borderWidth="0.25mm" width="50%">)"};
    constexpr int kRows = 50;
    for (int i = 0; i < kRows; ++i)
        lines.push_back(
            R"(<row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" minHeight="107px">)"
            R"(<col width="50%"></col><col width="0"></col></row>)");
    lines.push_back("</table></tables>");
    printer.SetTableDef(lines);
    for (int dpi : {24, 48, 72, 96, 144, 192}) {
        const PixelScale scale{600, dpi};
        QImage picture(scale.Map(metrics.printerPaperRect().width()),
                       scale.Map(metrics.printerPaperRect().height()), QImage::Format_RGB32);
        {
            // The painter is closed at the end of the block, before the picture's pixels are read.
            QPainter painter(&picture);
            QPainterCanvas canvas(painter);
            printer.DrawPage(canvas, 1, dpi);
        }
        const TTableCell& table = printer.Page(0);
        // The table is centred in the work rect, mapped to the picture's resolution.
        const int left =
            scale.Map(printer.WorkRect().left + (printer.WorkRect().width() - table.Width()) / 2);
        // Down the middle of the first column: the table's top border, then each row's bottom border.
        EXPECT_EQ(DarkRuns(picture, left + scale.Map(table.Width() / 4), true), kRows + 1) << dpi << " dpi";
        // Across the middle of each row: the left, the shared and the right border.
        int top = printer.WorkRect().top;
        for (int r = 0; r < table.ChildCount(); ++r) {
            const int height = table.Child(r).Height(m);
            EXPECT_EQ(DarkRuns(picture, scale.Map(top + height / 2), false), 3)
                << "row " << r << " at " << dpi;
            // The next row starts on this row's bottom border, which the two rows share.
            top += height - MMToPixels(600, 0.25);
        }
    }
}

} // namespace
} // namespace fluvora
