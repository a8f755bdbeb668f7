#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/NumberLocale.h"

namespace fluvora {

// A number as decimal digits: value = 0.d1d2d3... x 10^pointPos, sign apart. No leading or trailing zeros
// in digits; empty digits means zero. Rounding works on these digits, so a double is rounded as the
// shortest decimal text that reads back to it (0.285 rounds to 0.29, as a user expects).
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPos = 0;

    bool isZero() const { return digits.empty(); }
};

// Shortest decimal digits that read back to v; v must be finite.
DecimalDigits ToDecimalDigits(double v);
DecimalDigits ToDecimalDigits(std::int64_t v);

// Half away from zero at the given number of decimals (may be negative: -2 rounds to hundreds).
void RoundDecimalsAt(DecimalDigits& d, int decimals);
// Half away from zero to n significant digits (n >= 1).
void RoundSignificant(DecimalDigits& d, int n);

// Fixed notation with exactly `decimals` decimals (no decimal separator when 0); the thousands separator is
// put between groups of three when not empty. "-" only when a non-zero digit is shown.
std::string FixedText(const DecimalDigits& d, int decimals, std::string_view decimalSep,
                      std::string_view thousandsSep = {});
std::string FixedText(double v, int decimals, std::string_view decimalSep,
                      std::string_view thousandsSep = {});

// General notation: at most `precision` significant digits, trailing zeros dropped, fixed notation while
// the value has no more than `precision` whole digits and is at least 0.00001, else "1.5E20" / "1E-7".
// NaN and infinities give "NAN", "INF", "-INF".
std::string GeneralText(double v, int precision, std::string_view decimalSep);
// The shortest text of v with the given separator: the fewest decimal digits that read back as v itself
// (7, 12.5, 0.30000000000000004), in fixed notation up to 15 whole digits and down to 0.00001, else as
// GeneralText writes exponents. Every stored or computed number shown as a plain number goes through here,
// so whatever reads the text back (a field's exit, StrToAmount, a rounding to the currency's decimals) gets
// the very number it was written from.
std::string ShortestText(double v, std::string_view decimalSep);

// Scientific notation "-d.ddddE+ddd" with `precision` significant digits and at least three exponent digits.
std::string ScientificText(double v, int precision, std::string_view decimalSep);

// Text for a non-finite double ("NAN", "INF", "-INF"); empty for a finite one.
std::string NonFiniteText(double v);

} // namespace fluvora
