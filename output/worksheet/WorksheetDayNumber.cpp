/*
 * Reads the database's date and time texts into worksheet day numbers: whole days since 1899-12-30
 * plus the time of day as a fraction. Digits and TimeOfDay check the fixed-width fields one at a
 * time, DaysInMonth turns impossible dates away, and DaysFromCivil counts days from 1970-01-01, so
 * the difference of two of its results is the day number.
 */
#include "output/worksheet/WorksheetDayNumber.h"

#include <cstdint>

namespace fluvora {

namespace {

// Exactly `count` decimal digits at s[pos].
bool Digits(std::string_view s, std::size_t pos, std::size_t count, int& value) {
    if (pos + count > s.size())
        return false;
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March so the leap day falls at the year's end; 1970-01-01 gives 0 and
    // 1899-12-30 gives -25569, so 2024-01-01 (19723) is day 45292.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// "HH:MM[:SS[.fff]]" from pos to the end, as a fraction of a day.
bool TimeOfDay(std::string_view s, std::size_t pos, double& fraction) {
    int h = 0, mi = 0, sec = 0;
    // Digits only proves the two hour digits fit, so the index check is what makes s[pos + 2] safe
    // to read.
    if (!Digits(s, pos, 2, h) || pos + 2 >= s.size() || s[pos + 2] != ':' || !Digits(s, pos + 3, 2, mi))
        return false;
    pos += 5;
    double seconds = 0;
    if (pos < s.size()) {
        if (s[pos] != ':' || !Digits(s, pos + 1, 2, sec))
            return false;
        seconds = sec;
        pos += 3;
        if (pos < s.size()) {
            if (s[pos] != '.' || pos + 1 == s.size())
                return false;
            double scale = 0.1;
            // Any number of fraction digits is read, each worth a tenth of the one before.
            for (++pos; pos < s.size(); ++pos, scale /= 10) {
                if (s[pos] < '0' || s[pos] > '9')
                    return false;
                seconds += (s[pos] - '0') * scale;
            }
        }
    }
    // Ranges are checked only after parsing; a leap second such as 23:59:60 is refused.
    if (h > 23 || mi > 59 || sec > 59)
        return false;
    // Example: 12:30 gives 45000 / 86400 = 0.520833.
    fraction = (h * 3600.0 + mi * 60.0 + seconds) / 86400.0;
    return true;
}

} // namespace

bool DayNumberOfDateText(std::string_view text, double& dayNumber) {
    double fraction = 0;
    // A colon at index 2 can only mean a time alone, since a date starts with four digits.
    if (text.size() >= 5 && text[2] == ':') {
        if (!TimeOfDay(text, 0, fraction))
            return false;
        dayNumber = fraction;
        return true;
    }
    int y = 0, m = 0, d = 0;
    // The size check comes before text[4] and text[7] are read; Digits guards its own bounds.
    if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, m) ||
        text[7] != '-' || !Digits(text, 8, 2, d))
        return false;
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return false;
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || !TimeOfDay(text, 11, fraction))
            return false;
    }
    // 1899-12-30 is day 0; before it the time of day counts away from zero, as the day number's sign says.
    const std::int64_t days = DaysFromCivil(y, m, d) - DaysFromCivil(1899, 12, 30);
    // Example: 1899-12-29 12:00 gives -1 - 0.5 = -1.5.
    dayNumber = days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
    return true;
}

} // namespace fluvora
