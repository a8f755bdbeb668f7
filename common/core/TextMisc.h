#pragma once
#include <string>
#include <string_view>

namespace fluvora {

// Replaces " & ' < > by their XML entities; every other byte passes unchanged.
std::string XmlEscape(std::string_view s);
// "postcode town, street" with each part trimmed and only the separators that sit between present parts.
std::string JoinAddress(std::string_view postcode, std::string_view town, std::string_view street);
// a when the condition holds, else b.
std::string IfThenStr(bool condition, std::string_view a, std::string_view b);

} // namespace fluvora
