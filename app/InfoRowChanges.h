#pragma once
// Which of the info row's user settings a copy of the program writes. Several copies may share the
// database: a copy writes only the values its own user changed, so it never puts back an older value over
// another copy's change, and it refuses a change of a value that another copy changed meanwhile.
#include "common/state/InfoSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace fluvora {

// The values the settings dialog shows and the close step writes. The rate counts only in daily-rate mode;
// it is written together with the prices it changes, never by InfoValuesUpdateSql.
enum class InfoValue { Vat, ItemisedDetail, MarginTop, MarginLeft, MarginRight, MarginBottom, Rate };

// Every value, in the order of the enum; and those InfoValuesUpdateSql writes (all but the rate).
const std::vector<InfoValue>& AllInfoValues();
const std::vector<InfoValue>& RowInfoValues();

// The number a value holds in `info` (the detail flag as 1 or 0).
double InfoValueNumber(InfoValue value, const InfoSettings& info);

// True when the value differs between a and b as the dialog reads it: amounts at 2 decimals, the rate at 4.
bool InfoValueDiffers(InfoValue value, const InfoSettings& a, const InfoSettings& b);

// Every value that differs between `from` and `to`, in the order of the enum.
std::vector<InfoValue> ChangedInfoValues(const InfoSettings& from, const InfoSettings& to);

struct InfoSaveCheck {
    std::vector<InfoValue> changed;    // what the user changed: typed differs from shown
    std::optional<InfoValue> conflict; // the first of those that another copy changed to something else
};

// shown: the values the dialog opened with; typed: the values at OK; stored: the row now.
InfoSaveCheck CheckInfoSave(const InfoSettings& shown, const InfoSettings& typed, const InfoSettings& stored);

// "UPDATE info SET ..." of the given values from `values` ('.' as the decimal separator); "" when none of
// them is written here (the rate is not).
std::string InfoValuesUpdateSql(const InfoSettings& values, const std::vector<InfoValue>& which);

// The given values of `source` into `target`.
void TakeInfoValues(InfoSettings& target, const InfoSettings& source, const std::vector<InfoValue>& which);

} // namespace fluvora
