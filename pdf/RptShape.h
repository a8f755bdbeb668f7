/*
 * Declares the pen styles and the shape items that print a rectangle or an ellipse with an
 * optional outline and fill.
 */
#pragma once
#include "pdf/RptLabel.h"

namespace fluvora::pdf {

enum class TRptPenStyle {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    // ApplyDash has no pattern for this style or psPattern, so both draw solid; psClear turns the
    // outline off.
    psinsideFrame,
    psPattern,
    psClear
};

// Outlined and filled shapes.
class TRptShape : public TRptItem {
public:
    explicit TRptShape(std::string name) : TRptItem(std::move(name)) {}
    float LineWidth() const { return lineWidth_; }
    // Negative values are ignored.
    void SetLineWidth(float value);

    // Because FillColor starts at kRptColorNone, a new shape strokes only.
    TRptColor LineColor = 0;
    TRptPenStyle LineStyle = TRptPenStyle::psSolid;
    TRptColor FillColor = kRptColorNone;

protected:
    // Both the colour and the style decide: a set LineColor with psClear still draws no outline.
    bool Strokes() const { return LineColor != kRptColorNone && LineStyle != TRptPenStyle::psClear; }
    bool Fills() const { return FillColor != kRptColorNone; }
    // Stroke colour, line width, dash pattern and fill colour as far as they are used.
    void ApplyPen(TPdfCanvas& canvas) const;
    void ApplyDash(TPdfCanvas& canvas) const;
    void PaintPath(TPdfCanvas& canvas) const;

private:
    // Starts at 0 and stays >= 0 through SetLineWidth.
    float lineWidth_ = 0;
};

class TRptRect final : public TRptShape {
public:
    explicit TRptRect(std::string name = "RptRect") : TRptShape(std::move(name)) {}
    std::string ClassName() const override { return "TRptRect"; }
    void Print(TRptCanvas& canvas, const TRptBounds& rect) override;
};

class TRptEllipse final : public TRptShape {
public:
    explicit TRptEllipse(std::string name = "RptEllipse") : TRptShape(std::move(name)) {}
    std::string ClassName() const override { return "TRptEllipse"; }
    void Print(TRptCanvas& canvas, const TRptBounds& rect) override;
};

} // namespace fluvora::pdf
