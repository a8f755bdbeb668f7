#pragma once
// The keys of the records of the user tables as the program keeps them: in 32 bits. The program issues
// keys from 1 up to kLastRecordKey; the grids, the tree, the lists and the editors hold a key as a 32-bit
// number. A stored number beyond that range names no record the program can address: read as a key, it
// would be cut to its lower bits and name another record (4294967297 would become 1).
#include <cstdint>
#include <limits>
#include <optional>

namespace fluvora {

inline constexpr std::int64_t kLastRecordKey = std::numeric_limits<std::int32_t>::max();

// A key read from the database as the program holds it; nothing when the stored number does not fit in 32
// bits, so the caller leaves the row out or takes it as pointing at no record.
std::optional<std::int32_t> HeldKey(std::int64_t stored);

} // namespace fluvora
