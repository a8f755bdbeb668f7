/*
 * Maps UTF-8 text to lower, upper or proper case one decoded character at a time, writing each
 * result in the same number of bytes as its source. decode reads one- to three-byte sequences.
 * mapText and properCase copy the original bytes when the mapping leaves a character alone or its
 * sequence is three bytes long; otherwise they write one byte, or two through encode2. LowerChar
 * and UpperChar cover ASCII, Latin-1, the Latin Extended-A pairs and 0218-021B. IsLetterChar is
 * built on them, and properCase takes a word-character test that decides where each word starts.
 */
#include "common/core/TextCase.h"

#include <cstdint>
#include <functional>

namespace fluvora {

namespace {
// Decodes one UTF-8 sequence at s[i]; a byte that starts no valid sequence reads as U+FFFD (length 1)
// and is copied unchanged.
char32_t decode(std::string_view s, std::size_t i, std::size_t& len) {
    // b(k) does no bounds check; the size tests at 18 and 22 come before each b(1) and b(2) call,
    // so reads stay inside s.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    len = 1;
    if (c < 0x80)
        return c;
    if ((c & 0xE0) == 0xC0 && i + 1 < s.size() && (b(1) & 0xC0) == 0x80) {
        len = 2;
        return static_cast<char32_t>(((c & 0x1F) << 6) | (b(1) & 0x3F));
    }
    if ((c & 0xF0) == 0xE0 && i + 2 < s.size() && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80) {
        len = 3;
        return static_cast<char32_t>(((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F));
    }
    // Four-byte leads and stray continuation bytes also land here with len 1, and since 0xFFFD
    // maps to itself the byte is copied as it was.
    return 0xFFFD; // longer or broken sequences are not mapped: copied byte by byte
}

// Only called for results of two-byte characters, and those mappings stay below 0x800, so two
// bytes always suffice.
void encode2(std::string& out, char32_t c) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

// Odd/even pairs of Latin Extended-A: in 0100-0137 and 014A-0177 upper is even; in 0139-0148 and
// 0179-017E upper is odd.
bool upperIsEven(char32_t c) {
    // For example 0x100 is upper and 0x101 its lower form, while in 0x139-0x148 the upper 0x139
    // pairs with the lower 0x13A.
    return (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
bool upperIsOdd(char32_t c) {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

template <typename Map>
std::string mapText(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t len = 1;
        const char32_t c = decode(s, i, len);
        const char32_t m = map(c);
        // Example: U+00E9 (C3 A9) upper-cases to U+00C9 and goes through encode2 as C3 89, still
        // two bytes.
        if (m == c || len > 2) {
            out.append(s.substr(i, len));
        } else if (len == 1) {
            out.push_back(static_cast<char>(m));
        } else {
            encode2(out, m);
        }
        i += len;
    }
    return out;
}

bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

std::string properCase(std::string_view s, const std::function<bool(char32_t)>& isWordChar) {
    std::string out;
    out.reserve(s.size());
    bool inWord = false;
    char32_t prev = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t len = 1;
        const char32_t c = decode(s, i, len);
        std::size_t nextLen = 1;
        // The following character is peeked only for the apostrophe rule; past the end it reads as
        // 0, which is not a letter.
        const char32_t next = i + len < s.size() ? decode(s, i + len, nextLen) : 0;
        // In "o'neil" the apostrophe sits between 'o' and 'n', counts as a word character, and so
        // 'n' does not start a new word.
        const bool apostropheInWord = c == '\'' && IsLetterChar(prev) && IsLetterChar(next);
        const bool word = isWordChar(c) || apostropheInWord;
        // Only the first word character after a non-word character is upper-cased; the rest of the
        // word keeps its case.
        const char32_t u = (word && !inWord) ? UpperChar(c) : c;
        if (u == c || len > 2)
            out.append(s.substr(i, len));
        else if (len == 1)
            out.push_back(static_cast<char>(u));
        else
            encode2(out, u);
        inWord = word;
        prev = c;
        i += len;
    }
    return out;
}
} // namespace

char32_t LowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    // 0x130 and 0x131 (see UpperChar) are left out, so both map to themselves and IsLetterChar is
    // false for them.
    if (upperIsEven(c) && c % 2 == 0 && c != 0x130)
        return c + 1;
    if (upperIsOdd(c) && c % 2 == 1)
        return c + 1;
    // 0x178 lies just outside the odd-upper range 0x179-0x17E, so its pair with 0xFF is handled on
    // its own.
    if (c == 0x178)
        return 0xFF;
    // 0x218 pairs with 0x219 and 0x21A with 0x21B, upper even.
    if (c >= 0x218 && c <= 0x21B && c % 2 == 0)
        return c + 1;
    return c;
}

char32_t UpperChar(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    // 0xF7 is skipped as 0xD7 is in LowerChar; both map to themselves. 0xDF lies outside both
    // ranges and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    if (upperIsEven(c) && c % 2 == 1 && c != 0x131)
        return c - 1;
    if (upperIsOdd(c) && c % 2 == 0)
        return c - 1;
    if (c >= 0x218 && c <= 0x21B && c % 2 == 1)
        return c - 1;
    return c;
}

std::string LowerText(std::string_view s) {
    return mapText(s, LowerChar);
}
std::string UpperText(std::string_view s) {
    return mapText(s, UpperChar);
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiAlphaNum(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}
bool IsLetterChar(char32_t c) {
    // For example 'a' gives 'a' and 'A', so it is a letter, while '5' and 0x130 give the same
    // value both ways and are not.
    return LowerChar(c) != UpperChar(c);
}
bool IsAlphaNumChar(char32_t c) {
    return IsLetterChar(c) || isDigit(c);
}

std::string ProperCaseAscii(std::string_view s) {
    // The c < 0x80 test comes before the cast, so a code point such as 0x141 is not cut down to
    // the byte 0x41 and taken for an ASCII letter.
    return properCase(s, [](char32_t c) { return c < 0x80 && IsAsciiLetter(static_cast<char>(c)); });
}
std::string ProperCaseAsciiAlphaNum(std::string_view s) {
    return properCase(s, [](char32_t c) { return c < 0x80 && IsAsciiAlphaNum(static_cast<char>(c)); });
}
std::string ProperCase(std::string_view s) {
    return properCase(s, IsLetterChar);
}
std::string ProperCaseAlphaNum(std::string_view s) {
    return properCase(s, IsAlphaNumChar);
}

} // namespace fluvora
