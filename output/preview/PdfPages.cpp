#include "output/preview/PdfPages.h"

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

namespace fluvora {

void WritePdfPages(TTablePrinter& document, pdf::TRptReport& report, int dpi, int quality,
                   const std::function<void(int percent)>& progress) {
    const PrinterMetrics& metrics = document.Metrics();
    const PixelRect paper = metrics.printerPaperRect();
    const PixelSize size = PaperPixels(paper, metrics.printerDpi(), dpi);
    const PaperMM sheet = PaperMillimetres(paper, metrics.printerDpi());
    const int jpegQuality = ClampJpegQuality(quality);
    const int count = document.PageCount();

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
    // The bitmap is painted over for every page; 24-bit RGB rows go to the encoder as they are.
    QImage bitmap(size.width, size.height, QImage::Format_RGB888);
    if (bitmap.isNull())
        throw std::bad_alloc();

    report.OpenDocument();
    for (int i = 1; i <= count; ++i) {
        {
            QPainter painter(&bitmap);
            QPainterCanvas canvas(painter);
            document.DrawPage(canvas, i, dpi);
        }
        image.SetPicture(std::make_unique<pdf::TPdfJpegPicture>(
            pdf::TPdfJpegPicture::Encode(bitmap.constBits(), bitmap.width(), bitmap.height(),
                                         static_cast<std::size_t>(bitmap.bytesPerLine()), jpegQuality)));
        report.PrintPage(page);
        if (progress)
            progress(ProgressPercent(i, count));
    }
    report.CloseDocument();
}

} // namespace fluvora
