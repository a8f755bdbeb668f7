/*
 * Checks base and unit prices against the catalogue's bounds and computes a unit price only after
 * the rate passes RateIsUsable.
 */
#include "configurator/prices/PriceFormula.h"

#include "common/core/AmountBounds.h"
#include "common/core/SaleAmounts.h"

#include <cmath>
#include <stdexcept>

namespace fluvora {

bool BasePriceIsUsable(double base) {
    if (!std::isfinite(base))
        return false;
    // fabs lets a negative base pass or fail by its size alone; the product by 100 is formed in
    // long double before the comparison.
    const long double cents = std::fabs(static_cast<long double>(base)) * 100;
    return cents < 4611686018427387904.0L; // 2^62
}

bool PriceIsUsable(double price) {
    // A negative or non-finite unit price is refused as well as one above kMaxPrice.
    return std::isfinite(price) && price >= 0 && price <= static_cast<double>(kMaxPrice);
}

double NewUnitPrice(double base, double rate, double profit, int decimals) {
    if (!RateIsUsable(rate))
        throw std::invalid_argument("the exchange rate must be above 0 and at most the bound");
    return UnitPriceAt(base, rate, profit, decimals);
}

} // namespace fluvora
