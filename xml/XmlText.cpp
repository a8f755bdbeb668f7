/*
 * Text helpers for the XML layer: entity escaping and unescaping, quoting, blank trimming, 1-based
 * searching, case-insensitive name comparison, conversion between UTF-8, UTF-16 and Windows-1250,
 * and integer parsing. Most functions build a new string in one pass over the input. Two private
 * helpers do the shared work. NextCodePoint decodes UTF-8 leniently for CompareNames and
 * Utf8ToAnsiText, and TryConvertInteger does the radix and range checks behind each integer
 * parser. UnescapeXmlText in turn uses TryXmlStrToInt for numeric references.
 */
#include "xml/XmlText.h"

#include "common/core/Cp1250.h"
#include "xml/XmlErrors.h"

#include <charconv>
#include <cstring>

namespace fluvora::xml {

namespace {
// The two tables are parallel: kEntityNames[k] is the entity for kEntityChars[k], and both
// EscapeXmlText and UnescapeXmlText look up one through the index of the other.
constexpr std::string_view kEntityNames[5] = {"&amp;", "&lt;", "&gt;", "&apos;", "&quot;"};
constexpr char kEntityChars[5] = {'&', '<', '>', '\'', '"'};

// Simple case folding for the letters names are likely to use; everything else folds to itself.
char32_t FoldCase(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // Latin-1 capitals C0–DE fold 32 up, e.g. 0xC9 É to 0xE9 é; 0xD7 is the multiplication sign
    // and has no small form.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    // Latin Extended-A puts capital and small letter side by side. In 139–148 and 179–17E the
    // capital is odd (0x141 Ł to 0x142), elsewhere it is even (0x104 Ą to 0x105). 0x178 Ÿ folds
    // back into Latin-1, and 0x138, 0x149 and 0x17F have no partner.
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x178)
            return 0xFF;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 1) ? c + 1 : c;
        if (c != 0x138 && c != 0x149 && c != 0x17F)
            return (c % 2 == 0) ? c + 1 : c;
        return c;
    }
    // Greek capitals fold 32 up (0x391 Α to 0x3B1), skipping the unassigned 0x3A2. Cyrillic
    // 410–42F folds 32 up, and 400–40F folds 80 up because its small forms sit at 450–45F.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 32;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

// Next code point of a UTF-8 text; a malformed byte stands for itself.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must ensure i < s.size(); i ends past the decoded character.
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    // The lead byte gives the continuation count: F0–F7 three, E0–EF two, C0–DF one. A byte 80–BF
    // or F8 and above, or a sequence cut off by the end, returns the byte itself with i moved by
    // one, which Utf8ToAnsiText uses to spot malformed input.
    int extra = (b >= 0xF0 && b < 0xF8) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : 0;
    if (extra == 0 || b >= 0xF8 || i + extra > s.size())
        return b;
    // The mask drops the length bits. For C3 A9: (0xC3 & 0x1F) << 6 | 0x29 = 0xE9, é.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80)
            return b;
        cp = (cp << 6) | (c & 0x3F);
    }
    // i only moves past the continuation bytes once all have been checked, so a failed sequence
    // leaves them to be read as the next characters.
    i += extra;
    return cp;
}

template <typename T>
bool TryConvertInteger(std::string_view text, T& value, int bits) {
    using U = std::uint64_t;
    // Only spaces and tabs are skipped, and only before the sign; trailing blanks make the text
    // fail.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The sign comes before the prefix, as in -$10.
    unsigned radix = 10;
    if (i < text.size() && text[i] == '$') {
        radix = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        radix = 16;
        i += 2;
    } else if (i < text.size() && text[i] == '%') {
        radix = 2;
        ++i;
    } else if (i < text.size() && text[i] == '&') {
        radix = 8;
        ++i;
    }
    // A sign or prefix with no digits after it fails.
    if (i >= text.size())
        return false;
    // Decimal values are held to the signed range, with one more allowed after '-' so the minimum
    // fits: for 32 bits that is 2147483647, or 2147483648 when negative. Prefixed values may fill
    // every bit, up to 0xFFFFFFFF.
    const U bitLimit = bits == 64 ? ~U(0) : ((U(1) << bits) - 1);
    const U decLimit = (U(1) << (bits - 1)) - (negative ? 0 : 1);
    const U limit = radix == 10 ? decLimit : bitLimit;
    U acc = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = unsigned(c - 'A' + 10);
        else
            return false;
        // A digit beyond the radix fails here, such as 9 after the octal '&' or A in decimal.
        if (d >= radix)
            return false;
        // The check comes before multiplying, so acc never wraps: acc * radix + d would exceed
        // limit exactly when acc > (limit - d) / radix.
        if (acc > (limit - d) / radix)
            return false;
        acc = acc * radix + d;
    }
    // The magnitude is negated as an unsigned bit pattern and then read as signed: $FFFFFFFF gives
    // -1, -$1 also gives -1, and -2147483648 gives the 32-bit minimum.
    if (bits == 32) {
        auto pattern = static_cast<std::uint32_t>(acc);
        if (negative)
            pattern = 0u - pattern;
        value = static_cast<T>(static_cast<std::int32_t>(pattern));
    } else {
        if (negative)
            acc = U(0) - acc;
        value = static_cast<T>(static_cast<std::int64_t>(acc));
    }
    return true;
}
} // namespace

std::string EscapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // memchr finds the character's index in kEntityChars, and that index picks the entity.
        const char* hit = static_cast<const char*>(std::memchr(kEntityChars, c, 5));
        if (hit && c != 0)
            out.append(kEntityNames[hit - kEntityChars]);
        else
            out.push_back(c);
    }
    return out;
}

std::string UnescapeXmlText(std::string_view text) {
    // Text without any '&' is returned as a copy with no further scanning.
    std::size_t amp = text.find('&');
    if (amp == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, amp - pos));
        // A reference runs from '&' to the next ';', and anything else stays as written. When
        // another '&' comes before that ';', the whole span is one unknown reference: 'a & b
        // &amp;' stays unchanged.
        std::size_t semi = text.find(';', amp);
        if (semi == std::string_view::npos) {
            out.append(text.substr(amp));
            break;
        }
        std::string_view ref = text.substr(amp, semi - amp + 1);
        pos = semi + 1;
        if (ref.size() >= 2 && ref[1] == '#') {
            // The text between '&#' and ';' goes to TryXmlStrToInt, with a leading x turned into
            // the '$' prefix, so &#x41; and &#65; both give 'A'.
            std::string number(ref.substr(2, ref.size() - 3));
            if (!number.empty() && (number[0] == 'x' || number[0] == 'X'))
                number[0] = '$';
            std::int32_t v = -1;
            if (number.empty() || !TryXmlStrToInt(number, v))
                v = -1;
            // A surrogate half is no character of its own: the reference is kept.
            if (v >= 0 && v < 65535 && !(v >= 0xD800 && v <= 0xDFFF))
                AppendUtf8(out, char32_t(v));
            else
                out.append(ref);
            continue;
        }
        // Named references must match one of the five exactly, case included, so &AMP; is kept.
        bool matched = false;
        for (int k = 0; k < 5; ++k)
            if (ref == kEntityNames[k]) {
                out.push_back(kEntityChars[k]);
                matched = true;
                break;
            }
        if (!matched)
            out.append(ref);
    }
    return out;
}

std::string QuotedWith(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back(quote);
    // A quote character inside the text is doubled: a'b quoted with ' becomes 'a''b'.
    for (char c : text) {
        out.push_back(c);
        if (c == quote)
            out.push_back(c);
    }
    out.push_back(quote);
    return out;
}

std::string QuoteText(std::string_view text) {
    // Double quotes are used unless the text contains one. A text with both kinds gets single
    // quotes, and its single quotes are doubled.
    return QuotedWith(text, text.find('"') != std::string_view::npos ? '\'' : '"');
}

std::string ExtractQuoted(std::string_view text, char quote) {
    // Text that does not start with the quote gives the empty text. Reading stops at the first
    // lone quote and ignores the rest: 'ab''c'xyz gives ab'c.
    if (text.empty() || text[0] != quote)
        return {};
    std::string out;
    std::size_t i = 1;
    for (; i < text.size(); ++i) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                out.push_back(quote);
                ++i;
                continue;
            }
            return out;
        }
        out.push_back(text[i]);
    }
    // No closing quote: the content runs to the end minus the last character.
    if (!out.empty())
        out.pop_back();
    return out;
}

std::string UnquoteText(std::string_view text) {
    // At least two characters are needed, so a lone quote is returned unchanged.
    if (text.size() >= 2 && IsQuoteChar(text[0]))
        return ExtractQuoted(text, text[0]);
    return std::string(text);
}

std::string_view TrimBlanksView(std::string_view text) {
    std::size_t b = 0, e = text.size();
    // The result is a view into text and is only valid while the storage behind text is.
    while (b < e && IsXmlBlank(text[b]))
        ++b;
    while (e > b && IsXmlBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

std::string TrimBlanks(std::string_view text) {
    return std::string(TrimBlanksView(text));
}

std::string RemoveBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!IsXmlBlank(c))
            out.push_back(c);
    return out;
}

std::string ReplaceAllText(std::string_view text, std::string_view find, std::string_view replacement) {
    // An empty find returns the text unchanged instead of matching everywhere.
    if (find.empty())
        return std::string(text);
    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(find, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos)).append(replacement);
        // The search resumes after the replaced match, so matches never overlap and replacement
        // text is never searched: replacing aa in aaa makes one replacement.
        pos = hit + find.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::size_t PosOfText(std::string_view find, std::string_view text) {
    // An empty find reports 0, meaning not found, rather than position 1.
    if (find.empty())
        return 0;
    std::size_t hit = text.find(find);
    return hit == std::string_view::npos ? 0 : hit + 1;
}

std::size_t FindCharIn(const char* text, char c) {
    if (!text)
        return 0;
    const char* hit = std::strchr(text, c);
    // strchr finds the terminator when c is 0; that case also reports 0.
    return (hit && c != 0) ? std::size_t(hit - text) + 1 : 0;
}

bool SameTextAt(std::string_view find, std::string_view text, std::size_t position) {
    // Position 0, or a match that would run past the end, gives false.
    if (position < 1 || position - 1 + find.size() > text.size())
        return false;
    for (std::size_t i = 0; i < find.size(); ++i)
        if (UpCaseAscii(find[i]) != UpCaseAscii(text[position - 1 + i]))
            return false;
    return true;
}

bool FindTextFrom(std::string_view find, std::string_view text, std::size_t start, std::size_t end,
                  std::size_t& position) {
    if (end > text.size())
        end = text.size();
    // A start below 1 counts as 1, and a match must end by position end. In abcdef, cd is found at
    // 3 when end is 4 but not when end is 3.
    for (std::size_t p = start < 1 ? 1 : start; p + find.size() <= end + 1; ++p)
        if (SameTextAt(find, text, p)) {
            position = p;
            return true;
        }
    return false;
}

std::string UpperCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = UpCaseAscii(c);
    return out;
}

int CompareNames(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x, y;
        // When both bytes are ASCII they are folded directly. Otherwise a whole code point is
        // decoded from each side, so a multibyte letter is folded as one character, and malformed
        // bytes compare as their byte values.
        if (static_cast<unsigned char>(a[i]) < 0x80 && static_cast<unsigned char>(b[j]) < 0x80) {
            x = FoldCase(static_cast<unsigned char>(a[i++]));
            y = FoldCase(static_cast<unsigned char>(b[j++]));
        } else {
            x = FoldCase(NextCodePoint(a, i));
            y = FoldCase(NextCodePoint(b, j));
        }
        // Ordering goes by folded code point, so É and é compare equal. When one name is a prefix
        // of the other, the shorter sorts first.
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

std::string BreakLines(std::string_view text, std::string_view separator, int width) {
    if (separator.empty() || width <= 0)
        return std::string(text);
    std::string out(separator);
    // With separator | and width 2, abcde gives |ab|cd|e|; an empty text gives just the separator.
    for (std::size_t pos = 0; pos < text.size(); pos += std::size_t(width)) {
        out.append(text.substr(pos, std::size_t(width)));
        out.append(separator);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // The byte count follows the value: below 0x80 one, below 0x800 two, below 0x10000 three,
    // otherwise four. Surrogate values D800–DFFF take the three-byte form.
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8EncodeWide(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char16_t u = wide[i];
        // A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. A high surrogate at the end, or before anything but a low one,
        // goes to the else branch on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(wide[i + 1]) - 0xDC00);
            AppendUtf8(out, cp);
            ++i;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string Utf8DecodeWide(std::string_view text) {
    std::u16string out;
    // Each sequence of n bytes yields at most n units, so this reserve covers the whole output.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i++]);
        if (b < 0x80) {
            out.push_back(b);
            continue;
        }
        int extra;
        char32_t cp;
        // The lead byte picks the count: F0–F7 has three continuation bytes, otherwise bit 0x20
        // set means two, and anything else one. The mask keeps the payload bits.
        if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else if (b & 0x20) {
            extra = 2;
            cp = b & 0x0F;
        } else {
            extra = 1;
            cp = b & 0x1F;
        }
        // A truncated sequence, a continuation byte outside 80–BF, or a value above 0x10FFFF
        // abandons the whole result and returns the empty text.
        if (i + extra > text.size())
            return {};
        for (int k = 0; k < extra; ++k) {
            auto c = static_cast<unsigned char>(text[i++]);
            if (c < 128 || c > 191)
                return {};
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp >= 0x10000) {
            if (cp > 0x10FFFF)
                return {};
            // 0x1F600 less 0x10000 is 0xF600. Its top ten bits, 0x3D, give D83D, and its low ten
            // bits, 0x200, give DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

std::string AnsiToUtf8Text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each byte becomes one code point through the Windows-1250 table, then that code point's
    // UTF-8 form.
    for (char c : text)
        AppendUtf8(out, Cp1250ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToAnsiText(std::string_view text, bool& lost) {
    lost = false;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        char32_t cp = NextCodePoint(text, i);
        unsigned char byte;
        // A byte that does not start a valid sequence is no character of any code page.
        bool malformed = cp >= 0x80 && i == start + 1;
        // Each unmappable or malformed character yields exactly one '?', however many bytes it
        // took.
        if (!malformed && UnicodeToCp1250(cp, byte)) {
            out.push_back(char(byte));
        } else {
            out.push_back('?');
            lost = true;
        }
    }
    return out;
}

std::string Utf8ToAnsiText(std::string_view text) {
    bool lost;
    return Utf8ToAnsiText(text, lost);
}

std::string IntText(std::int32_t value) {
    return Int64Text(value);
}

std::string Int64Text(std::int64_t value) {
    char buf[24];
    // 24 bytes hold the longest int64 text, the 20 characters of -9223372036854775808.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

bool TryXmlStrToInt(std::string_view text, std::int32_t& value) {
    return TryConvertInteger(text, value, 32);
}
bool TryXmlStrToInt64(std::string_view text, std::int64_t& value) {
    return TryConvertInteger(text, value, 64);
}

std::int32_t XmlStrToInt(std::string_view text) {
    std::int32_t v;
    // On failure, ThrowInvalidInteger receives the original text.
    if (!TryXmlStrToInt(text, v))
        ThrowInvalidInteger(text);
    return v;
}

std::int64_t XmlStrToInt64(std::string_view text) {
    std::int64_t v;
    if (!TryXmlStrToInt64(text, v))
        ThrowInvalidInteger(text);
    return v;
}

} // namespace fluvora::xml
