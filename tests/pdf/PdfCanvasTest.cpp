/*
 * Checks that TPdfCanvas turns each drawing and text call into PDF content-stream operators, one
 * text line per operator. Numbers are rounded to two decimals with trailing zeros dropped. The
 * fixture makes a one-page document with a fixed clock and empties the page content, and Written()
 * takes and clears what each call appended, so every check sees only its own output. Further tests
 * cover the range checks of the text-state setters, widths from the font tables, font and XObject
 * resources, aligned and clipped text rectangles, ellipse curves, word splitting and a measuring
 * document that writes nothing.
 */
#include "PdfTestSupport.h"
#include "pdf/PdfDoc.h"

#include <functional>
#include <gtest/gtest.h>

namespace fluvora::pdf {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    // Whatever setting up the page wrote into the content is cleared, so the first case compares
    // only its own output.
    void SetUp() override {
        doc.Clock = test::FixedDate;
        doc.NewDocument();
        doc.AddPage();
        canvas = doc.GetCanvas();
        canvas->Contents->Data.clear();
    }
    // Returns and empties the content, so each check sees only the calls since the previous one.
    std::string Written() {
        std::string s = canvas->Contents->Data;
        canvas->Contents->Data.clear();
        return s;
    }
    TPdfDoc doc;
    TPdfCanvas* canvas = nullptr;
};

TEST_F(CanvasTest, OperatorsWriteOneLineEach) {
    // Colours are 0xBBGGRR integers, so 0x0000FF writes red as 1 0 0 and a negative value writes
    // black. A dash of {0, 2} writes an empty array but keeps phase 1. 1.234 becomes 1.23 and
    // -0.004 becomes 0, ShowText escapes parentheses with a backslash, and TextOut wraps its text
    // in BT, Td and ET.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { canvas->GSave(); }, "q\n"},
        {[&] { canvas->GRestore(); }, "Q\n"},
        {[&] { canvas->Concat(1240, 0, 0, 1754, 1, 1); }, "1240 0 0 1754 1 1 cm\n"},
        {[&] { canvas->SetFlat(3); }, "3 i\n"},
        {[&] { canvas->SetLineCap(TLineCapStyle::lcRound_End); }, "1 J\n"},
        {[&] { canvas->SetLineJoin(TLineJoinStyle::ljBevelJoin); }, "2 j\n"},
        {[&] {
             canvas->SetDash({3, 2}, 0);
         },
         "[3 2 ] 0 d\n"},
        {[&] { canvas->SetDash({}, 0); }, "[] 0 d\n"},
        {[&] {
             canvas->SetDash({0, 2}, 1);
         },
         "[] 1 d\n"},
        {[&] { canvas->SetLineWidth(0.5f); }, "0.5 w\n"},
        {[&] { canvas->SetMiterLimit(10); }, "10 M\n"},
        {[&] { canvas->MoveTo(1.234f, -1.0f); }, "1.23 -1 m\n"},
        {[&] { canvas->LineTo(-0.004f, 2); }, "0 2 l\n"},
        {[&] { canvas->CurveToC(1, 2, 3, 4, 5, 6); }, "1 2 3 4 5 6 c\n"},
        {[&] { canvas->CurveToV(1, 2, 3, 4); }, "1 2 3 4 v\n"},
        {[&] { canvas->CurveToY(1, 2, 3, 4); }, "1 2 3 4 y\n"},
        {[&] { canvas->Rectangle(1, 1, 100, 50); }, "1 1 100 50 re\n"},
        {[&] { canvas->ClosePath(); }, "h\n"},
        {[&] { canvas->NewPath(); }, "n\n"},
        {[&] { canvas->Stroke(); }, "S\n"},
        {[&] { canvas->ClosePathStroke(); }, "s\n"},
        {[&] { canvas->Fill(); }, "f\n"},
        {[&] { canvas->EoFill(); }, "f*\n"},
        {[&] { canvas->FillStroke(); }, "B\n"},
        {[&] { canvas->ClosePathFillStroke(); }, "b\n"},
        {[&] { canvas->EoFillStroke(); }, "B*\n"},
        {[&] { canvas->ClosePathEoFillStroke(); }, "b*\n"},
        {[&] { canvas->Clip(); }, "W\n"},
        {[&] { canvas->EoClip(); }, "W*\n"},
        {[&] { canvas->SetTextRenderingMode(TTextRenderingMode::trInvisible); }, "3 Tr\n"},
        {[&] { canvas->SetTextRise(5); }, "5 Ts\n"},
        {[&] { canvas->BeginText(); }, "BT\n"},
        {[&] { canvas->EndText(); }, "ET\n"},
        {[&] { canvas->MoveToNextLine(); }, "T*\n"},
        {[&] { canvas->MoveTextPoint(10, 20); }, "10 20 Td\n"},
        {[&] { canvas->SetTextMatrix(1, 0, 0, 1, 5, 6); }, "1 0 0 1 5 6 Tm\n"},
        {[&] { canvas->ShowText("a(b)"); }, "(a\\(b\\)) Tj\n"},
        {[&] { canvas->ShowTextNextLine("x"); }, "(x) '\n"},
        {[&] { canvas->ExecuteXObject("12"); }, "/12 Do\n"},
        {[&] { canvas->SetRGBFillColor(0x0000FF); }, "1 0 0 rg\n"},
        {[&] { canvas->SetRGBStrokeColor(0x808080); }, "0.5 0.5 0.5 RG\n"},
        {[&] { canvas->SetRGBFillColor(-5); }, "0 0 0 rg\n"},
        {[&] { canvas->SetFontAndSize("/F0", 12.5f); }, "/F0 12.5 Tf\n"},
        {[&] { canvas->TextOut(10, 20, "Hi"); }, "BT\n10 20 Td\n(Hi) Tj\nET\n"},
    };
    for (const auto& [op, line] : cases) {
        op();
        EXPECT_EQ(Written(), line);
    }
}

// Each setter accepts both ends of its range and throws EPdfInvalidValue one below or one above
// it, writing nothing; the messages are compared exactly as the code words them.
TEST_F(CanvasTest, TextStateSettersCheckTheirRangeAndWriteOnlyChanges) {
    canvas->SetCharSpace(0);
    EXPECT_EQ(Written(), "") << "same value writes nothing";
    canvas->SetCharSpace(1.5f);
    EXPECT_EQ(Written(), "1.5 Tc\n");
    struct Range {
        std::function<void(float)> set;
        float low, high;
        const char* message;
    };
    const std::vector<Range> ranges = {
        {[&](float v) { canvas->SetCharSpace(v); }, -30, 300, "SetCharSpace --invalid char space"},
        {[&](float v) { canvas->SetWordSpace(v); }, 0, 1e6f, "SetWordSpace --invalid word space"},
        {[&](float v) { canvas->SetLeading(v); }, 0, 300, "SetLeading --invalid font size"},
        {[&](float v) { canvas->SetHorizontalScaling(static_cast<int>(v)); }, 10, 300,
         "SetHorizontalScaling --invalid font size"},
        {[&](float v) { canvas->SetFont("Arial", v); }, 0, 300, "SetCharSpace --invalid font size"},
    };
    for (const auto& r : ranges) {
        r.set(r.low);
        r.set(r.high);
        // Discards what the two accepted values wrote before the bad ones are probed.
        Written();
        for (float bad : {r.low - 1, r.high + 1}) {
            // Only the word-space range has an end above 1e5, so only its upper probe is skipped.
            if (bad > 1e5f)
                continue;
            try {
                r.set(bad);
                ADD_FAILURE() << r.message << " accepted " << bad;
            } catch (const EPdfInvalidValue& e) {
                EXPECT_STREQ(e.what(), r.message);
            }
            EXPECT_EQ(Written(), "") << "a rejected value writes nothing";
        }
    }
    // 300 is the first range's accepted upper end; the rejected 301 and the later setters left
    // CharSpace as it was.
    EXPECT_FLOAT_EQ(canvas->Attr->CharSpace, 300) << "a rejected value keeps the old one";
}

// At Arial 10 both 'A' and 'B' measure 6.67, so "AB" is 13.34. Char space 1 adds 1 for the two
// characters (14.34). Word space goes after an inner blank but not a final one, and scaling 50
// halves the width. MeasureText counts the characters that fit: "ABA" needs 20.01, so only 2 fit
// in 14. An empty text measures -1.
TEST_F(CanvasTest, TextWidthFollowsTheWidthTables) {
    canvas->SetFont("Arial", 10);
    EXPECT_FLOAT_EQ(canvas->TextWidth("AB"), 13.34f);
    canvas->SetCharSpace(1);
    EXPECT_FLOAT_EQ(canvas->TextWidth("AB"), 14.34f);
    EXPECT_FLOAT_EQ(canvas->TextWidth(""), -1.0f);
    canvas->SetCharSpace(0);
    canvas->SetWordSpace(2);
    EXPECT_FLOAT_EQ(canvas->TextWidth("A B"), 6.67f + 2.78f + 2 + 6.67f);
    EXPECT_FLOAT_EQ(canvas->TextWidth("A "), 6.67f + 2.78f) << "a last blank gets no word space";
    canvas->SetWordSpace(0);
    canvas->SetHorizontalScaling(50);
    EXPECT_FLOAT_EQ(canvas->TextWidth("AB"), 6.67f);
    canvas->SetHorizontalScaling(100);
    EXPECT_EQ(canvas->MeasureText("ABAB", 14), 2u);
    EXPECT_EQ(canvas->MeasureText("ABAB", 100), 4u);
    EXPECT_EQ(canvas->MeasureText("", 10), 0u);
    canvas->SetFont("FixedWidth", 10);
    EXPECT_FLOAT_EQ(canvas->TextWidth("iiii"), 24);
}

// Arial 10 is already selected, so selecting it again writes nothing. Times-Roman gets /F1, a size
// change alone writes a new Tf, and the Font dictionary holds each font once.
TEST_F(CanvasTest, FontSelectionAddsTheResourceOnce) {
    canvas->SetFont("Arial", 10);
    EXPECT_EQ(Written(), "") << "the selected font and size again write nothing";
    canvas->SetFont("Times-Roman", 12);
    canvas->SetFont("Times-Roman", 14);
    EXPECT_EQ(Written(), "/F1 12 Tf\n/F1 14 Tf\n");
    TPdfDictionary* fonts = PageResources(canvas->GetPage(), "Font");
    EXPECT_EQ(fonts->Count(), 2u);
}

// DrawXObjectEx clips to its first rectangle inside q/Q and then scales to its second, while
// DrawXObject only scales. The image enters the page resources once however often it is drawn, and
// an unknown name throws with the calling method named in the message.
TEST_F(CanvasTest, XObjectsAreDrawnScaledAndClipped) {
    auto image = std::make_unique<TPdfImage>();
    image->Attributes->PutName("Type", "XObject");
    image->Attributes->PutName("Subtype", "Image");
    doc.AddImage("77", std::move(image));
    canvas->DrawXObjectEx(1, 1, 1240, 1754, 1, 1, 1240, 1754, "77");
    EXPECT_EQ(Written(), "q\n1 1 1240 1754 re\nW\nn\n1240 0 0 1754 1 1 cm\n/77 Do\nQ\n");
    canvas->DrawXObject(0, 0, 10, 20, "77");
    canvas->DrawXObject(5, 5, 10, 20, "77");
    EXPECT_EQ(Written(), "q\n10 0 0 20 0 0 cm\n/77 Do\nQ\nq\n10 0 0 20 5 5 cm\n/77 Do\nQ\n");
    EXPECT_EQ(PageResources(canvas->GetPage(), "XObject")->Count(), 1u);
    try {
        canvas->DrawXObject(0, 0, 1, 1, "missing");
        FAIL();
    } catch (const EPdfInvalidValue& e) {
        EXPECT_STREQ(e.what(), "DrawXObject --XObject not found: missing");
    }
    try {
        canvas->DrawXObjectEx(0, 0, 1, 1, 0, 0, 1, 1, "missing");
        FAIL();
    } catch (const EPdfInvalidValue& e) {
        EXPECT_STREQ(e.what(), "DrawXObjectEx --XObject not found: missing");
    }
}

// Clipping outlines the rectangle as a path from its first corner and makes it the clip inside q/Q
// before the text is placed.
TEST_F(CanvasTest, TextRectAlignsAndClips) {
    canvas->SetFont("Arial", 10);
    canvas->TextRect(MakePdfRect(100, 700, 200, 680), "AB", TPdfAlignment::paRightJustify, false);
    EXPECT_EQ(Written(), "BT\n187 691.5 Td\n(AB) Tj\nET\n");
    canvas->TextRect(MakePdfRect(100, 700, 200, 680), "AB", TPdfAlignment::paCenter, true);
    EXPECT_EQ(Written(),
              "q\n100 700 m\n100 680 l\n200 680 l\n200 700 l\nh\nW\nn\nBT\n143 691.5 Td\n(AB) Tj\nET\nQ\n");
}

// Four curves run from the middle of the left side through the middle of each side and back. The
// page width is 596 until it is set.
TEST_F(CanvasTest, EllipsePathAndPageSize) {
    canvas->Ellipse(0, 0, 20, 10);
    EXPECT_EQ(Written(), "0 5 m\n0 2.25 4.5 0 10 0 c\n15.5 0 20 2.25 20 5 c\n20 7.75 15.5 10 10 10 c\n"
                         "4.5 10 0 7.75 0 5 c\n");
    EXPECT_EQ(canvas->GetPageWidth(), 596);
    canvas->SetPageWidth(1242);
    canvas->SetPageHeight(1756);
    EXPECT_EQ(canvas->GetPageWidth(), 1242);
    EXPECT_EQ(canvas->GetPageHeight(), 1756);
}

// pos is 1-based and is left just past the word. A word keeps its trailing blank, or its CR LF,
// while a lone LF does not end it. At the end an empty word comes back.
TEST(PdfCanvasWords, GetNextWordAndCountChars) {
    std::size_t pos = 1;
    EXPECT_EQ(GetNextWord("ab cd", pos), "ab ");
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(GetNextWord("ab cd", pos), "cd");
    EXPECT_EQ(pos, 6u);
    EXPECT_EQ(GetNextWord("ab cd", pos), "");
    pos = 1;
    EXPECT_EQ(GetNextWord("ab\r\ncd", pos), "ab\r\n");
    pos = 1;
    EXPECT_EQ(GetNextWord("a\nb c", pos), "a\nb ") << "a line feed alone does not end a word";
    EXPECT_EQ(CountChars(""), 0u);
    EXPECT_EQ(CountChars("abc"), 3u);
}

// The content holds only the Tf written when the document was made; the later SetFont and TextOut
// add nothing, yet TextWidth still measures.
TEST(PdfCanvasMeasuring, VirtualCanvasMeasuresAndWritesNothing) {
    TPdfDoc doc;
    doc.NewMeasuringDocument();
    TPdfCanvas* canvas = doc.GetCanvas();
    EXPECT_TRUE(canvas->IsVirtual);
    canvas->SetFont("Times-Roman", 20);
    canvas->TextOut(1, 1, "abc");
    EXPECT_EQ(canvas->Contents->Data, "/F0 10 Tf\n") << "nothing after the page was made";
    EXPECT_FLOAT_EQ(canvas->TextWidth(" "), 5);
}

} // namespace
} // namespace fluvora::pdf
