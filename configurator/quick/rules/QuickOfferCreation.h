#pragma once
// The offer a quick chimney is filed into outside stock-order mode: created for the chosen customer and
// vendor inside the chimney save's unit of work.
#include "common/db/Dataset.h"
#include "common/db/OfferRecord.h"

#include <cstdint>
#include <string_view>

namespace fluvora {

// Creates the offer and returns its key: named after customer, date and designation, valid as the vendor's
// validity text says, with the notes common.stxtoffernotes, keeping the price settings in force. Statements
// on `com` (its last insert id is the key), lookups on `wrk`. No customer chosen (-1) gives a name starting
// " - ". A chosen customer or vendor that another copy deleted meanwhile raises RecordDeletedError before
// anything is written: asked on `com`, inside the chimney save's transaction.
std::int32_t CreateQuickOffer(Dataset& com, Dataset& wrk, std::int32_t customerId, std::int32_t vendorId,
                              std::string_view designation, std::string_view today,
                              const OfferPriceSettings& price);

} // namespace fluvora
