#pragma once
// Numbers of the documents that come from database rows another program may have written.
#include "common/core/AmountBounds.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fluvora {

// The decimals a document computes and formats amounts with: the stored value kept within 0 to
// kMaxAmountDecimals (offers of earlier versions hold up to 4), so a damaged row cannot ask for a text of
// millions of digits.
inline int DocumentDecimals(std::int64_t stored) {
    return static_cast<int>(std::clamp<std::int64_t>(stored, 0, kMaxAmountDecimals));
}

// Sums and products of piece and pallet counts stop at the 64-bit limits instead of wrapping.

inline std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r))
        return r;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r))
        return r;
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
}

} // namespace fluvora
