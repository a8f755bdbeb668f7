#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::calc {

// A request the calculator cannot serve; the message becomes the answer's ERROR text.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One element of a small XML document: name, its own character data (children's text excluded,
// entities resolved) and child elements in document order. Attributes are skipped.
struct XmlElement {
    std::string name;
    std::string text;
    std::vector<XmlElement> children;

    // First child of that exact name, or nullptr.
    const XmlElement* child(std::string_view childName) const;
};

// Reads a document: optional BOM, declaration, comments, processing instructions and doctype around one
// root element. Nesting deeper than maxDepth, mismatched or unclosed tags, a second root or text outside
// the root raise RequestError. An '&' that starts no known entity is kept as it stands, because the
// program writes request values unescaped.
XmlElement ParseXmlDocument(std::string_view text, std::size_t maxDepth);

// The text with &, <, >, " and ' written as entities.
std::string EscapeXml(std::string_view text);

} // namespace fluvora::calc
