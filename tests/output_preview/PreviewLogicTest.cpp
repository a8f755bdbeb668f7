// The preview's arithmetic and texts without widgets: rounding of the margins, the size of a sheet at a
// zoom, the navigation between pages, the footer lines and the text after the quick chimney's page number.
#include "common/core/ResourceStrings.h"
#include "output/printing/BlankAwareCanvas.h"
#include "output/printing/PreviewChoices.h"
#include "output/printing/PreviewGeometry.h"
#include "output/printing/PreviewNavigation.h"
#include "output/printing/PrintTexts.h"
#include "pdf/RptReport.h"
#include "tests/output/OutputFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace fluvora {
namespace {

// Halves go to the even neighbour on both signs (12.5 gives 12, -3.5 gives -4), values a hair off
// a half go to the nearer whole, values beyond int's range are held at its ends, and NaN comes out
// as 0.
TEST(PreviewGeometry, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        double value;
        int expected;
    } cases[] = {{12.5, 12},
                 {13.5, 14},
                 {12.4999, 12},
                 {12.5001, 13},
                 {0.5, 0},
                 {1.5, 2},
                 {-2.5, -2},
                 {-3.5, -4},
                 {-0.4, 0},
                 {7.0, 7},
                 {125.0, 125},
                 {1e12, 2147483647},
                 {-1e12, -2147483647 - 1},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

// Each of the four margins rounds by itself: in tenths 12.25 becomes 122.5 and goes down to the
// even 122, while 12.35 comes out as 124.
TEST(PreviewGeometry, SettingsMarginsForTheDialogAndTheDocument) {
    // The dialog keeps tenths, the document whole millimetres; each rounds on its own.
    EXPECT_EQ(MarginsInTenths(12.5, 13.5, 12.25, 12.35), (MarginSet{125, 135, 122, 124}));
    // In whole millimetres 12.5 and 0.5 go down to the even 12 and 0, while 13.5 goes up to 14.
    EXPECT_EQ(MarginsInMillimetres(12.5, 13.5, 12.25, 0.5), (MarginSet{12, 14, 12, 0}));
    // The dialog's tenths are cut to whole millimetres, not rounded.
    EXPECT_EQ(TenthsToMillimetres(MarginSet{155, 159, 150, 9}), (MarginSet{15, 15, 15, 0}));
}

TEST(PreviewGeometry, SheetSizeAtAZoom) {
    // The pixel sizes below are these printer pixels scaled by dpi / 600: at 96 dpi 4961 × 96 /
    // 600 = 793.76 and 7016 × 96 / 600 = 1122.56, giving 794 × 1123.
    const PixelRect a4 = A4PaperRect(600); // 4961 x 7016 printer pixels
    const struct {
        int zoom;
        int screenDpi;
        int dpi;
        PixelSize size;
    } cases[] = {
        {100, 96, 96, {794, 1123}},   {25, 96, 24, {198, 281}},     {50, 96, 48, {397, 561}},
        {75, 96, 72, {595, 842}},     {150, 96, 144, {1191, 1684}}, {200, 96, 192, {1588, 2245}},
        {100, 120, 120, {992, 1403}}, {75, 125, 94, {777, 1099}}, // 93.75 rounds up
    };
    for (const auto& c : cases) {
        // The preview's dpi is the zoom's share of the screen's: 75% of 125 is 93.75, which gives
        // 94, and 25% of 96 is 24.
        const int dpi = PreviewDpi(c.zoom, c.screenDpi);
        EXPECT_EQ(dpi, c.dpi) << c.zoom << "% at " << c.screenDpi;
        EXPECT_EQ(PaperPixels(a4, 600, dpi), c.size) << c.zoom << "% at " << c.screenDpi;
    }
    // The PDF resolutions.
    EXPECT_EQ(PaperPixels(a4, 600, 100), (PixelSize{827, 1169}));
    // 150 dpi is a quarter of 600: 4961 / 4 = 1240.25 gives 1240, and 7016 / 4 = 1754 exactly.
    EXPECT_EQ(PaperPixels(a4, 600, 150), (PixelSize{1240, 1754}));
    // 4961 × 300 / 600 is 2480.5, and the width expected is 2481.
    EXPECT_EQ(PaperPixels(a4, 600, 300), (PixelSize{2481, 3508}));
    // 4961 pixels at 600 dpi are 4961 / 600 × 25.4 ≈ 210.009 mm and 7016 pixels ≈ 297.011 mm, each
    // within the allowed 0.0212 mm of A4.
    const PaperMM mm = PaperMillimetres(a4, 600);
    // Within the half printer pixel that MMToPixels rounded away.
    EXPECT_NEAR(mm.width, 210.0, 25.4 / 600 / 2);
    EXPECT_NEAR(mm.height, 297.0, 25.4 / 600 / 2);
    // At 72 points to the inch, 210.009 mm is about 595.3 points and 297.011 mm about 841.9,
    // giving 595 × 842.
    EXPECT_EQ(pdf::MMToPoints(mm.width), 595);
    EXPECT_EQ(pdf::MMToPoints(mm.height), 842);
}

// In every case First and Prev are on exactly when the resulting page is past 1, and Next and Last
// exactly when it is before the count, so one page or none turns all four off.
TEST(PreviewNavigation, ButtonsOnOneAndOnSeveralPages) {
    const struct {
        NavButton button;
        int current;
        int count;
        int page;
        bool moved;
        bool first, prev, next, last;
        const char* text;
    } cases[] = {
        // One page: nothing to move to, every button off.
        {NavButton::First, 1, 1, 1, false, false, false, false, false, "1/1"},
        {NavButton::Next, 1, 1, 1, false, false, false, false, false, "1/1"},
        {NavButton::Last, 1, 1, 1, false, false, false, false, false, "1/1"},
        // Three pages.
        {NavButton::First, 1, 3, 1, false, false, false, true, true, "1/3"},
        {NavButton::Next, 1, 3, 2, true, true, true, true, true, "2/3"},
        {NavButton::Last, 1, 3, 3, true, true, true, false, false, "3/3"},
        {NavButton::Next, 3, 3, 3, false, true, true, false, false, "3/3"}, // on the last page
        {NavButton::Prev, 3, 3, 2, true, true, true, true, true, "2/3"},
        {NavButton::Prev, 1, 3, 1, false, false, false, true, true, "1/3"},
        {NavButton::First, 3, 3, 1, true, false, false, true, true, "1/3"},
        // No pages: nothing moves, the label shows the count.
        {NavButton::Last, 1, 0, 1, false, false, false, false, false, "1/0"},
        // A current page beyond a shrunken count comes back with Last.
        {NavButton::Last, 5, 3, 3, true, true, true, false, false, "3/3"},
    };
    for (const auto& c : cases) {
        const NavigationState s = Navigate(c.button, c.current, c.count);
        // The button is printed by its underlying number to tell the cases apart in a failure
        // message.
        const std::string at = std::to_string(static_cast<int>(c.button)) + " on " +
                               std::to_string(c.current) + " of " + std::to_string(c.count);
        EXPECT_EQ(s.currentPage, c.page) << at;
        EXPECT_EQ(s.moved, c.moved) << at;
        EXPECT_EQ(s.firstEnabled, c.first) << at;
        EXPECT_EQ(s.prevEnabled, c.prev) << at;
        EXPECT_EQ(s.nextEnabled, c.next) << at;
        EXPECT_EQ(s.lastEnabled, c.last) << at;
        EXPECT_EQ(s.pageText, c.text) << at;
    }
}

// After the document was laid out again on another paper: the page shown stays while the document has it,
// else the last page is shown.
TEST(PreviewNavigation, ThePageShownAfterALayoutOnAnotherPaper) {
    const struct {
        int current, count, page;
        bool moved;
        const char* text;
    } cases[] = {
        {2, 3, 2, false, "2/3"}, {4, 3, 3, true, "3/3"}, {3, 5, 3, false, "3/5"},
        {1, 1, 1, false, "1/1"}, {2, 0, 1, true, "1/0"},
    };
    for (const auto& c : cases) {
        // KeepPage leaves 2 of 3 unmoved, but 4 of 3 becomes 3 and counts as moved; with no pages
        // the page falls to 1, also moved, and the label still shows 1/0.
        const NavigationState s = KeepPage(c.current, c.count);
        const std::string at = std::to_string(c.current) + " of " + std::to_string(c.count);
        EXPECT_EQ(s.currentPage, c.page) << at;
        EXPECT_EQ(s.moved, c.moved) << at;
        // Only the pairs are checked here: First with Prev on when the page is past 1, Next with
        // Last on when it is before the count.
        EXPECT_EQ(s.firstEnabled && s.prevEnabled, c.page > 1) << at;
        EXPECT_EQ(s.nextEnabled && s.lastEnabled, c.page < c.count) << at;
        EXPECT_EQ(s.pageText, c.text) << at;
    }
}

TEST(PreviewChoices, ListsQualityProgressAndFilter) {
    // Six zoom items with 100% fourth, and three PDF resolutions with 150 DPI second, each item
    // carrying a caption and a value.
    ASSERT_EQ(kZoomItems.size(), 6u);
    EXPECT_STREQ(kZoomItems[3].caption, "100%");
    EXPECT_EQ(kZoomItems[3].value, 100);
    ASSERT_EQ(kResolutionItems.size(), 3u);
    EXPECT_STREQ(kResolutionItems[1].caption, "150 DPI");
    EXPECT_EQ(kResolutionItems[1].value, 150);
    // The JPEG quality is held within 10 to 100 at both ends, so 9 and -5 give 10 and 101 gives
    // 100.
    for (auto [given, used] : {std::pair{9, 10}, {10, 10}, {90, 90}, {100, 100}, {101, 100}, {-5, 10}})
        EXPECT_EQ(ClampJpegQuality(given), used) << given;
    // The percent is page / count × 100 rounded: 2 / 3 is 66.7 and gives 67, 1 / 8 is 12.5 and
    // gives 13, and no pages at all count as done, 100.
    for (auto [page, count, percent] :
         {std::tuple{1, 3, 33}, {2, 3, 67}, {3, 3, 100}, {1, 8, 13}, {0, 0, 100}})
        EXPECT_EQ(ProgressPercent(page, count), percent) << page << "/" << count;
    EXPECT_EQ(PdfSaveFilter(), "PDF (*.pdf)|*.pdf");
}

TEST(PrintTexts, FooterLinesOfATranslatedText) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"KAVEN Kft.", {"KAVEN Kft."}},
        {"KAVEN Kft.\r\nBudapest", {"KAVEN Kft.", "Budapest"}},
        {"one\ntwo\rthree", {"one", "two", "three"}},
        {"line\r\n", {"line"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    // A CR LF pair, a lone LF and a lone CR each end a line; a break at the very end adds no empty
    // line, yet two breaks in a row keep the empty line between them, and an empty text has no
    // lines.
    for (const auto& c : cases)
        EXPECT_EQ(TextLines(c.text), c.lines) << c.text;
}

TEST(PrintTexts, QuickChimneyPageNumberTextEndsWithABlank) {
    // The caption, a colon, the number and a trailing blank, the same under the English and the
    // Hungarian locale.
    EXPECT_EQ(QuickChimneyPageNoText("Quick Chimney", "0", NumberLocale::english()), "Quick Chimney: 0 ");
    EXPECT_EQ(QuickChimneyPageNoText("Gyors kémény", "117", NumberLocale::hungarian()), "Gyors kémény: 117 ");
    // A caption from a language file is text, not a template.
    EXPECT_EQ(QuickChimneyPageNoText("100% %s %d", "7", NumberLocale::english()), "100% %s %d: 7 ");
    // The clause starts with a blank, and a negative id keeps its sign.
    EXPECT_EQ(RecordWhereClause(42), " WHERE azon=42");
    EXPECT_EQ(RecordWhereClause(-1), " WHERE azon=-1");
}

TEST(PrintTexts, PreviewTextsAreTranslatable) {
    RegisterPrintPreviewResources();
    EXPECT_EQ(SaveFileAsTitle(), "Save file as");
    EXPECT_EQ(OverwriteQuestion("/tmp/a.pdf", NumberLocale::english()),
              "The file \"/tmp/a.pdf\" already exists. Overwrite ?");
    // Setting the resource replaces the question's template, and the file name still goes in at
    // %s.
    ASSERT_TRUE(Resources().set("printpv.sfileexistsoverwrite", "A(z) \"%s\" fájl már létezik. Felülírja?"));
    EXPECT_EQ(OverwriteQuestion("x.pdf", NumberLocale::english()),
              "A(z) \"x.pdf\" fájl már létezik. Felülírja?");
    // The changed text is put back to the defaults so no later test sees it.
    Resources().resetToDefaults();
}

// A white fill reaches the target only when some of it lies off the known white sheet or meets a
// non-white fill, a text's counted cell or a picture; every fill left out is counted.
TEST(BlankAwareCanvas, LeavesOutOnlyWhiteFillsOnWhatIsWhiteAlready) {
    test::RecordingCanvas target;
    BlankAwareCanvas canvas(target);
    const CellColor red = 0x0000FF;
    CellFont font;
    font.size = 10;
    font.dpi = 72; // lines of 10 pixels, characters 5 wide
    const PixelRect sheet{0, 0, 1000, 1000};
    test::FakePicture picture(10, 10);
    // Each step and the fills it passes on to the target.
    const struct {
        const char* what;
        std::function<void()> paint;
        std::size_t fillsPassedOn;
    } steps[] = {
        {"white before the sheet is known",
         [&] {
             // No sheet has been filled yet, so nothing is known to be white and this fill is
             // passed on.
             canvas.FillRect({10, 10, 20, 20}, kCellWhite);
         },
         1},
        {"the sheet", [&] { canvas.FillRect(sheet, kCellWhite); }, 1},
        {"white on white",
         [&] {
             canvas.FillRect({100, 100, 200, 200}, kCellWhite);
         },
         0},
        {"a red border",
         [&] {
             canvas.FillRect({100, 100, 200, 101}, red);
         },
         1},
        {"white over the border",
         [&] {
             // This white crosses the red border at y 100..101, so it is passed on.
             canvas.FillRect({150, 90, 160, 110}, kCellWhite);
         },
         1},
        {"white beside the border",
         [&] {
             // Starting at y 102 it misses the border that ends at 101, so it is left out.
             canvas.FillRect({150, 102, 160, 110}, kCellWhite);
         },
         0},
        // A text in a cell of 280..330 x 295..330 on the line 300..310: its cell from 290 to 320 counts.
        {"text",
         [&] {
             canvas.DrawText(font, {300, 300, 1}, "abcd", {280, 295, 330, 330});
         },
         0},
        {"white touching the text's cell",
         [&] {
             // x 325 lies inside the text cell's 280..330, so the fill is passed on.
             canvas.FillRect({325, 300, 340, 310}, kCellWhite);
         },
         1},
        {"white beside the cell",
         [&] {
             canvas.FillRect({335, 300, 340, 310}, kCellWhite);
         },
         0},
        {"white in the cell below the line's room",
         [&] {
             canvas.FillRect({280, 321, 330, 330}, kCellWhite);
         },
         0},
        {"white partly off the sheet",
         [&] {
             // Part of it lies past the sheet's 1000, where nothing is known white, so it is
             // passed on.
             canvas.FillRect({990, 990, 1010, 1010}, kCellWhite);
         },
         1},
        {"a picture",
         [&] {
             canvas.DrawPicture(picture, {0, 0, 10, 10}, {500, 500, 510, 510}, std::nullopt);
         },
         0},
        {"white next to the picture",
         [&] {
             // x 511 is one past the picture's right edge at 510, so this counts as beside it.
             canvas.FillRect({511, 500, 520, 510}, kCellWhite);
         },
         0},
        {"white on the picture's edge",
         [&] {
             // Sharing x 510 with the picture's edge is enough to pass the fill on.
             canvas.FillRect({510, 500, 520, 510}, kCellWhite);
         },
         1},
        {"text clipped to a corner",
         [&] {
             // The text counts only within its clip 600..605, so the fill from 606 below is left
             // out.
             canvas.DrawText(font, {600, 600, 1}, "abcd", {600, 600, 605, 605});
         },
         0},
        {"white beside the clip",
         [&] {
             canvas.FillRect({606, 600, 620, 610}, kCellWhite);
         },
         0},
        {"the sheet again, over everything", [&] { canvas.FillRect(sheet, kCellWhite); }, 1},
    };
    // Each step is judged by the fills it added to the target, so the text and picture steps add
    // none.
    for (const auto& step : steps) {
        const std::size_t before = target.fills.size();
        step.paint();
        EXPECT_EQ(target.fills.size() - before, step.fillsPassedOn) << step.what;
    }
    // The six left out: white on white, beside the border, beside the cell, below the line's room,
    // next to the picture and beside the clip.
    EXPECT_EQ(canvas.SkippedFills(), 6);
    EXPECT_EQ(target.texts.size(), 2u);
    EXPECT_EQ(target.pictures.size(), 1u);
}

// After StartPage the canvas paints on the new target but remembers the non-white fills of the
// page before.
TEST(BlankAwareCanvas, TheNextPageClearsOnlyWhatThePageBeforeLeft) {
    test::RecordingCanvas first, second;
    BlankAwareCanvas canvas(first);
    const PixelRect sheet{0, 0, 1000, 1000};
    canvas.FillRect(sheet, kCellWhite);
    canvas.FillRect({10, 10, 20, 20}, 0x000000);
    canvas.FillRect({500, 500, 600, 510}, 0x0000FF);
    canvas.FillRect({100, 100, 200, 200}, kCellWhite); // left out: white already
    canvas.StartPage(second);
    // A white fill on a shape of the page before is passed on, also before the sheet comes again.
    canvas.FillRect({15, 15, 30, 30}, kCellWhite);
    // The white at 15..30 meets the black square at 10..20 and is passed on.
    EXPECT_EQ(second.fills.size(), 1u);
    // The sheet: the shapes left are cleared, not the whole sheet.
    canvas.FillRect(sheet, kCellWhite);
    // The sheet fill becomes two white fills over the two shapes left; the white at 100..200 was
    // never passed on, so it is not among them, and the partial white above did not take the black
    // square off the list.
    ASSERT_EQ(second.fills.size(), 3u);
    EXPECT_EQ(second.fills[1].rect, (PixelRect{10, 10, 20, 20}));
    EXPECT_EQ(second.fills[2].rect, (PixelRect{500, 500, 600, 510}));
    EXPECT_EQ(second.fills[2].color, kCellWhite);
    // From then on everything is white again.
    canvas.FillRect({500, 500, 600, 510}, kCellWhite);
    EXPECT_EQ(second.fills.size(), 3u);
    // Without a page before, the sheet is filled whole.
    test::RecordingCanvas fresh;
    BlankAwareCanvas other(fresh);
    // StartPage on a canvas that painted nothing leaves no shapes to clear, so the sheet fill goes
    // through whole.
    other.StartPage(fresh);
    other.FillRect(sheet, kCellWhite);
    ASSERT_EQ(fresh.fills.size(), 1u);
    EXPECT_EQ(fresh.fills[0].rect, sheet);
}

} // namespace
} // namespace fluvora
