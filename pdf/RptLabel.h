#pragma once
#include "pdf/RptReport.h"

#include <string>
#include <vector>

namespace fluvora::pdf {

enum class TRptFontName { fnFixedWidth, fnArial, fnTimesRoman };

// 0x00BBGGRR; "none" leaves out stroking or filling. Negative values are system colours.
using TRptColor = std::int32_t;
constexpr TRptColor kRptColorNone = 0x1FFFFFFF;

// The standard font alias for a family and style ("Times-BoldItalic", ...).
std::string RptFontAlias(TRptFontName name, bool bold, bool italic);

// Text items in the standard fonts. Texts are UTF-8 and printed as WinAnsi.
class TRptCustomLabel : public TRptItem {
public:
    explicit TRptCustomLabel(std::string name) : TRptItem(std::move(name)) {}

    TRptColor FontColor() const { return fontColor_; }
    // System colours are refused with "the color you selected is not allowed.".
    void SetFontColor(TRptColor value);
    float FontSize() const { return fontSize_; }
    // Values not above 0 are ignored.
    void SetFontSize(float value);
    float WordSpace() const { return wordSpace_; }
    // Negative values are ignored.
    void SetWordSpace(float value);
    float CharSpace = 0;
    TRptFontName FontName = TRptFontName::fnArial;
    bool FontBold = false;
    bool FontItalic = false;

protected:
    // Font, size, fill colour, word and character spacing on the PDF canvas.
    void ApplyTextState(TPdfCanvas& canvas) const;

private:
    TRptColor fontColor_ = 0;
    float fontSize_ = 12.0f;
    float wordSpace_ = 0;
};

class TRptLabel final : public TRptCustomLabel {
public:
    explicit TRptLabel(std::string name = "RptLabel") : TRptCustomLabel(std::move(name)) {}
    std::string ClassName() const override { return "TRptLabel"; }
    // The caption's width in the label's font, measured on its page's measuring document.
    float GetTextWidth();
    void Print(TRptCanvas& canvas, const TRptBounds& rect) override;

    std::string Caption;
    bool Clipping = false;
    TPdfAlignment Alignment = TPdfAlignment::paLeftJustify;
    bool AlignJustified = false;
};

class TRptText final : public TRptCustomLabel {
public:
    explicit TRptText(std::string name = "RptText") : TRptCustomLabel(std::move(name)) {}
    std::string ClassName() const override { return "TRptText"; }
    float Leading() const { return leading_; }
    // Negative values are ignored.
    void SetLeading(float value);
    void Print(TRptCanvas& canvas, const TRptBounds& rect) override;

    std::vector<std::string> Lines;
    bool WordWrap = false;

private:
    float leading_ = 0;
};

} // namespace fluvora::pdf
