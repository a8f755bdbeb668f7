#pragma once
#include "pdf/PdfTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::pdf {

class TPdfDoc;
class TPdfFont;

// 0x00BBGGRR; a negative colour counts as black.
using TPdfColor = std::int32_t;

enum class TPdfAlignment { paLeftJustify, paRightJustify, paCenter };
enum class TLineCapStyle { lcButt_End, lcRound_End, lcProjectingSquareEnd };
enum class TLineJoinStyle { ljMiterJoin, ljRoundJoin, ljBevelJoin };
enum class TTextRenderingMode {
    trFill,
    trStroke,
    trFillThenStroke,
    trInvisible,
    trFillClipping,
    trStrokeClipping,
    trFillStrokeClipping,
    trClipping
};

// The text state that measuring uses. Setters check their range (inclusive) and keep the old value
// on failure.
class TPdfCanvasAttribute {
public:
    void SetWordSpace(float value);
    void SetCharSpace(float value);
    void SetFontSize(float value);
    void SetHorizontalScaling(int value);
    void SetLeading(float value);
    void SetFont(TPdfFont* font) { Font = font; }

    // Width of the text in the current state (the empty text measures -CharSpace).
    float TextWidth(std::string_view text) const;
    // How many leading characters fit into the width.
    std::size_t MeasureText(std::string_view text, float width) const;

    float WordSpace = 0;
    float CharSpace = 0;
    float FontSize = 0;
    TPdfFont* Font = nullptr;
    float Leading = 0;
    std::uint16_t HorizontalScaling = 100;

private:
    float CharWidth(std::string_view text, std::size_t position) const;
};

// Writes the content stream of the document's current page.
class TPdfCanvas {
public:
    explicit TPdfCanvas(TPdfDoc* ownerDoc);

    // Graphics state and paths.
    void GSave();
    void GRestore();
    void Concat(float a, float b, float c, float d, float e, float f);
    void SetFlat(std::uint8_t flatness);
    void SetLineCap(TLineCapStyle style);
    void SetLineJoin(TLineJoinStyle style);
    void SetDash(const std::vector<std::uint8_t>& lengths, std::uint8_t phase);
    void SetLineWidth(float width);
    void SetMiterLimit(std::uint8_t limit);
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void CurveToC(float x1, float y1, float x2, float y2, float x3, float y3);
    void CurveToV(float x2, float y2, float x3, float y3);
    void CurveToY(float x1, float y1, float x3, float y3);
    void Rectangle(float x, float y, float width, float height);
    void ClosePath();
    void NewPath();
    void Stroke();
    void ClosePathStroke();
    void Fill();
    void EoFill();
    void FillStroke();
    void ClosePathFillStroke();
    void EoFillStroke();
    void ClosePathEoFillStroke();
    void Clip();
    void EoClip();

    // Text state and text.
    void SetCharSpace(float value);
    void SetWordSpace(float value);
    void SetHorizontalScaling(int value);
    void SetLeading(float value);
    void SetFontAndSize(std::string_view fontName, float size);
    void SetTextRenderingMode(TTextRenderingMode mode);
    void SetTextRise(std::uint16_t rise);
    void BeginText();
    void EndText();
    void MoveTextPoint(float tx, float ty);
    void SetTextMatrix(float a, float b, float c, float d, float x, float y);
    void MoveToNextLine();
    void ShowText(std::string_view text);
    void ShowTextNextLine(std::string_view text);
    void ExecuteXObject(std::string_view name);
    void SetRGBFillColor(TPdfColor color);
    void SetRGBStrokeColor(TPdfColor color);

    // Page and composite drawing.
    void SetPage(TPdfDictionary* page);
    TPdfDictionary* GetPage() const;
    TPdfDoc* GetDoc() const;
    int GetPageWidth() const;
    int GetPageHeight() const;
    void SetPageWidth(int value);
    void SetPageHeight(int value);
    void SetFont(const std::string& alias, float size);
    void TextOut(float x, float y, std::string_view text);
    void TextRect(const TPdfRect& rect, std::string_view text, TPdfAlignment alignment, bool clipping);
    void MultilineTextRect(TPdfRect rect, std::string_view text, bool wordWrap);
    void Ellipse(float x, float y, float width, float height);
    void DrawXObject(float x, float y, float width, float height, const std::string& name);
    void DrawXObjectEx(float x, float y, float width, float height, float clipX, float clipY, float clipWidth,
                       float clipHeight, const std::string& name);
    float TextWidth(std::string_view text) const { return Attr->TextWidth(text); }
    std::size_t MeasureText(std::string_view text, float width) const {
        return Attr->MeasureText(text, width);
    }

    // Appends one line to the content stream unless the canvas is virtual or has no stream.
    void WriteString(std::string_view line);
    // Forgets the page and its content stream (the document is being freed).
    void Detach();

    TPdfStream* Contents = nullptr;
    TPdfDictionary* Page = nullptr;
    TPdfDoc* OwnerDoc = nullptr;
    std::unique_ptr<TPdfCanvasAttribute> Attr;
    bool IsVirtual = false;

private:
    void Op(std::initializer_list<double> operands, std::string_view op);
    TPdfNumber* MediaBoxNumber(std::size_t index) const;
    TPdfStream* FindXObjectForDraw(const std::string& name, const char* who);
};

// "r g b" with each byte / 255 in the operator number format.
std::string ColorToPdfText(TPdfColor color);
// The word from a 1-based position: up to and including the first blank, or a line feed after a
// carriage return, or the end. position moves past it.
std::string GetNextWord(std::string_view text, std::size_t& position);
std::size_t CountChars(std::string_view text);
TPdfRect MakePdfRect(float left, float top, float right, float bottom);

} // namespace fluvora::pdf
