#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// The message a later copy sends: every parameter followed by "|" ("A|B|"; "" without parameters).
std::string JoinParams(const std::vector<std::string>& params);

// The parameters of such a message: each "|" ends one. The walk stops at the first empty parameter and
// after the last "|": "A||B|" gives A, "A|B" gives A.
std::vector<std::string> SplitParams(std::string_view text);

} // namespace fluvora
