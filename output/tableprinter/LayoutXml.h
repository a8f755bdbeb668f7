#pragma once
// The table-layout document as the table printer reads it: each element with its attributes, its first
// text and its other children, parsed in one pass into one array. What a tree of the platform's DOM
// reader would hold for these documents, without a node object per element and attribute.
#include <QByteArray>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// The XML reader's own error for a text that is not well-formed: it names the line, column and reason.
class ETPXmlSyntax : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LayoutXml {
public:
    struct Attribute {
        std::string name; // lower-cased
        std::string value;
    };
    struct Node {
        // False for a child that is no element: a comment, a CDATA section, a processing instruction or an
        // entity reference (each rejects a document where it stands).
        bool element = false;
        std::string name; // as written
        std::vector<Attribute> attributes;
        // Two attribute names differ only in case: the element is ambiguous.
        bool ambiguous = false;
        // The first text child (text of nothing but white space is no text child); hasText is false when
        // there is none.
        bool hasText = false;
        std::string text;
        std::vector<std::uint32_t> children; // the children that are no text, in order
    };

    // Parses the document text; throws ETPXmlSyntax when it is not well-formed XML.
    static LayoutXml Parse(const QByteArray& utf8);

    const Node& Root() const { return nodes_[0]; }
    const Node& At(std::uint32_t index) const { return nodes_[index]; }

    // The value of the attribute (lower-case name); empty when absent.
    static std::string_view Value(const Node& node, std::string_view lowerName);

private:
    std::vector<Node> nodes_; // nodes_[0] is the document element
};

} // namespace fluvora
