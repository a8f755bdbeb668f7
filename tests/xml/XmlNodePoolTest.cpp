#include "xml/XmlTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fluvora::xml;

namespace {

// Enough nodes and attribute lists to fill several of a document's memory chunks.
std::string ManyParts(int count) {
    std::string s = "<parts>";
    for (int i = 0; i < count; ++i)
        s += "<part id=\"" + std::to_string(i) + "\" name=\"a rather long part name " + std::to_string(i) +
             "\">" + std::to_string(i) + "</part>";
    return s + "</parts>";
}

TEST(XmlNodePool, NodesOutliveTheirDocumentAndMoveBetweenDocuments) {
    std::vector<std::unique_ptr<TXmlNode>> kept;
    auto target = std::make_unique<TXmlTree>();
    {
        TXmlTree source;
        source.ParseText(ManyParts(3000));
        TXmlNode* root = source.RootElement();
        // From the first chunk, the middle and the last one.
        for (int index : {2999, 1500, 0})
            kept.push_back(root->ExtractChild(root->ChildAt(index)));
        EXPECT_EQ(target->RootElement()->AddNode(root->ChildAt(700)),
                  0); // the 701st part, after the extractions
    }                 // the source document frees every other node
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0]->ValueInt(), 2999);
    EXPECT_EQ(kept[1]->AttributeByName("name"), "a rather long part name 1500");
    EXPECT_EQ(kept[2]->AttributeByName("id"), "0");
    kept[2]->SetAttribute("extra", std::string(100, 'x'));
    EXPECT_EQ(kept[2]->AttributeCount(), 3);

    TXmlNode* moved = target->RootElement()->ChildAt(0);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Document(), target.get());
    EXPECT_EQ(moved->AttributeByName("name"), "a rather long part name 701");
    // A node that outlived its document joins another one and is freed with it.
    EXPECT_EQ(target->RootElement()->AddNode(std::move(kept[1])), 1);
    EXPECT_EQ(target->RootElement()->ChildAt(1)->ValueInt(), 1500);
    target.reset();
    kept.clear();
}

TEST(XmlNodePool, NodesWithoutADocumentJoinOneAndOutliveIt) {
    auto loose = TXmlNode::CreateName(nullptr, "loose");
    loose->AddAttribute("a", "1");
    loose->AddChild("inner")->SetValue("v");
    std::unique_ptr<TXmlNode> back;
    {
        TXmlTree doc;
        doc.RootElement()->AddNode(std::move(loose));
        TXmlNode* added = doc.RootElement()->ChildAt(0);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->ChildAt(0)->Document(), &doc);
        added->AddChild("made-in-doc")->AddAttribute("b", "2");
        back = doc.RootElement()->ExtractChild(added);
    }
    ASSERT_EQ(back->ChildCount(), 2);
    EXPECT_EQ(back->ChildAt(1)->AttributeByName("b"), "2");
    back->DeleteChild(1);
    EXPECT_EQ(back->FindChild("inner")->ValueText(), "v");
}

TEST(XmlNodePool, RepeatedBuildingAndFreeingKeepsContentsApart) {
    TXmlTree doc;
    for (int round = 0; round < 50; ++round) {
        TXmlNode* root = doc.RootElement();
        for (int i = 0; i < 200; ++i)
            root->AddChild("n")->AddAttributeInt("i", round * 1000 + i);
        for (int i = 199; i >= 0; i -= 2)
            root->DeleteChild(i);
        ASSERT_EQ(root->ChildCount(), 100);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(root->ChildAt(i)->AttributeValueInt(0), round * 1000 + 2 * i);
        root->ClearChildren();
    }
}

TEST(XmlNodePool, TheBlockFreedLastIsHandedOutAgain) {
    // As the parser does with a comment that SkipComments drops between elements that stay.
    XmlNodePool pool;
    void* kept = pool.Allocate(100);
    void* dropped = pool.Allocate(100);
    XmlNodePool::Release(dropped, 100);
    void* next = pool.Allocate(100);
    EXPECT_EQ(next, dropped);
    void* last = pool.Allocate(40);
    XmlNodePool::Release(kept, 100); // not the last block: its room stays taken while the chunk has others
    void* after = pool.Allocate(100);
    EXPECT_NE(after, kept);
    for (void* block : {next, after})
        XmlNodePool::Release(block, 100);
    XmlNodePool::Release(last, 40);
}

} // namespace
