/*
 * A printf-like template formatter. Format builds a Formatter over the template, the arguments and
 * a NumberLocale. run copies plain text, placeholder parses each '%' spec (argument index, '-',
 * width, precision, type), and emit renders one argument. The argument pointer next_ is shared
 * state: '*' and each typed placeholder consume arguments in order, an "n:" index moves the
 * pointer, and a placeholder that fails restores it. Numbers go through DecimalText with the
 * locale's separators, and widths count UTF-8 code points. FormatSQL is Format with
 * NumberLocale::sql().
 */
#include "common/core/Format.h"

#include "common/core/DecimalText.h"

#include <charconv>
#include <cstddef>
#include <optional>

namespace fluvora {

namespace {
// Width and precision come from untrusted templates: cap them so a "%999999999s" cannot exhaust memory.
constexpr int kMaxWidth = 1024;
// Digits after the point, and significant digits, beyond what a double holds add nothing but zeros.
constexpr int kMaxFloatPrecision = 18;
// Significant digits used for %g and %e without a precision, and for doubles shown by %s, %d, %u,
// %x or %p.
constexpr int kGeneralPrecision = 15;
constexpr int kDefaultDecimals = 2;

using Value = std::variant<std::int64_t, double, std::string>;

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), so padding counts characters and
// not bytes.
std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// The first `count` code points of s.
std::string_view headCodePoints(std::string_view s, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The cut falls just before the lead byte of code point count+1, so a multi-byte character
        // is never split.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == count)
                return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

std::string decimalInt(std::int64_t v, int minDigits) {
    char buf[32];
    const bool neg = v < 0;
    const std::uint64_t mag = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const auto res = std::to_chars(buf, buf + sizeof buf, mag);
    const std::string_view digits(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string out = neg ? "-" : "";
    // Zero padding goes after the minus sign: -5 with 3 digits gives "-005".
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out.append(digits);
    return out;
}

std::string unsignedText(std::uint64_t v, int base, int minDigits) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, base);
    std::string digits(buf, res.ptr);
    // to_chars writes hex letters in lower case, and they are raised here: 255 gives "FF".
    for (char& c : digits)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    std::string out;
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out.append(digits);
    return out;
}

// A negative whole number inside 32 bits shows as its 32-bit pattern, the width the program's integers have.
std::uint64_t unsignedPattern(std::int64_t v) {
    // -1 becomes 0xFFFFFFFF, shown as 4294967295 by %u and as FFFFFFFF by %x. Values below -2^31
    // keep their 64-bit pattern.
    if (v < 0 && v >= -2147483648LL)
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    return static_cast<std::uint64_t>(v);
}

struct Placeholder {
    bool leftAlign = false;
    std::optional<int> width;
    std::optional<int> precision;
    char type = 0; // lower case
};

class Formatter {
public:
    Formatter(std::string_view tmpl, FormatArgs args, const NumberLocale& locale)
        : tmpl_(tmpl), args_(args), locale_(locale) {}

    std::string run() {
        std::size_t i = 0;
        while (i < tmpl_.size()) {
            const std::size_t pct = tmpl_.find('%', i);
            if (pct == std::string_view::npos) {
                out_.append(tmpl_.substr(i));
                break;
            }
            out_.append(tmpl_.substr(i, pct - i));
            i = placeholder(pct);
        }
        return std::move(out_);
    }

private:
    // Handles the placeholder starting at `pct`; returns where plain text goes on.
    std::size_t placeholder(std::size_t pct) {
        std::size_t p = pct + 1;
        // "%%" writes one percent sign and uses no argument.
        if (p < tmpl_.size() && tmpl_[p] == '%') {
            out_.push_back('%');
            return p + 1;
        }
        // Saved so that a failed placeholder gives back every argument it consumed, including
        // those taken by '*'.
        const std::size_t argStart = next_;
        Placeholder ph;
        bool ok = true;
        std::optional<int> n = number(p, ok);
        if (ok && p < tmpl_.size() && tmpl_[p] == ':') {
            // The index moves the argument pointer at once: a '*' after it takes the argument it names.
            if (!n || static_cast<std::size_t>(*n) >= args_.size())
                ok = false;
            else
                next_ = static_cast<std::size_t>(*n);
            ++p;
            n.reset();
            if (ok && p < tmpl_.size() && tmpl_[p] == '-') {
                ph.leftAlign = true;
                ++p;
            }
            if (ok)
                n = number(p, ok);
        } else if (!n && ok && p < tmpl_.size() && tmpl_[p] == '-') {
            ph.leftAlign = true;
            ++p;
            n = number(p, ok);
        }
        ph.width = n;
        if (ok && p < tmpl_.size() && tmpl_[p] == '.') {
            ++p;
            ph.precision = number(p, ok);
            // A '.' without digits means precision 0: "%.f" writes no decimals.
            if (!ph.precision)
                ph.precision = 0;
        }
        if (ok && p < tmpl_.size() && isType(tmpl_[p])) {
            ph.type = lower(tmpl_[p]);
            ++p;
            // When the arguments have run out, the placeholder falls through and is written as
            // literal text.
            if (next_ < args_.size()) {
                emit(ph, args_.begin()[next_].value());
                ++next_;
                return p;
            }
        }
        // Not a placeholder after all ("100% sure"), a missing argument, a bad index or a template ending
        // inside the placeholder: the text read so far stays as it stood and no argument is used up.
        next_ = argStart;
        // The raw text from '%' up to p is written out: in "100% sure", the space after '%' is no
        // type, so only "%" is written and " sure" follows as plain text.
        out_.append(tmpl_.substr(pct, p - pct));
        return p;
    }

    // Digits, or '*' taking a whole-number argument; nothing when neither is there. ok = false on a
    // '*' without a whole-number argument.
    std::optional<int> number(std::size_t& p, bool& ok) {
        if (p < tmpl_.size() && tmpl_[p] == '*') {
            ++p;
            if (next_ >= args_.size() ||
                !std::holds_alternative<std::int64_t>(args_.begin()[next_].value())) {
                ok = false;
                return std::nullopt;
            }
            const std::int64_t v = std::get<std::int64_t>(args_.begin()[next_++].value());
            // A '*' value is clamped to 0..kMaxWidth, also where it serves as an index or a
            // precision.
            return static_cast<int>(v < 0 ? 0 : (v > kMaxWidth ? kMaxWidth : v));
        }
        if (p >= tmpl_.size() || tmpl_[p] < '0' || tmpl_[p] > '9')
            return std::nullopt;
        int v = 0;
        while (p < tmpl_.size() && tmpl_[p] >= '0' && tmpl_[p] <= '9') {
            // Once v passes kMaxWidth it stops growing, so a long run of digits cannot overflow
            // int before the final clamp.
            v = v > kMaxWidth ? v : v * 10 + (tmpl_[p] - '0');
            ++p;
        }
        return v > kMaxWidth ? kMaxWidth : v;
    }

    static char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
    static bool isType(char c) {
        switch (lower(c)) {
        case 'd':
        case 'u':
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm':
        case 's':
        case 'x':
        case 'p':
            return true;
        default:
            return false;
        }
    }

    std::string numberText(const Value& v) const {
        if (const auto* i = std::get_if<std::int64_t>(&v))
            return decimalInt(*i, 0);
        return GeneralText(std::get<double>(v), kGeneralPrecision, locale_.decimal);
    }

    std::string floatText(const Placeholder& ph, const DecimalDigits& d, double raw, bool finite) const {
        // -1 marks "no precision given". A given precision is capped at kMaxFloatPrecision.
        const int prec =
            ph.precision ? (*ph.precision > kMaxFloatPrecision ? kMaxFloatPrecision : *ph.precision) : -1;
        if (!finite)
            return NonFiniteText(raw);
        switch (ph.type) {
        case 'e':
            // For %e, precision 0 still shows one significant digit.
            return ScientificText(raw, prec < 0 ? kGeneralPrecision : (prec == 0 ? 1 : prec),
                                  locale_.decimal);
        case 'g':
            // For %g, precision 0 falls back to 15 digits like a missing one.
            return GeneralText(raw, prec <= 0 ? kGeneralPrecision : prec, locale_.decimal);
        case 'f':
            return FixedText(d, prec < 0 ? kDefaultDecimals : prec, locale_.decimal);
        default: // 'n', 'm'
            // 'n' and 'm' add the locale's thousands separator. Here they differ from 'f' only in
            // that.
            return FixedText(d, prec < 0 ? kDefaultDecimals : prec, locale_.decimal, locale_.thousands);
        }
    }

    void emit(const Placeholder& ph, const Value& v) {
        std::string text;
        const auto* str = std::get_if<std::string>(&v);
        switch (ph.type) {
        case 's':
            // Numbers are accepted by %s. A precision cuts the text to that many code points, not
            // bytes.
            text = str ? *str : numberText(v);
            if (ph.precision)
                text = std::string(headCodePoints(text, static_cast<std::size_t>(*ph.precision)));
            break;
        case 'd':
        case 'u':
        case 'x':
        case 'p': {
            const auto* i = std::get_if<std::int64_t>(&v);
            // A non-integer argument to d, u, x or p is shown as %s would show it, and the
            // precision is ignored.
            if (!i) {
                text = str ? *str : numberText(v);
                break;
            }
            // %p always has at least 8 hex digits. For the other types the precision is the
            // minimum digit count.
            const int minDigits = ph.type == 'p' ? 8 : ph.precision.value_or(0);
            if (ph.type == 'd')
                text = decimalInt(*i, minDigits);
            else if (ph.type == 'u')
                text = unsignedText(unsignedPattern(*i), 10, minDigits);
            else
                text = unsignedText(unsignedPattern(*i), 16, minDigits);
            break;
        }
        default: { // e f g n m
            // A string given to a floating-point type is shown unchanged.
            if (str) {
                text = *str;
            } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
                // Integers get their digits exactly from the int64 overload. The double is passed
                // only for %e and %g.
                text = floatText(ph, ToDecimalDigits(*i), static_cast<double>(*i), true);
            } else {
                const double dv = std::get<double>(v);
                // ToDecimalDigits needs a finite value, so non-finite doubles pass empty digits
                // and floatText writes NAN or INF.
                const bool finite = NonFiniteText(dv).empty();
                text = floatText(ph, finite ? ToDecimalDigits(dv) : DecimalDigits{}, dv, finite);
            }
            break;
        }
        }
        const std::size_t len = codePoints(text);
        const std::size_t width = static_cast<std::size_t>(ph.width.value_or(0));
        // Spaces pad on the left, or on the right with '-'. Text longer than the width is never
        // cut.
        if (len < width && !ph.leftAlign)
            out_.append(width - len, ' ');
        out_.append(text);
        if (len < width && ph.leftAlign)
            out_.append(width - len, ' ');
    }

    std::string_view tmpl_;
    FormatArgs args_;
    const NumberLocale& locale_;
    // The index of the next argument to consume, shared by number and placeholder.
    std::size_t next_ = 0;
    std::string out_;
};
} // namespace

std::string Format(std::string_view tmpl, FormatArgs args, const NumberLocale& locale) {
    return Formatter(tmpl, args, locale).run();
}

std::string FormatSQL(std::string_view tmpl, FormatArgs args) {
    return Format(tmpl, args, NumberLocale::sql());
}

} // namespace fluvora
