#pragma once
// The maintenance password is never stored: the info row keeps a 20-digit code made from it. The code is
// random filler digits 1-9, one "0", then the decimal digits of the password's value, so two codes of one
// password differ in their filler and still match.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fluvora {

// The 36 characters a password may hold (after lower-casing), in the order that gives their weights 1..36.
inline constexpr std::string_view kMaintenancePasswordAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
inline constexpr std::size_t kMaintenancePasswordMinLength = 4;
inline constexpr std::size_t kMaintenancePasswordMaxLength = 12;
inline constexpr std::size_t kMaintenanceCodeLength = 20;

// The password's value: sum of d(c_i) * 37^(i-1) over the ASCII-lower-cased password, d the 1-based
// position in the alphabet. nullopt for a password of fewer than 4 or more than 12 characters or one
// holding a character outside the alphabet. Lower-casing follows ASCII rules, never the process locale,
// so a password gives the same value everywhere.
std::optional<std::uint64_t> MaintenancePasswordValue(std::string_view password);

// Gives one filler digit from 1 to 9 per call.
using FillerDigitSource = std::function<int()>;

// The stored code of a password, or "" when the password is not acceptable. The filler digits come from
// a generator seeded from the system's random device.
std::string EncodeMaintenancePassword(std::string_view password);
// The same with filler digits from the given source (a digit outside 1-9 is brought into that range).
std::string EncodeMaintenancePassword(std::string_view password, const FillerDigitSource& filler);

// True when both codes are exactly 20 characters long, both hold a "0", and the texts after their first
// "0" are equal. The filler plays no part.
bool SameMaintenanceCode(std::string_view a, std::string_view b);

} // namespace fluvora
