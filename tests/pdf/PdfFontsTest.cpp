/*
 * Tests the standard fonts that TPdfDoc::GetFont creates: their character widths and their written
 * font dictionaries. The Widths helper measures one-character strings at size 1, so each value
 * read is the raw table width for that code. The expected rows are compared per alias. Oblique
 * faces must share their upright widths, the fixed-width family must give 600 for every code from
 * 32 to 255, and codes below 32 must give 0. The dictionary test checks that exactly seven keys
 * are written, with no Widths array, and how each alias maps to a BaseFont.
 */
#include "pdf/PdfFonts.h"
#include "pdf/PdfDoc.h"

#include <gtest/gtest.h>

namespace fluvora::pdf {
namespace {

// Returns one width per code from `from` to `to` inclusive; for example, 32 to 47 gives 16 values.
// At size 1 GetCharWidth returns the table width unscaled.
std::vector<int> Widths(TPdfDoc& doc, const std::string& alias, int from, int to) {
    TPdfFont* font = doc.GetFont(alias);
    std::vector<int> result;
    for (int c = from; c <= to; ++c) {
        // The cast keeps the byte value for codes above 127 even where char is signed.
        std::string s(1, static_cast<char>(c));
        result.push_back(font->GetCharWidth(s, 1));
    }
    return result;
}

// blankToSlash holds the widths of codes 32 through 47 (16 entries), a and smallA hold codes 65
// and 97, and codes128to131 holds four entries.
struct SampleRow {
    const char* alias;
    std::vector<int> blankToSlash;
    int a, smallA;
    std::vector<int> codes128to131;
};

TEST(PdfFonts, WidthTablesMatchTheSampleRows) {
    const std::vector<SampleRow> rows = {
        {"Arial",
         {278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278},
         667,
         556,
         {556, 0, 222, 556}},
        {"Arial-Bold",
         {278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278},
         722,
         556,
         {556, 0, 278, 556}},
        {"Times-Roman",
         {250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278},
         722,
         444,
         {500, 0, 333, 500}},
        {"Times-Bold",
         {250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278},
         722,
         500,
         {500, 0, 333, 500}},
        {"Times-Italic",
         {250, 333, 420, 500, 500, 833, 778, 214, 333, 333, 500, 675, 250, 333, 250, 278},
         611,
         500,
         {500, 0, 333, 500}},
        {"Times-BoldItalic",
         {250, 389, 555, 500, 500, 833, 778, 278, 333, 333, 500, 570, 250, 333, 250, 278},
         667,
         500,
         {500, 0, 333, 500}},
    };
    // One document serves every row. No page is needed to measure widths, and each alias is
    // created once and then cached.
    TPdfDoc doc;
    doc.NewDocument();
    for (const auto& row : rows) {
        EXPECT_EQ(Widths(doc, row.alias, 32, 47), row.blankToSlash) << row.alias;
        EXPECT_EQ(Widths(doc, row.alias, 65, 65)[0], row.a) << row.alias;
        EXPECT_EQ(Widths(doc, row.alias, 97, 97)[0], row.smallA) << row.alias;
        EXPECT_EQ(Widths(doc, row.alias, 128, 131), row.codes128to131) << row.alias;
        // Every row expects width 0 for these codes; code 10 is below FirstChar 32.
        for (int zero : {127, 129, 141, 143, 144, 157, 160, 10})
            EXPECT_EQ(Widths(doc, row.alias, zero, zero)[0], 0) << row.alias << " code " << zero;
    }
}

TEST(PdfFonts, ObliqueSharesItsUprightWidthsAndCourierIsFixed) {
    TPdfDoc doc;
    doc.NewDocument();
    // The range 32 to 255 holds 224 codes, and the oblique faces must match their upright faces at
    // every one of them.
    EXPECT_EQ(Widths(doc, "Arial-Italic", 32, 255), Widths(doc, "Arial", 32, 255));
    EXPECT_EQ(Widths(doc, "Arial-BoldItalic", 32, 255), Widths(doc, "Arial-Bold", 32, 255));
    for (const char* alias : {"FixedWidth", "FixedWidth-Bold", "FixedWidth-Italic", "FixedWidth-BoldItalic"})
        EXPECT_EQ(Widths(doc, alias, 32, 255), std::vector<int>(224, 600)) << alias;
    // Codes 0 to 31 lie below FirstChar and all give 0.
    EXPECT_EQ(Widths(doc, "FixedWidth", 0, 31), std::vector<int>(32, 0))
        << "below FirstChar is the missing width";
}

TEST(PdfFonts, DictionaryHasSevenWrittenKeysAndNoWidths) {
    TPdfDoc doc;
    doc.NewDocument();
    // AddPage creates Arial as F0, so the first font requested afterwards is named F1.
    doc.AddPage();
    TPdfFont* italic = doc.GetFont("Arial-Italic");
    TPdfOutput out;
    // WriteValue writes the dictionary body itself, even though the font is an indirect object.
    italic->Data->WriteValue(out);
    // Exactly seven keys are written, and no Widths array is among them.
    EXPECT_EQ(out.ToString(),
              "<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/Encoding /WinAnsiEncoding\r\n/FirstChar 32\r\n"
              "/LastChar 255\r\n/BaseFont /Helvetica-Oblique\r\n/Name /F1\r\n>>");
    // Arial aliases map to the Helvetica family, FixedWidth aliases to Courier, and Times aliases
    // to the same names; italic Arial and Courier faces use Oblique names.
    const std::vector<std::pair<const char*, const char*>> bases = {
        {"FixedWidth", "Courier"},
        {"FixedWidth-Bold", "Courier-Bold"},
        {"FixedWidth-Italic", "Courier-Oblique"},
        {"FixedWidth-BoldItalic", "Courier-BoldOblique"},
        {"Arial-Bold", "Helvetica-Bold"},
        {"Arial-BoldItalic", "Helvetica-BoldOblique"},
        {"Times-Roman", "Times-Roman"},
        {"Times-Bold", "Times-Bold"},
        {"Times-Italic", "Times-Italic"},
        {"Times-BoldItalic", "Times-BoldItalic"}};
    for (const auto& [alias, base] : bases)
        EXPECT_EQ(doc.GetFont(alias)->Data->FindName("BaseFont")->Value, base) << alias;
}

} // namespace
} // namespace fluvora::pdf
