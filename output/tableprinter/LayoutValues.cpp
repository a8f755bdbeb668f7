/*
 * Parses the attribute texts of the table-layout document into typed values; each parser returns
 * an empty optional when the text does not read, and the caller then rejects the document. Numbers
 * go through std::from_chars, so no locale is consulted and '.' is the only decimal separator.
 * Millimetre and percent lengths are read as decimals and rounded half up to whole pixels, while
 * px and bare lengths must be integers. Keywords and colours match whole texts without trimming;
 * case is ignored for keywords and suffixes.
 */
#include "output/tableprinter/LayoutValues.h"

#include "common/core/ResourceStrings.h"
#include "common/core/Rounding.h"

#include <charconv>
#include <cmath>
#include <string>

namespace fluvora {

namespace {

// Every byte up to 32 (space and control characters) counts as a blank on either end.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);
    return s;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Drops one leading '+'; a sign must then be followed by a digit or '.'.
bool StripPlus(std::string_view& text) {
    // from_chars accepts a leading '-' but not '+', so the plus is removed here; "+" alone or
    // "+-5" fails.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        return !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '.');
    }
    return !text.empty();
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsIgnoreAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

std::optional<double> ParseDecimal(std::string_view text) {
    text = Trim(text);
    if (!StripPlus(text))
        return std::nullopt;
    double value = 0;
    // from_chars can still read infinity or NaN, so the isfinite check below rejects them.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::fixed | std::chars_format::scientific);
    // The parse must consume the whole text, so trailing junk such as "12x" fails.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::optional<int> ParseLayoutInteger(std::string_view text) {
    text = Trim(text);
    if (!StripPlus(text))
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow gives result_out_of_range and so no value; "1.5" fails because parsing stops at the
    // '.'.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int> ParseLayoutLength(std::string_view text, int dpi, std::optional<int> reference) {
    text = Trim(text);
    if (EndsWithIgnoreCase(text, "mm")) {
        const auto mm = ParseDecimal(text.substr(0, text.size() - 2));
        if (!mm)
            return std::nullopt;
        // The long double keeps the conversion exact enough to round. Example: "10mm" at 300 dpi
        // gives 10 / 25.4 * 300 = 118.11, which rounds to 118.
        return RoundHalfUp(static_cast<long double>(*mm) / 25.4L * dpi);
    }
    if (EndsWithIgnoreCase(text, "px"))
        return ParseLayoutInteger(text.substr(0, text.size() - 2));
    // Without a reference, "50%" falls through to the integer parse and fails.
    if (reference && !text.empty() && text.back() == '%') {
        const auto percent = ParseDecimal(text.substr(0, text.size() - 1));
        if (!percent)
            return std::nullopt;
        // Example: "50%" of 301 gives 150.5, which rounds half up to 151.
        return RoundHalfUp(static_cast<long double>(*percent) / 100.0L * *reference);
    }
    return ParseLayoutInteger(text);
}

std::optional<CellColor> ParseLayoutColor(std::string_view text) {
    // Exactly seven bytes are required, so surrounding blanks are rejected.
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    int channels[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const char* first = text.data() + 1 + 2 * i;
        const char* last = first + 2;
        for (const char* p = first; p != last; ++p)
            if (!IsHexDigit(*p))
                return std::nullopt;
        // The result is not checked because both digits were already validated, so each channel is
        // 0 to 255.
        std::from_chars(first, last, channels[i], 16);
    }
    return MakeCellColor(channels[0], channels[1], channels[2]);
}

std::optional<bool> ParseLayoutYesNo(std::string_view text) {
    // Only exact text matches, so " yes" or "y" yields nothing.
    if (EqualsIgnoreAsciiCase(text, "yes"))
        return true;
    if (EqualsIgnoreAsciiCase(text, "no"))
        return false;
    return std::nullopt;
}

std::optional<TTableCellHAlign> ParseLayoutHAlign(std::string_view text) {
    if (EqualsIgnoreAsciiCase(text, "left"))
        return tchaLeft;
    if (EqualsIgnoreAsciiCase(text, "center"))
        return tchaCenter;
    if (EqualsIgnoreAsciiCase(text, "right"))
        return tchaRight;
    return std::nullopt;
}

std::optional<TTableCellVAlign> ParseLayoutVAlign(std::string_view text) {
    if (EqualsIgnoreAsciiCase(text, "top"))
        return tcvaTop;
    if (EqualsIgnoreAsciiCase(text, "center"))
        return tcvaCenter;
    if (EqualsIgnoreAsciiCase(text, "bottom"))
        return tcvaBottom;
    return std::nullopt;
}

std::optional<TTableCellPictureMode> ParseLayoutPictureMode(std::string_view text) {
    if (EqualsIgnoreAsciiCase(text, "center"))
        return tcpmCenter;
    if (EqualsIgnoreAsciiCase(text, "stretch"))
        return tcpmStretch;
    if (EqualsIgnoreAsciiCase(text, "tile"))
        return tcpmTile;
    return std::nullopt;
}

} // namespace fluvora
