#include "configurator/pricing/OfferCurrencyPrice.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/core/SaleAmounts.h"
#include "common/db/Lookups.h"
#include "configurator/pricing/PricingContext.h"

namespace fluvora {

double OfferCurrencyPrice(Dataset& dsWrk, const InfoSettings& info, std::int32_t offerId, double hufPrice,
                          double cataloguePrice) {
    if (!info.DailyCurrencyRate || offerId <= -1) {
        return cataloguePrice;
    }
    double rate = LookupFloat(dsWrk, "AJANLATOK", "VALUTAERTEK", FormatSQL(" WHERE AZON= %d", {offerId}));
    if (rate == 0) {
        rate = info.CurrencyRate;
    }
    if (rate == 0) {
        // Dividing by it would put infinite prices into the part rows.
        throw PricingError(ResStr("common", "serrzerocurrencyrate"));
    }
    // The price formula with no profit, as the daily rate converts the catalogue.
    return UnitPriceAt(hufPrice, rate, 0, info.CurrencyDecimals);
}

} // namespace fluvora
