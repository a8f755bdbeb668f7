#pragma once
#include "pdf/PdfFont.h"
#include "pdf/PdfFontWidths.h"

#include <array>
#include <cstdint>

namespace fluvora::pdf {

// A standard Type 1 font: nothing embedded, widths for the WinAnsi codes.
class TPdfType1Font : public TPdfFont {
public:
    // Builds the numbered font dictionary with /BaseFont baseFont and the widths as an internal /Widths.
    TPdfType1Font(TPdfXref& xref, std::string alias, const char* baseFont, const TPdfWidthTable& widths);
    // Wraps the dictionary and reads /MissingWidth, /FirstChar, /LastChar and /Widths from it.
    void SetData(TPdfDictionary* data) override;
    int GetCharWidth(std::string_view text, std::size_t position) const override;

    std::uint8_t FirstChar = 0;
    std::uint8_t LastChar = 0;
    std::array<std::uint16_t, 256> Widths{};
};

#define FLUVORA_PDF_STANDARD_FONT(ClassName)                                                                 \
    class ClassName final : public TPdfType1Font {                                                           \
    public:                                                                                                  \
        ClassName(TPdfXref& xref, std::string alias);                                                        \
    };
FLUVORA_PDF_STANDARD_FONT(TPdfFixedWidth)
FLUVORA_PDF_STANDARD_FONT(TPdfFixedWidthBold)
FLUVORA_PDF_STANDARD_FONT(TPdfFixedWidthItalic)
FLUVORA_PDF_STANDARD_FONT(TPdfFixedWidthBoldItalic)
FLUVORA_PDF_STANDARD_FONT(TPdfArial)
FLUVORA_PDF_STANDARD_FONT(TPdfArialBold)
FLUVORA_PDF_STANDARD_FONT(TPdfArialItalic)
FLUVORA_PDF_STANDARD_FONT(TPdfArialBoldItalic)
FLUVORA_PDF_STANDARD_FONT(TPdfTimesRoman)
FLUVORA_PDF_STANDARD_FONT(TPdfTimesBold)
FLUVORA_PDF_STANDARD_FONT(TPdfTimesItalic)
FLUVORA_PDF_STANDARD_FONT(TPdfTimesBoldItalic)
#undef FLUVORA_PDF_STANDARD_FONT

} // namespace fluvora::pdf
