#pragma once
// The part list's one entry: what the print preview calls to fill its table printer.
#include "output/documents/DocumentBlocks.h"
#include "output/documents/DocumentSources.h"

#include <cstdint>

namespace fluvora {

// Writes the part list of offer chimney `chimneyId` (-1: the working chimney of the printing page) into
// tableDef, replacing what it held, and returns true when the document is complete. withPrices adds the
// part names, discounted unit prices, values and the sale price. Every failure raises and leaves tableDef
// as it was; a stored value beyond its bound raises DocumentRefusedError, whose message names it.
bool PrintPartlist(const DocumentSources& sources, std::int32_t chimneyId, bool withPrices,
                   DocumentLines& tableDef);

} // namespace fluvora
