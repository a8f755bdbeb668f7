/*
 * Appends a double as its 8 IEEE-754 bytes, little-endian: the low 32 bits first, then the high 32
 * bits.
 */
#include "output/worksheet/BiffBuffer.h"

#include <cstring>
#include <limits>

namespace fluvora {

void BiffBuffer::PutF64(double v) {
    static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    PutU32(static_cast<std::uint32_t>(bits >> 32));
}

} // namespace fluvora
