#pragma once
// A canvas that leaves out white fills over parts of the sheet that are white already. A page of the table
// printer fills the whole sheet white and then every cell's background, most of them white again: on a
// page picture for a PDF that is about three sheets of memory written per page for nothing.
#include "output/tablecell/CellCanvas.h"

#include <optional>
#include <vector>

namespace fluvora {

// Paints through another canvas. A white fill that no painted shape touches is passed on and the area
// becomes known to be white; a later white fill that lies inside that area and touches nothing painted
// since is left out. Every other fill, text and picture is passed on and marks its area as painted (a
// text: its clip, from a line height above its line to a line height below it). Until the first white
// fill the canvas knows nothing about what the target holds and passes everything on.
//
// Pages painted one after the other on the same picture: StartPage keeps what the last page painted,
// and the next page's white sheet then clears only those shapes instead of the whole sheet.
class BlankAwareCanvas : public CellCanvas {
public:
    explicit BlankAwareCanvas(CellCanvas& target) : target_(&target) { painted_.reserve(1024); }

    // The next page, painted on the same picture through `target`.
    void StartPage(CellCanvas& target);

    int TextWidth(const CellFont& font, std::string_view utf8) override {
        return target_->TextWidth(font, utf8);
    }
    int LineHeight(const CellFont& font) override { return target_->LineHeight(font); }
    void FillRect(const PixelRect& rect, CellColor color) override;
    void DrawPicture(const CellPicture& picture, const PixelRect& src, const PixelRect& dst,
                     std::optional<CellColor> transparent) override;
    void DrawText(const CellFont& font, const TextPlacement& at, std::string_view utf8,
                  const PixelRect& clip) override;

    // White fills left out so far.
    int SkippedFills() const { return skipped_; }

private:
    void MarkPainted(const PixelRect& rect);
    bool TouchesPainted(const PixelRect& rect) const;

    CellCanvas* target_;
    std::optional<PixelRect> white_;
    std::vector<PixelRect> painted_;
    // Shapes of the pages before, on the white area, not cleared yet.
    std::vector<PixelRect> stale_;
    int skipped_ = 0;
};

} // namespace fluvora
