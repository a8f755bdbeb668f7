/*
 * Checks, inside a unit's transaction, that the stored price settings and the chosen offer still
 * agree with what this copy holds, raising a separate error for each way they can differ.
 * RequireTodaysPriceSettings runs the checks in a fixed order: decimals in range, stored settings
 * equal to the held ones, offer still present, offer priced in those settings.
 * OfferMatchesPriceSettings is that last step, and TakePriceSettings copies the price fields over
 * once a copy accepts the stored row.
 */
#include "configurator/pricing/PriceSettingsCheck.h"

#include "common/core/Format.h"
#include "common/core/PriceBounds.h"
#include "common/db/Lookups.h"
#include "common/db/RecordExistence.h"
#include "common/db/StoredInfo.h"

namespace fluvora {

PriceSettingsChangedError::PriceSettingsChangedError(InfoSettings stored)
    : std::runtime_error("The price settings were changed by another copy of the program."),
      stored_(std::move(stored)) {}

OfferPriceSettingsError::OfferPriceSettingsError()
    : std::runtime_error("The offer is priced in other price settings.") {}

PriceDecimalsOutOfRangeError::PriceDecimalsOutOfRangeError(int decimals)
    : std::runtime_error("The price settings hold decimals no price carries."), decimals_(decimals) {}

bool OfferMatchesPriceSettings(Dataset& ds, std::int32_t offerId, const InfoSettings& info) {
    // Both lookups read the same offer row through this one clause.
    const std::string where = FormatSQL("WHERE azon=%d", {offerId});
    return LookupInteger(ds, "ajanlatok", "tizedesjegyek", where) == info.CurrencyDecimals &&
           LookupText(ds, "ajanlatok", "penznem", where) == info.CurrencyCode;
}

InfoSettings RequireTodaysPriceSettings(Dataset& ds, const InfoSettings& held, std::int32_t offerId) {
    InfoSettings stored = ReadStoredInfo(ds);
    // The range check comes first, so out-of-range decimals raise their own error even when the
    // held settings match them.
    if (!DecimalsInRange(stored.CurrencyDecimals))
        throw PriceDecimalsOutOfRangeError(stored.CurrencyDecimals);
    if (!SamePriceSettings(stored, held))
        throw PriceSettingsChangedError(std::move(stored));
    // An offer key of -1 means no offer is chosen yet, so only the settings themselves are
    // checked.
    if (offerId != -1) {
        // The offer's existence is checked before its decimals and currency are read.
        RequireRecord(ds, dtOffers, offerId);
        if (!OfferMatchesPriceSettings(ds, offerId, stored))
            throw OfferPriceSettingsError();
    }
    return stored;
}

void TakePriceSettings(InfoSettings& held, const InfoSettings& stored) {
    held.CurrencyCode = stored.CurrencyCode;
    held.InfoCurrency = stored.InfoCurrency;
    held.CurrencyDecimals = stored.CurrencyDecimals;
    held.CurrencyRate = stored.CurrencyRate;
    held.DailyCurrencyRate = stored.DailyCurrencyRate;
    held.CurrencyRateFrom = stored.CurrencyRateFrom;
    held.BaseCurrency = stored.BaseCurrency;
    held.LastPriceRefresh = stored.LastPriceRefresh;
}

} // namespace fluvora
