#include "output/tablecell/TableCell.h"
#include "output/tablecell/WordWrap.h"
#include "output/tableprinter/PrinterErrors.h"
#include "output/tableprinter/QtCanvas.h"
#include "tests/output/OutputFakes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace fluvora {
namespace {

using test::FakeMeasurer;
using test::FakePicture;
using test::RecordingCanvas;

// 10-point text at 72 dpi: characters 5 pixels wide, lines 10 pixels high.
CellFont SmallFont() {
    CellFont f;
    f.size = 10;
    f.dpi = 72;
    return f;
}

// The font set on the root is copied into rows and columns added afterwards, as
// ChildrenInheritFromTheirParentWhenCreated checks.
std::unique_ptr<TTableCell> Root(int bw, int width) {
    auto root = CreateTableCell(bw, width);
    root->SetFont(SmallFont());
    return root;
}

// Border widths 0 to 48 are allowed, and the width must be above 0. A cell constructed directly as
// a row, or of unknown type, throws ETCCellType.
TEST(TableCellRules, RootBorderWidthAndWidth) {
    for (int bw = 0; bw <= 48; ++bw)
        EXPECT_NO_THROW(CreateTableCell(bw, 100)) << bw;
    EXPECT_THROW(CreateTableCell(49, 100), ETCBorderWidth);
    EXPECT_THROW(CreateTableCell(-1, 100), ETCBorderWidth);
    EXPECT_THROW(CreateTableCell(0, 0), ETCCellWidth);
    EXPECT_THROW(TTableCell(tctRow, 0, 100), ETCCellType);
    EXPECT_THROW(TTableCell(tctUnknown, 0, 100), ETCCellType);
}

// Neighbouring columns overlap by one border, and RemainingWidth(true) is the width a new column
// could take. With 30 and 40 in 100 and bw 2 it is 100 - 30 - 40 + 2 * 2 = 34. The automatic
// column takes those 34. Afterwards it can shrink only to 2 * 2 + 1 = 5, which leaves 34 - 5 + 2 =
// 31 for the next column and the automatic column at 5.
TEST(TableCellRules, ColumnsShareBordersAndOneColumnIsAutomatic) {
    auto root = Root(2, 100);
    TTableCell& row = root->AddRow();
    row.AddColumn(30);
    row.AddColumn(40);
    EXPECT_EQ(row.RemainingWidth(true), 34);
    TTableCell& automatic = row.AddColumn(0);
    EXPECT_EQ(automatic.Width(), 34);
    EXPECT_EQ(row.RemainingWidth(true), 31); // the automatic column keeps its minimum width
    EXPECT_THROW(row.AddColumn(32), ETCCellWidth);
    EXPECT_THROW(row.AddColumn(0), ETCCellWidth);
    EXPECT_EQ(row.ChildCount(), 3); // failed additions leave the row as it was
    row.AddColumn(31);
    EXPECT_EQ(automatic.Width(), 5);

    auto other = Root(2, 100);
    EXPECT_THROW(other->AddRow().AddColumn(4), ETCCellWidth); // narrower than 2 * bw + 1
}

// A row holds only columns, and a root or a column holds only rows. Adding rows to a column clears
// its text and picture. Rescale works only on the root and UsedWidth only on a row.
TEST(TableCellRules, KindsAndContent) {
    auto root = Root(1, 100);
    EXPECT_THROW(root->AddColumn(10), ETCCellType);
    TTableCell& row = root->AddRow();
    EXPECT_THROW(row.AddRow(), ETCCellType);
    EXPECT_THROW(row.SetText("x"), ETCCannotSet);
    EXPECT_THROW(row.SetPicture(std::make_shared<FakePicture>(1, 1)), ETCCannotSet);
    EXPECT_THROW(root->SetText("x"), ETCCannotSet); // has rows
    EXPECT_THROW(row.Rescale(600, 300), ETCCellType);
    EXPECT_THROW(root->UsedWidth(), ETCCellType);

    TTableCell& col = row.AddColumn(0);
    col.SetText("text");
    col.SetPicture(std::make_shared<FakePicture>(5, 5));
    col.AddRow();
    EXPECT_EQ(col.Text(), "");
    EXPECT_EQ(col.Picture(), nullptr);
}

// Values are copied when the child is created: colour, borders, alignment, padding, font and
// SingleLine carry over, while MinHeight and Transparent start fresh.
TEST(TableCellRules, ChildrenInheritFromTheirParentWhenCreated) {
    auto root = Root(1, 100);
    root->BgColor = MakeCellColor(1, 2, 3);
    root->Borders.left = false;
    root->HAlign = tchaRight;
    root->SetPadding(7);
    root->SetMinHeight(50);
    root->Transparent = true;
    root->SingleLine = true;
    TTableCell& row = root->AddRow();
    EXPECT_EQ(row.BgColor, MakeCellColor(1, 2, 3));
    EXPECT_FALSE(row.Borders.left);
    EXPECT_EQ(row.HAlign, tchaRight);
    EXPECT_EQ(row.Padding(), 7);
    EXPECT_EQ(row.Font(), SmallFont());
    EXPECT_EQ(row.MinHeight(), 0);
    EXPECT_FALSE(row.Transparent);
    EXPECT_TRUE(row.SingleLine);
}

// Padding must leave a column at least 2 * bw + 1 wide, so a 25-pixel column with bw 2 takes
// padding 10 but not 11. A refused value keeps the old one, and negative padding or min height
// becomes 0.
TEST(TableCellRules, PaddingMustLeaveMinimumWidth) {
    auto root = Root(2, 100);
    TTableCell& col = root->AddRow().AddColumn(25);
    EXPECT_NO_THROW(col.SetPadding(10)); // 5 + 20 <= 25
    EXPECT_THROW(col.SetPadding(11), ETCPadding);
    EXPECT_EQ(col.Padding(), 10);
    col.SetPadding(-4);
    EXPECT_EQ(col.Padding(), 0);
    col.SetMinHeight(-3);
    EXPECT_EQ(col.MinHeight(), 0);
}

// Even an empty cell is one line high: two borders of 2, two paddings of 3 and a line of 10 give
// 20.
TEST(TableCellHeights, EmptyCellIsOneLineHigh) {
    FakeMeasurer m;
    auto root = Root(2, 100);
    root->SetPadding(3);
    EXPECT_EQ(root->Height(m), 2 * 2 + 2 * 3 + 10);
}

// Rows of one column overlap by a border. row1 is 2 * 2 + 2 * 10 = 24 for its two-line column, and
// row2 is its minimum of 40, so the root is 62. An empty row adds only 2 more, and a root
// MinHeight above the content wins.
TEST(TableCellHeights, RowsOfAColumnShareBorders) {
    FakeMeasurer m;
    auto root = Root(2, 200);
    TTableCell& row1 = root->AddRow();
    row1.AddColumn(100).SetText("a");
    row1.AddColumn(0).SetText("b\nc"); // two lines: 4 + 20
    TTableCell& row2 = root->AddRow();
    row2.SetMinHeight(40);
    EXPECT_EQ(row1.Height(m), 24);
    EXPECT_EQ(row1.Child(0).Height(m), 24) << "a column is as high as its row";
    EXPECT_EQ(row2.Height(m), 40);
    EXPECT_EQ(root->Height(m), 24 + 40 - 2);
    root->AddRow(); // empty: no columns, no minimum height
    EXPECT_EQ(root->Height(m), 24 + 40 - 2 + 2);
    root->SetMinHeight(500);
    EXPECT_EQ(root->Height(m), 500);
}

// A centred picture adds its height, 80 + 2 * 3 = 86. Stretched, it counts for nothing and the
// cell falls back to one line, 6 + 10. Without a picture, OnGetPictureSize supplies the height,
// 120 + 6.
TEST(TableCellHeights, CentredPictureCountsStretchedDoesNot) {
    FakeMeasurer m;
    auto root = Root(3, 200);
    root->SetPicture(std::make_shared<FakePicture>(40, 80));
    EXPECT_EQ(root->Height(m), 86);
    root->PictureMode = tcpmStretch;
    EXPECT_EQ(root->Height(m), 16);
    root->PictureMode = tcpmCenter;
    root->SetPicture(nullptr);
    root->OnGetPictureSize = [](TTableCell&, CellSize& size) { size = CellSize{10, 120}; };
    EXPECT_EQ(root->Height(m), 126);
}

TEST(TableCellHeights, LineSpaceGoesBetweenLines) {
    FakeMeasurer m;
    auto root = Root(0, 200);
    root->LineSpace = 4;
    root->SetText("a\nb\nc");
    EXPECT_EQ(root->TextHeight(m), 3 * 10 + 2 * 4);
}

// Adopt moves the row object itself, not a copy. The target must have the same width and border
// width, and a rejected Adopt leaves the row under its current parent.
TEST(TableCellTree, AdoptMovesRowsBetweenCompatibleTrees) {
    auto table = Root(2, 100);
    TTableCell& row = table->AddRow();
    row.AddColumn(0).SetText("x");
    auto page = Root(2, 100);
    page->Adopt(row);
    EXPECT_EQ(table->ChildCount(), 0);
    ASSERT_EQ(page->ChildCount(), 1);
    EXPECT_EQ(&page->Child(0), &row);
    EXPECT_EQ(row.Parent(), page.get());
    page->Adopt(row); // already its ancestor: nothing happens
    EXPECT_EQ(page->ChildCount(), 1);

    auto narrower = Root(2, 90);
    EXPECT_THROW(narrower->Adopt(row), ETCAdopt);
    auto otherBorder = Root(3, 100);
    EXPECT_THROW(otherBorder->Adopt(row), ETCAdopt);
    EXPECT_THROW(row.Child(0).Adopt(row), ETCAdopt) << "a row cannot move into its own subtree";
    EXPECT_EQ(row.Parent(), page.get());
}

// Going from 600 to 300 dpi halves every length and rounds half up: 3 to 2, 601 to 301, 5 to 3, 7
// to 4, 101 to 51 and 9 to 5. The font's dpi becomes 300.
TEST(TableCellTree, RescaleRoundsEveryLengthHalfUp) {
    auto root = Root(3, 601);
    root->LineSpace = 5;
    root->SetPadding(7);
    TTableCell& row = root->AddRow();
    TTableCell& col = row.AddColumn(101);
    col.SetMinHeight(9);
    root->Rescale(600, 300);
    EXPECT_EQ(root->BorderWidth(), 2);
    EXPECT_EQ(root->DeclaredWidth(), 301);
    EXPECT_EQ(root->LineSpace, 3);
    EXPECT_EQ(root->Padding(), 4);
    EXPECT_EQ(row.DeclaredWidth(), 301);
    EXPECT_EQ(col.DeclaredWidth(), 51);
    EXPECT_EQ(col.MinHeight(), 5);
    EXPECT_EQ(col.BorderWidth(), 2);
    EXPECT_EQ(col.Font().dpi, 300);
}

// Text at low resolution measured relatively wider than at high: re-wrapping after a rescale would move
// words onto more lines.
class UnevenMeasurer : public TextMeasurer {
public:
    int TextWidth(const CellFont& font, std::string_view s) override {
        return static_cast<int>(s.size()) * font.PixelSize() / 2 + (font.dpi < 600 ? 40 : 0);
    }
    int LineHeight(const CellFont& font) override { return font.PixelSize(); }
};

// After Rescale, WrapText returns the lines broken at 600 dpi, although at 150 dpi this measurer
// would break them differently. Setting the text again makes it wrap anew.
TEST(TableCellTree, RescaleKeepsTheLinesBrokenBefore) {
    UnevenMeasurer m;
    auto root = CreateTableCell(0, 350);
    CellFont f = SmallFont();
    f.dpi = 600; // 83 pixels, characters 41 wide
    root->SetFont(f);
    root->SetText("aaaaaa bbbbbbb ccc");
    const std::vector<std::string> before = root->WrapText(m);
    ASSERT_EQ(before, (std::vector<std::string>{"aaaaaa", "bbbbbbb", "ccc"}));
    root->Rescale(600, 150);
    EXPECT_EQ(root->WrapText(m), before);
    root->SetText("aaaaaa bbbbbbb ccc"); // a new text is broken afresh
    EXPECT_NE(root->WrapText(m), before);
}

struct WrapCase {
    const char* text;
    int innerWidth;
    std::vector<std::string> lines;
};

// TextWidthFn charges 10 per UTF-8 lead byte. Words move down whole, and blanks at a break vanish.
// A word longer than the line is cut between characters, \n and \r\n both break, and multi-byte
// characters are never split. An empty text gives no lines.
TEST(TableCellWrap, WordsMoveDownAndNothingIsLost) {
    // Every character 10 pixels wide.
    const TextWidthFn width = [](std::string_view s) {
        int n = 0;
        for (char c : s)
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 10 : 0;
        return n;
    };
    const WrapCase cases[] = {
        {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 110, {"aaa bbb ccc"}},
        {"aaa  bbb", 50, {"aaa", "bbb"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"abcdefgh xyz", 30, {"abc", "def", "gh", "xyz"}},
        {"one\ntwo three", 50, {"one", "two", "three"}},
        {"aaa bbb\r\nccc", 30, {"aaa", "bbb", "ccc"}},
        {"W", 5, {"W"}},        // a character wider than the cell stands alone
        {"W x", 5, {"W", "x"}}, // and the text after it goes on below
        {"ab  \t", 20, {"ab"}}, // trailing blanks and control characters do not empty the cell
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         20,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"", 50, {}},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(WrapTextLines(c.text, c.innerWidth, width), c.lines) << c.text << " in " << c.innerWidth;
}

// 200000 one-pixel x's in a width of 50 make 4000 lines. The bound of 20 calls per line rules out
// measuring every prefix of a 50-character line.
TEST(TableCellWrap, LongTextsNeedFewMeasurements) {
    int calls = 0;
    const TextWidthFn width = [&](std::string_view s) {
        ++calls;
        return static_cast<int>(s.size());
    };
    const std::string text(200000, 'x');
    const auto lines = WrapTextLines(text, 50, width);
    ASSERT_EQ(lines.size(), 4000u);
    EXPECT_EQ(lines.front(), std::string(50, 'x'));
    EXPECT_LT(calls, 4000 * 20);
}

// Root 107 with bw 3: the columns 50 and 60 overlap by 3, so they fill the row exactly. Drawn at
// (10, 20), the second column starts at 10 + 50 - 3 = 57 and paints the shared strip in its own
// colour.
TEST(TableCellDraw, NeighbouringColumnsShareOneBorder) {
    RecordingCanvas canvas;
    auto root = Root(3, 107);
    TTableCell& row = root->AddRow();
    row.AddColumn(50).BorderColor = MakeCellColor(1, 0, 0);
    row.AddColumn(60).BorderColor = MakeCellColor(2, 0, 0);
    root->Borders = TTableCellBorders{false, false, false, false};
    row.Borders = root->Borders;
    EXPECT_EQ(row.UsedWidth(), 107);
    const PixelRect painted = root->Draw(canvas, 10, 20);
    EXPECT_EQ(painted.width(), 107);
    int minLeft = 1000;
    int maxRight = 0;
    std::vector<PixelRect> secondLeft;
    for (const auto& f : canvas.fills) {
        // Strips 3 wide and taller than 3 in the second colour are that column's vertical borders.
        if (f.color == MakeCellColor(2, 0, 0) && f.rect.width() == 3 && f.rect.height() > 3)
            secondLeft.push_back(f.rect);
        if (f.color == MakeCellColor(1, 0, 0) || f.color == MakeCellColor(2, 0, 0)) {
            minLeft = std::min(minLeft, f.rect.left);
            maxRight = std::max(maxRight, f.rect.right);
        }
    }
    EXPECT_EQ(minLeft, 10);
    EXPECT_EQ(maxRight, 117);
    ASSERT_EQ(secondLeft.size(), 2u); // the second column's left and right strips
    EXPECT_EQ(secondLeft[0].left, 10 + 47) << "the second column starts on the first one's right border";
}

// Cell 100 x 60 with border 2 and padding 3, text 20 x 10. Right and bottom alignment place it at
// 75 and 45. Centred, it is at (100 - 20) / 2 = 40 and (60 - 10) / 2 = 25, and the clip is the box
// inside the borders.
TEST(TableCellDraw, TextIsPlacedByAlignment) {
    RecordingCanvas canvas;
    auto root = Root(2, 100);
    root->SetPadding(3);
    root->SetMinHeight(60);
    root->SetText("abcd"); // 20 wide, 10 high
    root->HAlign = tchaRight;
    root->VAlign = tcvaBottom;
    root->Draw(canvas, 0, 0);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].x, 100 - 2 - 3 - 20);
    EXPECT_EQ(canvas.texts[0].y, 60 - 2 - 3 - 10);
    canvas.texts.clear();
    root->HAlign = tchaCenter;
    root->VAlign = tcvaCenter;
    root->Draw(canvas, 0, 0);
    EXPECT_EQ(canvas.texts[0].x, 40);
    EXPECT_EQ(canvas.texts[0].y, 25);
    EXPECT_EQ(canvas.texts[0].clip, (PixelRect{2, 2, 98, 58}));
}

// A single-line cell 100 wide with border 2 and padding 3 has 90 pixels for its text (characters 5 wide,
// lines 10 high): a longer line is drawn smaller, right-aligned on the padding's edge and in the middle of
// its line's room, instead of being broken.
TEST(TableCellSingleLine, ALineWiderThanTheCellIsDrawnSmallerNotBroken) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
        double fit;
    } cases[] = {
        {"1,234.56", {"1,234.56"}, 1.0},
        {"just fits: 18 char", {"just fits: 18 char"}, 1.0},
        {"123,456,789,012,345,678.00", {"123,456,789,012,345,678.00"}, 90.0 / 130},
        {"Value (EUR)  \nSum With Discount", {"Value (EUR)", "Sum With Discount"}, 1.0},
        {"Gross Sale Price, VAT 27 %\n7 pcs", {"Gross Sale Price, VAT 27 %", "7 pcs"}, 90.0 / 130},
    };
    FakeMeasurer m;
    for (const auto& c : cases) {
        auto root = Root(2, 100);
        root->SetPadding(3);
        root->SetText(c.text);
        // Taken before SingleLine is set, to show that the same text breaks when the rule is off.
        const auto wrapped = root->WrapText(m);
        root->SingleLine = true;
        ASSERT_EQ(root->WrapText(m), c.lines) << c.text;
        // 26 characters of 5 make 130 pixels against the inner 90, so the text is drawn at 90 /
        // 130.
        EXPECT_DOUBLE_EQ(root->TextFit(m), c.fit) << c.text;
        const int n = static_cast<int>(c.lines.size());
        EXPECT_EQ(root->Height(m), 2 * 2 + 2 * 3 + n * 10) << c.text << ": one line high per line of its own";
        if (c.fit < 1) {
            EXPECT_GT(wrapped.size(), c.lines.size()) << c.text << ": a cell without the rule breaks it";
        }
        RecordingCanvas canvas;
        root->HAlign = tchaRight;
        root->Draw(canvas, 0, 0);
        ASSERT_EQ(canvas.texts.size(), c.lines.size()) << c.text;
        for (int i = 0; i < n; ++i) {
            const auto& t = canvas.texts[static_cast<std::size_t>(i)];
            EXPECT_DOUBLE_EQ(t.scale, c.fit) << t.text;
            EXPECT_NEAR(t.x + m.TextWidth(SmallFont(), t.text) * t.scale, 100 - 2 - 3, 1e-9) << t.text;
            // The shrunken line sits in the middle of its 10-pixel slot, moved down by half of 10
            // * (1 - fit).
            EXPECT_NEAR(t.y, 2 + 3 + i * 10 + 10 * (1 - c.fit) / 2, 1e-9) << t.text;
        }
    }
}

// Drawn at a quarter of the layout's resolution, the smaller text is scaled by both factors.
TEST(TableCellSingleLine, ScaledDrawingKeepsTheFit) {
    FakeMeasurer m;
    auto root = Root(0, 80);
    root->SingleLine = true;
    root->SetText("0123456789012345678901234567890123456789"); // 200 wide in 80
    RecordingCanvas canvas;
    // PixelScale{72, 18} draws at a quarter of the layout. Forty characters of 5 make 200 pixels
    // in 80, a fit of 0.4. x 40 becomes 10, and the clip is the cell box quartered, with its
    // 10-pixel height giving 2.5, rounded to 3.
    root->Draw(canvas, 40, 0, PixelScale{72, 18}, m);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_DOUBLE_EQ(canvas.texts[0].scale, 0.25 * 0.4);
    EXPECT_DOUBLE_EQ(canvas.texts[0].x, 10);
    EXPECT_DOUBLE_EQ(canvas.texts[0].y, 0.25 * 10 * 0.6 / 2);
    EXPECT_EQ(canvas.texts[0].clip, (PixelRect{10, 0, 30, 3}));
}

// A picture of zero width is not tiled at all. A 30 x 4 tile in the 98 x 10 inner box repeats 4
// times across and 3 times down. The last column is cut to 8 pixels and the last row to 2, in both
// source and destination.
TEST(TableCellDraw, TilingAZeroSizedPicturePaintsNothing) {
    RecordingCanvas canvas;
    auto root = Root(1, 100);
    root->PictureMode = tcpmTile;
    root->SetPicture(std::make_shared<FakePicture>(0, 10));
    root->Draw(canvas, 0, 0);
    EXPECT_TRUE(canvas.pictures.empty());
    root->SetPicture(std::make_shared<FakePicture>(30, 4));
    root->Draw(canvas, 0, 0); // inner box 98 x 10: 4 columns by 3 rows, the last ones cut to the box
    ASSERT_EQ(canvas.pictures.size(), 12u);
    EXPECT_EQ(canvas.pictures[3].dst, (PixelRect{91, 1, 99, 5}));
    EXPECT_EQ(canvas.pictures[3].src, (PixelRect{0, 0, 8, 4}));
    EXPECT_EQ(canvas.pictures[11].dst, (PixelRect{91, 9, 99, 11}));
    EXPECT_EQ(canvas.pictures[11].src, (PixelRect{0, 0, 8, 2}));
}

QColor Probe(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Root 200 wide with bw 4. The left column of 100 and the automatic right column of 104 share
// pixels 96 to 99, painted in the right column's blue border, while the left column's right border
// is off. The 20 x 10 picture is centred in the right cell's inner box (x 100 to 196, y 4 to 96),
// so it covers 136 to 156 by 45 to 55.
TEST(TableCellPaint, BordersFillsAndPicturesLandOnTheirPixels) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    auto root = Root(4, 200);
    root->BgColor = MakeCellColor(255, 0, 0);
    root->BorderColor = MakeCellColor(0, 0, 255);
    TTableCell& row = root->AddRow();
    row.SetMinHeight(100);
    TTableCell& left = row.AddColumn(100);
    left.BgColor = MakeCellColor(255, 255, 0);
    left.Borders.right = false;
    TTableCell& right = row.AddColumn(0);
    right.SetPicture(MakeCellPicture(green, 72, 72));
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        root->Draw(canvas, 0, 0);
    }
    EXPECT_EQ(Probe(image, 1, 50), QColor(0, 0, 255));    // left border
    EXPECT_EQ(Probe(image, 50, 50), QColor(255, 255, 0)); // left cell's fill
    EXPECT_EQ(Probe(image, 97, 50), QColor(0, 0, 255));   // the shared strip: the right column's left border
    EXPECT_EQ(Probe(image, 120, 20), QColor(255, 0, 0));  // right cell's background, inherited from the root
    EXPECT_EQ(Probe(image, 146, 50), QColor(0, 255, 0));  // picture centred in the right cell
    EXPECT_EQ(Probe(image, 146, 56), QColor(255, 0, 0));  // just below it
    EXPECT_EQ(Probe(image, 199, 99), QColor(0, 0, 255));  // bottom right corner
}

// Transparent skips the background fill, and the picture's white pixels leave the black below
// untouched; only the green pixel is painted.
TEST(TableCellPaint, PictureInATransparentCellLetsWhiteShowThrough) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(10, 10, Qt::green);
    auto root = Root(0, 40);
    root->Transparent = true;
    root->SetPicture(MakeCellPicture(picture, 72, 72));
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        root->Draw(canvas, 0, 0);
    }
    // The cell is 40 x 20; the picture sits at (10, 0).
    EXPECT_EQ(Probe(image, 15, 5), QColor(Qt::black));
    EXPECT_EQ(Probe(image, 20, 10), QColor(Qt::green));
    EXPECT_EQ(Probe(image, 5, 5), QColor(Qt::black)) << "no background fill";
}

// Each error class has a fixed message and derives from ETableOutputError, so catching the base
// gives what() for any of them.
TEST(TableCellErrors, MessagesAreFixedTexts) {
    struct Case {
        std::function<void()> raise;
        const char* message;
    };
    const Case cases[] = {
        {[] { throw ETCAdopt(); }, "Cannot adopt row because of column incompatibility."},
        {[] { throw ETCBorderWidth(); }, "Invalid border width."},
        {[] { throw ETCCannotSet(); }, "Cannot set property for this cell."},
        {[] { throw ETCCellType(); }, "Invalid cell type."},
        {[] { throw ETCCellWidth(); }, "Invalid cell width."},
        {[] { throw ETCPadding(); }, "Invalid padding."},
        {[] { throw ETPTableDef(); }, "Invalid table definition."},
        {[] { throw EPTWorkRect(); }, "Invalid work rect."},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << "no exception";
        } catch (const ETableOutputError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
} // namespace fluvora
