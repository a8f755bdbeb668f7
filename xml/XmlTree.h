#pragma once
#include "xml/XmlNode.h"
#include "xml/XmlStreams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fluvora::xml {

class TXmlTree;
using TXmlNodeEvent = std::function<void(TXmlTree& document, TXmlNode& node)>;
using TXmlProgressEvent = std::function<void(TXmlTree& document, std::int64_t position)>;
using TXmlCompareEvent = std::function<int(TXmlTree& document, TXmlNode& a, TXmlNode& b, void* userData)>;
using TXmlConversionLossEvent = std::function<void(TXmlTree& document)>;

// An XML document in memory: TopNodes holds the top-level nodes (declaration, comments, DOCTYPE, root).
class TXmlTree {
public:
    // Deepest element nesting the parser accepts; deeper text raises EXmlParseError.
    static constexpr int kMaxDepth = 500;

    TXmlTree();
    virtual ~TXmlTree();
    TXmlTree(const TXmlTree&) = delete;
    TXmlTree& operator=(const TXmlTree&) = delete;
    static std::unique_ptr<TXmlTree> CreateWithRoot(std::string_view rootName);

    // Options (the fields of the document) and events; ResetOptions sets the defaults.
    bool ParseAborted = false;
    std::uint8_t BinaryForm = 1;
    TsdCodecStream* ActiveCodec = nullptr;
    bool SkipComments = false;
    XmlTextEncoding TextEncoding = XmlTextEncoding::etUtf8;
    bool FloatExponentAllowed = true;
    std::int32_t FloatDigits = 6;
    bool StrictRootChecks = false;
    std::string IndentText = "  ";
    bool FullEmptyElements = false;
    bool StoreDefaults = true;
    TXmlFormatType OutputFormat = xfCompact;
    TXmlCompareEvent OnCompareNodes;
    TXmlNodeEvent OnTagRead;
    TXmlNodeEvent OnNodeDone;
    TXmlProgressEvent OnReadProgress;
    TXmlConversionLossEvent OnConversionLoss;

    TXmlNode& TopNodes() { return *topNodes_; }
    const TXmlNode& TopNodes() const { return *topNodes_; }

    virtual void Assign(const TXmlTree& source);
    void Assign(const TXmlNode& source);
    void CopyFrom(const TXmlTree* source);
    void ResetOptions();
    // Default document: a declaration (version 1.0, encoding UTF-8) and an empty-named root element.
    void Clear();
    bool IsEmpty() const;
    TXmlNode* RootElement() const;
    std::string CommentText() const;
    void SetCommentText(std::string_view text);
    std::string EncodingText() const;
    void SetEncodingText(std::string_view text);
    std::string VersionText() const;
    void SetVersionText(std::string_view text);
    TXmlNode* StyleSheetNode();
    // Value of an entity declared in a top-level DOCTYPE (name compared exactly); empty when none.
    std::string EntityValue(std::string_view name) const;
    // Expands references to declared entities in the root element's subtree.
    void ResolveEntities();

    // ---- parsing
    void ParseText(std::string_view text);
    virtual void ParseStream(TsdStream& stream);
    virtual void ParseDocType(TXmlNode& node, TsdStream& stream);
    void LoadFromStream(TsdStream& stream);
    void LoadFromFile(const std::string& fileName);

    // ---- writing
    virtual void WriteStream(TsdStream& stream);
    std::string WriteToText();
    void SaveToStream(TsdStream& stream);
    // Writes a temporary file next to the target and renames it over the target: a failed save leaves
    // the old file whole.
    void SaveToFile(const std::string& fileName);
    std::string LineBreak() const;

    // Progress callback helper used by parser and writer.
    void Progress(std::int64_t position) {
        if (OnReadProgress)
            OnReadProgress(*this, position);
    }

private:
    friend class TXmlNode;
    // Declared before the nodes so it is still there while they are freed.
    XmlNodePool nodePool_;
    std::unique_ptr<TXmlNode> topNodes_;
};

} // namespace fluvora::xml
