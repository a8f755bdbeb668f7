#pragma once
#include "common/db/Dataset.h"

namespace fluvora {

// Empties the five user tables an import replaces, in this order: customers, vendors, offers, offer's
// chimneys, chimney's parts (all five, also when the offers are not imported). Pallets and discounts stay.
// The keys the tables held are marked as issued first (MarkKeysPresent). Runs inside the caller's
// transaction.
void EmptyUserTables(Dataset& trs);

} // namespace fluvora
