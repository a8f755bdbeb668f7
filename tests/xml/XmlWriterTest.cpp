/*
 * Tests how TXmlTree writes documents back out: the readable, compact and unknown layouts, short
 * and full empty elements, declaration handling, escaped and raw values, every node kind, the
 * strict root check, UTF-8 and UTF-16 output, file save and load, and a single node's text. Most
 * tests parse text first and then compare the written strings exactly. Any change to line endings,
 * indentation or quoting therefore shows up here. Round trips compare trees through DumpDoc rather
 * than strings, because a layout may change the text.
 */
#include "XmlDump.h"

#include "support/TempDir.h"
#include "xml/XmlErrors.h"
#include "xml/XmlTree.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace fluvora::xml;
using fluvora::xml::test::DumpDoc;

namespace {

TEST(XmlWriter, NewDocument) {
    TXmlTree doc;
    // A fresh tree already holds one root element with an empty name. It is written in full form
    // after the default declaration, with LF line ends.
    EXPECT_EQ(doc.WriteToText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<></>\n");
}

TEST(XmlWriter, ReadableAndCompactLayouts) {
    TXmlTree doc;
    TXmlNode* a = doc.RootElement();
    a->SetName("a");
    a->SetAttribute("x", "y");
    a->AddChild("b")->SetValue("1");
    doc.OutputFormat = xfReadable;
    EXPECT_EQ(doc.WriteToText(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a x=\"y\">\r\n  <b>1</b>\r\n</a>\r\n");
    doc.OutputFormat = xfCompact;
    EXPECT_EQ(doc.WriteToText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"y\"><b>1</b></a>\n");
    // A format value outside the named ones is expected to break lines after tags with LF and to
    // indent nothing.
    doc.OutputFormat = static_cast<TXmlFormatType>(7);
    EXPECT_EQ(doc.WriteToText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"y\">\n<b>1</b>\n</a>\n");
}

TEST(XmlWriter, ShortAndFullEmptyElements) {
    TXmlTree doc;
    doc.ParseText("<r><b/><c k=\"v\"></c></r>");
    // No declaration was parsed, so none is written. The element parsed as an open and close pair
    // is written short because it has no content.
    EXPECT_EQ(doc.WriteToText(), "<r><b/><c k=\"v\"/></r>\n");
    doc.FullEmptyElements = true;
    EXPECT_EQ(doc.WriteToText(), "<r><b></b><c k=\"v\"></c></r>\n");
}

TEST(XmlWriter, DeclarationWithoutEmptyEncoding) {
    TXmlTree doc;
    doc.ParseText("<?xml version=\"1.0\" encoding=\"\"?><r/>");
    // An empty encoding attribute is dropped from the written declaration. The childless root is
    // expected in full form here, unlike the short empty children in the test above.
    EXPECT_EQ(doc.WriteToText(), "<?xml version=\"1.0\"?>\n<r></r>\n");
}

TEST(XmlWriter, ValuesAreWrittenAsStored) {
    TXmlTree doc;
    doc.ParseText("<r><a/><b/></r>");
    doc.RootElement()->FindChild("a")->SetValue("x<y & z");
    doc.RootElement()->FindChild("b")->SetRawValue("&raw;<");
    // SetValue stores text that is escaped on output. SetRawValue's text goes out byte for byte,
    // including the entity and the bare '<'.
    EXPECT_EQ(doc.WriteToText(), "<r><a>x&lt;y &amp; z</a><b>&raw;<</b></r>\n");
}

TEST(XmlWriter, MixedContentStaysAgainstTheTags) {
    TXmlTree doc;
    doc.ParseText("<r>one<b>2</b>three<c/></r>");
    doc.OutputFormat = xfReadable;
    // Text around a child is not moved onto its own line. The indent of the second child follows
    // the text "three" directly.
    EXPECT_EQ(doc.WriteToText(), "<r>one\r\n  <b>2</b>three  <c/>\r\n</r>\r\n");
}

TEST(XmlWriter, EveryNodeKind) {
    TXmlTree doc;
    const std::string text = "<?xml version=\"1.0\"?>\n"
                             "<?xml-stylesheet href=\"s.css\"?>\n"
                             "<!DOCTYPE r [\n<!ENTITY e \"v\">\n<!ELEMENT r ANY>\n<!ATTLIST r a CDATA>\n"
                             "<!NOTATION n SYSTEM>\n]>\n"
                             "<!-- c -->\n"
                             "<r><![CDATA[<&>]]><!x><?y?></r>\n";
    doc.ParseText(text);
    // Compact layout: no line breaks inside the DOCTYPE; declaration words are kept CR LF separated.
    const std::string written = doc.WriteToText();
    EXPECT_EQ(written, "<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"s.css\"?>\n"
                       "<!DOCTYPE r  [<!ENTITY e \"v\"><!ELEMENT r ANY><!ATTLIST r a\r\nCDATA>"
                       "<!NOTATION n SYSTEM>]>\n<!-- c -->\n<r><![CDATA[<&>]]><!x><?y?></r>\n");
    TXmlTree again;
    again.ParseText(written);
    // The written text must parse back into the same tree, so the compact DOCTYPE loses nothing.
    EXPECT_EQ(DumpDoc(again), DumpDoc(doc));
    doc.OutputFormat = xfReadable;
    TXmlNode* unknown = doc.RootElement()->AddChild("u");
    unknown->SetElementType(xeUnknown);
    unknown->SetRawValue("odd");
    // An element switched to xeUnknown writes its raw value inside angle brackets, indented like
    // any other child.
    EXPECT_NE(doc.WriteToText().find("  <odd>\r\n</r>"), std::string::npos);
}

TEST(XmlWriter, StrictWritingNeedsARoot) {
    TXmlTree doc;
    doc.TopNodes().Clear();
    // With no top nodes and no strict check, writing gives an empty string rather than an error.
    EXPECT_EQ(doc.WriteToText(), "");
    doc.StrictRootChecks = true;
    try {
        doc.WriteToText();
        ADD_FAILURE();
    } catch (const EXmlParseError& e) {
        EXPECT_STREQ(e.what(), "XML root element not defined.");
    }
}

TEST(XmlWriter, SaveToStreamEncodings) {
    TXmlTree doc;
    doc.ParseText("<a>\xC5\x91</a>");
    TsdMemoryStream utf8;
    doc.SaveToStream(utf8);
    // UTF-8 output carries no byte order mark and, since nothing was parsed, no declaration.
    EXPECT_EQ(utf8.Data(), "<a>\xC5\x91</a>\n");
    doc.TextEncoding = XmlTextEncoding::etUtf16LE;
    TsdMemoryStream utf16;
    doc.SaveToStream(utf16);
    // Nine characters at two bytes each, plus the two-byte order mark, give the 20 bytes expected.
    EXPECT_EQ(utf16.Data(), std::string("\xFF\xFE<\0a\0>\0\x51\x01<\0/\0a\0>\0\n\0", 20));
    // The codec used for the save is not kept on the tree afterwards.
    EXPECT_EQ(doc.ActiveCodec, nullptr);
}

// parse -> write -> parse gives the same tree, in both layouts where the layout cannot change values.
TEST(XmlWriter, RoundTrips) {
    const char* inputs[] = {
        "<a>text</a>",
        "<a x=\"1\" y='2' w>t1<b/>t2<!--c--><![CDATA[<x>]]></a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><p><q>1</q><q>2</q></p><e/></r>",
        "<!DOCTYPE r [<!ENTITY e \"<b>x</b>\">]><r>&amp;&lt;\xC3\xA9</r>",
        "<r a=\"&quot;&apos;\">  spaced  </r>",
    };
    for (const char* input : inputs) {
        TXmlTree first;
        first.ParseText(input);
        TXmlTree second;
        second.ParseText(first.WriteToText());
        EXPECT_EQ(DumpDoc(second), DumpDoc(first)) << input;
        first.OutputFormat = xfReadable;
        TXmlTree third;
        third.ParseText(first.WriteToText());
        // The whitespace added by the readable layout must not survive as values: once reparsed
        // and written again, it matches the compact rewrite.
        EXPECT_EQ(third.WriteToText(), second.WriteToText()) << input;
    }
}

TEST(XmlWriter, SaveAndLoadFile) {
    fluvora::test::TempDir dir;
    const std::string file = dir.file("doc.xml").string();
    TXmlTree doc;
    doc.ParseText("<r><v>\xC5\x91</v></r>");
    doc.TextEncoding = XmlTextEncoding::etUtf16BE;
    doc.SaveToFile(file);
    // The big-endian order mark comes first, then '<' as the first character, since no declaration
    // is written.
    EXPECT_EQ(fluvora::test::TempDir::read(file).substr(0, 4), std::string("\xFE\xFF\0<", 4));
    TXmlTree back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.RootElement()->FindChild("v")->ValueText(), "\xC5\x91");
    // Loading picks up the encoding from the file, so a later save keeps it.
    EXPECT_EQ(back.TextEncoding, XmlTextEncoding::etUtf16BE);
    EXPECT_THROW(back.LoadFromFile(dir.file("missing.xml").string()), EXmlStreamError);
}

TEST(XmlWriter, FailedSaveLeavesTheOldFileWhole) {
    fluvora::test::TempDir dir;
    const auto file = dir.write("doc.xml", "<old>content</old>\n");
    TXmlTree doc;
    doc.TopNodes().Clear();
    doc.StrictRootChecks = true;
    EXPECT_THROW(doc.SaveToFile(file.string()), EXmlParseError);
    // The exception comes before the old file is touched. The directory count below shows that no
    // partly written file remains.
    EXPECT_EQ(fluvora::test::TempDir::read(file), "<old>content</old>\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1); // no temporary file left behind
    // A folder that does not exist is reported as a stream error, not a parse error.
    EXPECT_THROW(doc.SaveToFile((dir.path() / "no-such-folder" / "x.xml").string()), EXmlStreamError);
}

TEST(XmlWriter, NodeWriteToText) {
    TXmlTree doc;
    doc.ParseText("<r><a k=\"1\">v</a></r>");
    // A single node writes only its own markup, with no declaration and no trailing line break.
    EXPECT_EQ(doc.RootElement()->ChildAt(0)->WriteToText(), "<a k=\"1\">v</a>");
}

} // namespace
