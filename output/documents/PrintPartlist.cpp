/*
 * Joins the part list reader to its layout and turns a value-out-of-range error into
 * DocumentRefusedError with a message worded for the application's locale.
 */
#include "output/documents/PrintPartlist.h"

#include "common/core/SaleAmounts.h"
#include "output/documents/PartListDocument.h"
#include "output/documents/PartListReader.h"

namespace fluvora {

bool PrintPartlist(const DocumentSources& sources, std::int32_t chimneyId, bool withPrices,
                   DocumentLines& tableDef) {
    try {
        tableDef = PartListDocument(ReadPartList(sources, chimneyId), withPrices, sources.app.locale);
    } catch (const ValueOutOfRangeError& e) {
        throw DocumentRefusedError(ValueOutOfRangeText(e, sources.app.locale));
    }
    return true;
}

} // namespace fluvora
