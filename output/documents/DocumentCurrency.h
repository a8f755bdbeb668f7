#pragma once
// The currency the documents print an offer's amounts in.
#include "common/db/Dataset.h"

#include <cstdint>
#include <string>

namespace fluvora {

// The currency and decimals an offer's amounts are printed in.
struct DocumentCurrency {
    std::string code;
    int decimals = 0;
};

// The offer's stored currency and decimals; the info row's (read on `dsWrk`) when the offer has no
// currency.
DocumentCurrency OfferDocumentCurrency(Dataset& dsWrk, std::string storedCode, std::int64_t storedDecimals);

} // namespace fluvora
