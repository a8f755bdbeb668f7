#pragma once
// The lengths of the fields that edit texts the program also builds itself: the names it builds are cut to
// fit them (FitToField), and the pages give their fields the same lengths.
#include <cstddef>

namespace fluvora {

inline constexpr std::size_t kOfferNameLength = 100;   // eOName, ajanlatok.nev
inline constexpr std::size_t kChimneyNameLength = 100; // eOCName, ajanlatkemenyei.nev

} // namespace fluvora
