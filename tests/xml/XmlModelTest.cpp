/*
 * Checks the node and tree API: lookups, value conversion, attribute lines, moving and copying
 * subtrees, searches, sorting, comparison and cleanup. Nodes carry both a parent and a document
 * pointer. Every move, insert or copy into another tree resets the document pointer through the
 * whole subtree, and the checks use DumpDoc to see the resulting structure. Operations given
 * out-of-range indexes, or asked to make a node its own descendant, return -1, false or nullptr
 * and leave the tree as it was.
 */
#include "XmlDump.h"

#include "xml/XmlErrors.h"
#include "xml/XmlTree.h"

#include <gtest/gtest.h>

using namespace fluvora::xml;
using fluvora::xml::test::Dump;
using fluvora::xml::test::DumpDoc;

namespace {

TEST(XmlModel, NewDocument) {
    TXmlTree doc;
    // A new tree holds a declaration and an unnamed root, and counts as empty.
    EXPECT_EQ(DumpDoc(doc), "decl:xml version=\"1.0\" encoding=\"UTF-8\" el:");
    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_EQ(doc.RootElement()->Name(), "");
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(doc.EncodingText(), "UTF-8");
    EXPECT_EQ(doc.VersionText(), "1.0");
}

TEST(XmlModel, ChildLookupAndValues) {
    TXmlTree doc;
    doc.ParseText("<A><ERROR/><B>7</B><C>  x &amp; y \r\n</C><!-- keep  --></A>");
    TXmlNode* a = doc.RootElement();
    ASSERT_EQ(a->Name(), "A");
    EXPECT_EQ(a->ChildCount(), 4);
    // Child lookup ignores case. An empty element gives an empty value text.
    ASSERT_NE(a->FindChild("error"), nullptr);
    EXPECT_EQ(a->FindChild("error")->ValueText(), "");
    EXPECT_EQ(a->FindChild("missing"), nullptr);
    EXPECT_EQ(a->ChildAt(4), nullptr);
    EXPECT_EQ(a->ChildAt(-1), nullptr);
    EXPECT_EQ(a->FindChild("b")->ValueInt(), 7);
    TXmlNode* c = a->FindChild("C");
    EXPECT_EQ(c->RawValue(), "  x &amp; y \r\n");
    // ValueText trims spaces, CR and LF and decodes entities. RawValue keeps the text exactly as
    // parsed.
    EXPECT_EQ(c->ValueText(), "x & y");
    EXPECT_THROW(c->ValueInt(), EXmlConvertError);
    // A comment child is found under the name Comment, and its text is trimmed no further than the
    // parser trimmed it.
    EXPECT_EQ(a->FindChild("Comment")->ValueText(), " keep  ");
    EXPECT_EQ(a->FindChild("B")->FindChild("x"), nullptr);
}

TEST(XmlModel, ChildNamesIgnoreCaseBeyondAscii) {
    TXmlTree doc;
    // The closing tag differs from the opening one in the case of non-ASCII letters and is still
    // accepted. The lookup also matches across that case difference.
    doc.ParseText("<r><\xC3\x89RT\xC3\x89K>1</\xC3\xA9rt\xC3\xA9k></r>"); // ÉRTÉK closed as érték
    EXPECT_NE(doc.RootElement()->FindChild("\xC3\xA9rt\xC3\xA9k"), nullptr);
}

struct IntCase {
    const char* text;
    bool ok;
    std::int32_t value;
};

// Leading spaces and tabs are allowed, but trailing blanks and a leading newline are not. $ and 0x
// mark hexadecimal, % binary and & octal. Decimal must fit in int32, so 2147483648 fails. Eight
// hex digits are taken as 32 bits, so $FFFFFFFF is −1, while nine digits fail. A digit outside the
// base, such as 2 after % or 8 after &, fails.
const IntCase kIntCases[] = {
    {"7", true, 7},
    {"  7", true, 7},
    {"\t 7", true, 7},
    {"+7", true, 7},
    {"-7", true, -7},
    {"$1F", true, 31},
    {"0x1f", true, 31},
    {"0X1F", true, 31},
    {"%101", true, 5},
    {"&17", true, 15},
    {"-2147483648", true, -2147483647 - 1},
    {"2147483647", true, 2147483647},
    {"$FFFFFFFF", true, -1},
    {"", false, 0},
    {" ", false, 0},
    {"7 ", false, 0},
    {"7\r\n", false, 0},
    {"\n7", false, 0},
    {"1.5", false, 0},
    {"abc", false, 0},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"$", false, 0},
    {"0x", false, 0},
    {"$1FFFFFFFF", false, 0},
    {"%102", false, 0},
    {"&8", false, 0},
    {"--1", false, 0},
};

TEST(XmlModel, ValueIntIsStrict) {
    for (const IntCase& c : kIntCases) {
        TXmlNode node(nullptr);
        node.SetRawValue(c.text);
        if (c.ok) {
            EXPECT_EQ(node.ValueInt(), c.value) << '"' << c.text << '"';
            continue;
        }
        try {
            node.ValueInt();
            ADD_FAILURE() << "accepted \"" << c.text << '"';
        } catch (const EXmlConvertError& e) {
            // The message quotes the raw text exactly as it was given.
            EXPECT_EQ(std::string(e.what()), "\"" + std::string(c.text) + "\" is an invalid integer");
        }
    }
}

TEST(XmlModel, SetNameRejectsBlanks) {
    TXmlTree doc;
    TXmlNode* root = doc.RootElement();
    try {
        root->SetName("two words");
        ADD_FAILURE();
    } catch (const EXmlError& e) {
        EXPECT_STREQ(e.what(), "Illegal character in node name \"two words\"");
    }
    root->SetName("ok");
    // An empty name is accepted even though a blank inside a name is not.
    root->SetName("");
    EXPECT_EQ(root->Name(), "");
}

TEST(XmlModel, AttributesKeepOrderDuplicatesAndEscaping) {
    TXmlNode n(nullptr);
    n.SetAttribute("Id", "1");
    // SetAttribute finds Id ignoring case and replaces the whole line, so the name takes the new
    // spelling ID. AddAttribute always appends, even a duplicate x.
    n.SetAttribute("ID", "2");
    n.AddAttribute("x", "a<\"b\">&");
    n.AddAttribute("x", "second");
    EXPECT_EQ(n.AttributeCount(), 3);
    EXPECT_EQ(n.AttributePair(0), "ID=\"2\"");
    EXPECT_EQ(n.AttributePair(1), "x=\"a&lt;&quot;b&quot;&gt;&amp;\"");
    EXPECT_EQ(n.AttributeByName("X"), "a<\"b\">&");
    // Values are stored escaped; AttributeByName decodes them and returns the first x.
    EXPECT_EQ(n.AttributeValueRaw(1), "a&lt;&quot;b&quot;&gt;&amp;");
    n.SetAttributeValue(2, "3");
    EXPECT_EQ(n.AttributeValueInt(2), 3);
    n.SetAttributeName(2, "y");
    EXPECT_EQ(n.AttributePair(2), "y=\"3\"");
    n.ExchangeAttributes(0, 2);
    EXPECT_EQ(n.AttributeName(0), "y");
    n.DeleteAttribute(0);
    // Out-of-range indexes are ignored on delete and give an empty name on read.
    n.DeleteAttribute(7);
    EXPECT_EQ(n.AttributeCount(), 2);
    EXPECT_EQ(n.AttributeName(9), "");
    n.SetAttribute("empty", "");
    n.DeleteEmptyAttributes();
    EXPECT_FALSE(n.HasAttribute("empty"));
    EXPECT_TRUE(n.HasAttribute("x"));
}

TEST(XmlModel, ValueLessAttributeWordsAreInvisibleToLookups) {
    TXmlTree doc;
    doc.ParseText("<a checked k='v'/>");
    TXmlNode* a = doc.RootElement();
    // The bare word checked is stored as a line, so it counts, but it has no value and so no name
    // lookup matches it.
    EXPECT_EQ(a->AttributeCount(), 2);
    EXPECT_FALSE(a->HasAttribute("checked"));
    EXPECT_EQ(a->AttributeByName("k"), "v");
    EXPECT_EQ(a->AttributeValue(0), "");
}

TEST(XmlModel, AddingANodeOfAnotherTreeMovesIt) {
    TXmlTree one, two;
    one.ParseText("<a><moved><deep/></moved></a>");
    two.ParseText("<b/>");
    TXmlNode* moved = one.RootElement()->FindChild("moved");
    // Adding through a raw pointer takes the node out of its old tree. It returns the new index,
    // 0, and repoints the document of the node and of every node below it.
    EXPECT_EQ(two.RootElement()->AddNode(moved), 0);
    EXPECT_EQ(one.RootElement()->ChildCount(), 0);
    EXPECT_EQ(moved->Parent(), two.RootElement());
    EXPECT_EQ(moved->Document(), &two);
    EXPECT_EQ(moved->ChildAt(0)->Document(), &two);
}

TEST(XmlModel, AddingAnAncestorOrItselfIsRefused) {
    TXmlTree doc;
    doc.ParseText("<a><b><c/></b></a>");
    TXmlNode* a = doc.RootElement();
    TXmlNode* c = a->FindDescendant("c");
    EXPECT_EQ(c->AddNode(a), -1);
    EXPECT_EQ(c->AddNode(c), -1);
    EXPECT_FALSE(c->InsertNode(0, a->ChildAt(0)));
    EXPECT_EQ(DumpDoc(doc), "el:a{el:b{el:c}}");

    auto free = TXmlNode::CreateName(&doc, "free");
    TXmlNode* inner = free->AddChild("inner");
    // The refused move leaves the unique_ptr still owning the node, and its child is untouched.
    EXPECT_EQ(inner->AddNode(std::move(free)), -1);
    ASSERT_NE(free, nullptr); // still the caller's
    EXPECT_EQ(free->ChildCount(), 1);
    EXPECT_EQ(c->AddNode(std::unique_ptr<TXmlNode>()), -1);
}

TEST(XmlModel, InsertedNodesGetTheNewDocument) {
    TXmlTree doc, other;
    auto node = TXmlNode::CreateName(&other, "n");
    node->AddChild("m");
    ASSERT_TRUE(doc.RootElement()->InsertNode(0, std::move(node)));
    TXmlNode* n = doc.RootElement()->ChildAt(0);
    EXPECT_EQ(n->Document(), &doc);
    EXPECT_EQ(n->ChildAt(0)->Document(), &doc);
    // Index 5 is past the root's single child, so nothing is inserted.
    EXPECT_EQ(doc.RootElement()->InsertChild(5, "far"), nullptr);
    EXPECT_EQ(doc.RootElement()->InsertChild(0, "first")->Name(), "first");
}

TEST(XmlModel, ExtractedNodeBelongsToTheCaller) {
    TXmlTree doc;
    doc.ParseText("<a><b>1</b><c/></a>");
    TXmlNode* b = doc.RootElement()->FindChild("b");
    std::unique_ptr<TXmlNode> taken = doc.RootElement()->ExtractChild(b);
    ASSERT_EQ(taken.get(), b);
    EXPECT_EQ(taken->Parent(), nullptr);
    EXPECT_EQ(doc.RootElement()->ChildCount(), 1);
    // b is no longer a child, so a second extraction finds nothing.
    EXPECT_EQ(doc.RootElement()->ExtractChild(b), nullptr);
    EXPECT_EQ(taken->ValueText(), "1");
}

TEST(XmlModel, DeleteAndRemove) {
    TXmlTree doc;
    doc.ParseText("<a><b/><c/><d/></a>");
    TXmlNode* a = doc.RootElement();
    a->FindChild("c")->Delete();
    EXPECT_EQ(Dump(*a), "el:a{el:b,el:d}");
    // After c is deleted, d sits at index 1, which is what RemoveNode returns. A node cannot
    // remove itself, and DeleteChild ignores index 3 when there are only 2 children.
    EXPECT_EQ(a->RemoveNode(a->FindChild("d")), 1);
    EXPECT_EQ(a->RemoveNode(a), -1);
    a->DeleteChild(3);
    a->DeleteChild(0);
    EXPECT_EQ(a->ChildCount(), 0);
}

TEST(XmlModel, AssignFromItselfOrADescendantIsSafe) {
    TXmlTree doc;
    doc.ParseText("<a x=\"1\">v<b y=\"2\"><c>3</c></b></a>");
    TXmlNode* a = doc.RootElement();
    a->Assign(*a);
    EXPECT_EQ(Dump(*a), "el:a x=\"1\"='v'{el:b y=\"2\"{el:c='3'}}");
    // Assigning from its own child replaces a with a copy of b, and c's parent becomes a.
    a->Assign(*a->FindChild("b"));
    EXPECT_EQ(Dump(*a), "el:b y=\"2\"{el:c='3'}");
    EXPECT_EQ(a->ChildAt(0)->Parent(), a);

    TXmlTree copy;
    copy.Assign(doc);
    EXPECT_EQ(DumpDoc(copy), DumpDoc(doc));
    // Copying a tree repoints the document of the copied nodes to the copy.
    EXPECT_EQ(copy.RootElement()->ChildAt(0)->Document(), &copy);
    doc.Assign(doc);
    EXPECT_EQ(DumpDoc(copy), DumpDoc(doc));
    // The root, now named b, has the single child c, and that child alone becomes the top-level
    // content. The declaration is dropped.
    doc.Assign(*doc.RootElement()); // the whole tree from a node inside it
    EXPECT_EQ(DumpDoc(doc), "el:c='3'");
}

TEST(XmlModel, CommentAndStylesheetOnAnEmptyDocumentAreKept) {
    TXmlTree doc;
    doc.TopNodes().Clear();
    doc.SetCommentText("hello");
    EXPECT_EQ(doc.CommentText(), "hello");
    TXmlNode* css = doc.StyleSheetNode();
    // The first call creates the stylesheet node and later calls return the same one.
    EXPECT_EQ(doc.StyleSheetNode(), css);
    EXPECT_EQ(DumpDoc(doc), "com:='hello' css:");

    TXmlTree normal;
    normal.SetCommentText("c");
    // In a normal tree the comment goes between the declaration and the root.
    EXPECT_EQ(DumpDoc(normal), "decl:xml version=\"1.0\" encoding=\"UTF-8\" com:='c' el:");
}

TEST(XmlModel, DeclarationTexts) {
    TXmlTree doc;
    doc.ParseText("<r/>");
    EXPECT_EQ(doc.EncodingText(), "");
    doc.SetVersionText("1.0");
    doc.SetEncodingText("windows-1250");
    // The tree was parsed without a declaration. Setting the texts creates one with an empty name,
    // placed before the root.
    EXPECT_EQ(DumpDoc(doc), "decl: version=\"1.0\" encoding=\"windows-1250\" el:r");
}

TEST(XmlModel, PathsAndSearches) {
    TXmlTree doc;
    doc.ParseText("<a><b Index=\"3\"><c k=\"V\"/></b><b><c k=\"w\"/></b></a>");
    TXmlNode* a = doc.RootElement();
    TXmlNode* c = a->FindDescendant("c");
    EXPECT_EQ(c->FullPath(), "/a/b/c");
    EXPECT_EQ(c->TreeDepth(), 2);
    EXPECT_EQ(c->IndexedPath(), "0000_a0000_b0003_c0000");
    // A path starting with / is matched step by step from the root, ignoring case.
    EXPECT_EQ(a->FindDescendant("/A/B/C"), c);
    std::vector<TXmlNode*> list{a};
    // The list starts with a but ends with only the two c nodes, so the search replaces the list's
    // contents instead of appending.
    a->FindDescendants("c", list);
    EXPECT_EQ(list.size(), 2u);
    a->FindChildren("B", list);
    EXPECT_EQ(list.size(), 2u);
    // The last argument makes the value compare ignore case, so W matches w only when it is true.
    EXPECT_EQ(a->FindChildWithAttribute("c", "k", "W", true), list[1]->ChildAt(0));
    EXPECT_EQ(a->FindChildWithAttribute("c", "k", "W", false), nullptr);
    // a itself is not counted: two b nodes and two c nodes make 4.
    EXPECT_EQ(a->TotalNodeCount(), 4);
    // The search starts at index 1 and finds the second b there.
    EXPECT_EQ(a->IndexOfChildNameFrom("b", 1), 1);
    EXPECT_EQ(c->IndexInParent(), 0);
}

TEST(XmlModel, SortChildrenByNameOrFunction) {
    TXmlTree doc;
    doc.ParseText("<r><d>1</d><B>2</B><a>3</a><c>4</c><e>5</e></r>");
    TXmlNode* r = doc.RootElement();
    r->SortChildren();
    // The default sort uses names ignoring case, which puts B between a and c.
    EXPECT_EQ(Dump(*r), "el:r{el:a='3',el:B='2',el:c='4',el:d='1',el:e='5'}");
    // The function returns a negative, zero or positive result. y − x sorts by value from highest
    // to lowest.
    r->SortChildren([](TXmlNode& x, TXmlNode& y, void*) { return y.ValueInt() - x.ValueInt(); });
    EXPECT_EQ(Dump(*r), "el:r{el:e='5',el:c='4',el:a='3',el:B='2',el:d='1'}");
}

TEST(XmlModel, SameAsCollectsDifferences) {
    TXmlTree x, y;
    x.ParseText("<r a=\"1\"><p>1</p><q>2</q></r>");
    y.ParseText("<R a=\"1\"><p>1</p><q>3</q></R>");
    std::vector<const TXmlNode*> diff;
    // The roots r and R count as the same name here, so name comparison ignores case.
    EXPECT_TRUE(x.RootElement()->SameAs(y.RootElement(), xcNodeName | xcAttribValues, nullptr));
    // Only the child whose value differs is collected: q.
    EXPECT_FALSE(x.RootElement()->SameAs(y.RootElement(), xcChildValues, &diff));
    ASSERT_EQ(diff.size(), 1u);
    EXPECT_EQ(diff[0]->Name(), "q");
    EXPECT_FALSE(x.RootElement()->SameAs(nullptr, xcNodeName, nullptr));
}

TEST(XmlModel, EmptinessAndCleanup) {
    TXmlTree doc;
    doc.ParseText("<r><a/><b>1</b><c><d/></c></r>");
    // Empty nodes are removed from the bottom up. Once d is removed, c is empty too and goes,
    // while b keeps its value.
    doc.RootElement()->DeleteEmptyNodes();
    EXPECT_EQ(DumpDoc(doc), "el:r{el:b='1'}");
    EXPECT_FALSE(doc.IsEmpty());
    doc.RootElement()->Clear();
    EXPECT_TRUE(doc.IsEmpty());
}

} // namespace
