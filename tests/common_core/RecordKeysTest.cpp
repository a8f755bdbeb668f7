// The keys the program holds in 32 bits: every stored number that fits is that key, the last the program
// gives among them; a number beyond is no key at all, never its lower bits.
#include "common/core/RecordKeys.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

TEST(RecordKeys, EveryNumberThatFitsIsHeldAsItselfAndNoOtherIsHeld) {
    EXPECT_EQ(kLastRecordKey, 2147483647);
    const std::int64_t held[] = {-2147483648LL, -1, 0, 1, 2147483646, 2147483647};
    for (const std::int64_t stored : held)
        EXPECT_EQ(HeldKey(stored), std::optional<std::int32_t>(static_cast<std::int32_t>(stored))) << stored;
    const std::int64_t beyond[] = {2147483648LL, 4294967297LL, -2147483649LL, INT64_MAX, INT64_MIN};
    for (const std::int64_t stored : beyond)
        EXPECT_EQ(HeldKey(stored), std::nullopt) << stored;
}

} // namespace
} // namespace fluvora
