#include "common/core/ExactDecimal.h"

#include "common/core/DecimalText.h"

#include <array>
#include <cmath>

namespace fluvora {

namespace {

constexpr std::array<std::int64_t, 19> kPowers = [] {
    std::array<std::int64_t, 19> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr int kMaxDigits = 18;

} // namespace

std::int64_t PowerOfTen64(int n) {
    return n >= 0 && n <= kMaxDigits ? kPowers[static_cast<std::size_t>(n)] : 0;
}

std::optional<std::int64_t> DecimalUnits(double value, int decimals) {
    if (!std::isfinite(value) || decimals < 0 || decimals > kMaxDigits)
        return std::nullopt;
    if (value == 0)
        return 0;
    const DecimalDigits d = ToDecimalDigits(value);
    const long long whole = static_cast<long long>(d.pointPos) + decimals; // digits before the cut
    if (whole > kMaxDigits)
        return std::nullopt;
    const long long size = static_cast<long long>(d.digits.size());
    std::int64_t units = 0;
    for (long long i = 0; i < whole; ++i)
        units = units * 10 + (i < size ? d.digits[static_cast<std::size_t>(i)] - '0' : 0);
    if (whole >= 0 && whole < size) {
        // The digits carry no trailing zeros: any digit after the first one cut off makes it more than a
        // half. A half goes up, towards plus infinity: away from zero above it, towards zero below.
        const char first = d.digits[static_cast<std::size_t>(whole)];
        const bool beyondHalf = first > '5' || (first == '5' && whole + 1 < size);
        if (d.negative ? beyondHalf : first >= '5')
            ++units;
    }
    if (units >= kPowers[kMaxDigits])
        return std::nullopt;
    return d.negative ? -units : units;
}

double UnitsValue(std::int64_t units, int decimals) {
    // Both exact as doubles while the count stays below 2^53, so the quotient is the double nearest to the
    // decimal number.
    return static_cast<double>(units) / static_cast<double>(PowerOfTen64(decimals));
}

Int128 RoundQuotientHalfUp(Int128 num, Int128 den) {
    const Int128 a = 2 * num + den;
    const Int128 b = 2 * den;
    Int128 q = a / b;
    if (a % b != 0 && a < 0)
        --q; // the quotient floored, not truncated
    return q;
}

} // namespace fluvora
