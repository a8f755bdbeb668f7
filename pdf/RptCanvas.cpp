#include "pdf/RptCanvas.h"

namespace fluvora::pdf {

TPdfCanvas* TRptCanvas::PdfCanvas() const {
    if (!canvas_)
        throw EPdfInvalidOperation("GetPage --the Page is nil");
    return canvas_;
}

void TRptCanvas::TextOut(std::string_view text, float x, float y) {
    TPdfCanvas* c = PdfCanvas();
    // The y value is flipped to the PDF's bottom-up axis: with page height 842, y 100 and font
    // size 10, the text is placed at 842 - 100 - 8.5 = 733.5.
    c->TextOut(x, static_cast<float>(c->GetPageHeight()) - y - 0.85f * c->Attr->FontSize, text);
}

void TRptCanvas::TextRect(const TRptBounds& rect, std::string_view text, TPdfAlignment alignment,
                          bool clipping) {
    TPdfCanvas* c = PdfCanvas();
    const auto h = static_cast<float>(c->GetPageHeight());
    // Top and Bottom are flipped separately, so a top of 100 on an 842-point page becomes 742, the
    // larger PDF value.
    c->TextRect(MakePdfRect(static_cast<float>(rect.Left), h - static_cast<float>(rect.Top),
                            static_cast<float>(rect.Right), h - static_cast<float>(rect.Bottom)),
                text, alignment, clipping);
}

} // namespace fluvora::pdf
