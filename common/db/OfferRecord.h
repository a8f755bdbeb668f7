#pragma once
// The offer header (ajanlatok) as its editor page and the quick-offer flow read and write it. A new offer
// freezes the price settings in force (currency, decimals, rate); later saves never touch them.
#include "common/core/NumberLocale.h"
#include "common/db/Dataset.h"
#include "common/db/RecordVersion.h"
#include "common/state/InfoSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fluvora {

struct OfferFields {
    std::string nev;            // required
    std::int32_t eladoazon = 0; // 0: no vendor chosen
    std::int32_t vevoazon = 0;  // required on the page
    std::string kelt;           // date given, short date text
    std::string ervenyes;       // validity text
    std::string megjegyzesek;   // notes
    friend bool operator==(const OfferFields&, const OfferFields&) = default;
};

// The price settings an offer keeps from its creation.
struct OfferPriceSettings {
    int decimals = 0;         // tizedesjegyek
    std::string currencyCode; // penznem
    double rate = 1;          // VALUTAERTEK, written with 4 decimals and '.'
};

// The price settings of the info row `info` as a new offer keeps them.
OfferPriceSettings OfferPriceSettingsOf(const InfoSettings& info);

std::string OfferSelectSql(std::int32_t id);
// The new offer with key `key`.
std::string OfferInsertSql(std::int32_t key, const OfferFields& o, const OfferPriceSettings& price);
std::string OfferUpdateSql(const OfferFields& o, std::int32_t id);

OfferFields LoadOffer(Dataset& ds, std::int32_t id);

// The customer and the vendor an offer is written for still exist (another copy may have deleted either
// since they were chosen); raises RecordDeletedError for the customer first. A key below 1 is no choice
// (the vendor 0 of an offer without one, -1 of a quick chimney without one) and is not looked for. Asked
// on ds, inside the caller's write transaction.
void RequireOfferParties(Dataset& ds, std::int32_t customerId, std::int32_t vendorId);

// A new offer inside the caller's write transaction on ds: its customer and vendor checked
// (RequireOfferParties), its key issued, the INSERT run; returns the key.
std::int32_t InsertOfferRow(Dataset& ds, const OfferFields& o, const OfferPriceSettings& price);

// What the offer editor's save did: the key of the offer it inserted (0 for an update), and the info row as
// the new offer read it, whose price settings it took.
struct OfferSaved {
    std::int32_t key = 0;
    std::optional<InfoSettings> stored;
};

// The offer editor's save as one unit of work on ds: the edited offer as loaded (RecordChangedError,
// RecordDeletedError), its customer and vendor (RecordDeletedError), then the INSERT under a key issued for
// it, in the price settings stored at that moment (another copy may have changed those this copy holds), or
// the UPDATE of `id`. Nothing is written when a check fails.
OfferSaved SaveOffer(Dataset& ds, const OfferFields& o, bool adding, std::int32_t id,
                     const RecordVersion& loaded);

// The names the program gives an offer, at most kOfferNameLength characters (what its name field holds):
// the customer's name is shortened to fit, the date and the designation stay whole.
// Customer and date joined with a dash (JoinWithDash: the non-empty one alone).
std::string OfferNameOf(std::string_view customer, std::string_view date);
// Customer, " - ", date, " - ", designation.
std::string OfferNameOf(std::string_view customer, std::string_view date, std::string_view designation);

// The name of an offer after a chimney was saved into it: OfferNameOf the customer's name (lookup on `wrk`),
// the date and the designation.
std::string ModifiedOfferName(Dataset& wrk, std::int32_t customerId, std::string_view today,
                              std::string_view designation);

} // namespace fluvora
