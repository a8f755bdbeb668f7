/*
 * Implements the exit rules as text-to-text functions over a NumberLocale. Every amount result
 * goes through GeneralNumberText, so all number fields end in one shown form. The pallet rules
 * clamp the decimals count to kMaxPriceDecimals and round each of the three amounts with the count
 * they are given.
 */
#include "browser/editors/FieldExit.h"

#include "common/core/DecimalText.h"
#include "common/core/NumberText.h"
#include "common/core/PriceBounds.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace fluvora {

std::string GeneralNumberText(double value, const NumberLocale& loc) {
    return ShortestText(value, loc.decimal);
}

std::string AmountExitText(std::string_view text, int decimals, const NumberLocale& loc) {
    return GeneralNumberText(RoundToDecimals(StrToAmount(text, loc), decimals), loc);
}

int PalletDecimals(std::string_view decimalsText, const NumberLocale& loc) {
    // A count above kMaxPriceDecimals is lowered to it. Unreadable text is handled by
    // StrToIntNonNeg.
    return std::min<int>(StrToIntNonNeg(decimalsText, loc), kMaxPriceDecimals);
}

std::string PalletDecimalsExitText(std::string_view text, const NumberLocale& loc) {
    return std::to_string(PalletDecimals(text, loc));
}

PalletAmountTexts ReroundPalletAmounts(const PalletAmountTexts& texts, int decimals,
                                       const NumberLocale& loc) {
    return PalletAmountTexts{AmountExitText(texts.price, decimals, loc),
                             AmountExitText(texts.packingPrice, decimals, loc),
                             AmountExitText(texts.weight, decimals, loc)};
}

std::string CurrencyCodeExitText(std::string_view text) {
    // Only an empty text is replaced. Whitespace is kept as typed.
    return text.empty() ? std::string("HUF") : std::string(text);
}

std::string IntegerExitText(std::string_view text, const NumberLocale& loc) {
    return std::to_string(StrToIntNonNeg(EmptyToZero(text), loc));
}

std::string SignedIntegerExitText(std::string_view text) {
    const std::string value = EmptyToZero(text);
    std::string_view digits = value;
    bool negative = false;
    // Only one leading sign is stripped. "--5" leaves "-5", which fails the digit test below.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    std::int64_t n = 0;
    const bool onlyDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                           [](char c) { return c >= '0' && c <= '9'; });
    const auto res = onlyDigits ? std::from_chars(digits.data(), digits.data() + digits.size(), n)
                                : std::from_chars_result{digits.data(), std::errc::invalid_argument};
    // The bound is 2147483647 for positive and 2147483648 for negative, so "-2147483648" passes
    // and "2147483648" throws. Digits beyond int64 make from_chars report out of range, which also
    // throws. The message quotes the original text.
    if (!onlyDigits || res.ec != std::errc() || n > std::int64_t{2147483647} + (negative ? 1 : 0))
        throw InvalidIntegerError("\"" + std::string(text) + "\" is an invalid integer");
    // "+007" gives digits "007", n=7 and the text "7". "-0" gives "0".
    return std::to_string(negative ? -n : n);
}

std::string FloatExitText(std::string_view text, const NumberLocale& loc) {
    return GeneralNumberText(StrToAmount(EmptyToZero(text), loc), loc);
}

} // namespace fluvora
