#include "output/documents/PrintPartlist.h"

#include "output/documents/PartListDocument.h"
#include "output/documents/PartListReader.h"

namespace fluvora {

bool PrintPartlist(const DocumentSources& sources, std::int32_t chimneyId, bool withPrices,
                   DocumentLines& tableDef) {
    tableDef = PartListDocument(ReadPartList(sources, chimneyId), withPrices, sources.app.locale);
    return true;
}

} // namespace fluvora
