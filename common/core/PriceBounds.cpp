#include "common/core/PriceBounds.h"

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
    return std::isfinite(rate) && RoundToDecimals(rate, 4) > 0 && !RateAboveBound(rate);
}

std::string MaxCurrencyRateText() {
    return std::to_string(static_cast<long long>(kMaxCurrencyRate));
}

} // namespace fluvora
