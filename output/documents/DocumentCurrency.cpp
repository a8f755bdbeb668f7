/*
 * An empty stored currency code falls back to the info row's currency and decimals.
 * DocumentDecimals clamps the decimals whichever source they come from.
 */
#include "output/documents/DocumentCurrency.h"

#include "common/db/Lookups.h"
#include "output/documents/DocumentNumbers.h"

namespace fluvora {

DocumentCurrency OfferDocumentCurrency(Dataset& dsWrk, std::string storedCode, std::int64_t storedDecimals) {
    if (storedCode.empty())
        return DocumentCurrency{LookupText(dsWrk, "info", "penznem", ""),
                                DocumentDecimals(LookupInteger(dsWrk, "info", "tizedesjegyek", ""))};
    return DocumentCurrency{std::move(storedCode), DocumentDecimals(storedDecimals)};
}

} // namespace fluvora
