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
    // Where the scaled value comes out whole and well inside 2^53, it lies within far less than a half of
    // that whole number, and so does the scaled decimal form: both round to it. Most prices are such.
    if (decimals <= 15) {
        const double scaled = value * static_cast<double>(kPowers[static_cast<std::size_t>(decimals)]);
        if (std::fabs(scaled) < 0x1p40 && std::nearbyint(scaled) == scaled)
            return static_cast<std::int64_t>(scaled);
    }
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

std::string UnitsText(std::int64_t units, int decimals) {
    // Below 0.00001 and from 16 whole digits on ShortestText writes an exponent.
    if (decimals < 0 || decimals > 4 || units <= -kPowers[15] || units >= kPowers[15])
        return ShortestText(UnitsValue(units, decimals), ".");
    const bool negative = units < 0;
    std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    char buf[32];
    char* end = buf + sizeof buf;
    char* p = end;
    // The decimals, dropping the trailing zeros, then the whole digits (at least one).
    bool fraction = false;
    for (int i = 0; i < decimals; ++i, mag /= 10) {
        const char digit = static_cast<char>('0' + mag % 10);
        if (fraction || digit != '0') {
            *--p = digit;
            fraction = true;
        }
    }
    if (fraction)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    if (negative)
        *--p = '-';
    return std::string(p, end);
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
