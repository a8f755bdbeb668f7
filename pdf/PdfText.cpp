/*
 * Stateless helpers that turn values into the text a PDF file holds. They escape literal strings
 * and names, write hex, and format numbers either to two decimals or to 15 significant digits
 * without an exponent. They also write and read D: dates, and turn UTF-8 into WinAnsi bytes or
 * into a PDF text string. The one-byte conversions fall back to '?' (WinAnsi) or switch the whole
 * string to UTF-16 (text strings) when a character has no byte.
 */
#include "pdf/PdfText.h"

#include "common/core/Utf8.h"
#include "pdf/PdfErrors.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

namespace fluvora::pdf {

TPdfDateTime PdfNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r (POSIX) is the reentrant form of localtime. The result is local time with no
    // offset recorded.
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '(':
            out += "\\(";
            break;
        case ')':
            out += "\\)";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {
constexpr char kHex[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned char b) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
}
} // namespace

// A space (32) and every byte outside 33..126 becomes #XX, as do the listed delimiters. For
// example, "A B#" becomes "A#20B#23".
std::string EscapeName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto b = static_cast<unsigned char>(ch);
        bool special = b < 33 || b > 126;
        switch (b) {
        case '#':
        case '%':
        case '(':
        case ')':
        case '/':
        case '<':
        case '>':
        case '[':
        case ']':
        case '{':
        case '}':
            special = true;
            break;
        default:
            break;
        }
        if (special) {
            out += '#';
            AppendHex(out, b);
        } else {
            out += ch;
        }
    }
    return out;
}

// Two upper-case hex digits per byte: 0x0A becomes "0A" and "AB" becomes "4142".
std::string HexOfBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text)
        AppendHex(out, static_cast<unsigned char>(ch));
    return out;
}

std::string JoinText(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (auto p : pieces)
        size += p.size();
    std::string out;
    out.reserve(size);
    for (auto p : pieces)
        out.append(p);
    return out;
}

std::string IntToText(std::int64_t value) {
    char buf[24];
    // 24 chars are enough for any int64, including the minimum with its sign (20 chars).
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

namespace {
// Whole hundredths to text: 1235 -> "12.35", 1240 -> "12.4", 1200 -> "12".
std::string HundredthsToText(bool negative, std::uint64_t hundredths) {
    std::string out;
    if (negative && hundredths != 0)
        out += '-';
    out += IntToText(static_cast<std::int64_t>(hundredths / 100));
    unsigned frac = static_cast<unsigned>(hundredths % 100);
    if (frac != 0) {
        out += '.';
        out += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0)
            out += static_cast<char>('0' + frac % 10);
    }
    return out;
}
} // namespace

std::string FormatPdfReal(double value) {
    if (!std::isfinite(value))
        throw EPdfInvalidValue("FormatPdfReal --invalid number.");
    // Rounds half away from zero on the magnitude: 0.125 gives 13 hundredths, "0.13". A value of
    // -0.004 gives 0 hundredths, so no minus sign is written and it comes out "0".
    const double magnitude = std::floor(std::fabs(value) * 100.0 + 0.5);
    if (magnitude >= 9.0e15)
        throw EPdfInvalidValue("FormatPdfReal --number out of range.");
    return HundredthsToText(value < 0, static_cast<std::uint64_t>(magnitude));
}

std::string FormatRealValue(double value) {
    if (!std::isfinite(value))
        throw EPdfInvalidValue("FormatRealValue --invalid number.");
    char buf[64];
    // Numbers are first written with 15 significant digits. The general format chooses exponent
    // form only for very large or very small values.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string text(buf, r.ptr);
    if (text.find('e') != std::string::npos) {
        // Spell the 15 significant digits out in fixed form; the file format knows no exponent.
        int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        // For example, 1e-5 gives exponent -5 and 19 decimals, "0.0000100000000000000", which is
        // trimmed to "0.00001". 1e20 gives 0 decimals, "100000000000000000000".
        int decimals = exponent >= 14 ? 0 : 14 - exponent;
        // The cap stops the fixed output from running past buf. Values below about 1e-26 then keep
        // fewer than 15 digits.
        if (decimals > 40)
            decimals = 40;
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
        text.assign(buf, r.ptr);
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0')
                text.pop_back();
            if (text.back() == '.')
                text.pop_back();
        }
        // A tiny negative number can trim down to "-0", which is written as "0".
        if (text == "-0")
            text = "0";
    }
    return text;
}

namespace {
void Append2(std::string& out, int v) {
    // Always two digits, taking only the last two of the value: 7 gives "07" and 123 gives "23".
    out += static_cast<char>('0' + (v / 10) % 10);
    out += static_cast<char>('0' + v % 10);
}

bool IsLeap(int y) {
    // Gregorian rule: 1900 is not a leap year, but 2000 and 2024 are.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[static_cast<std::size_t>(m - 1)];
}

int ReadDigits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    auto part = text.substr(from, count);
    auto r = std::from_chars(part.data(), part.data() + part.size(), value);
    // Every one of the count characters must be consumed by the number, so "2a" or a short field
    // raises EPdfConvertError.
    if (r.ec != std::errc() || r.ptr != part.data() + part.size())
        throw EPdfConvertError(JoinText({"'", text, "' is not a valid date and time"}));
    return value;
}
} // namespace

std::string FormatPdfDate(const TPdfDateTime& d) {
    std::string out = "D:";
    // A year is written as four digits after clamping: negatives become 0 and 12345 becomes 2345.
    // The output is always 16 characters (D: plus 14 digits), the length ParsePdfDate requires.
    int y = d.Year < 0 ? 0 : d.Year % 10000;
    Append2(out, y / 100);
    Append2(out, y % 100);
    Append2(out, d.Month);
    Append2(out, d.Day);
    Append2(out, d.Hour);
    Append2(out, d.Minute);
    Append2(out, d.Second);
    return out;
}

TPdfDateTime ParsePdfDate(std::string_view text) {
    // Only the bare 16-character form is accepted; a time zone suffix makes it fail here.
    if (text.size() != 16)
        throw EPdfConvertError(JoinText({"'", text, "' is not a valid date and time"}));
    TPdfDateTime d;
    d.Year = ReadDigits(text, 2, 4);
    d.Month = ReadDigits(text, 6, 2);
    d.Day = ReadDigits(text, 8, 2);
    d.Hour = ReadDigits(text, 10, 2);
    d.Minute = ReadDigits(text, 12, 2);
    d.Second = ReadDigits(text, 14, 2);
    // Days are checked against the real month length, so 20230229 is refused and 20240229 is
    // accepted.
    if (d.Year < 1 || d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > DaysInMonth(d.Year, d.Month) ||
        d.Hour > 23 || d.Minute > 59 || d.Second > 59)
        throw EPdfConvertError(JoinText({"'", text, "' is not a valid date and time"}));
    return d;
}

namespace {
// Windows-1252 bytes 0x80..0x9F and the characters they stand for; 0 where the code is unused.
constexpr std::array<char32_t, 32> kWin1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char WinAnsiOf(char32_t cp) {
    // ASCII and 0xA0..0xFF keep their number as the byte. The code points 0x80..0x9F themselves
    // are not in the table, so they become '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kWin1252High.size(); ++i)
        if (kWin1252High[i] != 0 && kWin1252High[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}
} // namespace

std::string Utf8ToWinAnsi(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        out += WinAnsiOf(NextCodePoint(s, i));
    return out;
}

namespace {
// PDFDocEncoding bytes 0x18..0x1F and 0x80..0xA0 and the characters they stand for (0: unused); every
// other byte it defines is the Latin-1 character of the same number.
constexpr std::array<char32_t, 8> kPdfDocLow = {0x02D8, 0x02C7, 0x02C6, 0x02D9,
                                                0x02DD, 0x02DB, 0x02DA, 0x02DC};
constexpr std::array<char32_t, 33> kPdfDocHigh = {
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A, 0x2212,
    0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141,
    0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, 0,      0x20AC};

// The PDFDocEncoding byte of a character, or -1 when the encoding has none.
int PdfDocByteOf(char32_t cp) {
    // 0xAD and the control characters other than tab, LF and CR have no byte here. They return -1,
    // which forces UTF-16.
    if (cp == '\t' || cp == '\n' || cp == '\r' || (cp >= 0x20 && cp < 0x7F) ||
        (cp >= 0xA1 && cp <= 0xFF && cp != 0xAD))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < kPdfDocLow.size(); ++i)
        if (kPdfDocLow[i] == cp)
            return static_cast<int>(0x18 + i);
    for (std::size_t i = 0; i < kPdfDocHigh.size(); ++i)
        if (kPdfDocHigh[i] != 0 && kPdfDocHigh[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}
} // namespace

std::string Utf8ToPdfTextString(std::string_view utf8) {
    std::string doc;
    doc.reserve(utf8.size());
    bool fits = true;
    // The loop stops at the first character without a byte. The byte pushed for it is thrown away
    // along with doc.
    for (std::size_t i = 0; i < utf8.size() && fits;) {
        const int b = PdfDocByteOf(NextCodePoint(utf8, i));
        fits = b >= 0;
        doc.push_back(static_cast<char>(b));
    }
    if (fits)
        return doc;
    // Otherwise the whole string is redone from the start as UTF-16, each unit high byte first,
    // after the two leading bytes.
    std::string out = "\xFE\xFF";
    out.reserve(2 + utf8.size() * 2);
    const auto unit = [&out](char32_t u) {
        out.push_back(static_cast<char>(u >> 8));
        out.push_back(static_cast<char>(u & 0xFF));
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x10000) {
            unit(cp);
        } else {
            // Characters above the 16-bit range become a surrogate pair. U+1F600 gives 0xD83D then
            // 0xDE00.
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

} // namespace fluvora::pdf
