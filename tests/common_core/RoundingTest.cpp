/*
 * Pins the integer rounding helpers and the A4 fallback that PrinterMetrics derives from a
 * resolution. Halves go towards plus infinity, so -2.5 gives -2, and values beyond the target
 * integer range clamp to its ends instead of wrapping. FloorInt64 rounds down on both sides of
 * zero, and NaN gives 0.
 */
#include "common/core/Rounding.h"
#include "common/core/PrinterMetrics.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fluvora;

struct RoundCase {
    long double in;
    std::int32_t out;
};

TEST(RoundHalfUp, HalvesGoUpAndNearHalvesToo) {
    // 0.285L * 100 is not exactly 28.5 in binary and 2.4999999999999 lies just below the half, yet
    // both round up; 2.49999 lies far enough below to give 2.
    const RoundCase cases[] = {
        {2.5L, 3},          {-2.5L, -2}, {2.4999999999999L, 3}, {2.49999L, 2},
        {0.285L * 100, 29}, {-0.4L, 0},  {-0.6L, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfUp(c.in), c.out) << static_cast<double>(c.in);
}

// Cases near 2^62 and 2^63 check that the half and the sign survive at magnitudes where a double
// has no fraction bits left.
TEST(FloorInt64, DownwardsOnBothSidesOfZeroAndClampedBeyondSixtyFourBits) {
    const struct {
        long double in;
        std::int64_t out;
    } cases[] = {
        {0.0L, 0},
        {-0.0L, 0},
        {1e-30L, 0},
        {-1e-30L, -1},
        {2.5L, 2},
        {-2.5L, -3},
        {-3.0L, -3},
        {7.0L, 7},
        {4611686018427387904.5L, 4611686018427387904LL},
        {-4611686018427387904.5L, -4611686018427387905LL},
        {8999999999999999999.0L, 8999999999999999999LL},
        {-8999999999999999999.5L, -9000000000000000000LL},
        {9223372036854775807.0L, 9223372036854775807LL},
        {-9223372036854775808.0L, -9223372036854775807LL - 1},
        {1e30L, 9223372036854775807LL},
        {-1e30L, -9223372036854775807LL - 1},
        {std::numeric_limits<long double>::infinity(), 9223372036854775807LL},
        {-std::numeric_limits<long double>::infinity(), -9223372036854775807LL - 1},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloorInt64(c.in), c.out) << static_cast<double>(c.in);
}

TEST(RoundHalfUp, BeyondThirtyTwoBitsClampsInsteadOfWrapping) {
    EXPECT_EQ(RoundHalfUp(3e9L), 2147483647);
    EXPECT_EQ(RoundHalfUp(-3e9L), -2147483647 - 1);
    EXPECT_EQ(RoundHalfUp64(2147483648.4L), 2147483648LL);
}

// The second argument is the divisor: 100 * 150 / 600 = 25.
TEST(MulDivRound, ZeroDivisorGivesZero) {
    EXPECT_EQ(MulDivRound(100, 0, 5), 0);
    EXPECT_EQ(MulDivRound(100, 600, 150), 25);
    EXPECT_EQ(MulDivRound(3, 2, 1), 2); // 1.5 rounds up
}

TEST(PrinterMetrics, A4FallbackAt300Dpi) {
    // At 300 dpi, 210 mm is 2480.3 pixels and 297 mm is 3507.9, giving 2480 x 3508; at 600 dpi 210
    // mm is 4960.6 and rounds to 4961.
    EXPECT_EQ(A4PaperRect(300), (PixelRect{0, 0, 2480, 3508}));
    EXPECT_EQ(MMToPixels(600, 210.0), 4961);
}
