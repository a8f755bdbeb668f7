/*
 * Builds the fields of a new quick offer, reading the vendor through lookups on `wrk`, and inserts
 * the row through `com`, returning the key the insert gave.
 */
#include "configurator/quick/rules/QuickOfferCreation.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Lookups.h"

namespace fluvora {

std::int32_t CreateQuickOffer(Dataset& com, Dataset& wrk, std::int32_t customerId, std::int32_t vendorId,
                              std::string_view designation, std::string_view today,
                              const OfferPriceSettings& price) {
    OfferFields o;
    o.nev = ModifiedOfferName(wrk, customerId, today, designation);
    o.eladoazon = vendorId;
    o.vevoazon = customerId;
    o.kelt = std::string(today);
    // The validity text is taken from the chosen vendor's AJANLAT_ERV column.
    o.ervenyes = LookupText(wrk, "eladok", "AJANLAT_ERV", FormatSQL("WHERE azon=%d", {vendorId}));
    o.megjegyzesek = ResStr("common", "stxtoffernotes");
    return InsertOfferRow(com, o, price);
}

} // namespace fluvora
