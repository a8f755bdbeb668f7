#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

// Windows-1250, the 8-bit code page of the program's legacy file boundaries. The five bytes the code page
// leaves undefined (81 83 88 90 98) map to the C1 control of the same value, so every byte round-trips.
char16_t Cp1250ToUnicode(unsigned char byte);
// The byte for a code point; false when the code page has no such character.
bool UnicodeToCp1250(char32_t codePoint, unsigned char& byte);
// 8-bit text of the code page as UTF-8, byte by byte (never fails: every byte has a character).
std::string Cp1250ToUtf8(std::string_view text);

} // namespace fluvora
