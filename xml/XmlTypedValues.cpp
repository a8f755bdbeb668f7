/*
 * Converts typed values to and from the text the XML layer stores: booleans, floats with a fixed
 * count of significant digits, ISO 8601 date-times, and bytes as Base64 or hex. A TDateTime is a
 * day count whose fraction is the time of day. Encode/DecodeDateTime map it to calendar fields
 * through whole milliseconds. The ISO reader and writer move between local time and UTC using the
 * process time zone. Bad input raises the XML error types, except in TryXmlTextToFloat, which
 * returns false, and ParseIsoDateTimeDef, which returns its default on an EXmlError.
 */
#include "xml/XmlTypedValues.h"

#include "common/core/Format.h"
#include "xml/XmlErrors.h"
#include "xml/XmlText.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace fluvora::xml {

std::string BoolToText(bool value) {
    return value ? "true" : "false";
}

bool TextToBool(std::string_view text) {
    if (!text.empty()) {
        // Only the first character counts, case-folded, so "yes", "True" and "1abc" are all true;
        // empty text or any other first character throws.
        char c = UpCaseAscii(text[0]);
        if (c == '1' || c == 'T' || c == 'Y')
            return true;
        if (c == '0' || c == 'F' || c == 'N')
            return false;
    }
    throw EXmlError(XmlMessage("sxecannotconvertobool"));
}

std::string FloatToXmlText(int digits, bool exponentAllowed, double value) {
    // The limit keeps the scaled mantissa below 10^9, well inside int64.
    if (digits < 1 || digits > 9)
        throw EXmlError(XmlMessage("sxesignificantdigitsoutofrange"));
    if (!std::isfinite(value))
        throw EXmlConvertError(XmlMessage("sxeinvalidfloatvalue"));
    // Zero must be handled here because the scaling loop below would never reach the lower bound
    // for it.
    if (value == 0)
        return "0";
    std::string sign;
    double x = value;
    if (x < 0) {
        sign = "-";
        x = -x;
    }
    // The value is scaled into [10^(d-1), 10^d) so its integer part holds d digits, while e tracks
    // how many digits stand before the point; with d=6, 0.05 becomes 500000 with e=-1 and 1.5
    // becomes 150000 with e=1.
    int d = digits;
    int e = d;
    const double low = std::pow(10.0, d - 1);
    const double high = std::pow(10.0, d);
    while (x < low) {
        x *= 10;
        --e;
    }
    while (x >= high) {
        x *= 0.1;
        ++e;
    }
    auto m = static_cast<std::int64_t>(std::nearbyint(x));
    // Rounding can carry into one digit more, e.g. 999999.7 becomes 1000000; dividing by ten and
    // raising e keeps d digits.
    if (m == static_cast<std::int64_t>(high)) {
        m /= 10;
        ++e;
    }
    // Trailing zeros are dropped only while they lie after the point (e < d): 0.05's 500000
    // shrinks to 5 with d=1, and 1.5's 150000 to 15 with d=2.
    while (m % 10 == 0 && e < d) {
        m /= 10;
        --d;
    }
    // Exponent form is used only when allowed and the digits would need more than one leading zero
    // (e < -1) or more than two padding zeros; 0.005 (m=5, e=-2) gives "5E-3", while 0.05 stays
    // ".05".
    bool exponentForm = exponentAllowed && (e < -1 || e > d + 2);
    int exponent = 0;
    if (exponentForm) {
        exponent = e - 1;
        e = 1;
    }
    std::string text = Int64Text(m);
    // A point beyond the digits is filled with zeros: 1234567 at six digits gives m=123457, e=7,
    // written "1234570".
    while (e > d) {
        text.push_back('0');
        ++d;
    }
    std::string zeros;
    // A negative e becomes leading zeros, after which e is 0 and the point goes in front with no
    // zero before it, giving ".05" rather than "0.05".
    while (e < 0) {
        zeros.push_back('0');
        ++e;
    }
    text = zeros + text;
    // With 0 < e < d the point goes inside the digits (15 with e=1 gives "1.5"); with e equal to d
    // no point is written.
    if (e == 0)
        text = "." + text;
    else if (e < d)
        text = text.substr(0, std::size_t(e)) + "." + text.substr(std::size_t(e));
    std::string out = sign + text;
    if (exponentForm)
        out.append("E").append(IntText(exponent));
    return out;
}

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool TryXmlTextToFloat(std::string_view text, double& value) {
    // Commas are read as decimal points, so "1,5" parses as 1.5, and a text holding both a comma
    // and a point fails the one-point check.
    std::string s(text);
    for (char& c : s)
        if (c == ',')
            c = '.';
    std::size_t i = 0;
    bool negative = false;
    // The shape is checked by hand so only sign, digits with at most one point and an optional
    // exponent with at least one digit pass; anything trailing, spaces included, returns false.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::size_t mantissaStart = i;
    int digitCount = 0, points = 0;
    for (; i < s.size() && (IsDigit(s[i]) || s[i] == '.'); ++i) {
        if (s[i] == '.')
            ++points;
        else
            ++digitCount;
    }
    if (digitCount == 0 || points > 1)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
        if (i == expDigits)
            return false;
    }
    if (i != s.size())
        return false;
    double v = 0;
    // from_chars reads from after the sign, which is applied afterwards; a result out of double
    // range sets an error code and so gives false.
    auto r = std::from_chars(s.data() + mantissaStart, s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return false;
    value = negative ? -v : v;
    return true;
}

// ---------------------------------------------------------------- dates

namespace {
constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kUnixEpochDays = 25569; // 1970-01-01 counted from 1899-12-30

// Day number of a Gregorian date relative to the Unix epoch day, negative before it; January and
// February count as the end of the previous year so the leap day falls last.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

// Inverse of DaysFromCivil, turning a day number relative to the Unix epoch back into year, month
// and day.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(std::int64_t(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return (m == 2 && leap) ? 29 : kDays[m - 1];
}

std::int64_t ToMs(TDateTime t) {
    // Rounds to the nearest millisecond, so a fraction stored a hair below a whole millisecond is
    // not cut to the one before when decoded.
    return std::llround(t * double(kMsPerDay));
}
TDateTime FromMs(std::int64_t ms) {
    return double(ms) / double(kMsPerDay);
}

// Minutes of UTC minus local time for a local wall-clock time.
int BiasAtLocal(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // tm_isdst = -1 lets mktime decide whether daylight saving applies at that wall-clock time, so
    // the bias fits the given date rather than today.
    tm.tm_isdst = -1;
    if (std::mktime(&tm) == static_cast<std::time_t>(-1))
        return 0;
    // tm_gmtoff is seconds east of UTC, so 3600 gives a bias of -60; a failed mktime gives 0,
    // which IsoDateTimeText writes as "Z".
    return int(-tm.tm_gmtoff / 60);
}

// from1 is 1-based like the positions of the ISO layout; a start past the end yields an empty
// string, and substr clips a count running past the end.
std::string Field(std::string_view s, std::size_t from1, std::size_t count) {
    if (from1 - 1 >= s.size())
        return {};
    return std::string(s.substr(from1 - 1, count));
}
} // namespace

// Unlike BiasAtLocal this uses the current instant, so it can differ from the bias of a stored
// date across a daylight-saving change.
int TimeZoneBias() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    return int(-local.tm_gmtoff / 60);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms) {
    // Fields are not range-checked here and simply add up, e.g. minute 90 counts as an hour and a
    // half.
    std::int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day)) + kUnixEpochDays;
    std::int64_t msOfDay = ((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000 + ms;
    return FromMs(days * kMsPerDay + msOfDay);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& ms) {
    std::int64_t total = ToMs(value);
    // Floor division keeps the time of day non-negative before the base day: a total of -1 ms
    // gives day -1 and rest 86399999, that is 23:59:59.999.
    std::int64_t days = total >= 0 ? total / kMsPerDay : -((-total + kMsPerDay - 1) / kMsPerDay);
    std::int64_t rest = total - days * kMsPerDay;
    CivilFromDays(days - kUnixEpochDays, year, month, day);
    hour = int(rest / 3600000);
    minute = int(rest / 60000 % 60);
    second = int(rest / 1000 % 60);
    ms = int(rest % 1000);
}

std::string IsoDateTimeText(TDateTime value) {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    const NumberLocale sql = NumberLocale::sql();
    // Exactly midnight is written as the date alone, which ParseIsoDateTime reads back as local
    // midnight.
    if (h == 0 && mi == 0 && s == 0 && ms == 0)
        return Format("%.4d-%.2d-%.2d", {y, mo, d}, sql);
    // The offset is the one in force at the stored local time: bias -60 gives "+01:00", bias 0
    // gives "Z".
    int b = BiasAtLocal(y, mo, d, h, mi, s);
    if (b == 0)
        return Format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ", {y, mo, d, h, mi, s, ms}, sql);
    int a = b < 0 ? -b : b;
    return Format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3d%s%.2d:%.2d",
                  {y, mo, d, h, mi, s, ms, b <= 0 ? "+" : "-", a / 60, a % 60}, sql);
}

TDateTime ParseIsoDateTime(std::string_view text) {
    // Digits are read at fixed positions of yyyy-mm-ddThh:mm:ss.zzz+hh:mm; the separators between
    // them are never checked.
    int year = XmlStrToInt(Field(text, 1, 4));
    int month = XmlStrToInt(Field(text, 6, 2));
    int day = XmlStrToInt(Field(text, 9, 2));
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw EXmlConvertError(XmlMessage("sxeinvaliddatetime", text));
    // Texts shorter than 17 characters are taken as a date alone and encoded as local midnight
    // with no zone conversion.
    if (text.size() < 17)
        return EncodeDateTime(year, month, day); // a date alone is that day, wherever the reader is
    int hour = XmlStrToInt(Field(text, 12, 2));
    int minute = XmlStrToInt(Field(text, 15, 2));
    std::int32_t second = 0, ms = 0;
    // Unreadable or absent seconds and milliseconds become 0, while values out of range still
    // throw below.
    if (!TryXmlStrToInt(Field(text, 18, 2), second))
        second = 0;
    if (!TryXmlStrToInt(Field(text, 21, 3), ms))
        ms = 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || ms < 0 || ms > 999)
        throw EXmlConvertError(XmlMessage("sxeinvaliddatetime", text));
    std::int64_t utc = ToMs(EncodeDateTime(year, month, day, hour, minute, second, ms));
    // The sign sits at index 23 right after the milliseconds; '+' means local time ahead of UTC,
    // so "+02:00" takes two hours off to reach UTC. Without an offset the time is taken as UTC.
    if (text.size() >= 25) {
        int oh = XmlStrToInt(Field(text, 25, 2));
        int om = XmlStrToInt(Field(text, 28, 2));
        std::int64_t offset = (std::int64_t(oh) * 60 + om) * 60000;
        utc += text[23] == '+' ? -offset : offset;
    }
    // UTC to the local time in force at that moment.
    std::int64_t unixMs = utc - kUnixEpochDays * kMsPerDay;
    // Floor to whole seconds for time_t, so instants before 1970 land on the right second.
    std::int64_t secs = unixMs >= 0 ? unixMs / 1000 : -((-unixMs + 999) / 1000);
    auto t = static_cast<std::time_t>(secs);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return FromMs(utc);
    // The offset of that instant is added, so a summer time gets the summer offset; if localtime_r
    // fails the value stays in UTC.
    return FromMs(utc + std::int64_t(local.tm_gmtoff) * 1000);
}

TDateTime ParseIsoDateTimeDef(std::string_view text, TDateTime def) {
    // Only EXmlError is turned into def; other exceptions pass through.
    try {
        return ParseIsoDateTime(text);
    } catch (const EXmlError&) {
        return def;
    }
}

// ---------------------------------------------------------------- binary

namespace {
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHex[] = "0123456789ABCDEF";

int B64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 0; // '=' and anything outside the alphabet count as zero bits
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void ThrowLength() {
    throw EXmlParseError(XmlMessage("sxeerrorcalcstreamlength"));
}
} // namespace

// Each 3 bytes become 4 characters of 6 bits, high bits first; a 1-byte tail gives 2 characters
// and "==", a 2-byte tail 3 characters and "=". Five bytes thus give 8 characters, as reserved by
// (count + 2) / 3 * 4.
std::string Base64EncodeBytes(const void* data, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve((count + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= count; i += 3) {
        unsigned v = (unsigned(p[i]) << 16) | (unsigned(p[i + 1]) << 8) | p[i + 2];
        out.push_back(kB64[v >> 18]);
        out.push_back(kB64[(v >> 12) & 63]);
        out.push_back(kB64[(v >> 6) & 63]);
        out.push_back(kB64[v & 63]);
    }
    if (count - i == 1) {
        unsigned v = unsigned(p[i]) << 16;
        out.push_back(kB64[v >> 18]);
        out.push_back(kB64[(v >> 12) & 63]);
        out.append("==");
    } else if (count - i == 2) {
        unsigned v = (unsigned(p[i]) << 16) | (unsigned(p[i + 1]) << 8);
        out.push_back(kB64[v >> 18]);
        out.push_back(kB64[(v >> 12) & 63]);
        out.push_back(kB64[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::string Base64EncodeText(std::string_view bytes) {
    return Base64EncodeBytes(bytes.data(), bytes.size());
}

std::vector<unsigned char> Base64DecodeBytes(std::string_view text) {
    // Blanks are removed first so line-wrapped text decodes; what remains must come in groups of 4
    // or the length error is raised.
    std::string s = RemoveBlanks(text);
    if (s.size() % 4 != 0)
        ThrowLength();
    // Padding lowers the byte count: a last group ending in "==" gives 3 - 2 = 1 byte.
    std::size_t count = s.size() / 4 * 3;
    if (!s.empty() && s.back() == '=')
        count -= (s.size() >= 2 && s[s.size() - 2] == '=') ? 2 : 1;
    std::vector<unsigned char> out;
    out.reserve(count);
    // Stopping at count keeps the zero bits of the padding out of the result.
    for (std::size_t g = 0; g < s.size() && out.size() < count; g += 4) {
        unsigned v = (unsigned(B64Value(s[g])) << 18) | (unsigned(B64Value(s[g + 1])) << 12) |
                     (unsigned(B64Value(s[g + 2])) << 6) | unsigned(B64Value(s[g + 3]));
        for (int k = 2; k >= 0 && out.size() < count; --k)
            out.push_back(static_cast<unsigned char>(v >> (8 * k)));
    }
    return out;
}

std::string Base64DecodeText(std::string_view text) {
    auto bytes = Base64DecodeBytes(text);
    return std::string(bytes.begin(), bytes.end());
}

std::string HexEncodeBytes(const void* data, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High nibble first with upper-case digits: byte 0x3C gives "3C".
        out.push_back(kHex[p[i] >> 4]);
        out.push_back(kHex[p[i] & 15]);
    }
    return out;
}

std::string HexEncodeText(std::string_view bytes) {
    return HexEncodeBytes(bytes.data(), bytes.size());
}

std::vector<unsigned char> HexDecodeBytes(std::string_view text) {
    // Blanks are removed as for Base64; an odd count raises the length error.
    std::string s = RemoveBlanks(text);
    if (s.size() % 2 != 0)
        ThrowLength();
    std::vector<unsigned char> out(s.size() / 2, 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        int hi = HexValue(s[2 * i]), lo = HexValue(s[2 * i + 1]);
        if (hi < 0 || lo < 0)
            break; // the rest stays zero
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return out;
}

std::string HexDecodeText(std::string_view text) {
    auto bytes = HexDecodeBytes(text);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace fluvora::xml
