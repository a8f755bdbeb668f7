/*
 * Manages a document as a node list, topNodes_, that holds the XML declaration, optional comment
 * and stylesheet nodes and the root element, along with the document's reading and writing
 * options. The constructor and Clear leave a fresh document: options reset, a declaration with
 * version 1.0 and encoding UTF-8 at index 0, and an unnamed root element after it. Accessors find
 * their node by type in that list. Setters create a missing comment, declaration or stylesheet
 * only when needed: the declaration at index 0, the others right after it.
 */
#include "xml/XmlTree.h"

#include "xml/XmlErrors.h"
#include "xml/XmlText.h"

namespace fluvora::xml {

// topNodes_ is built in the initializer list because Clear, called next, fills it.
TXmlTree::TXmlTree() : topNodes_(TXmlNode::Create(this)) {
    RegisterXmlResources();
    Clear();
}

TXmlTree::~TXmlTree() = default;

std::unique_ptr<TXmlTree> TXmlTree::CreateWithRoot(std::string_view rootName) {
    auto doc = std::make_unique<TXmlTree>();
    // The constructor's Clear already added an unnamed root element, so naming it is all that is
    // left.
    doc->RootElement()->SetName(rootName);
    return doc;
}

void TXmlTree::ResetOptions() {
    BinaryForm = 1;
    SkipComments = false;
    TextEncoding = XmlTextEncoding::etUtf8;
    FloatExponentAllowed = true;
    FloatDigits = 6;
    IndentText = "  ";
    FullEmptyElements = false;
    StoreDefaults = true;
    OutputFormat = xfCompact;
    OnTagRead = nullptr;
    OnNodeDone = nullptr;
}

void TXmlTree::Clear() {
    ResetOptions();
    topNodes_->Clear();
    auto declaration = TXmlNode::CreateType(this, xeDeclaration);
    declaration->SetName("xml");
    declaration->AddAttribute("version", "1.0");
    declaration->AddAttribute("encoding", "UTF-8");
    topNodes_->AddNode(std::move(declaration));
    // This unnamed child is the root element that RootElement finds and CreateWithRoot names.
    topNodes_->AddChild("");
}

void TXmlTree::Assign(const TXmlTree& source) {
    if (&source == this)
        return;
    // Only these options are copied; FloatExponentAllowed, FloatDigits and the OnTagRead and
    // OnNodeDone callbacks keep this tree's values.
    BinaryForm = source.BinaryForm;
    SkipComments = source.SkipComments;
    TextEncoding = source.TextEncoding;
    StrictRootChecks = source.StrictRootChecks;
    IndentText = source.IndentText;
    FullEmptyElements = source.FullEmptyElements;
    StoreDefaults = source.StoreDefaults;
    OutputFormat = source.OutputFormat;
    topNodes_->Assign(source.TopNodes());
    topNodes_->SetDocument(this);
}

void TXmlTree::Assign(const TXmlNode& source) {
    topNodes_->Assign(source);
    topNodes_->SetDocument(this);
}

void TXmlTree::CopyFrom(const TXmlTree* source) {
    if (source)
        Assign(*source);
}

TXmlNode* TXmlTree::RootElement() const {
    return topNodes_->FirstChildOfType(xeNormal);
}

bool TXmlTree::IsEmpty() const {
    TXmlNode* root = RootElement();
    return !root || root->IsClear();
}

std::string TXmlTree::CommentText() const {
    TXmlNode* comment = topNodes_->FirstChildOfType(xeComment);
    return comment ? comment->ValueText() : std::string();
}

namespace {
// Top-level index 1 (after the declaration), or the end of a shorter list, so the node is never lost.
int SecondPlace(const TXmlNode& top) {
    // Gives 1 in any non-empty list and 0 in an empty one, so in a list holding just the
    // declaration the new node goes right after it.
    return top.ChildCount() < 1 ? top.ChildCount() : 1;
}
} // namespace

void TXmlTree::SetCommentText(std::string_view text) {
    TXmlNode* comment = topNodes_->FirstChildOfType(xeComment);
    if (!comment) {
        // An empty text creates no comment, but an existing comment is kept with its value set to
        // empty.
        if (text.empty())
            return;
        auto node = TXmlNode::CreateType(this, xeComment);
        comment = node.get();
        topNodes_->InsertNode(SecondPlace(*topNodes_), std::move(node));
    }
    comment->SetValue(text);
}

namespace {
TXmlNode* DeclarationNode(const TXmlNode& top) {
    TXmlNode* first = top.ChildAt(0);
    return (first && first->ElementType() == xeDeclaration) ? first : nullptr;
}

void SetDeclarationAttribute(TXmlTree& doc, TXmlNode& top, const char* name, std::string_view text) {
    TXmlNode* decl = DeclarationNode(top);
    // An unchanged value returns early. With no declaration, only non-empty text creates one,
    // inserted at index 0 where DeclarationNode looks for it.
    if (decl && decl->AttributeByName(name) == text)
        return;
    if (!decl) {
        if (text.empty())
            return;
        auto node = TXmlNode::CreateType(&doc, xeDeclaration);
        decl = node.get();
        top.InsertNode(0, std::move(node));
    }
    decl->SetAttribute(name, text);
}
} // namespace

std::string TXmlTree::EncodingText() const {
    TXmlNode* decl = DeclarationNode(*topNodes_);
    return decl ? decl->AttributeByName("encoding") : std::string();
}

void TXmlTree::SetEncodingText(std::string_view text) {
    SetDeclarationAttribute(*this, *topNodes_, "encoding", text);
}

std::string TXmlTree::VersionText() const {
    TXmlNode* decl = DeclarationNode(*topNodes_);
    return decl ? decl->AttributeByName("version") : std::string();
}

void TXmlTree::SetVersionText(std::string_view text) {
    SetDeclarationAttribute(*this, *topNodes_, "version", text);
}

TXmlNode* TXmlTree::StyleSheetNode() {
    // The stylesheet node is created on the first call, so even a call made only to read adds one
    // to the document.
    if (TXmlNode* node = topNodes_->FirstChildOfType(xeStylesheet))
        return node;
    auto node = TXmlNode::CreateType(this, xeStylesheet);
    TXmlNode* raw = node.get();
    topNodes_->InsertNode(SecondPlace(*topNodes_), std::move(node));
    return raw;
}

} // namespace fluvora::xml
