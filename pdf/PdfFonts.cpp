/*
 * Builds the standard Type 1 fonts and the registry entries that make them by alias. Each concrete
 * constructor passes a base-font name and a width table to TPdfType1Font. That constructor adds a
 * numbered font dictionary to the xref and then calls SetData, so the Widths array the canvas
 * measures with is read back from that dictionary rather than taken straight from the table.
 * StandardFontClasses pairs each class with an alias and a factory that takes the xref and the
 * alias.
 */
#include "pdf/PdfFonts.h"

#include "pdf/PdfClassRegistry.h"

namespace fluvora::pdf {

// The base font has no width data, so every character measures 0 unless a subclass overrides this.
int TPdfFont::GetCharWidth(std::string_view, std::size_t) const {
    return 0;
}

TPdfType1Font::TPdfType1Font(TPdfXref& xref, std::string alias, const char* baseFont,
                             const TPdfWidthTable& widths)
    : TPdfFont(std::move(alias)) {
    // The dictionary is added through the xref so it gets an object number; the 224 table entries
    // line up with FirstChar 32 through LastChar 255.
    auto* dict = xref.Add(std::make_unique<TPdfDictionary>(&xref));
    dict->PutName("Type", "Font");
    dict->PutName("Subtype", "Type1");
    dict->PutName("Encoding", "WinAnsiEncoding");
    dict->PutNumber("FirstChar", 32);
    dict->PutNumber("LastChar", 255);
    dict->PutName("BaseFont", baseFont);
    dict->PutInternal("Widths", TPdfArray::CreateNumberArray(
                                    &xref, std::vector<std::int32_t>(widths.begin(), widths.end())));
    SetData(dict);
}

// For example, with /FirstChar 32 and 224 widths, entries land at indices 32..255. The check
// FirstChar + i < 256 stops a longer /Widths from writing past the array. LastChar is stored but
// does not limit the loop.
void TPdfType1Font::SetData(TPdfDictionary* data) {
    TPdfFont::SetData(data);
    const TPdfNumber* missing = data ? data->FindNumber("MissingWidth") : nullptr;
    // The fill comes before the null check, so a null dictionary leaves every width 0. Codes below
    // FirstChar, and /Widths items that are not numbers, keep /MissingWidth.
    Widths.fill(static_cast<std::uint16_t>(missing ? missing->Value : 0));
    if (!data)
        return;
    const TPdfNumber* first = data->FindNumber("FirstChar");
    const TPdfNumber* last = data->FindNumber("LastChar");
    // Values above 255 are truncated by the 8-bit cast.
    FirstChar = static_cast<std::uint8_t>(first ? first->Value : 0);
    LastChar = static_cast<std::uint8_t>(last ? last->Value : 0);
    if (const TPdfArray* w = data->FindArray("Widths")) {
        for (std::size_t i = 0; i < w->Count() && FirstChar + i < Widths.size(); ++i)
            if (const auto* n = dynamic_cast<const TPdfNumber*>(w->Item(i)))
                Widths[FirstChar + i] = static_cast<std::uint16_t>(n->Value);
    }
}

// The position is 1-based: position 1 reads text[0], and 0 or a position past the end gives 0. The
// byte is cast to unsigned char so codes 128..255 index the upper widths instead of going
// negative.
int TPdfType1Font::GetCharWidth(std::string_view text, std::size_t position) const {
    if (position < 1 || position > text.size())
        return 0;
    return Widths[static_cast<unsigned char>(text[position - 1])];
}

// The four Courier styles share kCourierWidths, and each oblique style reuses the width table of
// its upright face.
#define FLUVORA_PDF_FONT_CTOR(ClassName, BaseFont, Table)                                                    \
    ClassName::ClassName(TPdfXref& xref, std::string alias)                                                  \
        : TPdfType1Font(xref, std::move(alias), BaseFont, Table) {}
FLUVORA_PDF_FONT_CTOR(TPdfFixedWidth, "Courier", kCourierWidths)
FLUVORA_PDF_FONT_CTOR(TPdfFixedWidthBold, "Courier-Bold", kCourierWidths)
FLUVORA_PDF_FONT_CTOR(TPdfFixedWidthItalic, "Courier-Oblique", kCourierWidths)
FLUVORA_PDF_FONT_CTOR(TPdfFixedWidthBoldItalic, "Courier-BoldOblique", kCourierWidths)
FLUVORA_PDF_FONT_CTOR(TPdfArial, "Helvetica", kHelveticaWidths)
FLUVORA_PDF_FONT_CTOR(TPdfArialBold, "Helvetica-Bold", kHelveticaBoldWidths)
FLUVORA_PDF_FONT_CTOR(TPdfArialItalic, "Helvetica-Oblique", kHelveticaWidths)
FLUVORA_PDF_FONT_CTOR(TPdfArialBoldItalic, "Helvetica-BoldOblique", kHelveticaBoldWidths)
FLUVORA_PDF_FONT_CTOR(TPdfTimesRoman, "Times-Roman", kTimesRomanWidths)
FLUVORA_PDF_FONT_CTOR(TPdfTimesBold, "Times-Bold", kTimesBoldWidths)
FLUVORA_PDF_FONT_CTOR(TPdfTimesItalic, "Times-Italic", kTimesItalicWidths)
FLUVORA_PDF_FONT_CTOR(TPdfTimesBoldItalic, "Times-BoldItalic", kTimesBoldItalicWidths)
#undef FLUVORA_PDF_FONT_CTOR

namespace {
// Fills only the name, the alias and CreateFont; the lambda builds the concrete Font with the
// given xref and alias.
template <class Font>
TPdfClassEntry FontEntry(const char* className, const char* alias) {
    TPdfClassEntry e;
    e.ClassName = className;
    e.Alias = alias;
    e.CreateFont = [](TPdfXref& xref, const std::string& a) -> std::unique_ptr<TPdfFont> {
        return std::make_unique<Font>(xref, a);
    };
    return e;
}
} // namespace

// The aliases differ from the base-font names: "Arial" builds Helvetica and "FixedWidth" builds
// Courier.
std::vector<TPdfClassEntry> StandardFontClasses() {
    return {
        FontEntry<TPdfFixedWidth>("TPdfFixedWidth", "FixedWidth"),
        FontEntry<TPdfFixedWidthBold>("TPdfFixedWidthBold", "FixedWidth-Bold"),
        FontEntry<TPdfFixedWidthBoldItalic>("TPdfFixedWidthBoldItalic", "FixedWidth-BoldItalic"),
        FontEntry<TPdfFixedWidthItalic>("TPdfFixedWidthItalic", "FixedWidth-Italic"),
        FontEntry<TPdfArial>("TPdfArial", "Arial"),
        FontEntry<TPdfArialBold>("TPdfArialBold", "Arial-Bold"),
        FontEntry<TPdfArialBoldItalic>("TPdfArialBoldItalic", "Arial-BoldItalic"),
        FontEntry<TPdfArialItalic>("TPdfArialItalic", "Arial-Italic"),
        FontEntry<TPdfTimesRoman>("TPdfTimesRoman", "Times-Roman"),
        FontEntry<TPdfTimesBold>("TPdfTimesBold", "Times-Bold"),
        FontEntry<TPdfTimesItalic>("TPdfTimesItalic", "Times-Italic"),
        FontEntry<TPdfTimesBoldItalic>("TPdfTimesBoldItalic", "Times-BoldItalic"),
    };
}

} // namespace fluvora::pdf
