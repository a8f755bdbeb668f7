#pragma once
// The offer header (ajanlatok) as its editor page and the quick-offer flow read and write it. A new offer
// freezes the price settings in force (currency, decimals, rate); later saves never touch them.
#include "common/core/NumberLocale.h"
#include "common/db/Dataset.h"

#include <cstdint>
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

std::string OfferSelectSql(std::int32_t id);
std::string OfferInsertSql(const OfferFields& o, const OfferPriceSettings& price);
std::string OfferUpdateSql(const OfferFields& o, std::int32_t id);

OfferFields LoadOffer(Dataset& ds, std::int32_t id);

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
