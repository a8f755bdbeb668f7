#include "output/preview/PdfPages.h"

#include "output/printing/BlankAwareCanvas.h"
#include "output/printing/PreviewChoices.h"
#include "output/printing/PreviewGeometry.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"
#include "pdf/RptJpegImage.h"
#include "pdf/RptReport.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <new>
#include <optional>

namespace fluvora {

namespace {

// The page's pixels as a JPEG picture. A 32-bit pixel lies in memory as blue, green, red and an unused byte
// on a little-endian machine; elsewhere the rows are made RGB first.
pdf::TPdfJpegPicture EncodePage(const QImage& bitmap, int quality) {
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        return pdf::TPdfJpegPicture::Encode(bitmap.constBits(), bitmap.width(), bitmap.height(),
                                            static_cast<std::size_t>(bitmap.bytesPerLine()), quality,
                                            pdf::TPdfJpegPicture::TPixelLayout::plBgrx);
    } else {
        const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
        return pdf::TPdfJpegPicture::Encode(rgb.constBits(), rgb.width(), rgb.height(),
                                            static_cast<std::size_t>(rgb.bytesPerLine()), quality);
    }
}

// Paints, encodes and adds every page, then writes the rest of the file.
void WritePages(TTablePrinter& document, pdf::TRptReport& report, pdf::TRptPage& page,
                pdf::TRptJpegImage& image, QImage& bitmap, int dpi, int quality,
                const std::function<void(int percent)>& progress) {
    const int count = document.PageCount();
    // One canvas for all pages: a page clears only what the page before left on the bitmap.
    std::optional<BlankAwareCanvas> canvas;
    for (int i = 1; i <= count; ++i) {
        {
            QPainter painter(&bitmap);
            QPainterCanvas target(painter);
            if (canvas)
                canvas->StartPage(target);
            else
                canvas.emplace(target);
            document.DrawPage(*canvas, i, dpi);
        }
        image.SetPicture(std::make_unique<pdf::TPdfJpegPicture>(EncodePage(bitmap, quality)));
        report.PrintPage(page);
        if (progress)
            progress(ProgressPercent(i, count));
    }
    report.CloseDocument();
}

} // namespace

void WritePdfPages(TTablePrinter& document, pdf::TRptReport& report, int dpi, int quality,
                   const std::function<void(int percent)>& progress) {
    const PrinterMetrics& metrics = document.Metrics();
    const PixelRect paper = metrics.printerPaperRect();
    const PixelSize size = PaperPixels(paper, metrics.printerDpi(), dpi);
    const PaperMM sheet = PaperMillimetres(paper, metrics.printerDpi());
    const int jpegQuality = ClampJpegQuality(quality);

    // One page, panel and picture item serve every PDF page: the page has the paper's size in points and
    // no margins, the panel and the item fill it, and the item stretches its picture over it.
    pdf::TRptPage page;
    page.SetMarginTop(0);
    page.SetMarginLeft(0);
    page.SetMarginRight(0);
    page.SetMarginBottom(0);
    page.SetPaperSizeMM(sheet.width, sheet.height);
    pdf::TRptLayoutPanel panel;
    panel.SetParent(&page);
    panel.SetBounds(0, 0, page.Width(), page.Height());
    pdf::TRptJpegImage image;
    image.SetParent(&panel);
    image.SetBounds(0, 0, page.Width(), page.Height());
    image.Stretch = true;
    image.SharedImage = false;
    image.Printable = true;
    // The bitmap is painted over for every page. Painting is fastest on 32-bit pixels, and the encoder takes
    // their rows as they are.
    QImage bitmap(size.width, size.height, QImage::Format_RGB32);
    if (bitmap.isNull())
        throw std::bad_alloc();

    report.SpoolToFile = true;
    report.OpenDocument();
    try {
        WritePages(document, report, page, image, bitmap, dpi, jpegQuality, progress);
    } catch (...) {
        report.AbandonDocument(); // the old file stays, the unfinished one goes
        throw;
    }
}

} // namespace fluvora
