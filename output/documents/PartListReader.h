#pragma once
#include "output/documents/DocumentSources.h"
#include "output/documents/PartListData.h"

#include <cstdint>

namespace fluvora {

// Reads an offer chimney (or the working chimney of the printing page), its offer, customer, pallet and
// part lines. Missing rows read as empty texts and zero values; database errors raise.
PartListData ReadPartList(const DocumentSources& sources, std::int32_t chimneyId);

} // namespace fluvora
