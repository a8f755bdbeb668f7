#pragma once
// The price offer's one entry: what the print preview calls to fill its table printer.
#include "output/documents/DocumentBlocks.h"
#include "output/documents/DocumentSources.h"

#include <cstdint>

namespace fluvora {

// Writes the price offer of offer `offerId` (for the printing page the offer of the chimney on screen; -1 is
// a quick offer not chosen yet) into tableDef, replacing what it held, and returns true when the document is
// complete. Without showDiscount the discount column is left empty. Every failure (a database error, a
// damaged value) raises and leaves tableDef as it was; a stored value beyond its bound raises
// DocumentRefusedError, whose message names it.
bool PrintPriceoffer(const DocumentSources& sources, std::int32_t offerId, bool showDiscount,
                     DocumentLines& tableDef);

} // namespace fluvora
