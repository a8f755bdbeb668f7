#pragma once
// Dates and times as worksheets count them: days since 30 December 1899, the time of day as the fraction.
#include <string_view>

namespace fluvora {

// "YYYY-MM-DD", optionally followed by ' ' or 'T' and "HH:MM[:SS[.fff]]", or a time "HH:MM[:SS[.fff]]"
// alone (a fraction of a day), as the database keeps dates as text. False for anything else, including
// impossible dates such as 2023-02-29.
bool DayNumberOfDateText(std::string_view text, double& dayNumber);

} // namespace fluvora
