#pragma once
#include <string_view>

namespace fluvora {

// Trimming as the program's text routines use it: every byte up to and including the space (controls,
// tab, line breaks) counts as white space at either end.
std::string_view TrimView(std::string_view s);
std::string_view TrimLeftView(std::string_view s);
std::string_view TrimRightView(std::string_view s);

} // namespace fluvora
