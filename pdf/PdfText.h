#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fluvora::pdf {

// A calendar date and time to the second. All zero is "no date" (what a date reader returns for a
// missing or malformed text).
struct TPdfDateTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    bool IsZero() const {
        return Year == 0 && Month == 0 && Day == 0 && Hour == 0 && Minute == 0 && Second == 0;
    }
    friend bool operator==(const TPdfDateTime&, const TPdfDateTime&) = default;
};

// The local date and time now.
TPdfDateTime PdfNow();

// Literal-string escaping: ( ) \ CR LF TAB BS FF become backslash sequences.
std::string EscapeText(std::string_view text);
// Name escaping: bytes outside 33..126 and # % ( ) / < > [ ] { } become #XX.
std::string EscapeName(std::string_view text);
// Two upper-case hexadecimal digits per byte.
std::string HexOfBytes(std::string_view text);

// The pieces joined in order (one allocation; also keeps clear of a false -Wrestrict of GCC 12 on
// "literal" + std::string).
std::string JoinText(std::initializer_list<std::string_view> pieces);

// Decimal integer text.
std::string IntToText(std::int64_t value);
// A real number in general form with up to 15 significant digits, no trailing zeros, '.' as separator
// and never an exponent (the file format has none).
std::string FormatRealValue(double value);
// The number text of the page-content operators: rounded half away from zero to two decimals, without
// trailing zeros; negative numbers round like positive ones and a zero never carries a sign.
std::string FormatPdfReal(double value);

// "D:" and yyyymmddhhnnss of the date given.
std::string FormatPdfDate(const TPdfDateTime& date);
// The reverse of FormatPdfDate; a text of another length, or one that spells no real date, raises
// EPdfConvertError.
TPdfDateTime ParsePdfDate(std::string_view text);

// UTF-8 to the WinAnsi (Windows-1252) bytes that the standard fonts draw; a character WinAnsi lacks
// becomes '?', and a malformed sequence one '?' per byte.
std::string Utf8ToWinAnsi(std::string_view utf8);
// The bytes of a text string (document information, outline titles) that readers show as written:
// PDFDocEncoding when it holds every character, otherwise UTF-16BE behind its byte-order mark.
std::string Utf8ToPdfTextString(std::string_view utf8);

} // namespace fluvora::pdf
