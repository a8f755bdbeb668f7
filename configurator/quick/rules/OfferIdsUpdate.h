#pragma once
// UpdateOfferIds: the offer a quick chimney goes into is moved to the vendor and customer chosen for it.
#include "common/db/Dataset.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

struct OfferIdsUpdate {
    bool VendorMoved = false;
    // The offer went to another customer and was renamed to NewName (the customer's name, " - ", today).
    bool CustomerChanged = false;
    std::string NewName;
};

// On `dsWrk`, in one transaction: the offer's vendor set to `vendorId` when it differs (silently), its
// customer set to `customerId` and its name to the customer's name and `today` joined with a dash when the
// customer differs. A failure rolls both back and passes on. An offer that no longer exists changes
// nothing; a vendor or customer it would be moved to that another copy deleted raises RecordDeletedError
// before anything is written.
OfferIdsUpdate UpdateOfferIds(Dataset& dsWrk, std::int32_t offerId, std::int32_t vendorId,
                              std::int32_t customerId, std::string_view today);

} // namespace fluvora
