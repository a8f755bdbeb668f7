#include "output/printing/BlankAwareCanvas.h"

#include <algorithm>
#include <cmath>

namespace fluvora {

namespace {

bool Empty(const PixelRect& r) {
    return r.width() <= 0 || r.height() <= 0;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    return PixelRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
}

} // namespace

bool BlankAwareCanvas::TouchesPainted(const PixelRect& rect) const {
    const auto overlaps = [&](const PixelRect& p) { return Overlap(p, rect); };
    return std::any_of(painted_.begin(), painted_.end(), overlaps) ||
           std::any_of(stale_.begin(), stale_.end(), overlaps);
}

void BlankAwareCanvas::StartPage(CellCanvas& target) {
    target_ = &target;
    stale_.insert(stale_.end(), painted_.begin(), painted_.end());
    painted_.clear();
}

void BlankAwareCanvas::MarkPainted(const PixelRect& rect) {
    if (!Empty(rect))
        painted_.push_back(rect);
}

void BlankAwareCanvas::FillRect(const PixelRect& rect, CellColor color) {
    if (Empty(rect)) {
        target_->FillRect(rect, color);
        return;
    }
    if (color != kCellWhite) {
        target_->FillRect(rect, color);
        MarkPainted(rect);
        return;
    }
    const bool touches = TouchesPainted(rect);
    if (white_ && !touches && RectContainsRect(*white_, rect)) {
        ++skipped_;
        return;
    }
    // The sheet again at the start of a page: only what the pages before left on it needs clearing.
    if (white_ && rect == *white_ && painted_.empty() && !stale_.empty()) {
        for (const PixelRect& s : stale_) {
            const PixelRect part = Intersection(s, rect);
            if (!Empty(part))
                target_->FillRect(part, kCellWhite);
        }
        stale_.clear();
        return;
    }
    target_->FillRect(rect, color);
    // A white fill over the whole white area clears everything painted inside it; one on nothing painted
    // is the area known to be white (the sheet, normally).
    if (white_ && RectContainsRect(rect, *white_)) {
        const auto inside = [&](const PixelRect& p) { return RectContainsRect(rect, p); };
        painted_.erase(std::remove_if(painted_.begin(), painted_.end(), inside), painted_.end());
        stale_.erase(std::remove_if(stale_.begin(), stale_.end(), inside), stale_.end());
        if (!TouchesPainted(rect))
            white_ = rect;
    } else if (!touches && !white_) {
        white_ = rect;
    }
}

void BlankAwareCanvas::DrawPicture(const CellPicture& picture, const PixelRect& src, const PixelRect& dst,
                                   std::optional<CellColor> transparent) {
    target_->DrawPicture(picture, src, dst, transparent);
    // A smoothed picture may touch the pixels along its edges.
    MarkPainted(PixelRect{dst.left - 1, dst.top - 1, dst.right + 1, dst.bottom + 1});
}

void BlankAwareCanvas::DrawText(const CellFont& font, const TextPlacement& at, std::string_view utf8,
                                const PixelRect& clip) {
    target_->DrawText(font, at, utf8, clip);
    // The text stays inside its clip; glyphs may reach a little above or below the line (accents,
    // descenders), so a line height of room is counted on both.
    const int lh = std::max(1, static_cast<int>(std::ceil(target_->LineHeight(font) * at.scale)));
    const int y = static_cast<int>(std::floor(at.y));
    MarkPainted(Intersection(PixelRect{clip.left, y - lh, clip.right, y + 2 * lh}, clip));
}

} // namespace fluvora
