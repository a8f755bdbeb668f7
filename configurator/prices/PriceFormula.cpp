#include "configurator/prices/PriceFormula.h"

#include "common/core/NumberText.h"

#include <cmath>
#include <stdexcept>

namespace fluvora {

bool PriceIsUsable(double price, int decimals) {
    if (!std::isfinite(price))
        return false;
    const long double smallestUnits = std::fabs(static_cast<long double>(price)) * std::pow(10.0L, decimals);
    return smallestUnits < 4611686018427387904.0L; // 2^62
}

double NewUnitPrice(double base, double rate, double profit, int decimals) {
    if (!RateIsUsable(rate))
        throw std::invalid_argument("the exchange rate must be above 0 and at most the bound");
    return RoundToDecimals(base / rate * (1 + profit / 100), decimals);
}

} // namespace fluvora
