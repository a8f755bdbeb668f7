/*
 * Prints rectangle and ellipse items: each Print sets colours, width and dash through ApplyPen,
 * adds its path flipped into PDF coordinates, then PaintPath fills, strokes or does both as the
 * shape's colours ask.
 */
#include "pdf/RptShape.h"

namespace fluvora::pdf {

void TRptShape::SetLineWidth(float value) {
    // Zero is kept; in PDF a width of 0 draws the thinnest line the device can show.
    if (value >= 0)
        lineWidth_ = value;
}

void TRptShape::ApplyDash(TPdfCanvas& canvas) const {
    // Dash arrays give on and off lengths starting at phase 0; psSolid, psinsideFrame and
    // psPattern fall to the default and draw solid.
    switch (LineStyle) {
    case TRptPenStyle::psDash:
        canvas.SetDash({3, 3}, 0);
        break;
    case TRptPenStyle::psDot:
        canvas.SetDash({1, 2}, 0);
        break;
    case TRptPenStyle::psDashDot:
        canvas.SetDash({3, 2, 1, 2}, 0);
        break;
    case TRptPenStyle::psDashDotDot:
        canvas.SetDash({3, 2, 1, 2, 1, 2}, 0);
        break;
    default:
        canvas.SetDash({}, 0);
        break;
    }
}

void TRptShape::ApplyPen(TPdfCanvas& canvas) const {
    if (Strokes()) {
        canvas.SetRGBStrokeColor(LineColor);
        canvas.SetLineWidth(lineWidth_);
        ApplyDash(canvas);
    }
    if (Fills())
        canvas.SetRGBFillColor(FillColor);
}

void TRptShape::PaintPath(TPdfCanvas& canvas) const {
    // Both Print methods return before this when neither colour is in use, so the last branch is
    // reached only for a stroke-only shape.
    if (Strokes() && Fills())
        canvas.FillStroke();
    else if (Fills())
        canvas.Fill();
    else
        canvas.Stroke();
}

void TRptRect::Print(TRptCanvas& canvas, const TRptBounds& rect) {
    // A stroked rectangle prints at any size; a fill-only one needs more than one point in both
    // width and height.
    if (!Strokes() && (!Fills() || rect.Width() <= 1 || rect.Height() <= 1))
        return;
    TPdfCanvas* pdf = canvas.PdfCanvas();
    const auto h = static_cast<float>(pdf->GetPageHeight());
    ApplyPen(*pdf);
    // PDF's y runs up from the page's foot, so on an 842-point page a Bottom of 150 becomes y 692.
    pdf->Rectangle(static_cast<float>(rect.Left), h - static_cast<float>(rect.Bottom),
                   static_cast<float>(rect.Width()), static_cast<float>(rect.Height()));
    PaintPath(*pdf);
}

void TRptEllipse::Print(TRptCanvas& canvas, const TRptBounds& rect) {
    if (!Strokes() && !Fills())
        return;
    TPdfCanvas* pdf = canvas.PdfCanvas();
    const auto h = static_cast<float>(pdf->GetPageHeight());
    ApplyPen(*pdf);
    pdf->Ellipse(static_cast<float>(rect.Left), h - static_cast<float>(rect.Bottom),
                 static_cast<float>(rect.Width()), static_cast<float>(rect.Height()));
    PaintPath(*pdf);
}

} // namespace fluvora::pdf
