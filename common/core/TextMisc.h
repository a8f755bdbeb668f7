#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// Replaces " & ' < > by their XML entities; every other byte passes unchanged.
std::string XmlEscape(std::string_view s);
// "postcode town, street" with each part trimmed and only the separators that sit between present parts.
std::string JoinAddress(std::string_view postcode, std::string_view town, std::string_view street);
// a + " - " + b, or the non-empty one of the two ("" when both are empty).
std::string JoinWithDash(std::string_view a, std::string_view b);
// a when the condition holds, else b.
std::string IfThenStr(bool condition, std::string_view a, std::string_view b);

// b when the flag is set, else a.
std::string ChooseText(bool flag, std::string_view a, std::string_view b);

using TStrConvFunc = std::string (*)(std::string_view);
// Replaces every item, first to last, by f(item); a missing list does nothing.
void MapStrings(std::vector<std::string>* list, TStrConvFunc f);

} // namespace fluvora
