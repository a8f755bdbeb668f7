#pragma once
// What a unit of work that prices a chimney or a part row into an offer depends on, read inside it. Another
// copy of the program may have changed the price settings (currency, decimals, rate) since this copy read
// them, or deleted the offer; prices worked out with this copy's memory would then go into the offer
// beside prices of other settings, or into no offer at all.
#include "common/db/Dataset.h"
#include "common/state/InfoSettings.h"

#include <cstdint>
#include <stdexcept>

namespace fluvora {

// The stored price settings differ from those the copy holds. Nothing was written; `Stored()` is the row as
// it stands, for the copy to take over.
class PriceSettingsChangedError : public std::runtime_error {
public:
    explicit PriceSettingsChangedError(InfoSettings stored);
    const InfoSettings& Stored() const { return stored_; }

private:
    InfoSettings stored_;
};

// The offer is priced in another currency or decimals than the price settings. Nothing was written.
class OfferPriceSettingsError : public std::runtime_error {
public:
    OfferPriceSettingsError();
};

// The stored price settings hold decimals no price carries (DecimalsInRange: older data). Nothing was
// written; the decimals are changed in the price settings.
class PriceDecimalsOutOfRangeError : public std::runtime_error {
public:
    explicit PriceDecimalsOutOfRangeError(int decimals);
    int Decimals() const { return decimals_; }

private:
    int decimals_;
};

// The offer's decimals (tizedesjegyek) equal the settings' decimals and its currency (penznem) their
// currency code exactly.
bool OfferMatchesPriceSettings(Dataset& ds, std::int32_t offerId, const InfoSettings& info);

// Inside the unit's transaction on ds: the info row as stored now, when its decimals are in range (else
// PriceDecimalsOutOfRangeError) and its price settings are those `held` has (else PriceSettingsChangedError);
// the offer `offerId` (-1: none chosen yet) still there (else RecordDeletedError) and priced in those
// settings (else OfferPriceSettingsError). The unit prices with what this returns: the VAT too is the stored
// one.
InfoSettings RequireTodaysPriceSettings(Dataset& ds, const InfoSettings& held, std::int32_t offerId);

// The price fields of `stored` (currency, decimals, rate, daily-rate mode, the rate's date and base
// currency, when the prices were refreshed) taken into `held`, as a start reads them; the rest of `held`
// stays.
void TakePriceSettings(InfoSettings& held, const InfoSettings& stored);

} // namespace fluvora
