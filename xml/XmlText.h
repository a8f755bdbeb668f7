#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora::xml {

// Text helpers of the XML library. Texts hold UTF-8; wide texts are UTF-16.

inline bool IsXmlBlank(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}
inline bool IsQuoteChar(char c) {
    return c == '"' || c == '\'';
}

// & < > ' " become their five entities (& first, so nothing is escaped twice).
std::string EscapeXmlText(std::string_view text);
// Resolves the five entities and numeric references below 65535; anything else stays as written.
std::string UnescapeXmlText(std::string_view text);

std::string QuoteText(std::string_view text);
std::string QuotedWith(std::string_view text, char quote);
std::string UnquoteText(std::string_view text);
std::string ExtractQuoted(std::string_view text, char quote);

// Leading and trailing tab, LF, CR and space removed; no other character counts as blank.
std::string_view TrimBlanksView(std::string_view text);
std::string TrimBlanks(std::string_view text);
std::string RemoveBlanks(std::string_view text);
std::string ReplaceAllText(std::string_view text, std::string_view find, std::string_view replacement);
// 1-based position of find in text, 0 when absent.
std::size_t PosOfText(std::string_view find, std::string_view text);
// 1-based position of c in a zero-terminated text, 0 when absent.
std::size_t FindCharIn(const char* text, char c);
// find at the 1-based position of text, letters compared after UpCaseAscii.
bool SameTextAt(std::string_view find, std::string_view text, std::size_t position);
// First 1-based position from start on (up to end) where SameTextAt holds.
bool FindTextFrom(std::string_view find, std::string_view text, std::size_t start, std::size_t end,
                  std::size_t& position);
inline char UpCaseAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
std::string UpperCaseAscii(std::string_view text);
// Case-insensitive comparison of names (ASCII, Latin, Greek and Cyrillic letters folded): <0, 0, >0.
int CompareNames(std::string_view a, std::string_view b);
inline bool SameName(std::string_view a, std::string_view b) {
    return CompareNames(a, b) == 0;
}
// separator, then width characters, separator, ..., final separator; text unchanged without separator/width.
std::string BreakLines(std::string_view text, std::string_view separator, int width);

// UTF-16 to UTF-8: surrogate pairs become one 4-byte sequence, a lone surrogate its own 3-byte sequence.
std::string Utf8EncodeWide(std::u16string_view wide);
// UTF-8 to UTF-16: 4-byte sequences become surrogate pairs; any malformed sequence gives the empty text.
std::u16string Utf8DecodeWide(std::string_view text);
// One code point as UTF-8 (1 to 4 bytes).
void AppendUtf8(std::string& out, char32_t codePoint);
// Windows-1250 text to UTF-8 and back; characters the code page lacks become '?'.
std::string AnsiToUtf8Text(std::string_view text);
std::string Utf8ToAnsiText(std::string_view text);
// The same, telling whether any character had to be replaced.
std::string Utf8ToAnsiText(std::string_view text, bool& lost);

std::string IntText(std::int32_t value);
std::string Int64Text(std::int64_t value);

// The integer conversion of the library: leading spaces and tabs, one sign, an optional radix prefix
// ('$', 0x, 0X hexadecimal; '%' binary; '&' octal), then only digits. Decimal values must fit the range;
// prefixed values may use every bit and are taken as their bit pattern.
bool TryXmlStrToInt(std::string_view text, std::int32_t& value);
bool TryXmlStrToInt64(std::string_view text, std::int64_t& value);
// The same, raising EXmlConvertError ""%s" is an invalid integer".
std::int32_t XmlStrToInt(std::string_view text);
std::int64_t XmlStrToInt64(std::string_view text);

} // namespace fluvora::xml
