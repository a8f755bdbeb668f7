#pragma once
#include "xml/XmlNodePool.h"
#include "xml/XmlTypedValues.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::xml {

class TXmlTree;
class TXmlNode;
class TsdStream;

// What a node is; the parser chooses the kind from the text that opens it.
enum TXmlElementType : std::uint8_t {
    xeNormal = 0,
    xeComment = 1,
    xeCData = 2,
    xeDeclaration = 3,
    xeStylesheet = 4,
    xeDoctype = 5,
    xeElement = 6,
    xeAttList = 7,
    xeEntity = 8,
    xeNotation = 9,
    xeExclam = 10,
    xeQuestion = 11,
    xeCharData = 12,
    xeUnknown = 13,
};

enum TXmlFormatType : std::uint8_t { xfReadable = 0, xfCompact = 1 };

// What SameAs compares (combine with |).
enum TXmlCompareOption : unsigned {
    xcNodeName = 1u << 0,
    xcNodeType = 1u << 1,
    xcNodeValue = 1u << 2,
    xcAttribCount = 1u << 3,
    xcAttribNames = 1u << 4,
    xcAttribValues = 1u << 5,
    xcChildCount = 1u << 6,
    xcChildNames = 1u << 7,
    xcChildValues = 1u << 8,
    xcRecursive = 1u << 9,
};
using TXmlCompareOptions = unsigned;

// Attribute storage: one line per attribute, name=quoted escaped value, in insertion order. The lines
// stand back to back in one buffer, so a node's attributes cost two heap blocks however many there are.
class TsdUTF8StringList {
public:
    // A node's list shares the memory pool of the node's document.
    static void* operator new(std::size_t size) { return XmlNodePool::AllocateLoose(size); }
    static void* operator new(std::size_t size, XmlNodePool& pool) { return pool.Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        XmlNodePool::Release(memory, size);
    }

    int Add(std::string_view line);
    // Appends count lines in one go.
    void AddLines(const std::string_view* lines, std::size_t count);
    void Assign(const TsdUTF8StringList& source) {
        text_ = source.text_;
        ends_ = source.ends_;
    }
    void Clear() {
        text_.clear();
        ends_.clear();
    }
    void Delete(int index);
    std::string Get(int index) const { return std::string(Line(index)); }
    // The line itself, valid until the list changes; empty out of range.
    std::string_view Line(int index) const {
        if (index < 0 || index >= Count())
            return {};
        std::size_t begin = index == 0 ? 0 : ends_[std::size_t(index) - 1];
        return std::string_view(text_).substr(begin, ends_[std::size_t(index)] - begin);
    }
    void Put(int index, std::string_view line);
    int Count() const { return int(ends_.size()); }
    // Text before the first '=' of a line; empty without one.
    std::string NameOf(int index) const;
    // Every line followed by CR LF.
    std::string Text() const;
    // First line that begins with name + '=' (ASCII case ignored); -1 when none.
    int IndexOfName(std::string_view name) const;
    // Text after name + '=' of that line.
    std::string ValueOf(std::string_view name) const;
    // Non-empty value: replaces or appends name=value; empty value: removes the line.
    void SetValue(std::string_view name, std::string_view value);
    void Exchange(int a, int b);

private:
    std::string text_;
    std::vector<std::size_t> ends_; // end offset of each line in text_
};

using TXmlNodeCompareFunction = std::function<int(TXmlNode& a, TXmlNode& b, void* userData)>;

// One node of a document: name, value (stored escaped), attributes and owned children.
class TXmlNode {
public:
    explicit TXmlNode(TXmlTree* document) noexcept : document_(document) {}
    virtual ~TXmlNode();
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    // Nodes of a document take their memory from the document's pool, others from the heap; either
    // way a node is deleted like any object and may outlive its document.
    static void* operator new(std::size_t size) { return XmlNodePool::AllocateLoose(size); }
    static void* operator new(std::size_t size, XmlNodePool& pool) { return pool.Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        XmlNodePool::Release(memory, size);
    }

    static std::unique_ptr<TXmlNode> Create(TXmlTree* document);
    static std::unique_ptr<TXmlNode> CreateName(TXmlTree* document, std::string_view name);
    static std::unique_ptr<TXmlNode> CreateNameValue(TXmlTree* document, std::string_view name,
                                                     std::string_view value);
    static std::unique_ptr<TXmlNode> CreateType(TXmlTree* document, TXmlElementType kind);

    // Copies kind, name, tag, value, attributes and a copy of every child. Safe with itself or a descendant.
    virtual void Assign(const TXmlNode& source);
    void Assign(const TXmlTree& source);

    // ---- fields
    const std::string& Name() const { return name_; }
    // Raises EXmlError when the name holds a tab, LF, CR or space.
    void SetName(std::string_view name);
    const std::string& RawValue() const { return rawValue_; }
    void SetRawValue(std::string raw) { rawValue_ = std::move(raw); }
    TXmlElementType ElementType() const { return elementType_; }
    void SetElementType(TXmlElementType kind) { elementType_ = kind; }
    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t tag) { tag_ = tag; }
    TXmlNode* Parent() const { return parent_; }
    TXmlTree* Document() const { return document_; }
    // This node's and every descendant's document.
    void SetDocument(TXmlTree* document);
    const TsdUTF8StringList* Attributes() const { return attributes_.get(); }

    // ---- value
    // Elements: unescaped and trimmed; other kinds: unescaped only.
    std::string ValueText() const;
    void SetValue(std::string_view text);
    // The stored value as a 32-bit integer, strictly (no trimming); raises EXmlConvertError.
    std::int32_t ValueInt() const;
    virtual std::string UnescapeText(std::string_view text) const;

    // ---- children
    int ChildCount() const { return int(children_.size()); }
    TXmlNode* ChildAt(int index) const;
    // Takes a free node; -1 (node left with the caller) when it is none or would contain this node.
    int AddNode(std::unique_ptr<TXmlNode>&& node);
    // Moves a node that belongs to a parent (this or another tree) here; -1 when it has no parent or is
    // this node or one of its ancestors.
    int AddNode(TXmlNode* node);
    TXmlNode* AddChild(std::string_view name);
    bool InsertNode(int index, std::unique_ptr<TXmlNode>&& node);
    bool InsertNode(int index, TXmlNode* node);
    TXmlNode* InsertChild(int index, std::string_view name);
    void DeleteChild(int index);
    int RemoveNode(TXmlNode* node);
    // Takes a child out of the list; it loses its parent and belongs to the caller. None when not a child.
    std::unique_ptr<TXmlNode> ExtractChild(TXmlNode* node);
    void ClearChildren();
    void ExchangeChildren(int a, int b);
    int IndexOfNode(const TXmlNode* node) const;
    int IndexInParent() const;
    TXmlNode* FirstChildOfType(TXmlElementType kind) const;
    TXmlNode* FindChild(std::string_view name) const;
    TXmlNode* FindOrAddChild(std::string_view name);
    int IndexOfChildName(std::string_view name) const;
    int IndexOfChildNameFrom(std::string_view name, int start) const;
    void FindChildren(std::string_view name, std::vector<TXmlNode*>& list) const;
    TXmlNode* FindDescendant(std::string_view name) const;
    void FindDescendants(std::string_view name, std::vector<TXmlNode*>& list) const;
    TXmlNode* FindChildWithAttribute(std::string_view name, std::string_view attrName,
                                     std::string_view attrValue, bool recursive) const;
    bool SameAs(const TXmlNode* other, TXmlCompareOptions options, std::vector<const TXmlNode*>* list) const;
    bool NameMatches(std::string_view text) const;
    std::string FullPath() const;
    std::string IndexedPath() const;
    int TreeDepth() const;
    int TotalNodeCount() const;
    void DeleteEmptyNodes();
    void SortChildren(const TXmlNodeCompareFunction& compare = nullptr, void* userData = nullptr);
    // Removes this node from its parent, which frees it; nothing without a parent.
    void Delete();
    // Empties name, value, attributes and children; kind and tag stay.
    void Clear();
    bool IsEmpty() const;
    bool IsClear() const;
    // True when this node is node or lies in its subtree.
    bool IsWithin(const TXmlNode* node) const;

    // ---- attributes
    int AttributeCount() const { return attributes_ ? attributes_->Count() : 0; }
    void AddAttribute(std::string_view name, std::string_view value);
    void AddAttributeInt(std::string_view name, std::int32_t value);
    void SetAttribute(std::string_view name, std::string_view value);
    void SetAttributeWide(std::string_view name, std::u16string_view value);
    bool HasAttribute(std::string_view name) const;
    int AttributeIndex(std::string_view name) const;
    std::string AttributeByName(std::string_view name) const;
    std::u16string AttributeByNameWide(std::string_view name) const;
    std::string AttributeName(int index) const;
    std::string AttributePair(int index) const;
    std::string AttributeValue(int index) const;
    std::string AttributeValueRaw(int index) const;
    std::int32_t AttributeValueInt(int index) const;
    std::u16string AttributeValueWide(int index) const;
    void SetAttributeName(int index, std::string_view name);
    void SetAttributeValue(int index, std::string_view value);
    void SetAttributeValueInt(int index, std::int32_t value);
    void SetAttributeValueWide(int index, std::u16string_view value);
    void SetAttributeValueRaw(int index, std::string_view value);
    void DeleteAttribute(int index);
    void ExchangeAttributes(int a, int b);
    void DeleteEmptyAttributes();
    virtual void FreeAttributes();
    // Appends a stored line as it stands (the parser's attribute words).
    void AddAttributeLine(std::string_view line);

    // ---- parsing and writing
    // Parses one node with its content from the stream's position; the node must belong to its parent.
    void ParseElement(TsdStream& stream);
    // The same for a node at a known nesting depth (the parser's depth limit counts from it).
    void ParseElementAt(TsdStream& stream, int depth);
    void ParseText(std::string_view text);
    virtual void WriteElement(TsdStream& stream) const;
    virtual std::string TagAttributesText() const;
    std::string WriteToText() const;
    bool WritesShortEmpty() const;

    // ---- conversions
    static std::string AnsiToUtf8(std::string_view text);
    static std::string WideToUtf8(std::u16string_view text);
    static std::u16string Utf8ToWide(std::string_view text);

    // ---- document settings as this node sees them
    int DocBinaryForm() const;
    void SetBinaryForm(int form);
    int DocFloatDigits() const;
    bool DocFloatExponentAllowed() const;
    bool DocStoreDefaults() const;
    bool DocFullEmptyElements() const;

    // ---- typed values of the node itself
    bool ValueAsBool() const;
    bool ValueAsBoolDef(bool def) const;
    TDateTime ValueAsDateTime() const;
    TDateTime ValueAsDateTimeDef(TDateTime def) const;
    double ValueAsFloat() const;
    double ValueAsFloatDef(double def) const;
    std::int64_t ValueAsInt64() const;
    std::int64_t ValueAsInt64Def(std::int64_t def) const;
    std::int32_t ValueAsIntegerDef(std::int32_t def) const;
    std::u16string ValueAsWide() const;
    void SetValueBool(bool value);
    void SetValueInteger(std::int32_t value);
    void SetValueInt64(std::int64_t value);
    void SetValueFloat(double value);
    void SetValueDateTime(TDateTime value);
    void SetValueWide(std::u16string_view value);

    // ---- typed attributes
    bool ReadAttributeBool(std::string_view name, bool def) const;
    TDateTime ReadAttributeDateTime(std::string_view name, TDateTime def) const;
    std::int32_t ReadAttributeInteger(std::string_view name, std::int32_t def) const;
    std::int64_t ReadAttributeInt64(std::string_view name, std::int64_t def) const;
    std::string ReadAttributeString(std::string_view name, std::string_view def) const;
    double ReadAttributeFloat(std::string_view name, double def) const;
    void WriteAttributeBool(std::string_view name, bool value, bool def);
    void WriteAttributeDateTime(std::string_view name, TDateTime value, TDateTime def);
    void WriteAttributeInteger(std::string_view name, std::int32_t value, std::int32_t def);
    void WriteAttributeInt64(std::string_view name, std::int64_t value, std::int64_t def);
    void WriteAttributeFloat(std::string_view name, double value, double def);
    void WriteAttributeString(std::string_view name, std::string_view value, std::string_view def);

    // ---- typed children
    bool ReadBool(std::string_view name, bool def) const;
    std::int32_t ReadColor(std::string_view name, std::int32_t def) const;
    TDateTime ReadDateTime(std::string_view name, TDateTime def) const;
    double ReadFloat(std::string_view name, double def) const;
    std::int64_t ReadInt64(std::string_view name, std::int64_t def) const;
    std::int32_t ReadInteger(std::string_view name, std::int32_t def) const;
    std::string ReadString(std::string_view name, std::string_view def) const;
    std::u16string ReadWideString(std::string_view name, std::u16string_view def) const;
    void ReadFont(std::string_view name, TXmlFont& font) const;
    void ReadPen(std::string_view name, TXmlPen& pen) const;
    void ReadBrush(std::string_view name, TXmlBrush& brush) const;
    void WriteBool(std::string_view name, bool value, bool def);
    void WriteInteger(std::string_view name, std::int32_t value, std::int32_t def);
    void WriteInt64(std::string_view name, std::int64_t value, std::int64_t def);
    void WriteFloat(std::string_view name, double value, double def);
    void WriteString(std::string_view name, std::string_view value, std::string_view def);
    void WriteWideString(std::string_view name, std::u16string_view value, std::u16string_view def);
    void WriteDateTime(std::string_view name, TDateTime value, TDateTime def);
    void WriteHex(std::string_view name, std::uint32_t value, int digits, std::uint32_t def);
    void WriteColor(std::string_view name, std::int32_t value, std::int32_t def);
    void WriteFont(std::string_view name, const TXmlFont& font);
    void WritePen(std::string_view name, const TXmlPen& pen);
    void WriteBrush(std::string_view name, const TXmlBrush& brush);

    // ---- binary data in the value
    std::int64_t BinaryLength() const;
    void BinaryRead(void* buffer, std::int64_t count) const;
    void BinaryWrite(const void* buffer, std::int64_t count);
    std::string BinaryString() const;
    void SetBinaryString(std::string_view bytes);

private:
    friend class XmlParser;
    friend class TXmlTree;
    TsdUTF8StringList& attrs();
    void appendChild(std::unique_ptr<TXmlNode> node);
    void writeElement(TsdStream& stream, int depth) const;
    // Removes a child without freeing it.
    std::unique_ptr<TXmlNode> detach(TXmlNode* node);
    void sortRange(int left, int right, const TXmlNodeCompareFunction& compare, void* userData);
    int compareNodes(TXmlNode& a, TXmlNode& b, const TXmlNodeCompareFunction& compare, void* userData);
    void removeDefault(std::string_view childName);

    std::string name_;
    std::string rawValue_;
    std::unique_ptr<TsdUTF8StringList> attributes_;
    std::vector<std::unique_ptr<TXmlNode>> children_;
    TXmlNode* parent_ = nullptr;
    TXmlTree* document_ = nullptr;
    TXmlElementType elementType_ = xeNormal;
    std::int32_t tag_ = 0;
};

} // namespace fluvora::xml
