#pragma once
#include "common/core/PrinterMetrics.h"
#include "output/tablecell/CellCanvas.h"
#include "output/tablecell/CellErrors.h"
#include "output/tablecell/CellTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fluvora {

// One cell of a table tree. A table root or a column (tctCol) holds rows or content (text, picture); a
// row (tctRow) holds columns. Lengths are pixels at the tree's resolution (the resolution of its fonts).
// Neighbouring cells share one border strip. Rule violations raise the ETC* errors and leave the tree as
// it was.
class TTableCell {
public:
    // Supplies the picture when the cell is painted; dpi is the resolution painted at.
    using GetPictureFn =
        std::function<void(TTableCell& cell, std::shared_ptr<CellPicture>& picture, int dpi)>;
    // Supplies the picture's size for layout, in pixels of the tree's resolution.
    using GetPictureSizeFn = std::function<void(TTableCell& cell, CellSize& size)>;

    // A root (no parent): the kind must be tctCol, the width not 0 and 0 <= borderWidth < width div 2 - 1.
    TTableCell(TTableCellType kind, int borderWidth, int width);
    // A cell for parent, checked against the rules, not yet among the parent's children.
    static std::unique_ptr<TTableCell> CreateCell(TTableCell* parent, TTableCellType kind, int borderWidth,
                                                  int width);
    ~TTableCell();
    TTableCell(const TTableCell&) = delete;
    TTableCell& operator=(const TTableCell&) = delete;

    // Properties without rules.
    CellColor BgColor = kCellWhite;
    TTableCellBorders Borders;
    CellColor BorderColor = kCellBlack;
    TTableCellHAlign HAlign = tchaLeft;
    int LineSpace = 0;
    TTableCellPictureMode PictureMode = tcpmCenter;
    bool Transparent = false;
    TTableCellVAlign VAlign = tcvaTop;
    // The text keeps each of its own lines whole (amounts, labels): it is never wrapped, and where a line
    // is wider than the cell the whole text is drawn smaller, by one factor, until its widest line fits.
    bool SingleLine = false;
    GetPictureFn OnGetPicture;
    GetPictureSizeFn OnGetPictureSize;

    TTableCellType CellType() const { return cellType_; }
    int BorderWidth() const { return borderWidth_; }
    // The width as set: 0 on a column means automatic; a row carries its parent's width.
    int DeclaredWidth() const { return width_; }
    TTableCell* Parent() const { return parent_; }
    const CellFont& Font() const { return font_; }
    int MinHeight() const { return minHeight_; }
    int Padding() const { return padding_; }
    const std::shared_ptr<CellPicture>& Picture() const { return picture_; }
    const std::string& Text() const { return text_; }

    void SetFont(const CellFont& font);
    void SetMinHeight(int value);
    void SetPadding(int value);
    void SetPicture(std::shared_ptr<CellPicture> picture);
    void SetText(std::string text);
    // Background, borders, border colour, font, alignments, line space, padding (without a width check) and
    // the single-line rule.
    void CopyInheritedProperties(const TTableCell& from);

    TTableCell& AddColumn(int width);
    TTableCell& AddRow();
    TTableCell& InsertColumn(int index, int width);
    TTableCell& InsertRow(int index);
    // Moves a row of another tree (of the same border and width) to the end of this cell's children.
    void Adopt(TTableCell& row);
    void ClearChildren();
    void DeleteChild(int index);
    // Rescales a whole tree (only on a root). Lines already wrapped are kept, so a tree broken into lines
    // at one resolution shows the same lines at every other.
    void Rescale(int fromDpi, int toDpi);

    int ChildCount() const { return static_cast<int>(children_.size()); }
    TTableCell& Child(int index) const;
    bool IsAncestorOf(const TTableCell& cell) const;
    int IndexInParent() const;

    int MinWidth() const { return 2 * borderWidth_ + 1; }
    // Width taken by the columns of a row; RemainingWidth what a further (forNew) or the automatic column
    // gets.
    int UsedWidth() const;
    int RemainingWidth(bool forNew) const;
    // Outer size.
    int Width() const;
    int Height(TextMeasurer& measurer) const;
    int LineHeight(TextMeasurer& measurer) const;
    int TextHeight(TextMeasurer& measurer) const;
    // The cell's text broken into lines for its inner width (cached; kept through Rescale); a single-line
    // cell's text in its own lines only.
    const std::vector<std::string>& WrapText(TextMeasurer& measurer) const;
    // The size the lines are drawn at, relative to the font: 1, or below 1 for a single-line cell whose
    // widest line is wider than the inner width, so that it just fits.
    double TextFit(TextMeasurer& measurer) const;

    // Paints the cell and its descendants with the top left corner at (x, y); returns the painted rectangle.
    PixelRect Draw(CellCanvas& canvas, int x, int y);
    // Paints a tree laid out at its own resolution (measured with layout) onto a canvas of another
    // resolution: (x, y) and every edge are in tree pixels and mapped through scale, so the picture is the
    // layout scaled, with the same lines and breaks.
    PixelRect Draw(CellCanvas& canvas, int x, int y, const PixelScale& scale, TextMeasurer& layout);

private:
    TTableCell(TTableCell* parent, TTableCellType kind, int borderWidth, int width);
    TTableCell& AddChild(int index, TTableCellType kind, int width);
    void RequireKind(TTableCellType kind) const;
    long long ColumnHeight(TextMeasurer& measurer) const;
    long long RowHeight(TextMeasurer& measurer) const;
    long long ContentHeight(TextMeasurer& measurer) const;
    long long HeightWide(TextMeasurer& measurer) const;
    int InnerTextWidth() const;
    CellSize LayoutPictureSize() const;
    void DrawCell(CellCanvas& canvas, TextMeasurer& layout, long long x, long long y, long long w,
                  long long h, const PixelScale& scale);
    void DrawPicture(CellCanvas& canvas, long long x, long long y, long long w, long long h,
                     const PixelScale& scale);
    void DrawLines(CellCanvas& canvas, TextMeasurer& layout, long long x, long long y, long long w,
                   long long h, const PixelScale& scale);
    void RescaleCell(int fromDpi, int toDpi);
    void ForgetLines();

    TTableCellType cellType_ = tctUnknown;
    int borderWidth_ = 0;
    int width_ = 0;
    TTableCell* parent_ = nullptr;
    std::vector<std::unique_ptr<TTableCell>> children_;
    CellFont font_;
    int minHeight_ = 0;
    int padding_ = 0;
    std::shared_ptr<CellPicture> picture_;
    std::string text_;

    struct WrapCache {
        bool valid = false;
        bool frozen = false; // kept through a rescale
        const TextMeasurer* measurer = nullptr;
        int innerWidth = 0;
        bool singleLine = false;
        CellFont font;
        std::vector<std::string> lines;
    };
    mutable WrapCache wrap_;
};

// A new table root.
std::unique_ptr<TTableCell> CreateTableCell(int borderWidth, int width);

} // namespace fluvora
