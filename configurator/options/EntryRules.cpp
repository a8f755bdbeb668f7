/*
 * Turns what is typed into the editor's fields into the forms it keeps. The height is localized,
 * snapped and checked against kMaxChimneyHeight, the percent is capped at 100, and rubber-grid
 * keys pass through a fixed allow list.
 */
#include "configurator/options/EntryRules.h"

#include "common/core/DecimalText.h"
#include "common/core/NumberText.h"
#include "common/core/TextTrim.h"

#include <stdexcept>

namespace fluvora {

namespace {
const std::string kZero = "0";
} // namespace

const std::string& HeightExit::FieldText() const {
    // A height that is too high shows as "0", while snapped still holds the value that was too
    // high.
    return tooHigh ? kZero : snapped;
}

HeightExit HeightExitOf(std::string_view text, const NumberLocale& loc) {
    HeightExit out;
    out.snapped = SnapHeightToThirds(LocalizeNumberText(text, loc), loc);
    // The snapped text is compared with a strict >, so exactly 30 m passes and only values above
    // it are flagged.
    out.tooHigh = StrToAmount(out.snapped, loc) > kMaxChimneyHeight;
    return out;
}

std::string NormalizePercentText(std::string_view text, const NumberLocale& loc) {
    double v = StrToAmount(text, loc);
    // Only the upper bound is clamped here.
    if (v > 100)
        v = 100;
    return ShortestText(v, loc.decimal);
}

bool RubberKeyAllowed(const RubberKeyPress& p) {
    if (p.shift || p.ctrl || p.alt)
        return false;
    switch (p.key) {
    case RubberKey::Enter:
    case RubberKey::Tab:
    case RubberKey::Backspace:
    case RubberKey::Delete:
    case RubberKey::Up:
    case RubberKey::Down:
        return true;
    case RubberKey::Digit:
        // Keypad digits are refused even though they are digits.
        return !p.keypad;
    case RubberKey::Other:
        return false;
    }
    // Reached only for a key value outside the listed enumerators.
    return false;
}

} // namespace fluvora
