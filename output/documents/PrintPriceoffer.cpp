#include "output/documents/PrintPriceoffer.h"

#include "output/documents/PriceOfferDocument.h"
#include "output/documents/PriceOfferReader.h"

namespace fluvora {

bool PrintPriceoffer(const DocumentSources& sources, std::int32_t offerId, bool showDiscount,
                     DocumentLines& tableDef) {
    tableDef = PriceOfferDocument(ReadPriceOffer(sources, offerId), showDiscount, sources.app.locale);
    return true;
}

} // namespace fluvora
