#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace fluvora::xml {

// Every error the XML library raises derives from EXmlError, so a caller can catch the library as a whole.
class EXmlError : public std::runtime_error {
public:
    explicit EXmlError(const std::string& message) : std::runtime_error(message) {}
};

// Malformed document text, a missing root on writing, bad binary data.
class EXmlParseError : public EXmlError {
public:
    using EXmlError::EXmlError;
};

// Codec and stream failures (unsupported encoding, wrong direction, short writes, files).
class EXmlStreamError : public EXmlError {
public:
    using EXmlError::EXmlError;
};

// A text that is not a valid integer, date or float where one is required.
class EXmlConvertError : public EXmlError {
public:
    using EXmlError::EXmlError;
};

// The current text of resource string xmltree.<id>; registers the unit's texts on first use.
std::string XmlMessage(std::string_view id);
// The same with its one %s placeholder filled.
std::string XmlMessage(std::string_view id, std::string_view arg);
// Makes sure unit "xmltree" is in the resource registry (for language files read before the first error).
void RegisterXmlResources();

[[noreturn]] void ThrowInvalidInteger(std::string_view text);

} // namespace fluvora::xml
