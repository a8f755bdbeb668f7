/*
 * Joins the price offer reader to its layout and turns a value-out-of-range error into
 * DocumentRefusedError with a message worded for the application's locale.
 */
#include "output/documents/PrintPriceoffer.h"

#include "common/core/SaleAmounts.h"
#include "output/documents/PriceOfferDocument.h"
#include "output/documents/PriceOfferReader.h"

namespace fluvora {

bool PrintPriceoffer(const DocumentSources& sources, std::int32_t offerId, bool showDiscount,
                     DocumentLines& tableDef) {
    try {
        tableDef = PriceOfferDocument(ReadPriceOffer(sources, offerId), showDiscount, sources.app.locale);
    } catch (const ValueOutOfRangeError& e) {
        throw DocumentRefusedError(ValueOutOfRangeText(e, sources.app.locale));
    }
    return true;
}

} // namespace fluvora
