#pragma once
#include "common/core/PrinterMetrics.h"
#include "output/tablecell/CellTypes.h"

#include <optional>
#include <string_view>

namespace fluvora {

// A picture a cell shows. Its size is in pixels of the resolution the layout works at; how the pixels
// are held is the business of the canvas that paints it.
class CellPicture {
public:
    virtual ~CellPicture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
};

// Everything the layout needs to know about text: widths and the line height, both in pixels of the
// font's own resolution.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int TextWidth(const CellFont& font, std::string_view utf8) = 0;
    // Height of the text "Gg".
    virtual int LineHeight(const CellFont& font) = 0;
};

// Where a line of text goes on a canvas: its top left corner in canvas pixels, and how many canvas pixels
// one pixel of the font's own resolution becomes.
struct TextPlacement {
    double x = 0;
    double y = 0;
    double scale = 1;
};

// Where cells paint. Rectangles are (left, top, right, bottom) with right and bottom exclusive.
class CellCanvas : public TextMeasurer {
public:
    virtual void FillRect(const PixelRect& rect, CellColor color) = 0;
    // Copies the part src of the picture (in picture pixels) stretched onto dst. Pixels of the colour
    // transparent, when given, are left out.
    virtual void DrawPicture(const CellPicture& picture, const PixelRect& src, const PixelRect& dst,
                             std::optional<CellColor> transparent) = 0;
    // One line of text as the font measures it at the font's own resolution, enlarged or reduced by
    // at.scale: painted exactly TextWidth(font, text) * at.scale canvas pixels wide (whatever resolution the
    // canvas has, the line keeps the width the layout broke it by), and only inside clip.
    virtual void DrawText(const CellFont& font, const TextPlacement& at, std::string_view utf8,
                          const PixelRect& clip) = 0;
};

// Maps lengths and coordinates from the resolution a layout was made at to the one painted at:
// MulDivRound(v, from, to). Mapping both edges of a rectangle keeps neighbouring shapes flush.
struct PixelScale {
    int from = 1;
    int to = 1;
    bool Identity() const { return from == to; }
    int Map(long long v) const;
    // v * to / from without rounding, for what is painted at fractions of a pixel (text).
    double MapExact(double v) const { return from == 0 ? v : v * to / from; }
    // Canvas pixels per layout pixel.
    double Factor() const { return from == 0 ? 1.0 : static_cast<double>(to) / from; }
    PixelRect Map(const PixelRect& r) const {
        return PixelRect{Map(r.left), Map(r.top), Map(r.right), Map(r.bottom)};
    }
};

} // namespace fluvora
