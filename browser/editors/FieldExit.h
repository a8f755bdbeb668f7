#pragma once
// What the number fields of the editors turn their text into when the user leaves them. Each function
// takes the text as typed and gives the text the field shows afterwards.
#include "common/core/NumberLocale.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace fluvora {

// A whole-number field left with text that is no whole number.
class InvalidIntegerError : public std::runtime_error {
public:
    explicit InvalidIntegerError(const std::string& message) : std::runtime_error(message) {}
};

// The editors' form of an amount: its shortest text (ShortestText) with the locale's decimal separator, no
// grouping; the one form every stored number is shown in.
std::string GeneralNumberText(double value, const NumberLocale& loc);

// An amount field rounded to `decimals`: G(RoundToDecimals(StrToAmount(text), decimals)). Unreadable or
// negative text gives "0".
std::string AmountExitText(std::string_view text, int decimals, const NumberLocale& loc);

// The pallet page's decimals field: the typed count, at most the decimals prices carry (kMaxPriceDecimals;
// "abc" and negative counts give "0").
std::string PalletDecimalsExitText(std::string_view text, const NumberLocale& loc);
// The decimals a pallet's amount fields round to: the decimals field read as a count, at most
// kMaxPriceDecimals.
int PalletDecimals(std::string_view decimalsText, const NumberLocale& loc);

// The three amounts of the pallet page, rounded again when the decimals change (the weight too).
struct PalletAmountTexts {
    std::string price;
    std::string packingPrice;
    std::string weight;
    friend bool operator==(const PalletAmountTexts&, const PalletAmountTexts&) = default;
};
PalletAmountTexts ReroundPalletAmounts(const PalletAmountTexts& texts, int decimals, const NumberLocale& loc);

// An empty currency code becomes "HUF".
std::string CurrencyCodeExitText(std::string_view text);

// The shared exit rules. Integer: a non-negative whole number ("abc", "-3", "2.5" give "0").
std::string IntegerExitText(std::string_view text, const NumberLocale& loc);
// Signed integer: the value of the text (empty counts as 0) written plainly ("+007" gives "7"); text that is
// no 32-bit whole number raises InvalidIntegerError with "\"<text>\" is an invalid integer".
std::string SignedIntegerExitText(std::string_view text);
// Float: G(StrToAmount(text)), empty counting as 0.
std::string FloatExitText(std::string_view text, const NumberLocale& loc);

} // namespace fluvora
