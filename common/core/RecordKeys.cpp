/*
 * Narrows a stored 64-bit number to a 32-bit key, giving nothing instead of truncating it when it
 * does not fit.
 */
#include "common/core/RecordKeys.h"

namespace fluvora {

std::optional<std::int32_t> HeldKey(std::int64_t stored) {
    if (stored < std::numeric_limits<std::int32_t>::min() ||
        stored > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(stored);
}

} // namespace fluvora
