#pragma once
#include <cstddef>
#include <string_view>

namespace fluvora {

// Positions are 1-based byte positions; 0 means "not found".

// A search function: (sub, s) -> position of sub in s, 0 when absent.
using TFindFunc = std::size_t (*)(std::string_view sub, std::string_view s);

// First occurrence of sub in s, byte for byte; 0 when absent or when sub is empty.
std::size_t PosDefault(std::string_view sub, std::string_view s);
// PosDefault on the lower-case forms (TextCase.h): a case-insensitive search.
std::size_t PosText(std::string_view sub, std::string_view s);
// Last occurrence of sub in s; 0 when sub is empty or absent.
std::size_t LastPos(std::string_view sub, std::string_view s);
// LastPos on the lower-case forms.
std::size_t LastPosText(std::string_view sub, std::string_view s);

} // namespace fluvora
