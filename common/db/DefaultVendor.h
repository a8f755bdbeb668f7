#pragma once
#include "common/db/Dataset.h"

#include <cstdint>

namespace fluvora {

// The vendor for a new quick chimney: the only vendor's key when there is one; with several, minus the key
// of the one marked alapert='T' (the sign tells that it was chosen among several), 0 when none is marked;
// 0 without vendors. The dataset is closed afterwards.
std::int64_t DefaultVendorId(Dataset& ds);

} // namespace fluvora
