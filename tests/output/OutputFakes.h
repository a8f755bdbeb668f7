#pragma once
#include "common/core/PrinterMetrics.h"
#include "output/tablecell/CellCanvas.h"

#include <string>
#include <vector>

namespace fluvora::test {

// Text measures that tests can compute by hand: every character is half the font's pixel size wide, and
// a line is exactly the pixel size high.
class FakeMeasurer : public TextMeasurer {
public:
    int TextWidth(const CellFont& font, std::string_view utf8) override;
    int LineHeight(const CellFont& font) override { return font.PixelSize(); }
    int calls = 0;
};

class FakePicture : public CellPicture {
public:
    FakePicture(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }

private:
    int w_;
    int h_;
};

// Records what is painted.
class RecordingCanvas : public CellCanvas {
public:
    struct Fill {
        PixelRect rect;
        CellColor color;
    };
    struct Picture {
        PixelRect src;
        PixelRect dst;
    };
    struct Text {
        CellFont font;
        double x;
        double y;
        double scale;
        std::string text;
        PixelRect clip;
    };
    int TextWidth(const CellFont& font, std::string_view utf8) override {
        return measurer.TextWidth(font, utf8);
    }
    int LineHeight(const CellFont& font) override { return measurer.LineHeight(font); }
    void FillRect(const PixelRect& rect, CellColor color) override { fills.push_back({rect, color}); }
    void DrawPicture(const CellPicture&, const PixelRect& src, const PixelRect& dst,
                     std::optional<CellColor>) override {
        pictures.push_back({src, dst});
    }
    void DrawText(const CellFont& font, const TextPlacement& at, std::string_view utf8,
                  const PixelRect& clip) override {
        texts.push_back({font, at.x, at.y, at.scale, std::string(utf8), clip});
    }
    const Text* FindText(const std::string& text) const;

    FakeMeasurer measurer;
    std::vector<Fill> fills;
    std::vector<Picture> pictures;
    std::vector<Text> texts;
};

// The printer of fixed numbers the output tests lay documents out on.
using FixedMetrics = FixedPrinterMetrics;

} // namespace fluvora::test
