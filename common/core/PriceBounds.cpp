/*
 * Checks price decimals, currency rates and profit percentages against the program's bounds,
 * comparing rates rounded to 4 decimals and profits rounded to 2, so a value that rounds into
 * range passes.
 */
#include "common/core/PriceBounds.h"

#include "common/core/AmountBounds.h"
#include "common/core/NumberText.h"

#include <cmath>

namespace fluvora {

bool DecimalsInRange(int decimals) {
    return decimals >= 0 && decimals <= kMaxPriceDecimals;
}

bool RateAboveBound(double rate) {
    return std::isinf(rate) ? rate > 0 : RoundToDecimals(rate, 4) > kMaxCurrencyRate;
}

bool RateIsUsable(double rate) {
    // A rate that rounds to zero, such as 0.00004, is unusable.
    return std::isfinite(rate) && RoundToDecimals(rate, 4) > 0 && !RateAboveBound(rate);
}

bool ProfitInRange(double profit) {
    if (!std::isfinite(profit))
        return false;
    const double p = RoundToDecimals(profit, 2);
    return p >= 0 && p <= static_cast<double>(kMaxProfitPercent);
}

std::string MaxCurrencyRateText() {
    return std::to_string(static_cast<long long>(kMaxCurrencyRate));
}

} // namespace fluvora
