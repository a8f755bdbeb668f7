#pragma once
// The one computation of the program's amounts, which the chimney editor, the price offer, the part list
// and the worksheet all make: a part's unit price less the discount, a chimney's unit price and net, its
// pallet and packing charges, the totals, their VAT and gross. Every figure is a whole count of the
// smallest unit of its decimals (a cent at 2), made exactly from the decimal numbers typed or stored, and
// rounded half up (towards plus infinity) where it is rounded at all, so no two of them ever differ.
#include "common/core/AmountBounds.h"
#include "common/core/NumberLocale.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace fluvora {

// The values the computation takes or makes, each with its bound (AmountBounds.h).
enum class BoundedValue {
    Quantity,          // chimneys of a chimney row: 0 to kMaxChimneyQuantity
    PalletsPerChimney, // 0 to kMaxPalletsPerChimney
    PalletPrice,       // 0 to kMaxPrice
    PackingPrice,      // 0 to kMaxPrice
    PartQuantity,      // pieces of a part row: -kMaxPartRowQuantity to kMaxPartRowQuantity
    UnitPrice,         // a part's unit price: 0 to kMaxPrice
    Discount,          // per cent, 0 to kMaxDiscountPercent
    Vat,               // per cent, 0 to kMaxVatPercent
    Amount,            // a figure computed, or a chimney's stored unit price: within kMaxAmountUnits
};

// The largest value `which` takes, in its own unit (an amount in currency units at `decimals`).
double BoundOf(BoundedValue which, int decimals);

// A value beyond its bound: typed so, stored so by older data, or a figure that would come out beyond
// kMaxAmountUnits. Nothing was computed from it.
class ValueOutOfRangeError : public std::runtime_error {
public:
    // `decimals`: those of the amounts computed, at which a price or an amount is written.
    ValueOutOfRangeError(BoundedValue which, double value, double bound, int decimals = 0);
    BoundedValue Which() const { return which_; }
    double Value() const { return value_; }
    double Bound() const { return bound_; }
    int Decimals() const { return decimals_; }
    // The chimney the value belongs to, where a document names it; "" otherwise.
    const std::string& Holder() const { return holder_; }
    void SetHolder(std::string holder) { holder_ = std::move(holder); }

private:
    BoundedValue which_;
    double value_;
    double bound_;
    int decimals_;
    std::string holder_;
};

// What the user reads of it: an amount that would come out beyond kMaxAmountUnits (common.
// serramountsoutofrange), or the value, what it is, its bound and where to correct it (common.
// serrprintvalueoutofrange with the holder named, else common.serrstoredvalueoutofrange). Prices and amounts
// are written as the editor writes amounts (the decimals, the thousands separator), counts and percentages
// as they stand.
std::string ValueOutOfRangeText(const ValueOutOfRangeError& e, const NumberLocale& locale);
// A price or an amount a refusal names, as the editor writes amounts: FormatDecimals at `decimals`. Where
// that would show a value within its bound (0 to `bound`, or -`bound` to `bound` for an amount that may be
// negative, `isSigned`), as 99 999 999.991 would at 2 decimals, with the further decimals (up to 6) that
// show it beyond; from 15 whole digits on as its shortest text (1E300).
std::string BoundAmountText(double value, double bound, int decimals, bool isSigned,
                            const NumberLocale& locale);

// The arithmetic at `decimals` (0 to kMaxAmountDecimals; std::invalid_argument otherwise). Numbers read
// from doubles are taken in their decimal form (DecimalUnits): prices to 6 decimals, percentages to 2. Each
// operation checks what it takes and what it makes, raising ValueOutOfRangeError.
class SaleAmounts {
public:
    explicit SaleAmounts(int decimals);
    int Decimals() const { return decimals_; }

    // A count within the bound of `which` (Quantity, PalletsPerChimney, PartQuantity).
    std::int64_t Count(std::int64_t count, BoundedValue which) const;
    // R(price x (1 - discount / 100)): a part's unit price less the chimney's discount.
    std::int64_t Discounted(double unitPrice, double discountPercent) const;
    // R(count x price): `count` pieces, pallets or chimneys at `price` (of kind `which`: PalletPrice,
    // PackingPrice, UnitPrice, or Amount for a chimney's stored unit price, which need not be at the
    // decimals).
    std::int64_t Charge(std::int64_t count, double price, BoundedValue which) const;
    // R(price): a price (of kind `which`, as for Charge) at the decimals.
    std::int64_t Price(double price, BoundedValue which) const;
    // count x amount and a + b, exact, within the bound.
    std::int64_t Times(std::int64_t count, std::int64_t amount) const;
    std::int64_t Plus(std::int64_t a, std::int64_t b) const;
    // R(net x VAT / 100).
    std::int64_t VatOf(std::int64_t net, double vatPercent) const;

    // An amount as a double (the one nearest to it), and as FormatDecimals writes it.
    double Value(std::int64_t amount) const;
    std::string Text(std::int64_t amount, const NumberLocale& locale) const;

private:
    int decimals_;
};

// One chimney row: what it is priced with.
struct ChimneyCharge {
    double unitPrice = 0; // the chimney's unit price U (egysegar), an amount
    std::int64_t quantity = 0;
    std::int64_t palletsPerChimney = 0;
    double palletPrice = 0;  // per pallet, as filed with the chimney
    double packingPrice = 0; // per pallet
    // The net filed with the chimney (nettoertek), which the price offer prints: R(quantity x U) as the
    // chimney was priced. None: R(quantity x U) made here.
    std::optional<double> filedNet;
};

// What a chimney row charges, each figure in smallest units.
struct ChimneyCharges {
    std::int64_t unitPrice = 0;    // R(U)
    std::int64_t net = 0;          // R(quantity x U), or the filed net at the decimals
    std::int64_t palletCount = 0;  // quantity x pallets per chimney
    std::int64_t palletValue = 0;  // R(pallet count x pallet price)
    std::int64_t packingValue = 0; // R(pallet count x packing price)
};
ChimneyCharges ChargesOf(const SaleAmounts& amounts, const ChimneyCharge& chimney);

// The price formula's arithmetic: base / rate x (1 + profit / 100) at `decimals`, worked exactly on the
// decimal numbers the base (2 decimals), the rate (4) and the profit (2) are, a half going up at every size.
// Inputs no price setting holds (a rate not above 0, a value beyond 64 bits) are worked in floating point.
double UnitPriceAt(double base, double rate, double profit, int decimals);

// A net sum with its VAT and gross: the totals of an offer, of a part list and of the chimney editor.
struct SaleTotal {
    std::int64_t net = 0;
    std::int64_t vat = 0;   // R(net x VAT / 100)
    std::int64_t gross = 0; // net + VAT
};
SaleTotal TotalOf(const SaleAmounts& amounts, std::int64_t net, double vatPercent);

} // namespace fluvora
