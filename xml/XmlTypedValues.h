#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::xml {

// Days since 1899-12-30, the fraction being the time of day (local time).
using TDateTime = double;

// Records of the graphics toolkit as the library stores them.
struct TXmlFont {
    std::string Name = "Arial";
    std::int32_t Color = 0;
    std::int32_t Size = 14;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
};

struct TXmlPen {
    std::int32_t Color = 0;
    std::int32_t Mode = 4;
    std::int32_t Style = 0;
    std::int32_t Width = 1;
};

struct TXmlBrush {
    std::int32_t Color = 0xFFFFFF;
    std::int32_t Style = 0;
};

// "true"/"false"; TextToBool reads 1/T/Y and 0/F/N by the first character, raising otherwise.
std::string BoolToText(bool value);
bool TextToBool(std::string_view text);

// Float as text with d significant digits, no leading zero before the point ("1.5", ".05", "5E-3").
// Infinite or undefined values raise EXmlConvertError.
std::string FloatToXmlText(int digits, bool exponentAllowed, double value);
// ',' taken as '.', then sign, digits with one point, optional exponent; false on anything else.
bool TryXmlTextToFloat(std::string_view text, double& value);

// The offset of UTC from local time in minutes at this moment (negative east of Greenwich).
int TimeZoneBias();
// "yyyy-mm-dd" for a date without time; otherwise local time with milliseconds and the local offset.
std::string IsoDateTimeText(TDateTime value);
// Reads the forms above. A date without time is that local date at midnight; a time without offset is UTC.
TDateTime ParseIsoDateTime(std::string_view text);
TDateTime ParseIsoDateTimeDef(std::string_view text, TDateTime def);
// Calendar helpers for TDateTime.
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int ms = 0);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& ms);

std::string Base64EncodeBytes(const void* data, std::size_t count);
std::string Base64EncodeText(std::string_view bytes);
std::vector<unsigned char> Base64DecodeBytes(std::string_view text);
std::string Base64DecodeText(std::string_view text);
std::string HexEncodeBytes(const void* data, std::size_t count);
std::string HexEncodeText(std::string_view bytes);
std::vector<unsigned char> HexDecodeBytes(std::string_view text);
std::string HexDecodeText(std::string_view text);

} // namespace fluvora::xml
