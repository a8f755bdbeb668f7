#pragma once
#include "common/core/PrinterMetrics.h"
#include "output/tablecell/TableCell.h"
#include "output/tableprinter/PrinterErrors.h"

#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPrinter;

namespace fluvora {

class TTablePrinter;

// Supplier of "onfly://" pictures: asked for the size while laying out (onlyNeedsSize) and for the
// picture when painting; dpi is the resolution of that step.
using TTPDrawPictureEvent =
    std::function<void(TTablePrinter& sender, const std::string& id, int dpi, bool onlyNeedsSize,
                       std::shared_ptr<CellPicture>& picture, CellSize& size)>;

// The program's built-in pictures by name (without extension), for "res://" URIs.
using ResourcePictureLookup = std::function<std::optional<QImage>(const std::string& name)>;

// Margins of the page in millimetres, kept so that the work rectangle can be recomputed when the printer
// or the paper changes.
struct PageMarginsMM {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Turns a table-layout document into pages and paints them. The layout is computed once at the printer
// resolution P (fonts measured there, lines and page breaks decided there) and every target (preview,
// PDF page, printer) paints that layout scaled, so all of them show the same lines and page breaks.
class TTablePrinter {
public:
    // metrics and measurer must outlive the printer; the measurer measures text at P.
    TTablePrinter(const PrinterMetrics& metrics, TextMeasurer& measurer);
    ~TTablePrinter();
    TTablePrinter(const TTablePrinter&) = delete;
    TTablePrinter& operator=(const TTablePrinter&) = delete;

    const CellFont& Font() const { return font_; }
    void SetFont(const CellFont& font);
    const std::string& PageNoFmt() const { return pageNoFmt_; }
    void SetPageNoFmt(const std::string& format);
    const std::string& PageNoAdditionalText() const { return pageNoAdditionalText_; }
    void SetPageNoAdditionalText(const std::string& text);
    const std::vector<std::string>& PageFooterText() const { return pageFooterText_; }
    void SetPageFooterText(const std::vector<std::string>& lines);
    // The document, one UTF-8 line per item.
    const std::vector<std::string>& TableDef() const { return tableDef_; }
    void SetTableDef(const std::vector<std::string>& lines);
    void AddTableDefLine(const std::string& line);
    void ClearTableDef();

    TTPDrawPictureEvent OnDrawPicture;
    ResourcePictureLookup ResourcePictures;

    PixelRect WorkRect() const { return workRect_; }
    // Accepted when not empty and inside the printable area, else EPTWorkRect and nothing changes.
    void SetWorkRect(const PixelRect& rect);
    // The paper inset by margins in millimetres (EPTWorkRect when that leaves the printable area). The
    // margins are kept: after a change of printer or paper the rectangle is computed again from them,
    // within the new printable area.
    void SetMargins(const PageMarginsMM& margins);
    // False when the margins leave nothing of the paper (its edges meet or cross), whatever the printer.
    bool MarginsLeaveArea(const PageMarginsMM& margins) const;
    std::optional<PageMarginsMM> Margins() const { return margins_; }
    void ResetWorkRect();
    // Switches to another printer's metrics (the one a print dialog chose); the next use lays out again.
    void SetPrinterMetrics(const PrinterMetrics& metrics);
    const PrinterMetrics& Metrics() const { return *metrics_; }

    bool Dirty() const { return dirty_; }
    // Resolution the pages were laid out at (P).
    int LayoutDPI() const { return layoutDpi_; }
    int PageCount();
    // Builds the pages when the document or a setting changed. The layout does not depend on dpi.
    void EnsureLayout(int dpi);
    // The root cell of page index (0-based) at P, for callers that inspect the layout.
    const TTableCell& Page(int index) const;

    // Paints page (1-based) with the paper's top left corner at the canvas origin.
    void DrawPage(CellCanvas& canvas, int page, int dpi);
    void DrawPageZoomed(CellCanvas& canvas, int page, int zoomPercent);
    // Paints a page at dpi; offsets (printer pixels at P) are where the canvas origin lies on the paper.
    void RenderPage(CellCanvas& canvas, int page, int dpi, int offsetX, int offsetY);

    // Lays out for the given printer and its paper, then prints every page as one job on a full-page
    // painter (its origin is the paper's corner). The printer's previous metrics are restored afterwards.
    void PrintAll(QPrinter& printer);
    void PrintPage(QPrinter& printer, int page);

private:
    void BuildPages();
    void RefreshMetrics();
    PixelRect RectFromMargins(const PageMarginsMM& m) const;
    void AssignCellPicture(TTableCell& cell, const std::string& uri, int pictureDpi);
    void PrintPages(QPrinter& printer, int first, int last);
    int P() const { return metrics_->printerDpi(); }

    const PrinterMetrics* metrics_;
    TextMeasurer& measurer_;
    CellFont font_;
    int layoutDpi_ = 0;
    std::string pageNoFmt_;
    std::vector<std::unique_ptr<TTableCell>> pages_;
    struct CachedPicture {
        std::string uri;
        std::shared_ptr<CellPicture> picture;
    };
    std::vector<CachedPicture> pictures_;
    std::vector<std::string> tableDef_;
    bool dirty_ = true;
    PixelRect workRect_;
    std::optional<PageMarginsMM> margins_;
    PixelRect seenPaper_;
    PixelRect seenPrintable_;
    std::string pageNoAdditionalText_;
    std::vector<std::string> pageFooterText_;
};

} // namespace fluvora
