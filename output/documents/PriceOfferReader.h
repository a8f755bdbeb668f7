#pragma once
#include "output/documents/DocumentSources.h"
#include "output/documents/PriceOfferData.h"

#include <cstdint>

namespace fluvora {

// Reads the offer, its vendor and customer and every chimney of it with its describing texts, weight,
// size and pallet. An id without offer row reads as empty texts; id -1 (the quick offer) takes the quick
// customer, and an offer without vendor the quick vendor while quick mode is on. Database errors raise.
PriceOfferData ReadPriceOffer(const DocumentSources& sources, std::int32_t offerId);

} // namespace fluvora
