#pragma once
// What the settings dialog reads and shows, without widgets: the languages on offer, the numbers as typed
// and shown, and the check of the fields its user changed before anything is applied.
#include "app/InfoRowChanges.h"
#include "common/core/AmountBounds.h"
#include "common/core/NumberLocale.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// Base names (without ".lng") of the language files in a folder: regular files whose name ends in ".lng"
// in any letter case; hidden files (a leading '.') are not listed. Sorted without regard to ASCII case.
// A missing or unreadable folder gives an empty list.
std::vector<std::string> AvailableLanguages(const std::filesystem::path& folder);

// A number as the dialog shows it: its shortest exact form (up to 18 significant digits) with the
// locale's decimal separator.
std::string SettingsNumberText(double value, const NumberLocale& loc);

// A value of the info row as the dialog shows it: the rate with 4 decimals, the detail flag as its flag
// text, the other numbers as SettingsNumberText.
std::string SettingsValueText(InfoValue value, const InfoSettings& info, const NumberLocale& loc);

// A typed non-negative number in the locale's form, rounded half up to `decimals`; nullopt for text that
// is no number or a negative one. The empty text reads as 0.
std::optional<double> ReadSettingsNumber(std::string_view text, const NumberLocale& loc, int decimals);

// The VAT edit's text after leaving it: a number rounded to 2 decimals in its shortest form, a negative
// number as 0; text that is no number stays as typed, so the check at OK can name it.
std::string VatTextOnExit(std::string_view text, const NumberLocale& loc);

// The font sizes the dialog offers.
inline constexpr std::int32_t kMinFontSize = 0;
inline constexpr std::int32_t kMaxFontSize = 20;
std::int32_t FontSizeInRange(std::int32_t size);

// The largest VAT (kMaxVatPercent, AmountBounds.h), and the largest print margin in millimetres. At 50 mm
// on every side an A4 sheet keeps a printable area of 110 x 197 mm, enough for every document; a margin
// beyond it is a typing error.
inline constexpr std::int32_t kMaxPrintMargin = 50;

// One field of the dialog: its caption (for the message) and its text. `untouched` holds the value the
// dialog showed where its user left the text as shown: that is the stored value, taken as it stands and
// not checked, so a value from older data that its user did not touch never blocks a change of another
// field (a stored margin that leaves no printable area is answered where a printout is made).
struct SettingsField {
    std::string caption;
    std::string text;
    std::optional<double> untouched;
};

// The field with `untouched` set when `text` is the text the dialog showed for `shown`.
SettingsField TypedSettingsField(std::string caption, std::string text, const std::string& shownText,
                                 double shown);

// The typed numbers of the dialog.
struct SettingsInput {
    SettingsField vat, rate, top, left, right, bottom;
    bool dailyRateMode = false; // the rate is read only in daily-rate mode
};

// The numbers read from a valid SettingsInput.
struct SettingsNumbers {
    double vat = 0, rate = 0, top = 0, left = 0, right = 0, bottom = 0;
};

// The range a field's number must keep to.
struct SettingsRange {
    std::int32_t min = 0;
    std::int32_t max = 0;
};

struct SettingsCheck {
    std::optional<SettingsNumbers> numbers; // set when every field is valid
    std::optional<SettingsField> invalid;   // the first invalid field otherwise
    std::optional<SettingsRange> range;     // with `invalid`: it holds a number outside this range
};

// Reads every field its user changed: VAT (at most kMaxVatPercent) and margins (at most kMaxPrintMargin)
// as non-negative amounts (2 decimals), in daily-rate mode the rate as a number above 0 with 4 decimals and
// at most kMaxCurrencyRate. An untouched field gives the value it showed. Stops at the first invalid field.
SettingsCheck CheckSettingsInput(const SettingsInput& input, const NumberLocale& loc);

} // namespace fluvora
