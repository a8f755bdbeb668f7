#include "configurator/prices/PriceFormula.h"

#include "common/core/NumberText.h"

#include <cmath>
#include <stdexcept>

namespace fluvora {

bool RateIsUsable(double rate) {
    return std::isfinite(rate) && rate > 0;
}

double NewUnitPrice(double base, double rate, double profit, int decimals) {
    if (!RateIsUsable(rate))
        throw std::invalid_argument("the exchange rate must be above 0");
    return RoundToDecimals(base / rate * (1 + profit / 100), decimals);
}

} // namespace fluvora
