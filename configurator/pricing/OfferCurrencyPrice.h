#pragma once
#include "common/db/Dataset.h"
#include "common/state/InfoSettings.h"

#include <cstdint>

namespace fluvora {

// A catalogue part's price for an offer. In daily-rate mode, for an offer id above -1, the HUF price is
// converted with the offer's own rate (AJANLATOK.VALUTAERTEK, looked up on `dsWrk`; the current rate when
// the offer has none) by the price formula with no profit (UnitPriceAt: exact, a half going up) at the
// current decimals; otherwise the catalogue price stands. A rate of
// 0 both in the offer and in the settings raises PricingError (common.serrzerocurrencyrate).
double OfferCurrencyPrice(Dataset& dsWrk, const InfoSettings& info, std::int32_t offerId, double hufPrice,
                          double cataloguePrice);

} // namespace fluvora
