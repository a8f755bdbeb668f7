#pragma once
// Values as they go into a line of a table-layout document.
#include <string>
#include <string_view>

namespace fluvora {

// The text with what XML 1.0 cannot carry taken out: control characters other than tab, line feed and
// carriage return, U+FFFE and U+FFFF are dropped; a byte that does not begin a valid UTF-8 sequence is
// read as a Windows-1250 character (texts taken over from older data), so no letter is lost.
std::string XmlSafeText(std::string_view s);

// XmlEscape of XmlSafeText: the form every value and label takes in a document line.
std::string XmlText(std::string_view s);

} // namespace fluvora
