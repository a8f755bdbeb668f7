#include "common/core/NumberText.h"

#include "common/core/DecimalText.h"
#include "common/core/ExactDecimal.h"
#include "common/core/Rounding.h"
#include "common/core/TextTrim.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace fluvora {

namespace {
// Length of the blank starting at s[i], 0 when none: space, tab, U+00A0 and U+202F (no-break spaces).
std::size_t blankAt(std::string_view s, std::size_t i) {
    if (s[i] == ' ' || s[i] == '\t')
        return 1;
    if (s.compare(i, 2, "\xC2\xA0") == 0)
        return 2;
    if (s.compare(i, 3, "\xE2\x80\xAF") == 0)
        return 3;
    return 0;
}

bool startsAt(std::string_view s, std::size_t i, std::string_view what) {
    return !what.empty() && s.compare(i, what.size(), what) == 0;
}

std::string zeroWhenEmpty(std::string s) {
    return s.empty() ? std::string("0") : s;
}

enum class ThousandsRule { drop, keep };

// One pass of the localizing routines: thousands separators first, then blanks, then '.'.
std::string localize(std::string_view s, const NumberLocale& loc, ThousandsRule rule) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (startsAt(s, i, loc.thousands)) {
            if (rule == ThousandsRule::keep)
                out.append(loc.thousands);
            i += loc.thousands.size();
        } else if (const std::size_t b = blankAt(s, i)) {
            i += b;
        } else if (s[i] == '.') {
            out.append(loc.decimal);
            ++i;
        } else {
            out.push_back(s[i++]);
        }
    }
    return zeroWhenEmpty(std::move(out));
}

// Whole text as a signed 64-bit integer (optional '+' or '-'); false when it is not one.
bool parseWhole(std::string_view s, std::int64_t& v) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return false;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Whole text as a finite decimal number: digits, '.', optional sign and exponent; no "inf" or "nan".
bool parseDecimal(std::string_view s, double& v) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return false;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(v);
}

double parseRounded(std::string_view s, const NumberLocale& loc, int digits) {
    double v = 0;
    if (!parseDecimal(NormalizeNumberText(s, loc), v))
        return 0;
    const double r = RoundToDecimals(v, digits);
    return r < 0 ? 0 : r + 0.0; // + 0.0 turns -0 into 0
}

bool allDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Digits without leading zeros; "0" for only zeros. Values beyond 32 bits do not count as whole numbers.
bool smallWhole(std::string_view s, std::int64_t& v) {
    if (!allDigits(s))
        return false;
    while (s.size() > 1 && s.front() == '0')
        s.remove_prefix(1);
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    return res.ec == std::errc() && v <= std::numeric_limits<std::int32_t>::max();
}

std::string wholeText(std::int64_t v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
} // namespace

std::string NormalizeNumberText(std::string_view s, const NumberLocale& loc) {
    // Most texts hold nothing to drop or turn (a number as SQL or a price file writes it): they come back
    // as they are, without the two passes below.
    const bool plain =
        s.find_first_of(" \t\xC2\xE2") == std::string_view::npos &&
        (loc.thousands.empty() || s.find(loc.thousands) == std::string_view::npos) &&
        (loc.decimal == "." || loc.decimal.empty() || s.find(loc.decimal) == std::string_view::npos);
    if (plain)
        return zeroWhenEmpty(std::string(s));
    std::string pass1;
    std::size_t i = 0;
    while (i < s.size()) {
        if (startsAt(s, i, loc.thousands)) {
            i += loc.thousands.size();
        } else if (const std::size_t b = blankAt(s, i)) {
            i += b;
        } else {
            pass1.push_back(s[i++]);
        }
    }
    if (loc.decimal == "." || loc.decimal.empty())
        return zeroWhenEmpty(std::move(pass1));
    std::string out;
    i = 0;
    while (i < pass1.size()) {
        if (startsAt(pass1, i, loc.decimal)) {
            out.push_back('.');
            i += loc.decimal.size();
        } else {
            out.push_back(pass1[i++]);
        }
    }
    return zeroWhenEmpty(std::move(out));
}

std::string LocalizeNumberText(std::string_view s, const NumberLocale& loc) {
    return localize(s, loc, ThousandsRule::drop);
}

std::string LocalizeDecimalPoint(std::string_view s, const NumberLocale& loc) {
    return localize(s, loc, ThousandsRule::keep);
}

bool IsOwnStoredNumberText(std::string_view text) {
    return !text.empty() && text.size() <= 15 && (text[0] != '0' || text.size() == 1) &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string StoredNumberText(std::string_view dbText, const NumberLocale& loc) {
    const std::string_view text = TrimView(dbText);
    // A whole number is its own shortest text: no need to read it and write it again.
    if (IsOwnStoredNumberText(text))
        return std::string(text);
    double v = 0;
    if (parseDecimal(text, v))
        return ShortestText(v, loc.decimal);
    std::string out;
    for (char c : text) {
        if (c == '.')
            out.append(loc.decimal);
        else
            out.push_back(c);
    }
    return zeroWhenEmpty(std::move(out));
}

std::string RelocalizeNumberText(std::string_view s, const NumberLocale& from, const NumberLocale& to) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (startsAt(s, i, from.thousands)) {
            out.append(to.thousands);
            i += from.thousands.size();
        } else if (startsAt(s, i, from.decimal)) {
            out.append(to.decimal);
            i += from.decimal.size();
        } else if (s[i] == '.') {
            out.append(to.decimal);
            ++i;
        } else {
            out.push_back(s[i++]);
        }
    }
    return out;
}

std::string EmptyToZero(std::string_view s) {
    return s.empty() ? std::string("0") : std::string(s);
}

std::int32_t StrToIntNonNeg(std::string_view s, const NumberLocale& loc) {
    std::int64_t v = 0;
    if (!parseWhole(NormalizeNumberText(s, loc), v) || v < 0 || v > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(v);
}

std::int64_t StrToWholeNonNeg(std::string_view s, const NumberLocale& loc) {
    std::string text = NormalizeNumberText(s, loc);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (!allDigits(digits))
        return 0;
    std::int64_t v = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), v).ec == std::errc::result_out_of_range)
        return std::numeric_limits<std::int64_t>::max();
    return v;
}

double StrToAmount(std::string_view s, const NumberLocale& loc) {
    return parseRounded(s, loc, 2);
}

double StrToRate(std::string_view s, const NumberLocale& loc) {
    return parseRounded(s, loc, 4);
}

std::int32_t IndexFromOneBasedText(std::string_view s, const NumberLocale& loc) {
    std::int64_t v = 0;
    if (!parseWhole(NormalizeNumberText(s, loc), v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        v = 1;
    return v - 1 < 0 ? 0 : static_cast<std::int32_t>(v - 1);
}

namespace {

// 10^digits in extended precision. The powers amounts use are taken from a table made once with the same
// std::pow, so every rounding gives the very same result without a pow per amount (bulk price work
// rounds twice per part).
long double PowerOfTen(int digits) {
    static const auto kPowers = [] {
        std::array<long double, 19> powers{};
        for (std::size_t i = 0; i < powers.size(); ++i)
            powers[i] = std::pow(10.0L, static_cast<long double>(i));
        return powers;
    }();
    if (digits >= 0 && static_cast<std::size_t>(digits) < kPowers.size())
        return kPowers[static_cast<std::size_t>(digits)];
    return std::pow(10.0L, static_cast<long double>(digits));
}

} // namespace

double RoundToDecimals(double value, int digits) {
    if (!std::isfinite(value))
        return value;
    const long double p = PowerOfTen(digits);
    const long double scaled = static_cast<long double>(value) * p;
    // Beyond 2^62 a double has no fraction left at this scale: nothing to round, and no 64-bit overflow.
    if (std::fabs(scaled) >= 4611686018427387904.0L || p == 0)
        return value;
    std::int64_t n = RoundHalfUp64(scaled);
    // A value whose decimal form is a half goes up at every size, though its binary form may lie further
    // below the half than the rule's 1e-12 reaches (298.205 is 298.2049999999999840...): where the rule
    // rounded down close to a half, the decimal form decides.
    if (static_cast<long double>(n) < scaled && scaled - static_cast<long double>(n) > 0.499999L) {
        const std::optional<std::int64_t> exact = DecimalUnits(value, digits);
        if (exact && *exact > n)
            n = *exact;
    }
    return static_cast<double>(static_cast<long double>(n) / p);
}

std::string FormatDecimals(double value, int digits, const NumberLocale& loc) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int d = digits < 0 ? 0 : digits;
    return FixedText(RoundToDecimals(value, d), d, loc.decimal, loc.thousands);
}

std::string RateToText(double value, const NumberLocale& loc) {
    if (!std::isfinite(value))
        return "0" + loc.decimal + "0000";
    return FixedText(value, 4, loc.decimal);
}

std::string RateToSqlText(double value, const NumberLocale& loc) {
    if (!std::isfinite(value))
        return "0.0000";
    return NormalizeNumberText(RateToText(value, loc), loc);
}

std::string SnapHeightToThirds(std::string_view s, const NumberLocale& loc) {
    const std::size_t sep = loc.decimal.empty() ? std::string_view::npos : s.find(loc.decimal);
    std::int64_t whole = 0;
    if (sep == std::string_view::npos)
        return smallWhole(s, whole) ? wholeText(whole) : "0";
    const std::string_view fraction = s.substr(sep + loc.decimal.size());
    if (!smallWhole(s.substr(0, sep), whole) || !allDigits(fraction))
        return "0";
    const int d = (fraction[0] - '0') * 10 + (fraction.size() > 1 ? fraction[1] - '0' : 0);
    if (d == 0)
        return wholeText(whole);
    if (d <= 33)
        return wholeText(whole) + loc.decimal + "33";
    if (d <= 67)
        return wholeText(whole) + loc.decimal + "67";
    return wholeText(whole + 1);
}

double StrToFloatDot(std::string_view s) {
    double v = 0;
    if (!parseDecimal(TrimView(s), v))
        throw std::invalid_argument("'" + std::string(s) + "' is not a valid floating point value");
    return v;
}

std::string IntToStrZeroPad(std::int64_t n, int width) {
    const std::uint64_t mag = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, mag);
    const std::string_view digits(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string out = n < 0 ? "-" : "";
    if (width > 0 && digits.size() < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out.append(digits);
    return out;
}

} // namespace fluvora
