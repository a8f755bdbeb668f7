// The layout document reader: what it keeps of each element is what the platform's DOM reader keeps of it
// (text of nothing but white space is dropped, the first text child counts, comments, CDATA and processing
// instructions stay as children that reject), and malformed text is its syntax error.
#include "output/tableprinter/LayoutXml.h"

#include <gtest/gtest.h>

#include <string>

namespace fluvora {
namespace {

// The node and its children as one line: name[attributes]{text}(children), "#" for a child that is no
// element, "!" after an ambiguous element.
std::string Dump(const LayoutXml& doc, const LayoutXml::Node& n) {
    if (!n.element)
        return "#";
    std::string out = n.name;
    if (n.ambiguous)
        out += "!";
    if (!n.attributes.empty()) {
        out += "[";
        for (const LayoutXml::Attribute& a : n.attributes)
            out += a.name + "=" + a.value + ";";
        out += "]";
    }
    if (n.hasText)
        out += "{" + n.text + "}";
    if (!n.children.empty()) {
        out += "(";
        for (std::uint32_t i : n.children)
            out += Dump(doc, doc.At(i));
        out += ")";
    }
    return out;
}

std::string Read(const std::string& xml) {
    const LayoutXml doc = LayoutXml::Parse(QByteArray::fromStdString(xml));
    return Dump(doc, doc.Root());
}

TEST(LayoutXml, KeepsWhatTheDomReaderKeeps) {
    struct Case {
        const char* xml;
        const char* dump;
    } cases[] = {
        {"<col>a&amp;b&#65;&lt;</col>", "col{a&bA<}"},
        {"<col>  <row/>text</col>", "col{text}(row)"},
        {"<col>x<!-- c -->y</col>", "col{x}(#)"},
        {"<col><![CDATA[z]]>t</col>", "col{t}(#)"},
        {"<col><![CDATA[ ]]></col>", "col(#)"},
        {"<col>a<?pi x?>b</col>", "col{a}(#)"},
        {"<col> a </col>", "col{ a }"},
        {"<col>\n\t </col>", "col"},
        {"<col>&#32;&#160;&#x2003;</col>", "col"}, // white space of any kind, also written as references
        {"<col>&#160;x</col>", "col{\xC2\xA0x}"},
        {"<!DOCTYPE col [<!ENTITY e \"EE\">]><col>a&e;b</col>", "col{aEEb}"},
        {"<?xml version=\"1.0\"?><!-- before --><Tables><!-- inside --></Tables><!-- after -->", "Tables(#)"},
        {"<table BorderWidth=\"1\" WIDTH=\"\" fontName=\"Árvíztűrő\"/>",
         "table[borderwidth=1;width=;fontname=Árvíztűrő;]"},
        {"<row a=\"1\" A=\"2\"/>", "row![a=1;a=2;]"},
        {"<x:row xmlns:x=\"u\" x:a=\"1\"/>", "x:row[xmlns:x=u;x:a=1;]"},
        {"<row v=\"a\nb\tc\"/>", "row[v=a b c;]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.xml), c.dump) << c.xml;
}

TEST(LayoutXml, MalformedTextIsTheReadersSyntaxError) {
    const char* cases[] = {
        "", "<tables>", "<tables></table>", "<a/><b/>", "<col>&undeclared;</col>", "<row a=\"1\" a=\"2\"/>",
        "<row a=1/>", "text",
        // A document type declaration inside or after the document element (the stream reader alone lets
        // it pass),
        "<tables><!DOCTYPE tables [<!ENTITY e \"EE\">]></tables>", "<tables/><!DOCTYPE tables>",
        "<!DOCTYPE a><!DOCTYPE b><tables/>", // and a second one before it
    };
    for (const char* xml : cases) {
        try {
            LayoutXml::Parse(QByteArray(xml));
            ADD_FAILURE() << xml << ": accepted";
        } catch (const ETPXmlSyntax& e) {
            EXPECT_EQ(std::string(e.what()).rfind("XML error at line ", 0), 0u) << e.what();
        }
    }
}

} // namespace
} // namespace fluvora
