/*
 * Turns doubles and 64-bit integers into DecimalDigits (a digit string plus the position of the
 * decimal point), rounds those digits half away from zero, and writes them as fixed, general,
 * shortest or scientific text. Each text function starts from ToDecimalDigits, so rounding acts on
 * the shortest decimal form of a double, not on its binary value. Non-finite doubles are caught
 * before any conversion and written by NonFiniteText. stripTrailingZeros and roundKeeping keep the
 * digit string free of trailing zeros, so an empty string is the one form of zero.
 */
#include "common/core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace fluvora {

namespace {
// Trailing zeros add nothing because pointPos alone fixes the scale. Dropping them keeps isZero
// and digit counts right. When every digit goes, pointPos is reset so all zeros look the same.
void stripTrailingZeros(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.pointPos = 0;
}

// Keeps the first `keep` digits and rounds half away from zero on the digit after them.
void roundKeeping(DecimalDigits& d, int keep) {
    // A negative keep puts the cut more than one place left of the first digit, so the value is
    // under half a unit and becomes zero: 0.05 (digits "5", pointPos -1) at 0 decimals gives keep
    // -1.
    if (keep < 0) {
        d.digits.clear();
        d.pointPos = 0;
        return;
    }
    if (static_cast<std::size_t>(keep) >= d.digits.size())
        return;
    // Only the first dropped digit decides. The sign is stored apart, so going up on '5' rounds
    // away from zero for negatives too.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        // The carry turns trailing nines into zeros: 19.95 ("1995", pointPos 2) at 1 decimal keeps
        // "199", which becomes "200" and is stripped to "2", still pointPos 2, giving 20.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // Every kept digit was a nine, so the carry adds a new leading digit: 9.99 at 0
            // decimals becomes "1" with pointPos 2, which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    stripTrailingZeros(d);
}

void appendGrouped(std::string& out, std::string_view intDigits, std::string_view sep) {
    const std::size_t n = intDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three, never before the first: "1234567" with "," gives "1,234,567".
        if (i > 0 && !sep.empty() && (n - i) % 3 == 0)
            out.append(sep);
        out.push_back(intDigits[i]);
    }
}
} // namespace

DecimalDigits ToDecimalDigits(double v) {
    DecimalDigits d;
    if (v == 0.0 || !std::isfinite(v))
        return d;
    d.negative = v < 0;
    char buf[64];
    // Scientific to_chars without a precision writes the shortest mantissa that reads back: 0.285
    // gives "2.85e-01", so the digits are "285".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits.push_back(text[i]);
    int exp = 0;
    std::string_view expText = text.substr(e + 1);
    // Integer from_chars does not accept a leading '+'.
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exp);
    // d.ddd x 10^exp equals 0.dddd x 10^(exp+1). For 0.285, exp -1 gives pointPos 0.
    d.pointPos = exp + 1;
    stripTrailingZeros(d);
    return d;
}

DecimalDigits ToDecimalDigits(std::int64_t v) {
    DecimalDigits d;
    if (v == 0)
        return d;
    d.negative = v < 0;
    // The magnitude is taken in unsigned arithmetic, so INT64_MIN negates without overflow.
    const std::uint64_t mag = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, mag);
    d.digits.assign(buf, res.ptr);
    // 1200 gives "1200" with pointPos 4, which stripping makes "12" with pointPos 4.
    d.pointPos = static_cast<int>(d.digits.size());
    stripTrailingZeros(d);
    return d;
}

void RoundDecimalsAt(DecimalDigits& d, int decimals) {
    // Decimals are counted from the point: 0.285 ("285", pointPos 0) at 2 decimals keeps two
    // digits. The third digit is '5', so the result is "29", or 0.29.
    roundKeeping(d, d.pointPos + decimals);
}

void RoundSignificant(DecimalDigits& d, int n) {
    roundKeeping(d, n < 1 ? 1 : n);
}

std::string FixedText(const DecimalDigits& value, int decimals, std::string_view decimalSep,
                      std::string_view thousandsSep) {
    if (decimals < 0)
        decimals = 0;
    DecimalDigits d = value;
    RoundDecimalsAt(d, decimals);
    std::string intDigits;
    // pointPos of 0 or less means no whole digits. Otherwise, zeros that stripping removed are put
    // back: "12" with pointPos 4 gives "1200".
    if (d.pointPos <= 0) {
        intDigits = "0";
    } else {
        const std::size_t whole = static_cast<std::size_t>(d.pointPos);
        intDigits = d.digits.substr(0, whole);
        intDigits.append(whole - intDigits.size(), '0');
    }
    std::string out;
    // The sign is tested after rounding, so -0.004 at 2 decimals gives "0.00" and not "-0.00".
    if (d.negative && !d.isZero())
        out.push_back('-');
    appendGrouped(out, intDigits, thousandsSep);
    if (decimals > 0) {
        out.append(decimalSep);
        for (int i = 0; i < decimals; ++i) {
            // Decimal i sits at index pointPos + i. Indexes before the first digit or past the
            // last give '0': 0.05 at 3 decimals reads indexes -1, 0, 1 and gives "0.050".
            const long long idx = static_cast<long long>(d.pointPos) + i;
            out.push_back(idx >= 0 && idx < static_cast<long long>(d.digits.size())
                              ? d.digits[static_cast<std::size_t>(idx)]
                              : '0');
        }
    }
    return out;
}

std::string FixedText(double v, int decimals, std::string_view decimalSep, std::string_view thousandsSep) {
    if (!std::isfinite(v))
        return NonFiniteText(v);
    return FixedText(ToDecimalDigits(v), decimals, decimalSep, thousandsSep);
}

std::string NonFiniteText(double v) {
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    return {};
}

namespace {
// General notation of the digits: fixed while the value has no more than `wholeDigits` whole digits and is
// at least 0.00001, else "1.5E20" / "1E-7".
std::string GeneralFromDigits(const DecimalDigits& d, int wholeDigits, std::string_view decimalSep) {
    if (d.isZero())
        return "0";
    // pointPos -4 is still fixed: 0.00001 is "1" with pointPos -4. A value at 0.000001 (pointPos
    // -5) gives "1E-6". The exponent is pointPos - 1.
    if (d.pointPos > wholeDigits || d.pointPos < -4) {
        std::string out = d.negative ? "-" : "";
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.append(decimalSep);
            out.append(d.digits, 1);
        }
        out.push_back('E');
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, d.pointPos - 1);
        out.append(buf, res.ptr);
        return out;
    }
    // The decimals equal the number of digits past the point, so FixedText shows them all and
    // rounds nothing: "125" with pointPos 2 gives "12.5".
    const int decimals = static_cast<int>(d.digits.size()) - d.pointPos;
    return FixedText(d, decimals > 0 ? decimals : 0, decimalSep);
}

// Whole digits written in fixed notation by ShortestText, as the 15-digit general form did.
constexpr int kShortestWholeDigits = 15;
} // namespace

std::string GeneralText(double v, int precision, std::string_view decimalSep) {
    if (!std::isfinite(v))
        return NonFiniteText(v);
    DecimalDigits d = ToDecimalDigits(v);
    // Rounding comes before the notation is chosen, so a carry that adds a whole digit is counted
    // against the limit.
    RoundSignificant(d, precision);
    return GeneralFromDigits(d, precision, decimalSep);
}

std::string ShortestText(double v, std::string_view decimalSep) {
    if (!std::isfinite(v))
        return NonFiniteText(v);
    // There is no rounding, so every shortest digit is shown.
    return GeneralFromDigits(ToDecimalDigits(v), kShortestWholeDigits, decimalSep);
}

std::string ScientificText(double v, int precision, std::string_view decimalSep) {
    if (!std::isfinite(v))
        return NonFiniteText(v);
    if (precision < 1)
        precision = 1;
    DecimalDigits d = ToDecimalDigits(v);
    RoundSignificant(d, precision);
    std::string digits = d.digits;
    // The digits are padded to exactly `precision`: 1.5 at precision 3 gives "1.50E+000".
    digits.resize(static_cast<std::size_t>(precision), '0');
    // Zero has pointPos 0, which would give exponent -1, so its exponent is set to 0.
    const int exp = d.isZero() ? 0 : d.pointPos - 1;
    std::string out = (d.negative && !d.isZero()) ? "-" : "";
    out.push_back(digits[0]);
    if (precision > 1) {
        out.append(decimalSep);
        out.append(digits, 1);
    }
    out.append(exp < 0 ? "E-" : "E+");
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, exp < 0 ? -exp : exp);
    const std::string_view e(buf, static_cast<std::size_t>(res.ptr - buf));
    // The exponent is padded to three digits: 1E-7 gives "E-007".
    if (e.size() < 3)
        out.append(3 - e.size(), '0');
    out.append(e);
    return out;
}

} // namespace fluvora
