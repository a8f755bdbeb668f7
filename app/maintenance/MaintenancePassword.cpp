/*
 * Turns a password into a number, wraps that number in a fixed-length code padded with random
 * filler, and compares codes by the part after the separator. The number is written in base 37
 * with digits 1 to 36, so distinct lower-cased passwords give distinct values.
 */
#include "app/maintenance/MaintenancePassword.h"

#include <charconv>
#include <random>

namespace fluvora {

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string DecimalDigits(std::uint64_t v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

} // namespace

std::optional<std::uint64_t> MaintenancePasswordValue(std::string_view password) {
    if (password.size() < kMaintenancePasswordMinLength || password.size() > kMaintenancePasswordMaxLength)
        return std::nullopt;
    // 12 characters of weight at most 36 stay below 37^12 (about 6.6e18), inside 64 bits.
    std::uint64_t sum = 0;
    std::uint64_t weight = 1;
    for (char c : password) {
        const std::size_t pos = kMaintenancePasswordAlphabet.find(AsciiLower(c));
        if (pos == std::string_view::npos)
            return std::nullopt;
        // Example: "abcd" has digits 11, 12, 13 and 14, giving 11 + 12·37 + 13·1369 + 14·50653 =
        // 727394.
        sum += (pos + 1) * weight;
        weight *= 37;
    }
    return sum;
}

std::string EncodeMaintenancePassword(std::string_view password, const FillerDigitSource& filler) {
    const std::optional<std::uint64_t> value = MaintenancePasswordValue(password);
    if (!value)
        return {};
    const std::string tail = "0" + DecimalDigits(*value);
    std::string head;
    // The value has at most 19 digits, so the tail is at most 20 characters. For example, 727394
    // gives the tail "0727394" and 13 filler digits.
    while (head.size() + tail.size() < kMaintenanceCodeLength) {
        // Examples: 5 stays 5, 0 becomes 9, and 10 becomes 1.
        const int d = (((filler() - 1) % 9) + 9) % 9 + 1; // 1..9 kept, anything else folded in
        head.push_back(static_cast<char>('0' + d));
    }
    return head + tail;
}

std::string EncodeMaintenancePassword(std::string_view password) {
    std::random_device device;
    std::mt19937 generator(device());
    std::uniform_int_distribution<int> digit(1, 9);
    return EncodeMaintenancePassword(password, [&] { return digit(generator); });
}

bool SameMaintenanceCode(std::string_view a, std::string_view b) {
    if (a.size() != kMaintenanceCodeLength || b.size() != kMaintenanceCodeLength)
        return false;
    // Filler digits are never 0, so the first '0' is the separator and any zeros after it belong
    // to the value.
    const std::size_t za = a.find('0');
    const std::size_t zb = b.find('0');
    if (za == std::string_view::npos || zb == std::string_view::npos)
        return false;
    return a.substr(za + 1) == b.substr(zb + 1);
}

} // namespace fluvora
