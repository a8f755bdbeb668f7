/*
 * Checks what the part page holds before a hand-edited row is saved, and computes the totals those
 * checks compare against. Text is read in the locale's number form. TryInteger and WholeNumber
 * turn unreadable text into nothing, while PartsModifiedQuantity lets NumberTextError through.
 * PartRowRefusalOf runs the checks in page order and stops at the first failure.
 * CorrectPartsValues is a yes/no form without the range limits. Both database sums add mennyiseg
 * over rows of the same chimney, part and flue, leaving out the row being edited or deleted.
 */
#include "configurator/pricing/PartRowChecks.h"

#include "common/core/AmountBounds.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/db/Lookups.h"
#include "configurator/pricing/PartRowStatements.h"

#include <algorithm>
#include <limits>

namespace fluvora {

namespace {

// Text that is not an integer, or does not fit 32 bits, yields nothing instead of an exception.
std::optional<std::int32_t> TryInteger(std::string_view text, const NumberLocale& locale) {
    try {
        return ReadIntegerText(text, locale);
    } catch (const NumberTextError&) {
        return std::nullopt;
    }
}

std::int64_t SaturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // Overflow needs both signs equal, so b's sign gives the direction. For example, a = max − 1
    // and b = 5 gives max.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// A whole number with an optional sign, in the locale's form, however large (beyond 64 bits it reads as the
// largest of them); nothing for text that is none.
std::optional<std::int64_t> WholeNumber(std::string_view text, const NumberLocale& locale) {
    const std::string normal = NormalizeNumberText(text, locale);
    std::string_view digits = normal;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    // After normalising, only digits after one optional sign are accepted. Anything else, or
    // nothing left at all, yields no value.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // The digits are already in plain form, so they are read with the SQL locale.
    const std::int64_t magnitude = StrToWholeNonNeg(digits, NumberLocale::sql());
    // The sign is applied after the magnitude is read, and that magnitude is never negative.
    return negative ? -magnitude : magnitude;
}

} // namespace

bool FlueNumberAboveRange(std::string_view text, const NumberLocale& locale) {
    // Only the change warning uses this; the save paths check the flue through PartFlueNumber.
    return StrToIntNonNeg(text, locale) > 2;
}

std::optional<std::int32_t> PartFlueNumber(std::string_view text, const NumberLocale& locale) {
    const std::optional<std::int32_t> flue = TryInteger(text, locale);
    // For example, "2" passes, while "3" and "-1" both give nothing.
    if (!flue || *flue < 0 || *flue > 2)
        return std::nullopt;
    return flue;
}

std::string PartQuantityWhere(std::int32_t chimneyId, std::int32_t partId, std::int32_t flue, bool adding,
                              std::int32_t rowId) {
    // Add mode excludes no row. Edit mode leaves out the edited row, so its old quantity is not
    // counted next to the new one.
    if (adding)
        return FormatSQL("WHERE ajanlatkemenyeazon=%d and alkatreszazon = %d and kurto = %d ",
                         {chimneyId, partId, flue});
    return FormatSQL("WHERE ajanlatkemenyeazon=%d and alkatreszazon = %d and kurto = %d and (azon <> %d)",
                     {chimneyId, partId, flue, rowId});
}

std::int32_t PartsModifiedQuantity(Dataset& dsWrk, const PartRowEntry& entry, const NumberLocale& locale) {
    // With no part there is nothing to sum, and 0 passes the not-negative checks of the callers.
    if (!entry.PartChosen || (!entry.Adding && !entry.PartIdFilled))
        return 0;
    // Both texts are read as numbers before anything reaches the statement; a whole number of any size is
    // one (the save refuses it beyond its bound), other text is not.
    const std::optional<std::int64_t> quantity = WholeNumber(entry.Quantity, locale);
    if (!quantity)
        ReadIntegerText(entry.Quantity, locale); // raises NumberTextError
    const std::int32_t flue = ReadIntegerText(entry.FlueNumber, locale);
    const std::int64_t others =
        LookupAggregate(dsWrk, "kemenyalkatreszei", "coalesce(sum(mennyiseg),0)",
                        PartQuantityWhere(entry.ChimneyId, entry.PartId, flue, entry.Adding, entry.RowId));
    // The sum saturates and is then clamped to 32 bits. For example, 4 pieces already on the flue
    // and −6 entered give −2, a decrement larger than what is there. An entry of 10^12 clamps to
    // the int32 maximum.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(SaturatingSum(others, *quantity),
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool CorrectPartsValues(Dataset& dsWrk, const PartRowEntry& entry, const NumberLocale& locale) {
    if (!PartFlueNumber(entry.FlueNumber, locale))
        return false;
    // TryInteger refuses values beyond 32 bits, unlike WholeNumber, so a huge quantity is simply
    // not correct here.
    const std::optional<std::int32_t> quantity = TryInteger(entry.Quantity, locale);
    if (!quantity || *quantity == 0)
        return false;
    // Only a negative result fails, so removing exactly what is there (0 left) is accepted.
    return PartsModifiedQuantity(dsWrk, entry, locale) >= 0;
}

PartRowRefusal PartRowRefusalOf(Dataset& dsWrk, const PartRowEntry& entry, const NumberLocale& locale) {
    if (!entry.PartChosen)
        return PartRowRefusal::PartNotChosen;
    if (!PartFlueNumber(entry.FlueNumber, locale))
        return PartRowRefusal::FlueOutOfRange;
    const std::optional<std::int64_t> quantity = WholeNumber(entry.Quantity, locale);
    if (!quantity)
        return PartRowRefusal::QuantityNotANumber;
    if (*quantity == 0)
        return PartRowRefusal::QuantityZero;
    // The limit is the same in both directions, so corrections that add and ones that remove are
    // bounded alike.
    if (*quantity > kMaxPartRowQuantity || *quantity < -kMaxPartRowQuantity)
        return PartRowRefusal::QuantityOutOfRange;
    if (StrToAmount(entry.UnitPrice, locale) > static_cast<double>(kMaxPrice))
        return PartRowRefusal::UnitPriceOutOfRange;
    // This check comes last, so the database is asked only once the flue and quantity texts are
    // known to be numbers and PartsModifiedQuantity cannot raise.
    if (PartsModifiedQuantity(dsWrk, entry, locale) < 0)
        return PartRowRefusal::DecrementTooLarge;
    return PartRowRefusal::None;
}

std::string RemainingPartQuantitySql(std::int32_t rowId) {
    // A self-join: ka2 is the given row, and ka1 is every other row with the same chimney, part
    // and flue.
    return FormatSQL("select coalesce(sum(ka1.mennyiseg),0) as maradek from kemenyalkatreszei ka1,"
                     "kemenyalkatreszei ka2 where ka2.azon= %d and ka1.azon <> ka2.azon and "
                     "(ka1.ajanlatkemenyeazon = ka2.ajanlatkemenyeazon) and (ka1.alkatreszazon = "
                     "ka2.alkatreszazon) and (ka1.kurto=ka2.kurto)",
                     {rowId});
}

std::int64_t RemainingPartQuantity(Dataset& dsWrk, std::int32_t rowId) {
    const DatasetCloser closer(dsWrk);
    dsWrk.SetSQL(RemainingPartQuantitySql(rowId));
    dsWrk.Open();
    // The aggregate always gives one row, with 0 from coalesce when there are no other rows.
    return dsWrk.FieldByName("maradek").AsInteger();
}

std::int32_t PartQuantityOrZero(std::string_view quantity, const NumberLocale& locale) {
    return TryInteger(quantity, locale).value_or(0);
}

std::string PartRowNetText(std::string_view quantity, double unitPrice, int decimals,
                           const NumberLocale& locale) {
    const std::int32_t q = PartQuantityOrZero(quantity, locale);
    // A quantity text such as "x" counts as 0, so the net shows 0 with `decimals` places rather
    // than failing.
    return PartAmountText(static_cast<double>(q) * unitPrice, decimals, locale);
}

std::string PartAmountText(double amount, int decimals, const NumberLocale& locale) {
    return LocalizeNumberText(FormatDecimals(amount, decimals, locale), locale);
}

} // namespace fluvora
