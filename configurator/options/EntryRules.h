#pragma once
// What the chimney editor makes of typed and stored texts: the height when its field is left, the
// discount percent, numbers read from the database, and the keys the uptake-rubber grids accept.
#include "common/core/NumberLocale.h"

#include <string>
#include <string_view>

namespace fluvora {

inline constexpr double kMaxChimneyHeight = 30.0;

// The height field left: the text in the locale's decimal form snapped to whole metres or thirds
// ("5,5" -> "5,67"). tooHigh when the snapped value is above 30 m; the field then shows "0".
struct HeightExit {
    std::string snapped;
    bool tooHigh = false;
    const std::string& FieldText() const;
};
HeightExit HeightExitOf(std::string_view text, const NumberLocale& loc);

// The discount field left: an amount with 2 decimals (invalid or negative text gives 0), at most 100,
// written as its shortest text with the locale's decimal separator.
std::string NormalizePercentText(std::string_view text, const NumberLocale& loc);

// A key pressed in an uptake-rubber grid.
enum class RubberKey { Enter, Tab, Backspace, Delete, Up, Down, Digit, Other };
struct RubberKeyPress {
    RubberKey key = RubberKey::Other;
    bool keypad = false; // a digit of the numeric keypad
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
// Only Enter, Tab, Backspace, Delete, Up, Down and the digits of the main keyboard, without Shift, Ctrl or
// Alt, go through.
bool RubberKeyAllowed(const RubberKeyPress& press);

} // namespace fluvora
