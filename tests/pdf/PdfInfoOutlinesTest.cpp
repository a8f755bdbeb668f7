/*
 * Tests the parts of a document that describe and navigate it: the info dictionary, the catalog's
 * layout, mode and viewer preferences, page destinations, annotations and the outline tree. Each
 * test builds a document through NewDoc with a fixed clock and reads results back through Written,
 * which shows the value even of an indirect object. The outline test saves the document, checks
 * the First, Last, Next, Prev, Parent and Count entries of the outline dictionaries, and reads the
 * file with qpdf to confirm that another reader sees the titles and the destination page.
 */
#include "PdfTestSupport.h"
#include "pdf/PdfDoc.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fluvora::pdf {
namespace {

// The object's value, also for an indirect object (which WriteToStream would write as a reference).
std::string Written(TPdfObject& object) {
    TPdfOutput out;
    object.WriteValue(out);
    return out.ToString();
}

// UseOutlines must be set before NewDocument, which creates the outline root only in that mode.
std::unique_ptr<TPdfDoc> NewDoc(bool outlines = false) {
    auto doc = std::make_unique<TPdfDoc>();
    doc->Clock = test::FixedDate;
    doc->UseOutlines = outlines;
    doc->NewDocument();
    return doc;
}

TEST(PdfInfo, DatesAreTheDatesGiven) {
    auto doc = NewDoc();
    TPdfInfo* info = doc->GetInfo();
    // The creation date was taken from Clock when NewDocument ran.
    EXPECT_EQ(info->GetCreationDate(), test::FixedDate());
    info->SetCreationDate({1999, 12, 31, 23, 59, 59});
    EXPECT_EQ(info->GetCreationDate(), (TPdfDateTime{1999, 12, 31, 23, 59, 59}));
    // A missing or malformed ModDate gives a default TPdfDateTime rather than throwing, unlike
    // ParsePdfDate.
    EXPECT_EQ(info->GetModDate(), TPdfDateTime{}) << "absent";
    info->Data->Put("ModDate", std::make_unique<TPdfText>("D:bad"));
    EXPECT_EQ(info->GetModDate(), TPdfDateTime{}) << "malformed";
    // An empty author is still written, as "()", and the parentheses in the title are escaped.
    info->SetAuthor("");
    info->SetTitle("T(1)");
    EXPECT_EQ(info->GetTitle(), "T(1)");
    EXPECT_EQ(info->GetProducer(), "Fluvora Pdf version 0.9");
    EXPECT_NE(Written(*info->Data).find("/Author ()\r\n/Title (T\\(1\\))"), std::string::npos);
}

TEST(PdfCatalog, LayoutModeAndViewerPreferences) {
    auto doc = NewDoc();
    TPdfCatalog* catalog = doc->GetRoot();
    // Setting the layout a second time leaves /PageLayout ahead of /PageMode, so it does not move
    // the key to the end as a repeated dictionary Put does.
    catalog->SetPageLayout(TPdfPageLayout::plOneColumn);
    catalog->SetPageMode(TPdfPageMode::pmUseThumbs);
    catalog->SetPageLayout(TPdfPageLayout::plTwoColumnRight);
    EXPECT_EQ(
        Written(*catalog->Data),
        "<<\r\n/Type /Catalog\r\n/Pages 3 0 R\r\n/PageLayout /TwoColumnRight\r\n/PageMode /UseThumbs\r\n>>");
    EXPECT_EQ(catalog->GetPageLayout(), TPdfPageLayout::plTwoColumnRight);
    EXPECT_EQ(catalog->GetPageMode(), TPdfPageMode::pmUseThumbs);

    // The non-full-screen mode lives in a ViewerPreferences subdictionary, and setting
    // pmFullScreen removes the key, leaving that subdictionary empty.
    catalog->SetNonFullScreenPageMode(TPdfPageMode::pmUseOutlines);
    EXPECT_EQ(Written(*catalog->Data->Find("ViewerPreferences")),
              "<<\r\n/NonFullScreenPageMode /UseOutlines\r\n>>");
    EXPECT_EQ(catalog->GetNonFullScreenPageMode(), TPdfPageMode::pmUseOutlines);
    catalog->SetNonFullScreenPageMode(TPdfPageMode::pmFullScreen);
    EXPECT_EQ(Written(*catalog->Data->Find("ViewerPreferences")), "<<\r\n>>");
    // Each chosen preference is written as a true boolean key.
    catalog->SetViewerPreference({TPdfViewerPreference::vpFitWindow});
    EXPECT_EQ(Written(*catalog->Data->Find("ViewerPreferences")), "<<\r\n/FitWindow true\r\n>>");
    EXPECT_EQ(catalog->GetViewerPreference(), TPdfViewerPreferences({TPdfViewerPreference::vpFitWindow}));

    auto other = NewDoc();
    // On a fresh catalog, an empty preference set creates no ViewerPreferences entry at all.
    other->GetRoot()->SetViewerPreference({});
    EXPECT_EQ(other->GetRoot()->Data->Find("ViewerPreferences"), nullptr);
    // Without /Pages in the catalog, GetPages throws EPdfInvalidOperation.
    other->GetRoot()->Data->Remove("Pages");
    try {
        other->GetRoot()->GetPages();
        FAIL();
    } catch (const EPdfInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "GetPages --page object is null..");
    }
}

TEST(PdfDestination, ValuesZoomAndArrays) {
    auto doc = NewDoc();
    // A destination needs a current page, so it fails before AddPage.
    EXPECT_THROW(doc->CreateDestination(), EPdfInvalidOperation) << "no current page";
    doc->AddPage();
    TPdfDestination* dest = doc->CreateDestination();
    // The default destination is /XYZ with left 0, top 0 and zoom 1 on the current page, which is
    // object 4.
    EXPECT_EQ(Written(*dest->GetValue()), "[4 0 R /XYZ 0 0 1 ]");
    // Zoom must lie between 0 and 10: 10 is accepted, 10.5 and -1 throw, and the stored value
    // stays 10.
    dest->SetZoom(10);
    try {
        dest->SetZoom(10.5f);
        FAIL();
    } catch (const EPdfInvalidValue& e) {
        EXPECT_STREQ(e.what(), "Zoom property cannot set to over 10.");
    }
    EXPECT_THROW(dest->SetZoom(-1), EPdfInvalidValue);
    EXPECT_FLOAT_EQ(dest->Zoom(), 10);
    // Under FitR, elements are written in the order 0, 3, 2, 1. Element 2 was set to -7, which is
    // stored as -1 and written as null.
    dest->DestinationType = TPdfDestinationType::dtFitR;
    dest->SetElement(0, 5);
    dest->SetElement(2, -7);
    EXPECT_EQ(dest->GetElement(2), -1);
    dest->SetElement(3, 9);
    dest->SetElement(1, 100);
    EXPECT_EQ(Written(*dest->GetValue()), "[4 0 R /FitR 5 9 null 100 ]");
    // FitH writes only element 1, the 100 set earlier.
    dest->DestinationType = TPdfDestinationType::dtFitH;
    EXPECT_EQ(Written(*dest->GetValue()), "[4 0 R /FitH 100 ]");
}

TEST(PdfAnnotations, FirstAnnotationMakesTheArray) {
    auto doc = NewDoc();
    TPdfDictionary* page = doc->AddPage();
    // The first annotation creates the page's Annots array and the second one appends to it.
    // asTextNotes is written as /Text, and 4.5 keeps its fraction.
    TPdfDictionary* a = doc->AddAnotation(TPdfAnnotationSubType::asTextNotes, MakePdfRect(1, 2, 3, 4.5f));
    doc->AddAnotation(TPdfAnnotationSubType::asLink, MakePdfRect(0, 0, 1, 1));
    EXPECT_EQ(Written(*a), "<<\r\n/Type /Annot\r\n/Subtype /Text\r\n/Rect [1 2 3 4.5 ]\r\n>>");
    EXPECT_EQ(page->FindArray("Annots")->Count(), 2u);
}

TEST(PdfOutlines, TreeIsLinkedCountedAndReadableByAnotherReader) {
    // The test is skipped unless the qpdf tool is available.
    REQUIRE_TOOL("qpdf");
    auto doc = NewDoc(true);
    doc->AddPage();
    TPdfOutlineRoot* root = doc->GetOutlineRoot();
    TPdfOutlineEntry* first = root->AddChild();
    first->Title = "Chapter 1";
    first->Dest = doc->CreateDestination();
    TPdfOutlineEntry* second = root->AddChild();
    second->Title = "Chapter 2";
    TPdfOutlineEntry* sub = second->AddChild();
    sub->Title = "Section 2.1";
    sub->Dest = doc->CreateDestination();
    // The root counts all open descendants (2 children plus 1 grandchild = 3), and the second
    // entry counts its one child.
    EXPECT_EQ(root->Count(), 3);
    EXPECT_EQ(second->Count(), 1);
    // An entry cannot be created without a parent.
    EXPECT_THROW(TPdfOutlineEntry::CreateEntry(nullptr), EPdfError);

    TPdfOutput out;
    doc->SaveToStream(out);
    const std::string bytes = out.ToString();
    EXPECT_TRUE(test::CheckLayout(bytes).empty());
    EXPECT_EQ(root->Data->FindNumber("Count")->Value, 3);
    EXPECT_EQ(root->Data->Find("First"), first->Data);
    EXPECT_EQ(root->Data->Find("Last"), second->Data);
    EXPECT_EQ(first->Data->Find("Next"), second->Data);
    EXPECT_EQ(second->Data->Find("Prev"), first->Data);
    EXPECT_EQ(sub->Data->Find("Parent"), second->Data);
    EXPECT_EQ(first->Data->Find("Parent"), root->Data);
    // The root keeps a positive Count of 3.
    EXPECT_EQ(second->Data->FindNumber("Count")->Value, -1) << "closed items count negative";

    fluvora::test::TempDir dir;
    test::WriteFile(dir.file("o.pdf"), bytes);
    test::ToolResult check = test::RunTool({"qpdf", "--check", dir.file("o.pdf").string()});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    test::ToolResult json =
        test::RunTool({"qpdf", "--json", "--json-key=outlines", dir.file("o.pdf").string()});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"title\": \"Chapter 1\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"title\": \"Chapter 2\""), std::string::npos);
    EXPECT_NE(json.out.find("\"title\": \"Section 2.1\""), std::string::npos);
    // "destpageposfrom1": 1 shows that the destinations resolve to the document's single page.
    EXPECT_NE(json.out.find("\"destpageposfrom1\": 1"), std::string::npos) << json.out;
}

} // namespace
} // namespace fluvora::pdf
