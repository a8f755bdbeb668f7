/*
 * Sets up the PDF text state for label items and prints either a one-line caption or a block of
 * lines in its rect. Each Print applies font, colour and spacing again before writing.
 */
#include "pdf/RptLabel.h"

#include <array>

namespace fluvora::pdf {

std::string RptFontAlias(TRptFontName name, bool bold, bool italic) {
    static constexpr std::array<const char*, 3> families = {"FixedWidth", "Arial", "Times"};
    // The enum value indexes the family table, so the table must keep the enum's order.
    const std::string family = families[static_cast<std::size_t>(name)];
    if (bold && italic)
        return family + "-BoldItalic";
    if (bold)
        return family + "-Bold";
    if (italic)
        return family + "-Italic";
    // Only plain Times gets a suffix, as "Times-Roman"; plain Arial stays "Arial".
    return name == TRptFontName::fnTimesRoman ? "Times-Roman" : family;
}

void TRptCustomLabel::SetFontColor(TRptColor value) {
    if (value < 0)
        throw EPdfError("the color you selected is not allowed.");
    fontColor_ = value;
}

void TRptCustomLabel::SetFontSize(float value) {
    if (value > 0)
        fontSize_ = value;
}

void TRptCustomLabel::SetWordSpace(float value) {
    if (value >= 0)
        wordSpace_ = value;
}

void TRptCustomLabel::ApplyTextState(TPdfCanvas& canvas) const {
    canvas.SetFont(RptFontAlias(FontName, FontBold, FontItalic), fontSize_);
    canvas.SetRGBFillColor(fontColor_ == kRptColorNone ? 0 : fontColor_);
    canvas.SetWordSpace(wordSpace_);
    canvas.SetCharSpace(CharSpace);
}

float TRptLabel::GetTextWidth() {
    TRptPage* page = Page();
    TPdfDoc scratch;
    // Without a page, a local document is made into a measuring document and lasts only for this
    // call.
    TPdfDoc* doc = page ? &page->MeasuringDocument() : &scratch;
    if (!page)
        scratch.NewMeasuringDocument();
    TPdfCanvas* canvas = doc->GetCanvas();
    ApplyTextState(*canvas);
    return canvas->TextWidth(Utf8ToWinAnsi(Caption));
}

void TRptLabel::Print(TRptCanvas& canvas, const TRptBounds& rect) {
    TPdfCanvas* pdf = canvas.PdfCanvas();
    ApplyTextState(*pdf);
    const std::string text = Utf8ToWinAnsi(Caption);
    // Spreads the spare width over the gaps between characters. A natural width of 80 in a
    // 100-wide rect with 5 characters adds 20/4 = 5 to CharSpace. A single character has no gap,
    // so it is skipped.
    if (AlignJustified && text.size() > 1) {
        const float natural = pdf->TextWidth(text);
        if (natural < static_cast<float>(rect.Width()))
            pdf->SetCharSpace(CharSpace + (static_cast<float>(rect.Width()) - natural) /
                                              static_cast<float>(text.size() - 1));
    }
    canvas.TextRect(rect, text, Alignment, Clipping);
}

void TRptText::SetLeading(float value) {
    if (value >= 0)
        leading_ = value;
}

void TRptText::Print(TRptCanvas& canvas, const TRptBounds& rect) {
    TPdfCanvas* pdf = canvas.PdfCanvas();
    ApplyTextState(*pdf);
    pdf->SetLeading(leading_);
    std::string text;
    for (const std::string& line : Lines) {
        text += Utf8ToWinAnsi(line);
        text += "\r\n";
    }
    // PDF y grows upward, so top-down y is flipped: a page height of 842 and rect.Top 100 give
    // 742.
    const auto h = static_cast<float>(pdf->GetPageHeight());
    pdf->MultilineTextRect(MakePdfRect(static_cast<float>(rect.Left), h - static_cast<float>(rect.Top),
                                       static_cast<float>(rect.Right), h - static_cast<float>(rect.Bottom)),
                           text, WordWrap);
}

} // namespace fluvora::pdf
