#pragma once
#include "common/db/Dataset.h"

#include <string>

namespace fluvora {

// Advances the optional quick-order sequence (table KAVEN_SEQUENCE, row QUICK_ORDER_ID) and returns
// "<seq>, <update time> Ver:<version>"; "0" when the database has no such table.
std::string NextQuickOrderId(Dataset& ds);

} // namespace fluvora
