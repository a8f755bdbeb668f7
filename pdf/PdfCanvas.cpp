/*
 * Turns drawing and text calls into PDF content-stream operators and appends them to the current
 * page's Contents stream, and measures text with the state kept in TPdfCanvasAttribute. Each
 * operator method formats its operands and hands the line to WriteString, which drops it when the
 * canvas is virtual or has no stream, so a measuring document can run the same layout code and
 * write nothing. The canvas's text-state setters update the attribute and write their operator
 * only when the value changes. SetPage stores the attribute in the page it leaves, under
 * underscore-prefixed keys, and restores it from the page it enters. SetFont and the XObject draws
 * add what they use to the page's resources before referring to it.
 */
#include "pdf/PdfCanvas.h"

#include "pdf/PdfDoc.h"
#include "pdf/PdfFont.h"
#include "pdf/PdfText.h"

#include <cmath>

namespace fluvora::pdf {

namespace {
// The real-number format shared by Op, colour components and font sizes; integer operands go
// through IntToText instead.
std::string R(double v) {
    return FormatPdfReal(v);
}

// Nearest integer, halves to the even one.
double RoundHalfEven(double v) {
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5)
        return f + 1;
    if (diff < 0.5)
        return f;
    // An exact half goes to the even neighbour: 2.5 gives f 2, which is even, so 2; 3.5 gives 4;
    // -0.5 gives f -1, whose fmod is -1, so 0.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}
} // namespace

// ---- TPdfCanvasAttribute ----

void TPdfCanvasAttribute::SetWordSpace(float value) {
    // Written as a negated comparison so that NaN fails it and throws along with negative values;
    // the same form guards the other float setters.
    if (!(value >= 0))
        throw EPdfInvalidValue("SetWordSpace --invalid word space");
    WordSpace = value;
}

void TPdfCanvasAttribute::SetCharSpace(float value) {
    if (!(value >= -30 && value <= 300))
        throw EPdfInvalidValue("SetCharSpace --invalid char space");
    CharSpace = value;
}

void TPdfCanvasAttribute::SetFontSize(float value) {
    if (!(value >= 0 && value <= 300))
        throw EPdfInvalidValue("SetCharSpace --invalid font size");
    FontSize = value;
}

// The inclusive 10..300 range also keeps the cast to std::uint16_t from wrapping.
void TPdfCanvasAttribute::SetHorizontalScaling(int value) {
    if (value < 10 || value > 300)
        throw EPdfInvalidValue("SetHorizontalScaling --invalid font size");
    HorizontalScaling = static_cast<std::uint16_t>(value);
}

void TPdfCanvasAttribute::SetLeading(float value) {
    if (!(value >= 0 && value <= 300))
        throw EPdfInvalidValue("SetLeading --invalid font size");
    Leading = value;
}

// position is 1-based: text[position - 1] is the character measured. The font's width is taken in
// thousandths of the font size and then scaled by HorizontalScaling percent. Example: width 500 at
// FontSize 10 gives 5; scaling 50 gives 2.5; CharSpace 1 gives 3.5. With no font every character
// is 0 wide and gets no CharSpace.
float TPdfCanvasAttribute::CharWidth(std::string_view text, std::size_t position) const {
    float w = Font ? static_cast<float>(Font->GetCharWidth(text, position)) * FontSize / 1000 : 0.0f;
    if (HorizontalScaling != 100)
        w = w * HorizontalScaling / 100;
    if (w > 0)
        w += CharSpace;
    else
        w = 0;
    // A blank gets WordSpace only when it is not the text's last character, so a trailing blank
    // does not widen a measured word.
    if (text[position - 1] == ' ' && WordSpace > 0 && position != text.size())
        w += WordSpace;
    return w;
}

float TPdfCanvasAttribute::TextWidth(std::string_view text) const {
    float sum = 0;
    for (std::size_t i = 1; i <= text.size(); ++i)
        sum += CharWidth(text, i);
    // The last character's CharSpace is taken off again: "ab" with 5-wide glyphs and CharSpace 1
    // sums 6 + 6 and returns 11.
    return sum - CharSpace;
}

// Greedy over 1-based positions: stops at the first character that would overshoot, so "aaa" at 6
// per character in width 13 gives 2. Each byte counts as one character, so the result can be used
// as a byte length for substr. Unlike TextWidth, the sum here keeps the last character's
// CharSpace.
std::size_t TPdfCanvasAttribute::MeasureText(std::string_view text, float width) const {
    float sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        float w = CharWidth(text, i);
        if (sum + w > width)
            break;
        sum += w;
        ++count;
    }
    return count;
}

// ---- free helpers ----

std::string ColorToPdfText(TPdfColor color) {
    // Negative colours become black; only the low three bytes are read, red lowest, so 0x0000FF
    // gives red 1, green 0, blue 0.
    if (color < 0)
        color = 0;
    auto r = static_cast<double>(color & 0xFF) / 255;
    auto g = static_cast<double>((color >> 8) & 0xFF) / 255;
    auto b = static_cast<double>((color >> 16) & 0xFF) / 255;
    return JoinText({R(r), " ", R(g), " ", R(b)});
}

// A position below 1 is taken as 1. Past the end it returns an empty word and leaves position as
// it is, which is how the callers' loops end. The word keeps its ending blank or CR LF.
std::string GetNextWord(std::string_view text, std::size_t& position) {
    if (position < 1)
        position = 1;
    if (position > text.size())
        return {};
    std::size_t start = position - 1;
    std::size_t i = start;
    while (i < text.size()) {
        char c = text[i];
        ++i;
        if (c == ' ')
            break;
        // The carriage return must lie inside this word (i - 2 >= start), and i >= 2 keeps the
        // index from wrapping; a line feed with no carriage return before it does not end a word.
        if (c == '\n' && i >= 2 && i - 2 >= start && text[i - 2] == '\r')
            break;
    }
    // position becomes the 1-based index just after the word: "ab cd" from 1 returns "ab " and
    // moves to 4; the next call returns "cd" and moves to 6, past the size of 5.
    position = i + 1;
    return std::string(text.substr(start, i - start));
}

// One byte counts as one character, matching the single-byte measuring in CharWidth.
std::size_t CountChars(std::string_view text) {
    return text.size();
}

TPdfRect MakePdfRect(float left, float top, float right, float bottom) {
    return {left, top, right, bottom};
}

// ---- TPdfCanvas ----

TPdfCanvas::TPdfCanvas(TPdfDoc* ownerDoc)
    : OwnerDoc(ownerDoc), Attr(std::make_unique<TPdfCanvasAttribute>()) {}

void TPdfCanvas::WriteString(std::string_view line) {
    if (IsVirtual || !Contents)
        return;
    Contents->Data.append(line);
}

// The fresh attribute gives the next document default text state; with Page null, the next SetPage
// stores nothing into a freed page.
void TPdfCanvas::Detach() {
    Page = nullptr;
    Contents = nullptr;
    Attr = std::make_unique<TPdfCanvasAttribute>();
    IsVirtual = false;
}

// Operands are written in the given order, each followed by a blank, then the operator and a
// newline.
void TPdfCanvas::Op(std::initializer_list<double> operands, std::string_view op) {
    std::string line;
    for (double v : operands) {
        line += R(v);
        line += ' ';
    }
    line += op;
    line += '\n';
    WriteString(line);
}

void TPdfCanvas::GSave() {
    WriteString("q\n");
}
void TPdfCanvas::GRestore() {
    WriteString("Q\n");
}
void TPdfCanvas::Concat(float a, float b, float c, float d, float e, float f) {
    Op({a, b, c, d, e, f}, "cm");
}
void TPdfCanvas::SetFlat(std::uint8_t flatness) {
    WriteString(IntToText(flatness) + " i\n");
}
void TPdfCanvas::SetLineCap(TLineCapStyle style) {
    WriteString(IntToText(static_cast<int>(style)) + " J\n");
}
void TPdfCanvas::SetLineJoin(TLineJoinStyle style) {
    WriteString(IntToText(static_cast<int>(style)) + " j\n");
}

// An empty list, or one whose first length is 0, writes "[] phase d", which PDF reads as a solid
// line; {3, 2} with phase 0 writes "[3 2 ] 0 d".
void TPdfCanvas::SetDash(const std::vector<std::uint8_t>& lengths, std::uint8_t phase) {
    std::string line = "[";
    if (!lengths.empty() && lengths.front() != 0)
        for (std::uint8_t l : lengths)
            line += IntToText(l) + " ";
    line += JoinText({"] ", IntToText(phase), " d\n"});
    WriteString(line);
}

void TPdfCanvas::SetLineWidth(float width) {
    Op({width}, "w");
}
void TPdfCanvas::SetMiterLimit(std::uint8_t limit) {
    WriteString(IntToText(limit) + " M\n");
}
void TPdfCanvas::MoveTo(float x, float y) {
    Op({x, y}, "m");
}
void TPdfCanvas::LineTo(float x, float y) {
    Op({x, y}, "l");
}
void TPdfCanvas::CurveToC(float x1, float y1, float x2, float y2, float x3, float y3) {
    Op({x1, y1, x2, y2, x3, y3}, "c");
}
void TPdfCanvas::CurveToV(float x2, float y2, float x3, float y3) {
    Op({x2, y2, x3, y3}, "v");
}
void TPdfCanvas::CurveToY(float x1, float y1, float x3, float y3) {
    Op({x1, y1, x3, y3}, "y");
}
void TPdfCanvas::Rectangle(float x, float y, float width, float height) {
    Op({x, y, width, height}, "re");
}
void TPdfCanvas::ClosePath() {
    WriteString("h\n");
}
void TPdfCanvas::NewPath() {
    WriteString("n\n");
}
void TPdfCanvas::Stroke() {
    WriteString("S\n");
}
void TPdfCanvas::ClosePathStroke() {
    WriteString("s\n");
}
void TPdfCanvas::Fill() {
    WriteString("f\n");
}
void TPdfCanvas::EoFill() {
    WriteString("f*\n");
}
void TPdfCanvas::FillStroke() {
    WriteString("B\n");
}
void TPdfCanvas::ClosePathFillStroke() {
    WriteString("b\n");
}
void TPdfCanvas::EoFillStroke() {
    WriteString("B*\n");
}
void TPdfCanvas::ClosePathEoFillStroke() {
    WriteString("b*\n");
}
void TPdfCanvas::Clip() {
    WriteString("W\n");
}
void TPdfCanvas::EoClip() {
    WriteString("W*\n");
}

void TPdfCanvas::SetCharSpace(float value) {
    if (Attr->CharSpace == value)
        return;
    Attr->SetCharSpace(value);
    // The attribute setter runs first, so an out-of-range value throws before any operator is
    // written and both stream and state stay as they were.
    Op({value}, "Tc");
}

void TPdfCanvas::SetWordSpace(float value) {
    if (Attr->WordSpace == value)
        return;
    Attr->SetWordSpace(value);
    Op({value}, "Tw");
}

void TPdfCanvas::SetHorizontalScaling(int value) {
    if (Attr->HorizontalScaling == value)
        return;
    Attr->SetHorizontalScaling(value);
    WriteString(IntToText(value) + " Tz\n");
}

void TPdfCanvas::SetLeading(float value) {
    if (Attr->Leading == value)
        return;
    Attr->SetLeading(value);
    Op({value}, "TL");
}

void TPdfCanvas::SetFontAndSize(std::string_view fontName, float size) {
    // Writes only the operator; Attr is left alone, so measuring follows SetFont rather than this
    // call.
    WriteString(JoinText({fontName, " ", R(size), " Tf\n"}));
}

void TPdfCanvas::SetTextRenderingMode(TTextRenderingMode mode) {
    WriteString(IntToText(static_cast<int>(mode)) + " Tr\n");
}
void TPdfCanvas::SetTextRise(std::uint16_t rise) {
    WriteString(IntToText(rise) + " Ts\n");
}
void TPdfCanvas::BeginText() {
    WriteString("BT\n");
}
void TPdfCanvas::EndText() {
    WriteString("ET\n");
}
void TPdfCanvas::MoveTextPoint(float tx, float ty) {
    Op({tx, ty}, "Td");
}
void TPdfCanvas::SetTextMatrix(float a, float b, float c, float d, float x, float y) {
    Op({a, b, c, d, x, y}, "Tm");
}
void TPdfCanvas::MoveToNextLine() {
    WriteString("T*\n");
}
void TPdfCanvas::ShowText(std::string_view text) {
    WriteString(JoinText({"(", EscapeText(text), ") Tj\n"}));
}
void TPdfCanvas::ShowTextNextLine(std::string_view text) {
    WriteString(JoinText({"(", EscapeText(text), ") '\n"}));
}
void TPdfCanvas::ExecuteXObject(std::string_view name) {
    WriteString(JoinText({"/", name, " Do\n"}));
}
void TPdfCanvas::SetRGBFillColor(TPdfColor color) {
    WriteString(ColorToPdfText(color) + " rg\n");
}
void TPdfCanvas::SetRGBStrokeColor(TPdfColor color) {
    WriteString(ColorToPdfText(color) + " RG\n");
}

TPdfDictionary* TPdfCanvas::GetPage() const {
    // SaveToStream calls this just to fail when no page exists.
    if (!Page)
        throw EPdfInvalidOperation("GetPage --the Page is nil");
    return Page;
}

TPdfDoc* TPdfCanvas::GetDoc() const {
    if (!OwnerDoc)
        throw EPdfInvalidOperation("ERROR: GetDoc documant is nil.");
    return OwnerDoc;
}

void TPdfCanvas::SetPage(TPdfDictionary* page) {
    if (Page) {
        // The outgoing page keeps its text state under underscore keys, so returning to it later
        // restores the same font and spacing.
        if (Attr->Font)
            Page->PutInternal("_Font", std::make_unique<TPdfName>(Attr->Font->FontAlias));
        Page->PutInternal("_Font_Size", std::make_unique<TPdfReal>(Attr->FontSize));
        Page->PutInternal("_Word_Space", std::make_unique<TPdfReal>(Attr->WordSpace));
        Page->PutInternal("_Char_Space", std::make_unique<TPdfReal>(Attr->CharSpace));
        Page->PutInternal("_HScalling", std::make_unique<TPdfNumber>(Attr->HorizontalScaling));
        Page->PutInternal("_Leading", std::make_unique<TPdfReal>(Attr->Leading));
    }
    Page = page;
    // A page whose Contents entry is missing or not a stream leaves Contents null, and WriteString
    // then drops every operator.
    Contents = page ? dynamic_cast<TPdfStream*>(page->Find("Contents")) : nullptr;
    if (!page)
        return;
    // A page seen before gets its saved state back; a missing real reads as 0 and a missing
    // scaling as 100.
    if (const TPdfName* font = page->FindName("_Font")) {
        Attr->Font = GetDoc()->GetFont(font->Value);
        auto real = [&](const char* key) {
            const TPdfReal* r = page->FindReal(key);
            return r ? static_cast<float>(r->Value) : 0.0f;
        };
        Attr->FontSize = real("_Font_Size");
        Attr->WordSpace = real("_Word_Space");
        Attr->CharSpace = real("_Char_Space");
        Attr->Leading = real("_Leading");
        const TPdfNumber* scaling = page->FindNumber("_HScalling");
        Attr->HorizontalScaling = static_cast<std::uint16_t>(scaling ? scaling->Value : 100);
        return;
    }
    // Clearing the font first makes the sameness test in SetFont fail, so the default font is
    // registered in this page's resources and its operator written. The spacing values are reset
    // in Attr only, with no operators.
    Attr->Font = nullptr;
    SetFont("Arial", 10);
    Attr->CharSpace = 0;
    Attr->WordSpace = 0;
    Attr->Leading = 0;
    Attr->HorizontalScaling = 100;
}

// Index 2 and 3 are the width and height of the [0 0 w h] box that AddPage writes. Null when the
// box is missing, too short, or that item is not a number.
TPdfNumber* TPdfCanvas::MediaBoxNumber(std::size_t index) const {
    const TPdfArray* box = GetPage()->FindArray("MediaBox");
    if (!box || box->Count() <= index)
        return nullptr;
    return dynamic_cast<TPdfNumber*>(box->Item(index));
}

int TPdfCanvas::GetPageWidth() const {
    const TPdfNumber* n = MediaBoxNumber(2);
    return n ? n->Value : GetDoc()->DefaultPageWidth;
}

int TPdfCanvas::GetPageHeight() const {
    const TPdfNumber* n = MediaBoxNumber(3);
    return n ? n->Value : GetDoc()->DefaultPageHeight;
}

void TPdfCanvas::SetPageWidth(int value) {
    TPdfNumber* n = MediaBoxNumber(2);
    // The box is never created here; a page without the number makes the setter throw.
    if (!n)
        throw EPdfInvalidOperation("Can not chenge width of this page..");
    n->Value = value;
}

void TPdfCanvas::SetPageHeight(int value) {
    TPdfNumber* n = MediaBoxNumber(3);
    if (!n)
        throw EPdfInvalidOperation("Can not chenge height of this page..");
    n->Value = value;
}

// GetDoc()->GetFont creates the font on first use. An unchanged font and size return before
// anything is written.
void TPdfCanvas::SetFont(const std::string& alias, float size) {
    TPdfFont* font = GetDoc()->GetFont(alias);
    if (font == Attr->Font && size == Attr->FontSize)
        return;
    // The range check comes before the resources and the stream are touched, so a bad size leaves
    // the page and the output unchanged.
    if (!(size >= 0 && size <= 300))
        throw EPdfInvalidValue("SetCharSpace --invalid font size");
    const TPdfName* resourceName = font->Data->FindName("Name");
    std::string name = resourceName ? resourceName->Value : std::string();
    // The font goes into the page's Font resources only once, under the "F<n>" name GetFont gave
    // it, which is also the name the operator uses.
    if (TPdfDictionary* fonts = PageResources(GetPage(), "Font"); fonts && !fonts->Find(name))
        fonts->Put(name, font->Data);
    if (Contents)
        SetFontAndSize(JoinText({"/", name}), size);
    Attr->SetFont(font);
    Attr->SetFontSize(size);
}

void TPdfCanvas::TextOut(float x, float y, std::string_view text) {
    // A text block of its own starts from the identity text matrix, so (x, y) is an absolute page
    // position.
    BeginText();
    MoveTextPoint(x, y);
    ShowText(text);
    EndText();
}

void TPdfCanvas::TextRect(const TPdfRect& rect, std::string_view text, TPdfAlignment alignment,
                          bool clipping) {
    // Offsets are whole numbers: with a 100-wide rect and a text width of 41, right alignment
    // gives 100 - 41 = 59 and centring gives 29.5, rounded to the even 30.
    const float tw = TextWidth(text);
    double offset = 0;
    if (alignment == TPdfAlignment::paRightJustify)
        offset = (rect.Right - rect.Left) - RoundHalfEven(tw);
    else if (alignment == TPdfAlignment::paCenter)
        offset = RoundHalfEven((rect.Right - rect.Left - tw) / 2.0);
    // The clip path is the rect outline; GRestore at the end lifts the clip again, so later
    // drawing is unaffected.
    if (clipping) {
        GSave();
        MoveTo(rect.Left, rect.Top);
        LineTo(rect.Left, rect.Bottom);
        LineTo(rect.Right, rect.Bottom);
        LineTo(rect.Right, rect.Top);
        ClosePath();
        Clip();
        NewPath();
    }
    BeginText();
    // The baseline sits 0.85 of the font size below Top: size 10 with Top 700 puts it at 691.5.
    Op({rect.Left + offset, rect.Top - 0.85 * Attr->FontSize}, "Td");
    ShowText(text);
    EndText();
    if (clipping)
        GRestore();
}

// Words from GetNextWord are collected into line while x tracks the pen. A line is written when
// the next word would pass Right (with wordWrap) or when line ends in CR LF. T* then steps down,
// and top follows by Attr->Leading, which mirrors the TL that SetLeading wrote.
void TPdfCanvas::MultilineTextRect(TPdfRect rect, std::string_view text, bool wordWrap) {
    const float width = rect.Right - rect.Left;
    auto writeLine = [&](std::string line) {
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
            line.resize(line.size() - 2);
        if (!line.empty())
            ShowText(line.substr(0, MeasureText(line, width)));
    };
    auto advance = [&](const std::string& word) {
        float w = TextWidth(word);
        // TextWidth skips WordSpace on a final blank, so the pen adds it here for the blank that
        // separates this word from the next.
        if (!word.empty() && word.back() == ' ')
            w += Attr->WordSpace;
        return w;
    };

    float top = rect.Top;
    float x = rect.Left;
    BeginText();
    Op({rect.Left, top - 0.85 * Attr->FontSize}, "Td");
    std::size_t position = 1;
    std::string line = GetNextWord(text, position);
    x += advance(line);
    while (position <= text.size()) {
        std::string word = GetNextWord(text, position);
        bool ended = false;
        // A break at CR LF ends the line before the next word is added, so that word opens the
        // following line.
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) {
            line.resize(line.size() - 2);
            ended = true;
        }
        const float wordWidth = TextWidth(word);
        if ((wordWrap && x + wordWidth > rect.Right) || ended) {
            writeLine(line);
            line.clear();
            MoveToNextLine();
            top -= Attr->Leading;
            // Top 100, Bottom 50, FontSize 10, Leading 12 writes lines at 100, 88, 76 and 64, then
            // stops at 52. On stopping, line is already empty and the fetched word is not added,
            // so the closing writeLine writes nothing.
            if (top < rect.Bottom + Attr->FontSize)
                break;
            x = rect.Left;
        }
        x += advance(word);
        line += word;
    }
    writeLine(line);
    EndText();
}

void TPdfCanvas::Ellipse(float x, float y, float w, float h) {
    // The result is only a path, with no fill or stroke. It starts at the left middle (x, y + b)
    // and passes (x + a, y), (x + w, y + b) and (x + a, y + h) in four curves. Control points lie
    // k of a half-axis away: w 20 gives a 10 and 5.5.
    const double a = w / 2.0, b = h / 2.0, k = 11.0 / 20.0;
    Op({x, y + b}, "m");
    Op({x, y + b - b * k, x + a - a * k, y, x + a, y}, "c");
    Op({x + a + a * k, y, x + w, y + b - b * k, x + w, y + b}, "c");
    Op({x + w, y + b + b * k, x + a + a * k, y + h, x + a, y + h}, "c");
    Op({x + a - a * k, y + h, x, y + b + b * k, x, y + b}, "c");
}

// Throws when the document has no XObject of that name. Otherwise it adds the object to the page's
// XObject resources once, under the same name the Do operator uses.
TPdfStream* TPdfCanvas::FindXObjectForDraw(const std::string& name, const char* who) {
    TPdfStream* object = GetDoc()->FindXObject(name);
    if (!object)
        throw EPdfInvalidValue(JoinText({who, " --XObject not found: ", name}));
    if (TPdfDictionary* xobjects = PageResources(GetPage(), "XObject"); xobjects && !xobjects->Find(name))
        xobjects->Put(name, static_cast<TPdfObject*>(object));
    return object;
}

void TPdfCanvas::DrawXObject(float x, float y, float width, float height, const std::string& name) {
    TPdfStream* object = FindXObjectForDraw(name, "DrawXObject");
    GSave();
    // Scales by width and height and moves to (x, y) inside the saved state, so the transform ends
    // with GRestore.
    Concat(width, 0, 0, height, x, y);
    ExecuteXObject(object->Attributes->FindName("Name")->Value);
    GRestore();
}

void TPdfCanvas::DrawXObjectEx(float x, float y, float width, float height, float clipX, float clipY,
                               float clipWidth, float clipHeight, const std::string& name) {
    TPdfStream* object = FindXObjectForDraw(name, "DrawXObjectEx");
    GSave();
    // The clip is set before Concat, so its rectangle is in page coordinates, not the scaled ones.
    Rectangle(clipX, clipY, clipWidth, clipHeight);
    Clip();
    NewPath();
    Concat(width, 0, 0, height, x, y);
    ExecuteXObject(object->Attributes->FindName("Name")->Value);
    GRestore();
}

} // namespace fluvora::pdf
