#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::calc {

// A request the calculator cannot serve; the message becomes the answer's ERROR text, in the language of
// the country the request is for when the refusal has a text in it (Hungarian for HU), else in English.
class RequestError : public std::runtime_error {
public:
    explicit RequestError(const std::string& english, std::string hungarian = {})
        : std::runtime_error(english), hungarian_(std::move(hungarian)) {}
    std::string TextFor(std::string_view country) const {
        return country == "HU" && !hungarian_.empty() ? hungarian_ : std::string(what());
    }

private:
    std::string hungarian_;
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
