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

// Customer name, " - ", date, " - ", designation: the name of an offer after a chimney was saved into it.
std::string ModifiedOfferName(Dataset& wrk, std::int32_t customerId, std::string_view today,
                              std::string_view designation);

} // namespace fluvora
