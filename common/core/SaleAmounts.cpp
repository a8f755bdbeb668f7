/*
 * Computes every sale figure as a whole count of the smallest unit at the chosen decimals. Inputs
 * read from doubles become exact decimal counts, prices in millionths and percentages in
 * hundredths. These counts are multiplied in Int128 and divided with half-up rounding. Each
 * operation checks what it takes against the bound of its kind, and checks what it makes against
 * kMaxAmountUnits. A failed check throws ValueOutOfRangeError carrying the kind, value, bound and
 * decimals, which ValueOutOfRangeText turns into the user's message from the registered texts.
 * ChargesOf and TotalOf chain these operations for a chimney row and for a net total, and
 * UnitPriceAt works the price formula the same exact way.
 */
#include "common/core/SaleAmounts.h"

#include "common/core/CodeLists.h"
#include "common/core/DecimalText.h"
#include "common/core/ExactDecimal.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"

#include <cmath>
#include <limits>
#include <optional>

namespace fluvora {

namespace {

// Prices are read to 6 decimals, percentages to 2.
constexpr int kPriceDecimals = 6;
constexpr int kPercentDecimals = 2;
// Worked: a discount of 12.5 reads as 1250, which leaves 8750 of these 10000.
constexpr std::int64_t kPercentScale = 100 * 100; // 100 % in hundredths of a per cent

// A number read from a double, within [min, max] (in the number's own unit), as a count of 10^-decimals;
// a refusal names it at `shownDecimals`.
std::int64_t ReadWithin(double value, int decimals, double min, double max, BoundedValue which,
                        int shownDecimals) {
    // A value DecimalUnits cannot read counts as out of range. The bounds are scaled to the same
    // units, so a max of 100 at 2 decimals is compared as 10000.
    const std::optional<std::int64_t> units = DecimalUnits(value, decimals);
    const long double scale = static_cast<long double>(PowerOfTen64(decimals));
    if (!units || static_cast<long double>(*units) < min * scale ||
        static_cast<long double>(*units) > max * scale)
        throw ValueOutOfRangeError(which, value, max, shownDecimals);
    return *units;
}

// The kinds that are money: written as amounts.
bool IsMoney(BoundedValue which) {
    // Only these kinds are written as amounts in messages, with decimals and thousands separators.
    // Counts and percentages are written in their shortest form.
    switch (which) {
    case BoundedValue::PalletPrice:
    case BoundedValue::PackingPrice:
    case BoundedValue::UnitPrice:
    case BoundedValue::Amount:
        return true;
    default:
        return false;
    }
}

} // namespace

double BoundOf(BoundedValue which, int decimals) {
    switch (which) {
    case BoundedValue::Quantity:
        return static_cast<double>(kMaxChimneyQuantity);
    case BoundedValue::PalletsPerChimney:
        return static_cast<double>(kMaxPalletsPerChimney);
    case BoundedValue::PartQuantity:
        return static_cast<double>(kMaxPartRowQuantity);
    case BoundedValue::PalletPrice:
    case BoundedValue::PackingPrice:
    case BoundedValue::UnitPrice:
        return static_cast<double>(kMaxPrice);
    case BoundedValue::Discount:
        return static_cast<double>(kMaxDiscountPercent);
    case BoundedValue::Vat:
        return static_cast<double>(kMaxVatPercent);
    case BoundedValue::Amount:
        // An amount's bound depends on the decimals: it is kMaxAmountUnits read as a value at
        // them.
        break;
    }
    return UnitsValue(kMaxAmountUnits, decimals);
}

ValueOutOfRangeError::ValueOutOfRangeError(BoundedValue which, double value, double bound, int decimals)
    : std::runtime_error("A value is beyond the largest the program takes."), which_(which), value_(value),
      bound_(bound), decimals_(decimals) {}

std::string BoundAmountText(double value, double bound, int decimals, bool isSigned,
                            const NumberLocale& locale) {
    constexpr double kShortestFrom = 1e15;
    if (!std::isfinite(value) || std::fabs(value) >= kShortestFrom)
        return ShortestText(value, locale.decimal);
    int shown = decimals < 0 ? 0 : decimals;
    // looksWithin tells whether the value, rounded to d decimals, would read as inside the bound.
    // While it does, one more decimal is shown, so the text shows why the value was refused.
    // Worked: 99 999 999.991 against a bound of 99 999 999.99 reads .99 at 2 decimals, so 3
    // decimals are shown.
    const auto looksWithin = [&](int d) {
        const double rounded = RoundToDecimals(value, d);
        return std::fabs(rounded) <= bound && (isSigned || !(rounded < 0));
    };
    // The search stops at kPriceDecimals even if the value still looks within the bound there.
    while (shown < kPriceDecimals && looksWithin(shown))
        ++shown;
    return FixedText(RoundToDecimals(value, shown), shown, locale.decimal, locale.thousands);
}

std::string ValueOutOfRangeText(const ValueOutOfRangeError& e, const NumberLocale& locale) {
    const bool money = IsMoney(e.Which());
    // Only Amount may be negative. Every other money kind starts at 0.
    const bool isSigned = e.Which() == BoundedValue::Amount;
    const std::string value = money ? BoundAmountText(e.Value(), e.Bound(), e.Decimals(), isSigned, locale)
                                    : ShortestText(e.Value(), locale.decimal);
    const std::string bound =
        money ? FormatDecimals(e.Bound(), e.Decimals(), locale) : ShortestText(e.Bound(), locale.decimal);
    // A computed amount is named by its value and bound alone. The other kinds add what they are
    // and where to correct them.
    if (e.Which() == BoundedValue::Amount)
        return Format(ResStr("common", "serramountsoutofrange"), {value, bound}, locale);
    // The kind's position in the enum indexes both caption lists, so the enum order and the order
    // of each list must match.
    const int kind = static_cast<int>(e.Which());
    const std::string what = CommonCaption("scapboundedvalues", kind);
    const std::string place = CommonCaption("scapboundedvalueplaces", kind);
    // When a document has named the chimney through SetHolder, the message names it first.
    if (!e.Holder().empty())
        return Format(ResStr("common", "serrprintvalueoutofrange"), {e.Holder(), value, what, bound, place},
                      locale);
    return Format(ResStr("common", "serrstoredvalueoutofrange"), {value, what, bound, place}, locale);
}

SaleAmounts::SaleAmounts(int decimals) : decimals_(decimals) {
    if (decimals < 0 || decimals > kMaxAmountDecimals)
        throw std::invalid_argument("amounts are computed at 0 to 6 decimals");
}

std::int64_t SaleAmounts::Count(std::int64_t count, BoundedValue which) const {
    // The bound is truncated to a whole number, as counts take whole values only.
    const std::int64_t max = static_cast<std::int64_t>(BoundOf(which, decimals_));
    // Only part quantities may be negative, down to minus their bound. The other counts start at
    // 0.
    const std::int64_t min = which == BoundedValue::PartQuantity ? -max : 0;
    if (count < min || count > max)
        throw ValueOutOfRangeError(which, static_cast<double>(count), static_cast<double>(max));
    return count;
}

namespace {

// A price of kind `which` read to 6 decimals: 0 to kMaxPrice, or a chimney's unit price (an amount) within
// kMaxAmountUnits either way.
std::int64_t PriceMicros(double price, BoundedValue which, int decimals) {
    // A chimney's stored unit price is an amount: it is bounded by kMaxAmountUnits at the decimals
    // in either direction, and it is written at those decimals in a refusal. Other prices run from
    // 0 to kMaxPrice.
    if (which == BoundedValue::Amount) {
        const double bound = UnitsValue(kMaxAmountUnits, decimals);
        return ReadWithin(price, kPriceDecimals, -bound, bound, which, decimals);
    }
    return ReadWithin(price, kPriceDecimals, 0, static_cast<double>(kMaxPrice), which, decimals);
}

} // namespace

std::int64_t SaleAmounts::Price(double price, BoundedValue which) const {
    // A price at the decimals is one piece at that price, so it goes through the same rounding and
    // checks as any charge.
    return Charge(1, price, which);
}

std::int64_t SaleAmounts::Charge(std::int64_t count, double price, BoundedValue which) const {
    // Worked at 2 decimals: price 1.005 reads as 1005000 millionths. Three pieces give 3015000,
    // and 3015000 / 10^4 = 301.5, which rounds up to 302, that is 3.02.
    const Int128 micros = PriceMicros(price, which, decimals_);
    // count x price in millionths, brought to the decimals (at most the millionths' own 6).
    const Int128 units =
        RoundQuotientHalfUp(static_cast<Int128>(count) * micros, PowerOfTen64(kPriceDecimals - decimals_));
    // The check is made on the rounded result. The error reports count x price as a double, since
    // no exact figure was made.
    if (units > kMaxAmountUnits || units < -kMaxAmountUnits)
        throw ValueOutOfRangeError(BoundedValue::Amount, static_cast<double>(count) * price,
                                   BoundOf(BoundedValue::Amount, decimals_), decimals_);
    return static_cast<std::int64_t>(units);
}

std::int64_t SaleAmounts::Discounted(double unitPrice, double discountPercent) const {
    const Int128 micros = PriceMicros(unitPrice, BoundedValue::UnitPrice, decimals_);
    // A refused discount is passed 0 decimals, since percentages are written in their shortest
    // form.
    const Int128 discount = ReadWithin(discountPercent, kPercentDecimals, 0,
                                       static_cast<double>(kMaxDiscountPercent), BoundedValue::Discount, 0);
    // price x (1 - discount / 100) in millionths x hundredths of a per cent, brought to the decimals.
    const Int128 units =
        RoundQuotientHalfUp(micros * (kPercentScale - discount),
                            static_cast<Int128>(PowerOfTen64(kPriceDecimals - decimals_)) * kPercentScale);
    // Worked at 2 decimals: 10 is 10000000 millionths, and 12.5 % off gives 10000000 x 8750 /
    // (10^4 x 10^4) = 875, that is 8.75. The error reports the unit price given, not the
    // discounted figure.
    if (units > kMaxAmountUnits)
        throw ValueOutOfRangeError(BoundedValue::Amount, unitPrice, BoundOf(BoundedValue::Amount, decimals_),
                                   decimals_);
    return static_cast<std::int64_t>(units);
}

std::int64_t SaleAmounts::Times(std::int64_t count, std::int64_t amount) const {
    // The product of two 64-bit values fits in Int128, so the bound check sees the true product.
    const Int128 product = static_cast<Int128>(count) * amount;
    if (product > kMaxAmountUnits || product < -kMaxAmountUnits)
        throw ValueOutOfRangeError(BoundedValue::Amount, static_cast<double>(count) * Value(amount),
                                   BoundOf(BoundedValue::Amount, decimals_), decimals_);
    return static_cast<std::int64_t>(product);
}

std::int64_t SaleAmounts::Plus(std::int64_t a, std::int64_t b) const {
    // The sum is made in Int128, so adding two values near the 64-bit limit cannot wrap before it
    // is checked.
    const Int128 sum = static_cast<Int128>(a) + b;
    if (sum > kMaxAmountUnits || sum < -kMaxAmountUnits)
        throw ValueOutOfRangeError(BoundedValue::Amount, Value(a) + Value(b),
                                   BoundOf(BoundedValue::Amount, decimals_), decimals_);
    return static_cast<std::int64_t>(sum);
}

std::int64_t SaleAmounts::VatOf(std::int64_t net, double vatPercent) const {
    const Int128 vat = ReadWithin(vatPercent, kPercentDecimals, 0, static_cast<double>(kMaxVatPercent),
                                  BoundedValue::Vat, 0);
    // Worked: a net of 10000 (100.00 at 2 decimals) at 27 % reads the rate as 2700, and 10000 x
    // 2700 / 10000 = 2700. A negative net gives a negative VAT, so both bounds are checked.
    const Int128 units = RoundQuotientHalfUp(static_cast<Int128>(net) * vat, kPercentScale);
    if (units > kMaxAmountUnits || units < -kMaxAmountUnits)
        throw ValueOutOfRangeError(BoundedValue::Amount, Value(net) * vatPercent / 100,
                                   BoundOf(BoundedValue::Amount, decimals_), decimals_);
    return static_cast<std::int64_t>(units);
}

double SaleAmounts::Value(std::int64_t amount) const {
    return UnitsValue(amount, decimals_);
}

std::string SaleAmounts::Text(std::int64_t amount, const NumberLocale& locale) const {
    return FormatDecimals(Value(amount), decimals_, locale);
}

ChimneyCharges ChargesOf(const SaleAmounts& amounts, const ChimneyCharge& chimney) {
    ChimneyCharges c;
    // Both counts are checked before anything is charged, so one out-of-range count stops the
    // whole row.
    const std::int64_t quantity = amounts.Count(chimney.quantity, BoundedValue::Quantity);
    const std::int64_t pallets = amounts.Count(chimney.palletsPerChimney, BoundedValue::PalletsPerChimney);
    c.unitPrice = amounts.Price(chimney.unitPrice, BoundedValue::Amount);
    // A filed net is taken as it was stored, only brought to the decimals. The offer prints it
    // even where quantity x U would round differently.
    c.net = chimney.filedNet ? amounts.Price(*chimney.filedNet, BoundedValue::Amount)
                             : amounts.Charge(quantity, chimney.unitPrice, BoundedValue::Amount);
    c.palletCount = quantity * pallets;
    // The pallet count itself is not bounded here. The two charges made from it are checked by
    // Charge.
    c.palletValue = amounts.Charge(c.palletCount, chimney.palletPrice, BoundedValue::PalletPrice);
    c.packingValue = amounts.Charge(c.palletCount, chimney.packingPrice, BoundedValue::PackingPrice);
    return c;
}

namespace {

// The inputs of the price formula: a base price with 2 decimals, a rate with 4, a profit with 2. Beyond
// kMaxExactProfit no price setting is meant; the formula is then worked in floating point, and gives no
// usable price anyway.
constexpr int kBaseDecimals = 2;
constexpr int kRateDecimals = 4;
constexpr std::int64_t kMaxExactProfit = 1000000000000; // hundredths of a per cent

} // namespace

double UnitPriceAt(double base, double rate, double profit, int decimals) {
    const std::optional<std::int64_t> b = DecimalUnits(base, kBaseDecimals);
    const std::optional<std::int64_t> r = DecimalUnits(rate, kRateDecimals);
    const std::optional<std::int64_t> p = DecimalUnits(profit, kPercentDecimals);
    // Any input DecimalUnits cannot read falls back to floating point. So do a rate not above 0, a
    // profit beyond kMaxExactProfit either way, and decimals outside 0 to kMaxAmountDecimals.
    if (!b || !r || !p || *r <= 0 || *p > kMaxExactProfit || *p < -kMaxExactProfit || decimals < 0 ||
        decimals > kMaxAmountDecimals)
        return RoundToDecimals(base / rate * (1 + profit / 100), decimals);
    // B cents / (R / 10^4) x (10^4 + P) / 10^4, P the profit in hundredths of a per cent, is
    // B x (10^4 + P) / (100 x R).
    const Int128 units =
        RoundQuotientHalfUp(static_cast<Int128>(*b) * (kPercentScale + *p) * PowerOfTen64(decimals),
                            static_cast<Int128>(100) * *r);
    // Worked at 2 decimals: base 1000.00 is 100000, rate 400 is 4000000, and profit 20 % is 2000.
    // 100000 x 12000 x 100 / (100 x 4000000) = 300, that is 3.00. A quotient beyond 64 bits comes
    // back as an infinity of its sign.
    if (units > std::numeric_limits<std::int64_t>::max() || units < std::numeric_limits<std::int64_t>::min())
        return units > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return UnitsValue(static_cast<std::int64_t>(units), decimals);
}

SaleTotal TotalOf(const SaleAmounts& amounts, std::int64_t net, double vatPercent) {
    SaleTotal t;
    t.net = net;
    // VAT is taken from the already rounded net, and gross is their exact sum, so gross always
    // equals net plus VAT as printed.
    t.vat = amounts.VatOf(net, vatPercent);
    t.gross = amounts.Plus(net, t.vat);
    return t;
}

} // namespace fluvora
