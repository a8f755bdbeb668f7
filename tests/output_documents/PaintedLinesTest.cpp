// Every character the layout puts on a line is painted inside the line's cell: the documents are broken
// into lines at 600 dpi and painted at the saved PDF's resolution (150 dpi pages) and the preview's (96 dpi
// at 100 %). Each painted line is drawn once more on a blank picture without any clip, and its ink must lie
// within the space the cell gives it, so a line drawn wider than it was measured shows as ink beyond the
// cell's edge, where the page would cut it off.
#include "DocumentsDb.h"
#include "LaidOutDocument.h"

#include "common/core/ResourceStrings.h"
#include "output/documents/PrintPartlist.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"
#include "tests/output/OutputFakes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace fluvora {
namespace {

// Paints no page; measures where each line's ink would go.
class InkCheckingCanvas : public CellCanvas {
public:
    int TextWidth(const CellFont& font, std::string_view utf8) override {
        return measurer_.TextWidth(font, utf8);
    }
    int LineHeight(const CellFont& font) override { return measurer_.LineHeight(font); }
    void FillRect(const PixelRect&, CellColor) override {}
    void DrawPicture(const CellPicture&, const PixelRect&, const PixelRect&,
                     std::optional<CellColor>) override {}

    void DrawText(const CellFont& font, const TextPlacement& at, std::string_view utf8,
                  const PixelRect& clip) override {
        ++lines;
        // A picture of the line's room with a wide border on either side, in canvas pixels.
        constexpr int kBorder = 100;
        const int lineHeight = static_cast<int>(std::ceil(measurer_.LineHeight(font) * at.scale));
        const int left = clip.left - kBorder;
        const int top = static_cast<int>(std::floor(at.y)) - lineHeight;
        QImage picture(clip.width() + 2 * kBorder, 3 * lineHeight, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            QPainterCanvas target(painter);
            target.DrawText(font, TextPlacement{at.x - left, at.y - top, at.scale}, utf8,
                            PixelRect{0, 0, picture.width(), picture.height()});
        }
        int inkLeft = picture.width();
        int inkRight = -1;
        for (int y = 0; y < picture.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(row[x]) < 160) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        }
        if (inkRight < 0)
            return;
        const int outLeft = kBorder - inkLeft;
        const int outRight = inkRight + 1 - (kBorder + clip.width());
        if (outLeft > 0 || outRight > 0)
            cut.push_back("\"" + std::string(utf8) + "\" reaches " +
                          std::to_string(std::max(outLeft, outRight)) + " pixels beyond its cell");
    }

    int lines = 0;
    std::vector<std::string> cut;

private:
    QtTextMeasurer measurer_;
};

// Words and a long run without blanks: the lines of both fill their cell to within a word, and to within a
// character where the run is broken between characters.
const char* const kLongNotes =
    "The products are delivered to the site by lorry with a crane; unloading, storage and the scaffolding "
    "are the customer's. Transport and packing are charged separately. Payment: by bank transfer within "
    "eight days of the invoice. Order reference: "
    "KAVEN-2024-0315-BUDAPEST-TARSASHAZ-QRV14S-QRV14S-QRV14S-VENTILATED-CLEANER-DOOR-RAIN-PROTECTOR-SPARK";

TEST(PaintedLines, EveryCharacterOfALineIsPaintedInsideItsCell) {
    test::DefaultTexts texts;
    test::LogoFolder logos;
    test::DocumentsDb db;
    db.InsertOfferOfChimneys(1, 3);
    db.Exec("UPDATE ajanlatok SET megjegyzesek=" + test::Lit(kLongNotes));
    // The maker's two texts of the header, long enough to take several lines of their cells.
    ASSERT_TRUE(
        Resources().set("common.stxtprintenterprisesites",
                        "Budapest plant  \u00A4  Szeged plant  \u00A4  Gy\u0151r plant  \u00A4  Debrecen "
                        "plant  \u00A4  P\u00E9cs plant  \u00A4  Miskolc warehouse  \u00A4  Sopron "
                        "warehouse  \u00A4  Ny\u00EDregyh\u00E1za warehouse"));
    ASSERT_TRUE(Resources().set("common.stxtprintchimneysweepmaster",
                                "Recommended by the Guild of Master Chimney Sweeps and the Association of "
                                "Hungarian Chimney Builders"));
    const struct {
        const char* document;
        bool offer;
    } documents[] = {{"price offer", true}, {"part list", false}};
    for (const auto& d : documents) {
        DocumentLines lines;
        ASSERT_TRUE(d.offer ? PrintPriceoffer(db.Sources(), 1, true, lines)
                            : PrintPartlist(db.Sources(), 1001, true, lines));
        test::LaidOutDocument laidOut(lines);
        TTablePrinter& printer = laidOut.printer;
        for (const int dpi : {150, 96}) {
            InkCheckingCanvas canvas;
            for (int page = 1; page <= printer.PageCount(); ++page)
                printer.DrawPage(canvas, page, dpi);
            EXPECT_GT(canvas.lines, 40) << d.document;
            EXPECT_TRUE(canvas.cut.empty()) << d.document << " at " << dpi << " dpi: " << canvas.cut.size()
                                            << " lines cut, the first " << canvas.cut.front();
        }
    }
}

} // namespace
} // namespace fluvora
