/*
 * Parses fixed inputs with TXmlTree and compares the result either with a node-by-node DumpDoc
 * text or with the text of the EXmlParseError that is raised. Two tables drive most of it: one
 * covers each construct the tolerant parser accepts, and one covers each error message, with
 * StrictRootChecks switched on per case. The remaining tests cover messages taken from the
 * resource registry, the partial tree kept after an error, SkipComments, the nesting limit,
 * aborting from OnTagRead, the order of OnNodeDone and OnReadProgress calls, and parsing a single
 * node. Each case builds its own TXmlTree, so no options or content carry over between cases.
 */
#include "XmlDump.h"

#include "common/core/ResourceStrings.h"
#include "xml/XmlErrors.h"
#include "xml/XmlTree.h"

#include <gtest/gtest.h>

using namespace fluvora::xml;
using fluvora::xml::test::DumpDoc;

namespace {

// One table row: the text to parse and the DumpDoc result expected from it. A null expected means
// ParseText must throw EXmlParseError instead.
struct DumpCase {
    const char* input;
    const char* expected;
};

// What the tolerant parser makes of each construct, node by node.
const DumpCase kDumpCases[] = {
    {"<a>text</a>", "el:a='text'"},
    {"<a> x \r\n</a>", "el:a=' x \\r\\n'"},
    {"<a>  </a>", "el:a='  '"},
    {"<a>t1<b/>t2</a>", "el:a='t1'{el:b,data:='t2'}"},
    {"<a><b/>t2</a>", "el:a{el:b,data:='t2'}"},
    {"<a>\r\n  <b>1</b>\r\n  tail \r\n</a>", "el:a{el:b='1',data:='\\r\\n  tail'}"},
    {"<a>\n <b/>\n <c/>\n</a>", "el:a{el:b,el:c}"},
    {"<a>x\t<b/>y\t</a>", "el:a='x\t'{el:b,data:='y\t'}"},
    {"<a><!-- c --><![CDATA[<x>&]]><?pi data?><!odd thing></a>",
     "el:a{com:Comment=' c ',cdata:CData='<x>&',ques:Special='pi data',excl:Special='odd thing'}"},
    {"<a x=\"1\" y = '2' z= \"a b\" w q=\"&lt;\"/>", "el:a x=\"1\" y='2' z=\"a b\" w q=\"&lt;\""},
    {"<a k k=\"1\" k=\"2\" />", "el:a k k=\"1\" k=\"2\""},
    {"<a t=\"x>y\" u='/'>v</a>", "el:a t=\"x>y\" u='/'='v'"},
    {"<Abc>1</ aBC >", "el:Abc='1'"},
    {"<a>&amp;&bogus; &#65;</a>", "el:a='&amp;&bogus; &#65;'"},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>",
     "decl:xml version=\"1.0\" encoding=\"UTF-8\" el:a"},
    {"<?xml-stylesheet href=\"s.css\"?><a/>", "css:xml-stylesheet href=\"s.css\"='href=\"s.css\"' el:a"},
    {"<!DOCTYPE r SYSTEM \"r.dtd\" [\n <!ENTITY e \"<b>x</b>\">\n <!ELEMENT r ANY>\n <!-- note -->\n]><r/>",
     "dtd:r='SYSTEM \"r.dtd\"'{ent:e='\"<b>x</b>\"',elem:r='ANY',com:Comment=' note '} el:r"},
    {"<!DOCTYPE r PUBLIC \"-//x\"   \"u.dtd\"><r/>", "dtd:r='PUBLIC \"-//x\" \"u.dtd\"' el:r"},
    {"junk <a/> more", "el:a"},
    {"\xEF\xBB\xBF<a/>", "el:a"},
    {"<a/><b>2</b>", "el:a el:b='2'"},
    {"<a/><!-- never ends", "el:a com:Comment"},
    {"<a><![CDATA[open", nullptr}, // raises: the element is never closed
    {"<!-- top --><a><!----></a>", "com:Comment=' top ' el:a{com:Comment}"},
    {"<a>\xC3\xA9<b>\xE2\x82\xAC</b></a>", "el:a='\xC3\xA9'{el:b='\xE2\x82\xAC'}"},
};

// The rows show the dump rules. Text before the first child becomes the element's value. Text
// after a child becomes a nameless data: node. Text made only of blanks between children is
// dropped, yet is kept when it is the element's whole content.
TEST(XmlParser, DumpTable) {
    for (const DumpCase& c : kDumpCases) {
        TXmlTree doc;
        // A throwing row skips the dump, because the tree it left behind is not what the row
        // checks.
        if (!c.expected) {
            EXPECT_THROW(doc.ParseText(c.input), EXmlParseError) << c.input;
            continue;
        }
        doc.ParseText(c.input);
        EXPECT_EQ(DumpDoc(doc), c.expected) << c.input;
    }
}

// strict is copied into StrictRootChecks before parsing, and message must equal e.what() exactly.
struct MessageCase {
    const char* input;
    bool strict;
    const char* message;
};

// Rows with strict false raise even on the default settings. Rows with strict true raise only
// because of the root checks, which StrictChecksAreOffByDefault shows the parser otherwise lets
// through.
const MessageCase kMessageCases[] = {
    {"", false, "No root element found in xml"},
    {" \r\n\t", false, "No root element found in xml"},
    {"<?xml version=\"1.0\"?>", false, "No root element found in xml"},
    {"<!-- only -->", false, "No root element found in xml"},
    {"<>", false, "Missing element name"},
    {"<a", false, "Missing element name"},
    {"<a>text", false, "Missing close tag in element a"},
    {"<a><b>", false, "Missing close tag in element b"},
    {"<a>x<  ", false, "Missing data after \"<\" in element a"},
    {"<a></a", false, "Missing \">\" in close tag of element a"},
    {"<a><b></a></b>", false, "Incorrect close tag in element b"},
    {"<a/><b/>", true, "More than one root element found in xml"},
    {"<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a/>", true,
     "More than one xml declaration found in xml"},
    {"<!-- c --><?xml version=\"1.0\"?><a/>", true, "Xml declaration must be first element"},
    {"<!DOCTYPE a><!DOCTYPE a><a/>", true, "More than one doctype declaration found in root"},
    {"<a/><!DOCTYPE a>", true, "Doctype declaration found after root element"},
    {"<![CDATA[x]]><a/>", true, "No CDATA allowed in root"},
};

TEST(XmlParser, EveryMessage) {
    for (const MessageCase& c : kMessageCases) {
        TXmlTree doc;
        doc.StrictRootChecks = c.strict;
        // A parse that returns normally is reported as a failure. An exception of another type
        // escapes the catch and fails the test by itself.
        try {
            doc.ParseText(c.input);
            ADD_FAILURE() << "no error for " << c.input;
        } catch (const EXmlParseError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.input;
        }
    }
}

// With the default settings, a doctype after the root, CDATA at the top level and a second root
// element are all accepted, and the first element stays the root.
TEST(XmlParser, StrictChecksAreOffByDefault) {
    TXmlTree doc;
    doc.ParseText("<a/><!DOCTYPE a><![CDATA[x]]><b/>");
    EXPECT_EQ(doc.RootElement()->Name(), "a");
}

// The registry's format for the missing-close-tag message replaces the built-in text, and %s takes
// the element name. The defaults are restored at the end so that later tests in the same process
// read the usual messages.
TEST(XmlParser, MessagesComeFromTheResourceRegistry) {
    TXmlTree doc;
    ASSERT_TRUE(fluvora::Resources().set("xmltree.sxemissingclosetag", "Hianyzo zaro tag: %s"));
    try {
        doc.ParseText("<elem>");
        ADD_FAILURE();
    } catch (const EXmlParseError& e) {
        EXPECT_STREQ(e.what(), "Hianyzo zaro tag: elem");
    }
    fluvora::Resources().resetToDefaults();
}

// The nodes read before the error stay in the tree. The unclosed trailing text "tail" never
// becomes a data node, so the dump ends with the child b.
TEST(XmlParser, ErrorKeepsWhatWasRead) {
    TXmlTree doc;
    EXPECT_THROW(doc.ParseText("<?xml version=\"1.0\"?><a x=\"1\"><b>2</b>tail"), EXmlParseError);
    EXPECT_EQ(DumpDoc(doc), "decl:xml version=\"1.0\" el:a x=\"1\"{el:b='2'}");
}

// Only the comment inside the element is dropped. The top-level comment before the root survives.
TEST(XmlParser, SkipCommentsDropsOnlyCommentsInsideElements) {
    TXmlTree doc;
    doc.SkipComments = true;
    doc.ParseText("<!--top--><a>v<!--in--><b/></a>");
    EXPECT_EQ(DumpDoc(doc), "com:Comment='top' el:a='v'{el:b}");
}

// A nesting of exactly kMaxDepth parses. Deeper nesting, and a long run of bare "<" characters,
// raise EXmlParseError instead of using up the stack.
TEST(XmlParser, NestingLimitRaisesInsteadOfOverflowing) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += "<e>";
        for (int i = 0; i < depth; ++i)
            s += "</e>";
        return s;
    };
    TXmlTree doc;
    EXPECT_NO_THROW(doc.ParseText(nested(TXmlTree::kMaxDepth)));
    EXPECT_THROW(doc.ParseText(nested(TXmlTree::kMaxDepth + 2)), EXmlParseError);
    EXPECT_THROW(doc.ParseText(std::string(200000, '<')), EXmlParseError);
}

// OnTagRead runs once an element's tag and attributes have been read. Setting ParseAborted there
// stops the parse, so root keeps its attribute but never gets its child, and no error is raised.
TEST(XmlParser, AbortInTagReadKeepsTheRootWithoutChildren) {
    TXmlTree doc;
    std::vector<std::string> done;
    doc.OnTagRead = [](TXmlTree& d, TXmlNode& n) {
        if (n.Name() == "root")
            d.ParseAborted = true;
    };
    doc.ParseText("<?xml version=\"1.0\"?><root a=\"1\"><child/></root>");
    EXPECT_TRUE(doc.ParseAborted);
    EXPECT_EQ(DumpDoc(doc), "decl:xml version=\"1.0\" el:root a=\"1\"");
}

// OnNodeDone fires when a node is finished, so children are reported before their parent: b, then
// c, then a. Progress is reported as byte offsets, from 0 up to the full text length.
TEST(XmlParser, EventsReportNodesAndProgress) {
    TXmlTree doc;
    std::vector<std::string> done;
    std::vector<std::int64_t> progress;
    doc.ParseText("<a/>"); // ResetOptions on Clear does not touch progress; set handlers after construction
    doc.OnNodeDone = [&](TXmlTree&, TXmlNode& n) { done.push_back(n.Name()); };
    doc.OnReadProgress = [&](TXmlTree&, std::int64_t p) { progress.push_back(p); };
    const std::string text = "<a><b/><c>1</c></a>";
    doc.ParseText(text);
    EXPECT_EQ(done, (std::vector<std::string>{"b", "c", "a"}));
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), std::int64_t(text.size()));
}

// On a node, ParseText reads only the first element into that node, taking its name and value. The
// element after it is ignored.
TEST(XmlParser, NodeParseTextReadsOneElement) {
    TXmlTree doc;
    TXmlNode* root = doc.RootElement();
    root->ParseText("<x a=\"1\">v</x><ignored/>");
    EXPECT_EQ(root->Name(), "x");
    EXPECT_EQ(root->ValueText(), "v");
}

} // namespace
