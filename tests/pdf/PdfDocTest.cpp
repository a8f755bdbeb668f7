/*
 * Tests TPdfDoc end to end. Each test builds a document through NewDoc, which sets a fixed clock
 * and the outline mode and then calls NewDocument. It adds pages, text, fonts or images, then
 * checks SaveToStream output byte for byte or passes it to CheckLayout. The golden test rebuilds
 * the whole expected file from its objects in object-number order and derives each xref offset and
 * the startxref value from the running length of that text. The other tests cover object
 * numbering, font caching per alias, the message of each call made in the wrong state, re-saving,
 * per-page text state and XObject registration.
 */
#include "pdf/PdfDoc.h"
#include "PdfTestSupport.h"
#include "pdf/PdfFonts.h"

#include <gtest/gtest.h>

namespace fluvora::pdf {
namespace {

using test::CheckLayout;
using test::FixedDate;

// Clock and UseOutlines are set before NewDocument because NewDocument builds the first objects;
// with outlines on, the outline root takes object number 2, as NumbersObjectsInOrderOfCreation
// expects.
std::unique_ptr<TPdfDoc> NewDoc(bool outlines = false) {
    auto doc = std::make_unique<TPdfDoc>();
    doc->Clock = FixedDate;
    doc->UseOutlines = outlines;
    doc->NewDocument();
    return doc;
}

// Writes into a fresh TPdfOutput, so the result is the complete file from its header to %%EOF.
std::string Save(TPdfDoc& doc) {
    TPdfOutput out;
    doc.SaveToStream(out);
    return out.ToString();
}

// Frames a value as an indirect object with generation 0 and CRLF line ends; for example, Obj(3,
// "x") gives "3 0 obj\r\nx\r\nendobj\r\n".
std::string Obj(int n, const std::string& value) {
    return std::to_string(n) + " 0 obj\r\n" + value + "\r\nendobj\r\n";
}

TEST(PdfDoc, OnePageDocumentHasTheGoldenBytes) {
    auto doc = NewDoc();
    doc->AddPage();
    doc->GetCanvas()->TextOut(10, 20.5f, "Hi (x)");
    // AddPage starts every content stream by selecting the default font F0 at size 10, and the
    // text operator follows it. The parentheses in the string are escaped with backslashes, and
    // 20.5 keeps its fraction.
    const std::string content = "/F0 10 Tf\nBT\n10 20.5 Td\n(Hi \\(x\\)) Tj\nET\n";
    // Objects are listed in number order: catalog, info, page tree, page, content stream, then the
    // Arial font (written as Helvetica), which AddPage creates as F0 after the page and its
    // contents.
    const std::vector<std::string> objects = {
        Obj(1, "<<\r\n/Type /Catalog\r\n/Pages 3 0 R\r\n>>"),
        Obj(2, "<<\r\n/Producer (Fluvora Pdf version 0.9)\r\n/CreationDate (D:20240102030405)\r\n"
               "/ModDate (D:20240102030405)\r\n>>"),
        Obj(3, "<<\r\n/Type /Pages\r\n/Kids [4 0 R ]\r\n/Count 1\r\n>>"),
        Obj(4,
            "<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 596 842 ]\r\n/Resources <<\r\n/Font <<\r\n"
            "/F0 6 0 R\r\n>>\r\n/XObject <<\r\n>>\r\n/ProcSet [/PDF /Text /ImageC ]\r\n>>\r\n/Contents 5 0 "
            "R\r\n>>"),
        Obj(5, "<<\r\n/Length " + std::to_string(content.size()) + "\r\n/Filter []\r\n>>\r\nstream\r\n" +
                   content + "\nendstream"),
        Obj(6, "<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/Encoding /WinAnsiEncoding\r\n/FirstChar 32\r\n"
               "/LastChar 255\r\n/BaseFont /Helvetica\r\n/Name /F0\r\n>>"),
    };
    // The header is 11 bytes including its trailing space and CRLF, so the first object starts at
    // offset 11, which a later check confirms.
    std::string expected = "%PDF-1.2 \r\n";
    std::vector<std::size_t> offsets;
    // Each object's offset is the length of everything written before it, recorded before the
    // object is appended.
    for (const auto& o : objects) {
        offsets.push_back(expected.size());
        expected += o;
    }
    // startxref must point at the "xref" keyword, which is the file length at this point.
    const std::size_t xref = expected.size();
    // The subsection "0 7" covers the free entry for object 0 (generation 65535) plus the six
    // objects; /Size 7 in the trailer matches it.
    expected += "xref\r\n0 7\r\n0000000000 65535 f\r\n";
    for (std::size_t off : offsets) {
        std::string digits = std::to_string(off);
        // Offsets are zero-padded to ten digits; for example, 11 becomes "0000000011 00000 n\r\n",
        // which is 20 bytes.
        expected += std::string(10 - digits.size(), '0') + digits + " 00000 n\r\n";
    }
    expected += "trailer\r\n<<\r\n/Size 7\r\n/Root 1 0 R\r\n/Info 2 0 R\r\n>>\r\nstartxref\r\n" +
                std::to_string(xref) + "\r\n%%EOF\r\n";
    const std::string written = Save(*doc);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(offsets[0], 11u);
    // The test counts an empty CheckLayout result as a pass.
    EXPECT_TRUE(CheckLayout(written).empty());
}

TEST(PdfDoc, NumbersObjectsInOrderOfCreation) {
    auto doc = NewDoc();
    // NewDocument creates the root, the info and the page tree in that order, so they take numbers
    // 1, 2 and 3.
    EXPECT_EQ(doc->GetRoot()->Data->ObjectNumber(), 1);
    EXPECT_EQ(doc->GetInfo()->Data->ObjectNumber(), 2);
    EXPECT_EQ(doc->CurrentPages()->ObjectNumber(), 3);
    TPdfDictionary* page = doc->AddPage();
    EXPECT_EQ(page->ObjectNumber(), 4);
    EXPECT_EQ(page->Find("Contents")->ObjectNumber(), 5);
    // AddPage already created Arial as the default font, so it is object 6 right after the page
    // (4) and its contents (5).
    EXPECT_EQ(doc->GetFont("Arial")->Data->ObjectNumber(), 6);

    // With outlines on, the outline root takes 2 and pushes info to 3 and pages to 4. The catalog
    // then lists /Outlines before /Pages.
    auto withOutlines = NewDoc(true);
    EXPECT_EQ(withOutlines->GetOutlineRoot()->Data->ObjectNumber(), 2);
    EXPECT_EQ(withOutlines->GetInfo()->Data->ObjectNumber(), 3);
    EXPECT_EQ(withOutlines->CurrentPages()->ObjectNumber(), 4);
    withOutlines->AddPage();
    std::string bytes = Save(*withOutlines);
    EXPECT_NE(bytes.find("1 0 obj\r\n<<\r\n/Type /Catalog\r\n/Outlines 2 0 R\r\n/Pages 4 0 R\r\n>>"),
              std::string::npos);
}

TEST(PdfDoc, FontsAreMadeOncePerAliasAndNamedInOrder) {
    auto doc = NewDoc();
    doc->AddPage();
    TPdfFont* arial = doc->GetFont("Arial");
    // A second request for the same alias returns the cached font, so no new object or name is
    // made.
    EXPECT_EQ(doc->GetFont("Arial"), arial);
    TPdfFont* bold = doc->GetFont("Arial-Bold");
    // Resource names follow the order of first request: Arial, made by AddPage, is F0, so
    // Arial-Bold becomes F1.
    EXPECT_EQ(bold->Data->FindName("Name")->Value, "F1");
    // An alias that the class registry does not know throws EPdfClassNotFound.
    EXPECT_THROW(doc->GetFont("Wingdings"), EPdfClassNotFound);
}

TEST(PdfDoc, SavingWithoutPageOrDocumentFails) {
    // The document has never had NewDocument called on it.
    TPdfDoc empty;
    TPdfOutput out;
    try {
        empty.SaveToStream(out);
        FAIL();
    } catch (const EPdfInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "SaveToStream --there is no document to save.");
    }
    // This document has been created but has no page, so saving fails on the page lookup instead.
    auto doc = NewDoc();
    try {
        doc->SaveToStream(out);
        FAIL();
    } catch (const EPdfInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "GetPage --the Page is nil");
    }
    // Neither failure wrote any bytes, so both checks happen before output starts.
    EXPECT_EQ(out.Position(), 0);
}

TEST(PdfDoc, StateErrorsCarryTheirMessages) {
    TPdfDoc doc;
    // The helper returns the message of an EPdfInvalidOperation, or "no error" when the call
    // succeeds.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const EPdfInvalidOperation& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { doc.GetCanvas(); }), "GetCanvas --Document is null");
    EXPECT_EQ(message([&] { doc.GetInfo(); }), "GetInfo --this method can not use this state..");
    EXPECT_EQ(message([&] { doc.GetRoot(); }), "GetRoot --this method can not use this state..");
    EXPECT_EQ(message([&] { doc.GetOutlineRoot(); }), "GetOutlineRoot --document is null..");
    EXPECT_EQ(message([&] { doc.GetFont("Arial"); }), "GetFont --document is null.");
    EXPECT_EQ(message([&] { doc.AddAnotation(TPdfAnnotationSubType::asLink, {}); }),
              "AddAnotation --document is null.");
    // Once a document exists without outline mode, GetOutlineRoot gives a different message, so
    // the null-document check comes first.
    doc.NewDocument();
    EXPECT_EQ(message([&] { doc.GetOutlineRoot(); }), "GetOutlineRoot --not use outline mode..");
}

TEST(PdfDoc, SavingTwiceWritesTheSameLayoutWithALaterModDate) {
    auto doc = NewDoc();
    doc->AddPage();
    const std::string first = Save(*doc);
    // Only the clock changes between the two saves. ModDate takes the new time while CreationDate
    // keeps the first one. Both dates have the same length, so the file size cannot change.
    doc->Clock = [] { return TPdfDateTime{2024, 1, 2, 3, 4, 9}; };
    const std::string second = Save(*doc);
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(second.find("/ModDate (D:20240102030409)"), std::string::npos);
    EXPECT_NE(second.find("/CreationDate (D:20240102030405)"), std::string::npos);
    EXPECT_TRUE(CheckLayout(second).empty());
}

TEST(PdfDoc, NewPagesSelectTheDefaultFontAndKeepTheirTextState) {
    auto doc = NewDoc();
    TPdfDictionary* first = doc->AddPage();
    TPdfCanvas* canvas = doc->GetCanvas();
    // The font, size and character spacing set here belong to the first page only.
    canvas->SetFont("Times-Bold", 14);
    canvas->SetCharSpace(2);
    // AddPage moves the canvas to the new page. That page's stream holds only the default font
    // operator, and its character spacing is back to 0.
    TPdfDictionary* second = doc->AddPage();
    EXPECT_EQ(dynamic_cast<TPdfStream*>(second->Find("Contents"))->Data, "/F0 10 Tf\n");
    EXPECT_EQ(canvas->Attr->CharSpace, 0);
    // The first page keeps its font in the internal "_Font" key, and SetPage restores the font,
    // size and spacing from that page.
    EXPECT_EQ(first->FindName("_Font")->Value, "Times-Bold");
    canvas->SetPage(first);
    EXPECT_EQ(canvas->Attr->Font, doc->GetFont("Times-Bold"));
    EXPECT_FLOAT_EQ(canvas->Attr->FontSize, 14);
    EXPECT_FLOAT_EQ(canvas->Attr->CharSpace, 2);
    const std::string bytes = Save(*doc);
    // Internal page-state keys are never serialised, so "_Font" must not appear anywhere in the
    // file.
    EXPECT_EQ(bytes.find("_Font"), std::string::npos) << "page-state keys are never written";
    EXPECT_TRUE(CheckLayout(bytes).empty());
}

TEST(PdfDoc, XObjectsRegisterOnceByName) {
    auto doc = NewDoc();
    doc->AddPage();
    // The factory builds the smallest image AddImage accepts: a TPdfImage whose attributes say
    // Type XObject and Subtype Image.
    auto image = [] {
        auto i = std::make_unique<TPdfImage>();
        i->Attributes->PutName("Type", "XObject");
        i->Attributes->PutName("Subtype", "Image");
        i->Data = "abc";
        return i;
    };
    TPdfImage* first = doc->AddImage("7", image());
    EXPECT_EQ(doc->FindXObject("7"), first);
    // Reusing a name through AddImage throws, and the first registration stays in place.
    try {
        doc->AddImage("7", image());
        FAIL();
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "AddImage --the image named 7 is already exists..");
    }
    EXPECT_EQ(doc->FindXObject("7"), first);
    // An image without the XObject and Image attributes is refused before any name check.
    auto notImage = std::make_unique<TPdfImage>();
    try {
        doc->AddImage("8", std::move(notImage));
        FAIL();
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "AddImage --the image is not valid TPdfImage..");
    }
    // A plain stream added to the xref is not an XObject, so RegisterXObject refuses it whatever
    // its name.
    auto* plain = doc->Xref()->Add(std::make_unique<TPdfStream>(doc->Xref()));
    try {
        doc->RegisterXObject(plain, "9");
        FAIL();
    } catch (const EPdfInvalidValue& e) {
        EXPECT_STREQ(e.what(), "RegisterXObject --not XObject");
    }
    // A valid image is still refused when its name is already registered.
    auto* other = doc->Xref()->Add(image());
    try {
        doc->RegisterXObject(other, "7");
        FAIL();
    } catch (const EPdfInvalidValue& e) {
        EXPECT_STREQ(e.what(), "RegisterXObject --dupulicate name: 7");
    }
}

} // namespace
} // namespace fluvora::pdf
