/*
 * Lays out a table-layout document into pages once, at the printer resolution P, and paints any
 * page scaled to the target resolution. Each setting change marks the layout dirty; EnsureLayout
 * rebuilds the pages only when something changed, after RefreshMetrics has checked the metrics for
 * a new paper or printable area. The work rectangle comes either from an explicit rectangle or
 * from millimetre margins that are kept and recomputed when the paper changes. BuildPages parses
 * the joined definition lines, builds one cell tree per table, loads or caches its pictures and
 * paginates every tree into pages_. RenderPage draws a page's root cell, the footer lines and the
 * page number.
 */
#include "output/tableprinter/TablePrinter.h"

#include "common/core/ResourceStrings.h"
#include "common/core/Rounding.h"
#include "output/tableprinter/LayoutValues.h"
#include "output/tableprinter/Pagination.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TableLayoutDocument.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <new>

namespace fluvora {

namespace {
// The overlap of two rectangles; when they do not overlap the result is inverted, which IsEmpty
// then reports. Example: {100,100,4900,6900} with {150,150,4850,6850} gives {150,150,4850,6850}.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return PixelRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
}
// Zero and negative sizes both count as empty, so the inverted rectangles Intersect returns for
// disjoint inputs are empty too.
bool IsEmpty(const PixelRect& r) {
    return r.width() <= 0 || r.height() <= 0;
}
} // namespace

TTablePrinter::TTablePrinter(const PrinterMetrics& metrics, TextMeasurer& measurer)
    : metrics_(&metrics), measurer_(measurer) {
    // The seen rectangles start at the current metrics, so the first RefreshMetrics finds no
    // change; dirty_ already starts true, so the first use lays out anyway.
    RegisterTablePrinterResources();
    seenPaper_ = metrics_->printerPaperRect();
    seenPrintable_ = metrics_->printerWorkRect();
    workRect_ = seenPrintable_;
}

TTablePrinter::~TTablePrinter() = default;

void TTablePrinter::SetFont(const CellFont& font) {
    // Each setter compares first, so setting an unchanged value keeps the existing layout.
    if (font == font_)
        return;
    font_ = font;
    dirty_ = true;
}

void TTablePrinter::SetPageNoFmt(const std::string& format) {
    if (format == pageNoFmt_)
        return;
    pageNoFmt_ = format;
    dirty_ = true;
}

void TTablePrinter::SetPageNoAdditionalText(const std::string& text) {
    if (text == pageNoAdditionalText_)
        return;
    pageNoAdditionalText_ = text;
    dirty_ = true;
}

void TTablePrinter::SetPageFooterText(const std::vector<std::string>& lines) {
    if (lines == pageFooterText_)
        return;
    pageFooterText_ = lines;
    dirty_ = true;
}

void TTablePrinter::SetTableDef(const std::vector<std::string>& lines) {
    if (lines == tableDef_)
        return;
    tableDef_ = lines;
    dirty_ = true;
}

void TTablePrinter::AddTableDefLine(const std::string& line) {
    // No comparison here: even a duplicate line is appended and forces a new layout.
    tableDef_.push_back(line);
    dirty_ = true;
}

void TTablePrinter::ClearTableDef() {
    if (tableDef_.empty())
        return;
    tableDef_.clear();
    dirty_ = true;
}

void TTablePrinter::RefreshMetrics() {
    // Called before every layout and every work-rectangle change, so a paper or printer change in
    // the metrics object is noticed without being announced.
    const PixelRect paper = metrics_->printerPaperRect();
    const PixelRect printable = metrics_->printerWorkRect();
    if (paper == seenPaper_ && printable == seenPrintable_)
        return;
    seenPaper_ = paper;
    seenPrintable_ = printable;
    if (margins_) {
        // The user's margins hold on the new paper, widened where the printer cannot print.
        const PixelRect r = Intersect(RectFromMargins(*margins_), printable);
        workRect_ = IsEmpty(r) ? printable : r;
    } else if (IsEmpty(workRect_) || !RectContainsRect(printable, workRect_)) {
        workRect_ = printable;
    }
    dirty_ = true;
}

PixelRect TTablePrinter::RectFromMargins(const PageMarginsMM& m) const {
    // Margins are measured in from the paper's edges at P, not from the printable area, and
    // nothing is clipped here; margins that cross give an empty or inverted rectangle.
    const PixelRect paper = metrics_->printerPaperRect();
    const int p = P();
    return PixelRect{paper.left + MMToPixels(p, m.left), paper.top + MMToPixels(p, m.top),
                     paper.right - MMToPixels(p, m.right), paper.bottom - MMToPixels(p, m.bottom)};
}

void TTablePrinter::SetWorkRect(const PixelRect& rect) {
    // Refreshing first checks the rectangle against the current printable area; on the throw no
    // member has changed.
    RefreshMetrics();
    if (IsEmpty(rect) || !RectContainsRect(metrics_->printerWorkRect(), rect))
        throw EPTWorkRect();
    workRect_ = rect;
    // Dropping the margins means a later paper change keeps this rectangle instead of recomputing
    // it.
    margins_.reset();
    dirty_ = true;
}

void TTablePrinter::SetMargins(const PageMarginsMM& margins) {
    RefreshMetrics();
    const PixelRect rect = RectFromMargins(margins);
    if (IsEmpty(rect) || !RectContainsRect(metrics_->printerWorkRect(), rect))
        throw EPTWorkRect();
    workRect_ = rect;
    margins_ = margins;
    dirty_ = true;
}

bool TTablePrinter::MarginsLeaveArea(const PageMarginsMM& margins) const {
    // Judged against the paper alone, so this can be true for margins that SetMargins still
    // rejects because they leave the printable area.
    return !IsEmpty(RectFromMargins(margins));
}

void TTablePrinter::ResetWorkRect() {
    RefreshMetrics();
    workRect_ = metrics_->printerWorkRect();
    margins_.reset();
    dirty_ = true;
}

void TTablePrinter::SetPrinterMetrics(const PrinterMetrics& metrics) {
    metrics_ = &metrics;
    RefreshMetrics();
    dirty_ = true;
}

int TTablePrinter::PageCount() {
    // Asking for the count may rebuild the layout, so it can throw whatever BuildPages throws.
    EnsureLayout(P());
    return static_cast<int>(pages_.size());
}

const TTableCell& TTablePrinter::Page(int index) const {
    // Lays out nothing: it reads pages_ as they stand, so PageCount or EnsureLayout should run
    // first. Indices here are 0-based, unlike the 1-based pages of RenderPage.
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        throw std::out_of_range("page index");
    return *pages_[static_cast<std::size_t>(index)];
}

void TTablePrinter::EnsureLayout(int /*dpi*/) {
    RefreshMetrics();
    if (!dirty_)
        return;
    // dirty_ is cleared only after BuildPages returns, so a failed build leaves the printer dirty
    // and the next use tries again.
    BuildPages();
    dirty_ = false;
    layoutDpi_ = P();
}

void TTablePrinter::BuildPages() {
    // The picture cache is emptied on each build, so files and resources are read again for the
    // new layout.
    pictures_.clear();
    pages_.clear();
    QByteArray text;
    // The lines are joined with '\n' between them and no trailing newline.
    for (std::size_t i = 0; i < tableDef_.size(); ++i) {
        if (i > 0)
            text.append('\n');
        text.append(tableDef_[i].data(), static_cast<qsizetype>(tableDef_[i].size()));
    }
    const LayoutXml document = LayoutXml::Parse(text);

    const int p = P();
    CellFont fontP = font_;
    fontP.dpi = p;
    CellFont footerFontP = fontP;
    // Footer lines use the document font at size 7, while the page number uses the document font
    // itself; their line heights are reserved only when there is something to print.
    footerFontP.size = 7;
    const bool hasPageNumber = !pageNoFmt_.empty();
    const int footerLines = static_cast<int>(pageFooterText_.size());
    const int available = AvailablePageHeight(
        workRect_.height(), hasPageNumber, hasPageNumber ? measurer_.LineHeight(fontP) : 0,
        MMToPixels(p, 5.0), footerLines, footerLines > 0 ? measurer_.LineHeight(footerFontP) : 0);
    TableBuildContext context;
    context.dpi = p;
    context.availableWidth = workRect_.width();
    // Cells get their pictures through this callback while the trees are built, so the picture
    // cache fills during the build.
    context.assignPicture = [this](TTableCell& cell, const std::string& uri, int pictureDpi) {
        AssignCellPicture(cell, uri, pictureDpi);
    };
    try {
        for (const LayoutXml::Node* table : TableElements(document)) {
            std::unique_ptr<TTableCell> root = BuildTableTree(document, *table, context);
            // Pages of every table are appended in document order, so a second table starts on a
            // page after the first table's last page.
            PaginateTable(*root, available, measurer_, pages_);
        }
    } catch (const ETPTableDef&) {
        pages_.clear();
        pictures_.clear();
        throw;
    } catch (const std::bad_alloc&) {
        pages_.clear();
        pictures_.clear();
        throw;
    } catch (const std::exception&) {
        pages_.clear();
        pictures_.clear();
        throw ETPTableDef();
    }
}

void TTablePrinter::AssignCellPicture(TTableCell& cell, const std::string& uri, int pictureDpi) {
    if (StartsWithIgnoreCase(uri, "onfly://")) {
        cell.SetPicture(nullptr);
        // Only the lower-case prefix asks the event; any other spelling leaves the cell without picture.
        const bool asks = uri.rfind("onfly://", 0) == 0;
        const std::string id = uri.substr(8);
        cell.OnGetPictureSize = [this, asks, id](TTableCell& c, CellSize& size) {
            if (asks && OnDrawPicture) {
                std::shared_ptr<CellPicture> none;
                OnDrawPicture(*this, id, c.Font().dpi, true, none, size);
            }
        };
        cell.OnGetPicture = [this, asks, id](TTableCell&, std::shared_ptr<CellPicture>& picture, int dpi) {
            picture.reset();
            if (asks && OnDrawPicture) {
                CellSize size;
                OnDrawPicture(*this, id, dpi, false, picture, size);
            }
        };
        // Cached with a null picture, so the lookup below never reuses an on-the-fly entry.
        pictures_.push_back(CachedPicture{uri, nullptr});
        return;
    }
    for (const CachedPicture& cached : pictures_) {
        // URIs that differ only in ASCII case share one picture object.
        if (cached.picture && EqualsIgnoreAsciiCase(cached.uri, uri)) {
            cell.SetPicture(cached.picture);
            return;
        }
    }
    QImage image;
    if (StartsWithIgnoreCase(uri, "file://")) {
        QString path = QString::fromStdString(uri.substr(7));
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Only a regular, non-empty file can be a picture; devices and pipes are never opened.
        const QFileInfo info(path);
        if (!info.isFile() || info.size() <= 0)
            throw ETPTableDef();
        QImageReader reader(path);
        image = reader.read();
        if (image.isNull())
            throw ETPTableDef();
    } else if (StartsWithIgnoreCase(uri, "res://")) {
        std::string name = uri.substr(6);
        const std::size_t dot = name.rfind('.');
        // The extension is cut only when no slash follows the last dot: "icons/logo.png" becomes
        // "icons/logo", while "v1.0/logo" stays as it is.
        if (dot != std::string::npos && name.find('/', dot) == std::string::npos)
            name.erase(dot);
        if (ResourcePictures)
            if (std::optional<QImage> found = ResourcePictures(name))
                image = *found;
    }
    // An unrecognised scheme, or a resource the lookup does not find, arrives here with an empty
    // QImage.
    std::shared_ptr<CellPicture> picture = MakeCellPicture(image, pictureDpi, P());
    cell.SetPicture(picture);
    // Clearing the callbacks leaves the stored picture as the cell's only source.
    cell.OnGetPicture = nullptr;
    cell.OnGetPictureSize = nullptr;
    pictures_.push_back(CachedPicture{uri, std::move(picture)});
}

void TTablePrinter::DrawPage(CellCanvas& canvas, int page, int dpi) {
    RenderPage(canvas, page, dpi, 0, 0);
}

void TTablePrinter::DrawPageZoomed(CellCanvas& canvas, int page, int zoomPercent) {
    DrawPage(canvas, page,
             RoundHalfUp(static_cast<long double>(metrics_->screenDpi()) * zoomPercent / 100.0L));
}

void TTablePrinter::RenderPage(CellCanvas& canvas, int page, int dpi, int offsetX, int offsetY) {
    EnsureLayout(dpi);
    const int p = P();
    const PixelScale scale{p, dpi};
    const PixelRect paper = metrics_->printerPaperRect();
    const PixelRect sheet{0, 0, scale.Map(paper.width()), scale.Map(paper.height())};
    // The sheet is filled before the page check, so a page number out of range still shows blank
    // paper.
    canvas.FillRect(sheet, kCellWhite);
    if (page < 1 || page > static_cast<int>(pages_.size()))
        return;
    TTableCell& root = *pages_[static_cast<std::size_t>(page - 1)];
    const PixelRect& wr = workRect_;
    // The table is centred horizontally in the work rectangle and placed at its top, computed in
    // long long so large rectangles and offsets cannot overflow int. Example: width 4000, root
    // width 3000 and left 200 give x = 500 + 200 = 700.
    const long long x = (static_cast<long long>(wr.width()) - root.Width()) / 2 + wr.left - offsetX;
    const long long y = static_cast<long long>(wr.top) - offsetY;
    root.Draw(canvas, static_cast<int>(x), static_cast<int>(y), scale, measurer_);

    CellFont fontP = font_;
    fontP.dpi = p;
    const bool hasPageNumber = !pageNoFmt_.empty();
    const int pageNumberHeight = hasPageNumber ? measurer_.LineHeight(fontP) : 0;
    const long long bottom = static_cast<long long>(wr.bottom) - offsetY;
    const auto centredX = [&](int textWidth) {
        return (static_cast<long long>(wr.width()) - textWidth) / 2 + wr.left - offsetX;
    };
    // Placed and drawn by the layout's measure, as the cells' lines are.
    const auto drawLine = [&](const CellFont& font, const std::string& line, long long top) {
        const long long left = centredX(measurer_.TextWidth(font, line));
        canvas.DrawText(font,
                        TextPlacement{scale.MapExact(static_cast<double>(left)),
                                      scale.MapExact(static_cast<double>(top)), scale.Factor()},
                        line, sheet);
    };
    if (!pageFooterText_.empty()) {
        CellFont footerP = fontP;
        footerP.size = 7;
        const long long lh = measurer_.LineHeight(footerP);
        // The footer block ends just above the page number. Example: bottom 6000, two lines of
        // height 40 and a page number of height 50 give lines at 5870 and 5910 and the page number
        // at 5950.
        long long top = bottom - (static_cast<long long>(pageFooterText_.size()) * lh + pageNumberHeight);
        for (const std::string& line : pageFooterText_) {
            drawLine(footerP, line, top);
            top += lh;
        }
    }
    if (hasPageNumber)
        drawLine(fontP,
                 PageNumberText(pageNoFmt_, page, static_cast<int>(pages_.size()), pageNoAdditionalText_),
                 bottom - pageNumberHeight);
}

} // namespace fluvora
