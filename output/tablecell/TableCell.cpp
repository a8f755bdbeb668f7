/*
 * Lays out and paints a tree that alternates columns and rows: a root column holds rows, rows hold
 * columns, and only a childless column carries text or a picture. Widths flow down: a row takes
 * its parent's width, and a column of width 0 takes what its row leaves. Heights flow up from
 * wrapped text, pictures and minimum heights. Neighbouring cells overlap by one border width so
 * they share it. Drawing walks the tree in layout pixels and maps each edge through a PixelScale
 * onto the canvas.
 */
#include "output/tablecell/TableCell.h"

#include "common/core/Rounding.h"
#include "output/tablecell/WordWrap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fluvora {

namespace {

// Lengths are summed in 64 bits and saturated, so absurd document values cannot overflow.
int Saturate(long long v) {
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

PixelRect MapRect(const PixelScale& s, long long l, long long t, long long r, long long b) {
    return PixelRect{s.Map(l), s.Map(t), s.Map(r), s.Map(b)};
}

// Right and bottom are exclusive, so equal edges mean nothing to paint.
bool IsEmpty(const PixelRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The edge where a border of width bw starting at `start` ends on the target. A border keeps at least one
// pixel where the target is coarser than the layout (a preview at 100 % or less), so every border the
// layout has is drawn: its edges would otherwise round onto the same pixel. What lies inside the border
// starts at this edge, so no fill covers the border's pixel.
int MapBorderEnd(const PixelScale& s, long long start, long long bw) {
    const int end = s.Map(start + bw);
    // Example: from 96, to 48, start 11, bw 1 gives Map(12) = 6 and Map(11) = RoundHalfUp(5.5) =
    // 6, so the end is raised to 7.
    return bw > 0 ? std::max(end, s.Map(start) + 1) : end;
}

// The inside of a cell (within its borders) on the target.
PixelRect MapInside(const PixelScale& s, long long x, long long y, long long w, long long h, long long bw) {
    // Left and top start after the mapped border; right and bottom are plain mapped edges, where
    // the next border or the neighbour begins.
    return PixelRect{MapBorderEnd(s, x, bw), MapBorderEnd(s, y, bw), s.Map(x + w - bw), s.Map(y + h - bw)};
}

} // namespace

TTableCell::TTableCell(TTableCellType kind, int borderWidth, int width)
    : TTableCell(nullptr, kind, borderWidth, width) {}

TTableCell::TTableCell(TTableCell* parent, TTableCellType kind, int borderWidth, int width)
    : cellType_(kind), borderWidth_(borderWidth), width_(width), parent_(parent) {
    // Only columns and rows are accepted.
    if (kind != tctCol && kind != tctRow)
        throw ETCCellType();
    // A root must be a column with a non-zero width and a border below width / 2 - 1. Width 10
    // allows borders 0 to 3.
    if (parent == nullptr) {
        if (kind != tctCol)
            throw ETCCellType();
        if (width == 0)
            throw ETCCellWidth();
        if (borderWidth < 0 || borderWidth >= width / 2 - 1)
            throw ETCBorderWidth();
        return;
    }
    // A child must be the other kind than its parent and share its border width.
    if (parent->cellType_ == kind)
        throw ETCCellType();
    if (borderWidth != parent->borderWidth_)
        throw ETCBorderWidth();
    // A fixed column must lie between MinWidth() and the row's RemainingWidth(true). An auto
    // column (width 0) needs at least MinWidth() left, and at most one may exist per row.
    if (kind == tctCol) {
        const long long remaining = parent->RemainingWidth(true);
        if (width == 0) {
            const bool hasAuto = std::any_of(parent->children_.begin(), parent->children_.end(),
                                             [](const auto& c) { return c->width_ == 0; });
            if (hasAuto || remaining < MinWidth())
                throw ETCCellWidth();
        } else if (width < MinWidth() || width > remaining) {
            throw ETCCellWidth();
        }
    }
    // Inherited looks are copied once here; later changes to the parent do not reach existing
    // children.
    CopyInheritedProperties(*parent);
}

std::unique_ptr<TTableCell> TTableCell::CreateCell(TTableCell* parent, TTableCellType kind, int borderWidth,
                                                   int width) {
    return std::unique_ptr<TTableCell>(new TTableCell(parent, kind, borderWidth, width));
}

// A standalone root column.
std::unique_ptr<TTableCell> CreateTableCell(int borderWidth, int width) {
    return std::make_unique<TTableCell>(tctCol, borderWidth, width);
}

TTableCell::~TTableCell() = default;

void TTableCell::RequireKind(TTableCellType kind) const {
    if (cellType_ != kind)
        throw ETCCellType();
}

void TTableCell::ForgetLines() {
    wrap_ = WrapCache{};
}

void TTableCell::SetFont(const CellFont& font) {
    font_ = font;
    ForgetLines();
}

void TTableCell::SetMinHeight(int value) {
    // Negative values are stored as 0.
    minHeight_ = std::max(value, 0);
}

void TTableCell::SetPadding(int value) {
    // The check uses the value before clamping, so a negative padding passes and is stored as 0.
    if (static_cast<long long>(MinWidth()) + 2LL * value > Width())
        throw ETCPadding();
    padding_ = std::max(value, 0);
    ForgetLines();
}

void TTableCell::SetPicture(std::shared_ptr<CellPicture> picture) {
    // Content only fits a childless column; AddChild clears it once children arrive.
    if (cellType_ != tctCol || !children_.empty())
        throw ETCCannotSet();
    picture_ = std::move(picture);
}

void TTableCell::SetText(std::string text) {
    if (cellType_ != tctCol || !children_.empty())
        throw ETCCannotSet();
    text_ = std::move(text);
    ForgetLines();
}

void TTableCell::CopyInheritedProperties(const TTableCell& from) {
    BgColor = from.BgColor;
    Borders = from.Borders;
    BorderColor = from.BorderColor;
    font_ = from.font_;
    HAlign = from.HAlign;
    LineSpace = from.LineSpace;
    padding_ = from.padding_;
    VAlign = from.VAlign;
    SingleLine = from.SingleLine;
    ForgetLines();
}

TTableCell& TTableCell::AddChild(int index, TTableCellType kind, int width) {
    // The child takes this cell's border width. Gaining a child discards picture and text, since
    // only leaves carry content. The index must already be within 0..ChildCount().
    auto child = CreateCell(this, kind, borderWidth_, width);
    TTableCell& ref = *child;
    children_.insert(children_.begin() + index, std::move(child));
    picture_.reset();
    text_.clear();
    ForgetLines();
    return ref;
}

TTableCell& TTableCell::AddColumn(int width) {
    RequireKind(tctRow);
    return AddChild(ChildCount(), tctCol, width);
}

TTableCell& TTableCell::AddRow() {
    RequireKind(tctCol);
    // A row gets the column's stored width_, though Width() of a row always follows its parent.
    return AddChild(ChildCount(), tctRow, width_);
}

TTableCell& TTableCell::InsertColumn(int index, int width) {
    RequireKind(tctRow);
    // Out-of-range indexes insert at the nearer end instead of failing.
    return AddChild(std::clamp(index, 0, ChildCount()), tctCol, width);
}

TTableCell& TTableCell::InsertRow(int index) {
    RequireKind(tctCol);
    return AddChild(std::clamp(index, 0, ChildCount()), tctRow, width_);
}

void TTableCell::Adopt(TTableCell& row) {
    // A row that is already somewhere below this column is left where it is, without an error.
    if (IsAncestorOf(row))
        return;
    RequireKind(tctCol);
    if (row.cellType_ != tctRow)
        throw ETCCellType();
    TTableCell* from = row.parent_;
    // A row cannot move into its own subtree, and only between trees of one border and width.
    if (from == nullptr || row.IsAncestorOf(*this) || from->borderWidth_ != borderWidth_ ||
        from->Width() != Width())
        throw ETCAdopt();
    auto it = std::find_if(from->children_.begin(), from->children_.end(),
                           [&](const auto& c) { return c.get() == &row; });
    // find_if always finds the row here, because from is row's parent. The unique_ptr is moved out
    // before erase, which would otherwise destroy the row.
    std::unique_ptr<TTableCell> owned = std::move(*it);
    from->children_.erase(it);
    // The row is appended at the end and keeps its own properties and wrap cache.
    row.parent_ = this;
    children_.push_back(std::move(owned));
}

void TTableCell::ClearChildren() {
    // Destroys every descendant with its row or column.
    children_.clear();
}

void TTableCell::DeleteChild(int index) {
    // Out-of-range indexes raise ETCCellType, as Child does.
    if (index < 0 || index >= ChildCount())
        throw ETCCellType();
    children_.erase(children_.begin() + index);
}

void TTableCell::Rescale(int fromDpi, int toDpi) {
    // Only the root may be rescaled, so the whole tree changes resolution together.
    if (parent_ != nullptr)
        throw ETCCellType();
    if (fromDpi == toDpi)
        return;
    RescaleCell(fromDpi, toDpi);
}

void TTableCell::RescaleCell(int fromDpi, int toDpi) {
    borderWidth_ = MulDivRound(borderWidth_, fromDpi, toDpi);
    width_ = MulDivRound(width_, fromDpi, toDpi);
    LineSpace = MulDivRound(LineSpace, fromDpi, toDpi);
    padding_ = MulDivRound(padding_, fromDpi, toDpi);
    minHeight_ = MulDivRound(minHeight_, fromDpi, toDpi);
    // The point size stays; the font now means that size at toDpi.
    font_.dpi = toDpi;
    // Lines already broken are frozen, so WrapText keeps returning them and the text keeps its
    // breaks after rounding changes the widths. A cell never wrapped stays unfrozen and wraps
    // afresh.
    if (wrap_.valid)
        wrap_.frozen = true;
    for (auto& c : children_)
        c->RescaleCell(fromDpi, toDpi);
}

TTableCell& TTableCell::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw ETCCellType();
    return *children_[static_cast<std::size_t>(index)];
}

// Walks the parent chain from cell upward; a cell is not its own ancestor.
bool TTableCell::IsAncestorOf(const TTableCell& cell) const {
    for (const TTableCell* p = cell.parent_; p != nullptr; p = p->parent_)
        if (p == this)
            return true;
    return false;
}

// -1 for a root, or for a cell not found among its parent's children.
int TTableCell::IndexInParent() const {
    if (parent_ == nullptr)
        return -1;
    for (int i = 0; i < parent_->ChildCount(); ++i)
        if (parent_->children_[static_cast<std::size_t>(i)].get() == this)
            return i;
    return -1;
}

// Sums the column widths, minus one border per shared edge, adding one back for an auto column
// counted as 0. With bw 1, columns 30 and 20 use 49; columns 30 and 0 use 30. An empty row uses
// bw.
int TTableCell::UsedWidth() const {
    RequireKind(tctRow);
    if (children_.empty())
        return borderWidth_;
    long long sum = 0;
    bool hasAuto = false;
    for (const auto& c : children_) {
        sum += c->width_;
        hasAuto = hasAuto || c->width_ == 0;
    }
    sum -= static_cast<long long>(children_.size() - 1) * borderWidth_;
    if (hasAuto)
        sum += borderWidth_;
    return Saturate(sum);
}

// Row 100 wide, bw 1, columns 30 and 20: 100 - 49 + 1 = 52, the auto column's width. With columns
// 30 and 0, forNew takes bw + 1 more (71 - 2 = 69), so the auto column keeps 2 * bw + 1 = 3.
int TTableCell::RemainingWidth(bool forNew) const {
    RequireKind(tctRow);
    // A row with no stored width takes its parent's; a parentless row has 0.
    const long long w = width_ != 0 ? width_ : (parent_ ? parent_->Width() : 0);
    long long remaining = w - UsedWidth() + borderWidth_;
    const bool hasAuto =
        std::any_of(children_.begin(), children_.end(), [](const auto& c) { return c->width_ == 0; });
    if (forNew && hasAuto)
        remaining -= borderWidth_ + 1;
    return Saturate(remaining);
}

int TTableCell::Width() const {
    int w = width_;
    if (parent_ != nullptr) {
        // Rows always span their parent; auto columns take what the row leaves. The result is
        // never below the border width.
        if (cellType_ == tctRow)
            w = parent_->Width();
        else if (width_ == 0)
            w = parent_->RemainingWidth(false);
    }
    return std::max(w, borderWidth_);
}

int TTableCell::InnerTextWidth() const {
    // Width 100, border 1, padding 2 leave 100 - 2 - 4 = 94 for text.
    return Saturate(static_cast<long long>(Width()) - 2LL * borderWidth_ - 2LL * padding_);
}

const std::vector<std::string>& TTableCell::WrapText(TextMeasurer& measurer) const {
    // After Rescale the frozen lines are returned whatever the measurer, width or font.
    if (wrap_.frozen)
        return wrap_.lines;
    const int inner = InnerTextWidth();
    // The cache is keyed by measurer, inner width, SingleLine and font; text, padding, font and
    // child changes clear it through ForgetLines.
    if (wrap_.valid && wrap_.measurer == &measurer && wrap_.innerWidth == inner &&
        wrap_.singleLine == SingleLine && wrap_.font == font_)
        return wrap_.lines;
    if (text_.empty())
        wrap_.lines.clear();
    else if (SingleLine)
        wrap_.lines = KeptTextLines(text_);
    else
        wrap_.lines =
            WrapTextLines(text_, inner, [&](std::string_view s) { return measurer.TextWidth(font_, s); });
    wrap_.valid = true;
    wrap_.measurer = &measurer;
    wrap_.innerWidth = inner;
    wrap_.singleLine = SingleLine;
    wrap_.font = font_;
    return wrap_.lines;
}

// Only single-line cells shrink: inner 94 against a widest line of 188 gives 0.5.
double TTableCell::TextFit(TextMeasurer& measurer) const {
    if (!SingleLine)
        return 1.0;
    const int inner = InnerTextWidth();
    long long widest = 0;
    for (const std::string& line : WrapText(measurer))
        widest = std::max<long long>(widest, measurer.TextWidth(font_, line));
    // A cell without inner room shows nothing whatever the size (its clip is empty).
    if (widest <= inner || inner <= 0)
        return 1.0;
    return static_cast<double>(inner) / static_cast<double>(widest);
}

int TTableCell::LineHeight(TextMeasurer& measurer) const {
    return measurer.LineHeight(font_);
}

int TTableCell::TextHeight(TextMeasurer& measurer) const {
    // Empty text still reserves one line height. Three lines of height 16 with LineSpace 2 give 3
    // * 16 + 2 * 2 = 52.
    const long long n = static_cast<long long>(WrapText(measurer).size());
    const long long lh = LineHeight(measurer);
    if (n == 0)
        return Saturate(lh);
    return Saturate(n * lh + (n - 1) * LineSpace);
}

CellSize TTableCell::LayoutPictureSize() const {
    CellSize size;
    if (picture_) {
        size.width = picture_->Width();
        size.height = picture_->Height();
    }
    // The callback may replace the picture's own size, or supply one when no picture is set.
    if (OnGetPictureSize)
        OnGetPictureSize(const_cast<TTableCell&>(*this), size);
    return size;
}

long long TTableCell::ContentHeight(TextMeasurer& measurer) const {
    // A centred picture needs its height plus both borders, without padding; text also counts both
    // paddings.
    long long h = 2LL * borderWidth_ + 2LL * padding_ + TextHeight(measurer);
    if ((picture_ || OnGetPictureSize) && PictureMode == tcpmCenter)
        h = std::max(h, 2LL * borderWidth_ + LayoutPictureSize().height);
    return h;
}

long long TTableCell::ColumnHeight(TextMeasurer& measurer) const {
    long long h = 0;
    if (children_.empty()) {
        h = ContentHeight(measurer);
    } else {
        // With bw 1, rows of 20 and 30 give (20 - 1) + (30 - 1) + 1 = 49. A zero-height row still
        // adds one border width and shares none.
        for (const auto& row : children_) {
            const long long rh = row->RowHeight(measurer);
            h += std::max<long long>(rh, borderWidth_);
            if (rh != 0)
                h -= borderWidth_; // shares a border with its neighbour
        }
        h += borderWidth_; // the first row shares nothing
    }
    return std::max<long long>(h, minHeight_);
}

long long TTableCell::RowHeight(TextMeasurer& measurer) const {
    long long h = 0;
    // A row is as tall as its tallest column; DrawCell then gives every column that height.
    for (const auto& col : children_)
        h = std::max(h, col->ColumnHeight(measurer));
    return std::max<long long>(h, minHeight_);
}

long long TTableCell::HeightWide(TextMeasurer& measurer) const {
    long long h = 0;
    // A column in a row reports the row's height, so all columns of a row agree.
    if (cellType_ == tctRow)
        h = RowHeight(measurer);
    else if (parent_ != nullptr)
        h = parent_->RowHeight(measurer);
    else
        h = ColumnHeight(measurer);
    return std::max<long long>(h, borderWidth_);
}

int TTableCell::Height(TextMeasurer& measurer) const {
    return Saturate(HeightWide(measurer));
}

PixelRect TTableCell::Draw(CellCanvas& canvas, int x, int y) {
    // Draws at identity scale in the font's resolution, measuring with the canvas itself.
    return Draw(canvas, x, y, PixelScale{font_.dpi, font_.dpi}, canvas);
}

PixelRect TTableCell::Draw(CellCanvas& canvas, int x, int y, const PixelScale& scale, TextMeasurer& layout) {
    const long long w = Width();
    const long long h = HeightWide(layout);
    DrawCell(canvas, layout, x, y, w, h, scale);
    // The cell's bounds as mapped onto the canvas.
    return MapRect(scale, x, y, x + w, y + h);
}

void TTableCell::DrawCell(CellCanvas& canvas, TextMeasurer& layout, long long x, long long y, long long w,
                          long long h, const PixelScale& scale) {
    if (h <= 0)
        return;
    const long long bw = borderWidth_;
    const PixelRect inside = MapInside(scale, x, y, w, h, bw);
    // The background goes first and stops at the inside, so it never covers a border pixel;
    // content is painted over it afterwards.
    if (!Transparent && !IsEmpty(inside))
        canvas.FillRect(inside, BgColor);
    if (bw > 0) {
        // Outer edges: a right or bottom border that shares its pixels with the next cell's left or top
        // border maps onto the very same pixels as that one.
        const int left = scale.Map(x);
        const int top = scale.Map(y);
        const int right = MapBorderEnd(scale, x + w - bw, bw);
        const int bottom = MapBorderEnd(scale, y + h - bw, bw);
        // Left, top, right and bottom strips. Left and right span the full height and top and
        // bottom the full width, so corners are painted by both.
        const PixelRect strips[4] = {
            PixelRect{left, top, inside.left, bottom}, PixelRect{left, top, right, inside.top},
            PixelRect{inside.right, top, right, bottom}, PixelRect{left, inside.bottom, right, bottom}};
        const bool on[4] = {Borders.left, Borders.top, Borders.right, Borders.bottom};
        for (int i = 0; i < 4; ++i)
            if (on[i] && !IsEmpty(strips[i]))
                canvas.FillRect(strips[i], BorderColor);
    }
    if (cellType_ == tctCol) {
        DrawPicture(canvas, x, y, w, h, scale);
        DrawLines(canvas, layout, x, y, w, h, scale);
        long long rowTop = y;
        for (auto& row : children_) {
            const long long rh = row->HeightWide(layout);
            row->DrawCell(canvas, layout, x, rowTop, row->Width(), rh, scale);
            // Rows are stacked overlapping by bw, so each row's top border lies on the previous
            // row's bottom one.
            rowTop += rh - bw;
        }
    } else {
        long long colLeft = x;
        for (auto& col : children_) {
            const long long cw = col->Width();
            col->DrawCell(canvas, layout, colLeft, y, cw, h, scale);
            // Columns advance by their width minus bw, sharing the vertical border.
            colLeft += cw - bw;
        }
    }
}

void TTableCell::DrawPicture(CellCanvas& canvas, long long x, long long y, long long w, long long h,
                             const PixelScale& scale) {
    if (!picture_ && !OnGetPicture)
        return;
    std::shared_ptr<CellPicture> picture = picture_;
    // The callback may replace or supply the picture; it gets font_.dpi at identity scale, else a
    // dpi derived from it and the scale.
    if (OnGetPicture)
        OnGetPicture(*this, picture,
                     scale.Identity() ? font_.dpi : MulDivRound(font_.dpi, scale.from, scale.to));
    if (!picture || picture->Empty())
        return;
    // Geometry follows the size the layout used; the picture's own pixels are mapped onto it.
    CellSize layoutSize = LayoutPictureSize();
    // A picture supplied by OnGetPicture with no size callback lays out at its own size.
    if (OnGetPicture && !OnGetPictureSize)
        layoutSize = CellSize{picture->Width(), picture->Height()};
    const long long pw = layoutSize.width;
    const long long ph = layoutSize.height;
    if (pw <= 0 || ph <= 0)
        return;
    const long long bw = borderWidth_;
    // Layout lengths become picture pixels: with pw 50 and a picture 100 wide, a clipped width of
    // 50 reads 100 source pixels.
    const auto toPictureX = [&](long long v) { return Saturate(v * picture->Width() / pw); };
    const auto toPictureY = [&](long long v) { return Saturate(v * picture->Height() / ph); };
    // In an opaque cell picture pixels of the background colour let the background show; a transparent
    // cell keys out white, the colour pictures are backed with when they are loaded.
    const std::optional<CellColor> key = Transparent ? kCellWhite : BgColor;
    switch (PictureMode) {
    case tcpmCenter: {
        // Centred but kept at least bw from each edge, then cut to the inside. In a cell 100 wide,
        // a picture 40 wide gets dx 30. Cutting keeps the picture's top-left part, since src
        // starts at 0, 0.
        const long long dx = std::max((w - pw) / 2, bw);
        const long long dy = std::max((h - ph) / 2, bw);
        const long long cw = std::min(pw, w - 2 * bw);
        const long long ch = std::min(ph, h - 2 * bw);
        if (cw <= 0 || ch <= 0)
            return;
        const PixelRect dst = MapRect(scale, x + dx, y + dy, x + dx + cw, y + dy + ch);
        if (!IsEmpty(dst))
            canvas.DrawPicture(*picture, PixelRect{0, 0, toPictureX(cw), toPictureY(ch)}, dst, key);
        break;
    }
    case tcpmStretch: {
        // The whole picture is stretched over the inside.
        const PixelRect dst = MapInside(scale, x, y, w, h, bw);
        if (!IsEmpty(dst))
            canvas.DrawPicture(*picture, PixelRect{0, 0, picture->Width(), picture->Height()}, dst, key);
        break;
    }
    case tcpmTile: {
        const long long right = x + w - bw;
        const long long bottom = y + h - bw;
        // Whole tiles are mapped edge by edge; very small tiles are capped so a tiny picture over a large
        // cell cannot flood the canvas with calls.
        constexpr long long kMaxTiles = 20000;
        long long count = 0;
        // Tiles start at the inside's top-left corner, and the last tile of each row and column is
        // cut to the inside. count runs across both loops, so the cap ends the whole tiling.
        for (long long ty = y + bw; ty < bottom && count < kMaxTiles; ty += ph) {
            for (long long tx = x + bw; tx < right && count < kMaxTiles; tx += pw, ++count) {
                const long long cw = std::min(pw, right - tx);
                const long long ch = std::min(ph, bottom - ty);
                const PixelRect dst = MapRect(scale, tx, ty, tx + cw, ty + ch);
                if (!IsEmpty(dst))
                    canvas.DrawPicture(*picture, PixelRect{0, 0, toPictureX(cw), toPictureY(ch)}, dst, key);
            }
        }
        break;
    }
    }
}

void TTableCell::DrawLines(CellCanvas& canvas, TextMeasurer& layout, long long x, long long y, long long w,
                           long long h, const PixelScale& scale) {
    // A cell without lines draws no text.
    const std::vector<std::string>& lines = WrapText(layout);
    if (lines.empty())
        return;
    const long long bw = borderWidth_;
    const long long lh = LineHeight(layout);
    const long long th = TextHeight(layout);
    // Top alignment starts after border and padding. Centring uses the whole cell height h; bottom
    // alignment stops at the bottom padding.
    long long top = y + bw + padding_;
    if (VAlign == tcvaCenter)
        top = y + (h - th) / 2;
    else if (VAlign == tcvaBottom)
        top = y + h - bw - padding_ - th;
    // The clip is the inside within the borders, padding included, so text may reach into the
    // padding but never over a border.
    const PixelRect clip = MapInside(scale, x, y, w, h, bw);
    if (IsEmpty(clip))
        return;
    // Lines are placed by the layout's measure of them and drawn in the layout's font scaled to the
    // canvas, so each is as wide on every canvas as it was when the text was broken: nothing of a line
    // that fits its cell is cut at the cell's edge. A line drawn smaller sits in the middle of its room.
    const double fit = TextFit(layout);
    // lh 16 with fit 0.5 gives shift 4, centring the smaller line in its full line height.
    const double shift = static_cast<double>(lh) * (1.0 - fit) / 2.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but keeps its slot, since lineTop is computed from i.
        if (lines[i].empty())
            continue;
        const double lw = static_cast<double>(layout.TextWidth(font_, lines[i])) * fit;
        double left = static_cast<double>(x + bw + padding_);
        if (HAlign == tchaCenter)
            left = static_cast<double>(x) + std::trunc((static_cast<double>(w) - lw) / 2.0);
        else if (HAlign == tchaRight)
            left = static_cast<double>(x + w - bw - padding_) - lw;
        const double lineTop =
            static_cast<double>(top + static_cast<long long>(i) * (lh + LineSpace)) + shift;
        // MapExact keeps fractions of a pixel, and the text scale combines the canvas factor with
        // the fit.
        canvas.DrawText(font_,
                        TextPlacement{scale.MapExact(left), scale.MapExact(lineTop), scale.Factor() * fit},
                        lines[i], clip);
    }
}

} // namespace fluvora
