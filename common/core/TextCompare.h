#pragma once
#include <string_view>

namespace fluvora {

// Orderings return < 0, 0 or > 0.

// Both texts filled up on the left with '0' to the same length, then compared byte for byte, so number
// texts of different lengths order numerically ("9" < "10").
int CompareNumStr(std::string_view a, std::string_view b);
// CompareNumStr on the upper-case forms.
int CompareNumText(std::string_view a, std::string_view b);

// On the trimmed texts: ordering (case-sensitive / ASCII case-insensitive) and equality (likewise).
int CompareTrimmed(std::string_view a, std::string_view b);
int CompareTrimmedText(std::string_view a, std::string_view b);
bool SameTrimmed(std::string_view a, std::string_view b);
bool SameTrimmedText(std::string_view a, std::string_view b);

} // namespace fluvora
