#pragma once
#include <string>
#include <string_view>

namespace fluvora {

// The text between single quotes with inner quotes doubled, or the bare word Null for the empty text.
std::string SqlTextOrNull(std::string_view text);

} // namespace fluvora
