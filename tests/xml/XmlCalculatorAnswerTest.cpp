/*
 * Reads a structured answer into plain records the same way the parts generation does, and checks
 * good, error and malformed answers. ReadAnswer parses the text, looks up ERROR ignoring case, and
 * then walks the root's direct children. Only children named exactly ALKATRESZEK are taken, and
 * their fields are matched by exact name. Parse faults and strict integer conversion surface as
 * exceptions to the caller.
 */
#include "xml/XmlErrors.h"
#include "xml/XmlTree.h"

#include <gtest/gtest.h>

using namespace fluvora::xml;

namespace {

// One ALKATRESZEK record. KURTO goes to flue, MENNYISEG to quantity, ALKATRESZTIPUSKOD to type,
// MERETKOD to size and ARAKELL to priced.
struct Part {
    std::string kod, type, size, priced;
    int quantity = 0, flue = 0;
};

// Reads an answer the way parts generation does: ERROR by name ignoring case, then the root's
// children named exactly ALKATRESZEK, their fields by exact name.
std::vector<Part> ReadAnswer(const std::string& answer, std::string& error) {
    TXmlTree doc;
    doc.ParseText(answer);
    TXmlNode* root = doc.RootElement();
    TXmlNode* err = root->FindChild("ERROR");
    // Without an ERROR child, error is left empty.
    error = err ? err->ValueText() : "";
    std::vector<Part> parts;
    for (int i = 0; i < root->ChildCount(); ++i) {
        TXmlNode* node = root->ChildAt(i);
        // This compare is exact, so the lower-case alkatreszek element in kAnswer is skipped along
        // with OTHER.
        if (node->Name() != "ALKATRESZEK")
            continue;
        Part p;
        // F is what a record without ARAKELL ends up with, as in the second record of kAnswer.
        p.priced = "F";
        for (int k = 0; k < node->ChildCount(); ++k) {
            TXmlNode* f = node->ChildAt(k);
            if (f->Name() == "KOD")
                p.kod = f->ValueText();
            else if (f->Name() == "MENNYISEG")
                p.quantity = f->ValueInt();
            else if (f->Name() == "KURTO")
                p.flue = f->ValueInt();
            else if (f->Name() == "ALKATRESZTIPUSKOD")
                p.type = f->ValueText();
            else if (f->Name() == "MERETKOD")
                p.size = f->ValueText();
            else if (f->Name() == "ARAKELL")
                p.priced = f->ValueText();
        }
        // Unknown fields are ignored, and a record with none of the known fields still counts with
        // its defaults.
        parts.push_back(p);
    }
    return parts;
}

const char* kAnswer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      "<VALASZ>\r\n"
                      "  <ERROR></ERROR>\r\n"
                      "  <ALKATRESZEK>\r\n"
                      "    <KOD>1</KOD>\r\n"
                      "    <MENNYISEG>3</MENNYISEG>\r\n"
                      "    <KURTO>1</KURTO>\r\n"
                      "    <ALKATRESZTIPUSKOD>KE</ALKATRESZTIPUSKOD>\r\n"
                      "    <MERETKOD>14</MERETKOD>\r\n"
                      "    <ARAKELL>T</ARAKELL>\r\n"
                      "  </ALKATRESZEK>\r\n"
                      "  <ALKATRESZEK>\r\n"
                      "    <KOD>2</KOD>\r\n"
                      "    <MENNYISEG>1</MENNYISEG>\r\n"
                      "    <KURTO>0</KURTO>\r\n"
                      "    <ALKATRESZTIPUSKOD>F&amp;D</ALKATRESZTIPUSKOD>\r\n"
                      "    <MERETKOD> 20 </MERETKOD>\r\n"
                      "  </ALKATRESZEK>\r\n"
                      "  <alkatreszek><MENNYISEG>9</MENNYISEG></alkatreszek>\r\n"
                      "  <OTHER>ignored</OTHER>\r\n"
                      "</VALASZ>\r\n";

TEST(XmlCalculatorAnswer, PartsAreReadEndToEnd) {
    std::string error;
    auto parts = ReadAnswer(kAnswer, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].kod, "1");
    EXPECT_EQ(parts[0].quantity, 3);
    EXPECT_EQ(parts[0].flue, 1);
    EXPECT_EQ(parts[0].type, "KE");
    EXPECT_EQ(parts[0].size, "14");
    EXPECT_EQ(parts[0].priced, "T");
    EXPECT_EQ(parts[1].type, "F&D");
    // The padded " 20 " comes back trimmed, and F&amp;D comes back decoded, because both go
    // through ValueText.
    EXPECT_EQ(parts[1].size, "20");
    EXPECT_EQ(parts[1].priced, "F");
}

TEST(XmlCalculatorAnswer, ErrorAnswer) {
    std::string error;
    auto parts = ReadAnswer(
        "<VALASZ><error>Ismeretlen k\xC3\xA9m\xC3\xA9ny &amp; m\xC3\xA9ret</error></VALASZ>", error);
    EXPECT_EQ(error, "Ismeretlen k\xC3\xA9m\xC3\xA9ny & m\xC3\xA9ret");
    EXPECT_TRUE(parts.empty());
}

TEST(XmlCalculatorAnswer, BadAnswersRaise) {
    std::string error;
    // Empty input and a lone declaration with no element both fail to parse.
    EXPECT_THROW(ReadAnswer("", error), EXmlParseError);
    EXPECT_THROW(ReadAnswer("<?xml version=\"1.0\"?>", error), EXmlParseError);
    EXPECT_THROW(ReadAnswer("<V><ERROR/><ALKATRESZEK><MENNYISEG>3 </MENNYISEG></ALKATRESZEK></V>", error),
                 EXmlConvertError);
    // The root is never closed, so this fails as a parse error before any field is read.
    EXPECT_THROW(ReadAnswer("<V><ALKATRESZEK><KURTO>1</KURTO></ALKATRESZEK>", error), EXmlParseError);
}

} // namespace
