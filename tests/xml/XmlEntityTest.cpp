/*
 * Checks how declared entities are stored and expanded. After parsing, each DOCTYPE entity can be
 * looked up by its exact name. ResolveEntities then expands references in text and in attributes:
 * values containing markup become element nodes, and recursion, node count and total expanded text
 * are each limited.
 */
#include "XmlDump.h"

#include "xml/XmlErrors.h"
#include "xml/XmlTree.h"

#include <gtest/gtest.h>

using namespace fluvora::xml;
using fluvora::xml::test::Dump;

namespace {

TEST(XmlEntities, MarkupEntitiesBecomeNodes) {
    TXmlTree doc;
    doc.ParseText("<!DOCTYPE r [<!ENTITY e \"<b>x</b>\"><!ENTITY T \"plain\">]><r>pre&e;post &T;</r>");
    // Until ResolveEntities runs, the value is stored as raw text.
    EXPECT_EQ(doc.EntityValue("e"), "<b>x</b>");
    EXPECT_EQ(doc.EntityValue("t"), ""); // names compare exactly
    doc.ResolveEntities();
    // The markup entity becomes element b between the text before and after it. The text after it
    // is kept as a data node, with &T; still in it.
    EXPECT_EQ(Dump(*doc.RootElement()), "el:r='pre'{el:b='x',data:='post &T;'}");
}

TEST(XmlEntities, SelfReferenceStops) {
    const char* inputs[] = {
        "<!DOCTYPE r [<!ENTITY e \"<b>&e;</b>\">]><r>&e;</r>",
        "<!DOCTYPE r [<!ENTITY e \"<b>&f;</b>\"><!ENTITY f \"<c>&e;</c>\">]><r>&e;</r>",
    };
    for (const char* input : inputs) {
        TXmlTree doc;
        doc.ParseText(input);
        doc.ResolveEntities();
        EXPECT_LE(doc.RootElement()->TotalNodeCount(), 3) << input;
    }
}

TEST(XmlEntities, ExpansionIsBounded) {
    std::string text = "<!DOCTYPE r [<!ENTITY a0 \"<x/>\">";
    for (int i = 1; i < 30; ++i)
        text += "<!ENTITY a" + std::to_string(i) + " \"<x>&a" + std::to_string(i - 1) + ";&a" +
                std::to_string(i - 1) + ";</x>\">";
    text += "]><r>&a29;</r>";
    TXmlTree doc;
    doc.ParseText(text);
    doc.ResolveEntities();
    EXPECT_LT(doc.RootElement()->TotalNodeCount(), 100000);
}

// A large entity referenced from many attributes: the expanded text is bounded in size as well as in
// count, and going past the bound is the parser's error, not a process that eats the memory.
TEST(XmlEntities, ExpandedTextIsBoundedInSize) {
    const std::string big(1 << 20, 'x');
    std::string text = "<!DOCTYPE r [<!ENTITY big \"" + big + "\">]><r>";
    // Forty 1 MiB references come to 40 MiB, past the 16 MiB limit given in the message. The two
    // references below make 2 MiB.
    for (int i = 0; i < 40; ++i)
        text += "<e a=\"&big;\"/>";
    text += "</r>";
    TXmlTree doc;
    doc.ParseText(text);
    try {
        doc.ResolveEntities();
        FAIL() << "expanded without limit";
    } catch (const EXmlParseError& e) {
        EXPECT_STREQ(e.what(), "Entities expand to more than 16777216 bytes of text");
    }
    // Below the bound the same entity still expands.
    TXmlTree small;
    small.ParseText("<!DOCTYPE r [<!ENTITY big \"" + big + "\">]><r><e a=\"&big;\"/><e a=\"&big;\"/></r>");
    small.ResolveEntities();
    EXPECT_EQ(small.RootElement()->ChildAt(1)->AttributeByName("a"), big);
}

TEST(XmlEntities, AttributesKeepEveryCharacter) {
    TXmlTree doc;
    doc.ParseText("<!DOCTYPE r [<!ENTITY n \"N&amp;M\">]><r a=\"x&n;y &amp; z &q &undeclared;\"/>");
    doc.ResolveEntities();
    // The declared entity is expanded and its own &amp; decoded. A reference without a semicolon
    // and an undeclared name are kept as written.
    EXPECT_EQ(doc.RootElement()->AttributeByName("a"), "xN&My & z &q &undeclared;");
}

} // namespace
