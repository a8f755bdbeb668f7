#pragma once
#include "pdf/PdfCanvas.h"
#include "pdf/RptControl.h"

#include <string>
#include <string_view>

namespace fluvora::pdf {

// The report items' view of the PDF canvas, in top-down coordinates.
class TRptCanvas {
public:
    void SetPdfCanvas(TPdfCanvas* canvas) { canvas_ = canvas; }
    // The PDF canvas of the open document; EPdfInvalidOperation when none is set.
    TPdfCanvas* PdfCanvas() const;

    int PageWidth() const { return PdfCanvas()->GetPageWidth(); }
    int PageHeight() const { return PdfCanvas()->GetPageHeight(); }
    void SetPageWidth(int value) { PdfCanvas()->SetPageWidth(value); }
    void SetPageHeight(int value) { PdfCanvas()->SetPageHeight(value); }
    void SetCharSpace(float value) { PdfCanvas()->SetCharSpace(value); }
    void SetWordSpace(float value) { PdfCanvas()->SetWordSpace(value); }
    void SetHorizontalScaling(int value) { PdfCanvas()->SetHorizontalScaling(value); }
    void SetLeading(float value) { PdfCanvas()->SetLeading(value); }
    void SetFont(const std::string& alias, float size) { PdfCanvas()->SetFont(alias, size); }
    void SetTextRenderingMode(TTextRenderingMode mode) { PdfCanvas()->SetTextRenderingMode(mode); }
    void SetTextRise(std::uint16_t rise) { PdfCanvas()->SetTextRise(rise); }
    float TextWidth(std::string_view text) const { return PdfCanvas()->TextWidth(text); }
    // Text whose top is y points below the page's top edge.
    void TextOut(std::string_view text, float x, float y);
    // One line in a top-down rectangle.
    void TextRect(const TRptBounds& rect, std::string_view text, TPdfAlignment alignment, bool clipping);

private:
    TPdfCanvas* canvas_ = nullptr;
};

} // namespace fluvora::pdf
