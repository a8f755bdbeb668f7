#pragma once
// Walking UTF-8 text by code points, the one decoder that code needing characters (not bytes) shares.
#include <string>
#include <string_view>

namespace fluvora {

// The code point that starts at byte i, and i moved past it. A malformed or cut-off sequence, an
// overlong form, a surrogate or a value above U+10FFFF gives U+FFFD and moves past one byte only, so
// every byte is looked at and the walk always ends.
char32_t NextCodePoint(std::string_view text, std::size_t& i);
inline constexpr char32_t kReplacementChar = 0xFFFD;

// The UTF-8 bytes of a code point (U+FFFD for a value that is not one).
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace fluvora
