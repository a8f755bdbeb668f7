/*
 * Turns a column's text into an integer or a real. Blanks and tabs are trimmed from both ends, and
 * the empty text gives 0. The rest must parse to its very end through std::from_chars. An integer
 * is tried as a whole number first, then as a finite real rounded half up. Anything else raises
 * FieldConversionError, which quotes the untrimmed text.
 */
#include "common/db/FieldConversion.h"

#include "common/core/Rounding.h"
#include "common/db/DatabaseError.h"

#include <charconv>
#include <cmath>
#include <string>

namespace fluvora {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool ParseWhole(std::string_view s, std::int64_t& out) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // One leading '+' is dropped here because std::from_chars takes none itself. So "+5" reads 5,
    // while "++5" and a lone "+" fail.
    if (s.empty() || s.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseReal(std::string_view s, double& out) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

} // namespace

std::int64_t FieldTextAsInteger(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty())
        return 0;
    std::int64_t whole = 0;
    if (ParseWhole(trimmed, whole))
        return whole;
    double real = 0;
    // The bound keeps the rounded value inside the 64-bit range (about 9.22e18). So "2.5" gives 3,
    // while "1e19" raises.
    if (ParseReal(trimmed, real) && std::fabs(real) < 9.2e18)
        return RoundHalfUp64(real);
    throw FieldConversionError(std::string("'").append(text) + "' is not a valid integer value");
}

double FieldTextAsFloat(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty())
        return 0;
    double real = 0;
    if (ParseReal(trimmed, real))
        return real;
    throw FieldConversionError(std::string("'").append(text) + "' is not a valid floating point value");
}

} // namespace fluvora
