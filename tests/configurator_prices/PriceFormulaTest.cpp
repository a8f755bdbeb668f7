#include "configurator/prices/PriceFormula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace fluvora;

namespace {

struct FormulaCase {
    double base, rate, profit;
    int decimals;
    double expected;
};

class NewUnitPriceTable : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(NewUnitPriceTable, DividesByTheRateAddsTheProfitAndRoundsHalfUp) {
    const FormulaCase& c = GetParam();
    EXPECT_DOUBLE_EQ(NewUnitPrice(c.base, c.rate, c.profit, c.decimals), c.expected)
        << c.base << " / " << c.rate << " +" << c.profit << "% at " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewUnitPriceTable,
    ::testing::Values(FormulaCase{10000, 400, 10, 2, 27.5},     // the dialog's worked example
                      FormulaCase{10000, 1, 0, 0, 10000},       // HUF: the base price itself
                      FormulaCase{1234.56, 1, 0, 0, 1235},      // rounded to whole forints
                      FormulaCase{1234.5, 1, 0, 0, 1235},       // exact half goes up
                      FormulaCase{5200, 81.25, 0, 2, 64},       // RON demo rate
                      FormulaCase{5820, 81.25, 0, 2, 71.63},    // 71.630769...
                      FormulaCase{100, 3, 0, 2, 33.33},         // 33.333...
                      FormulaCase{200, 3, 0, 2, 66.67},         // 66.666...
                      FormulaCase{100, 3, 0, 4, 33.3333},       // more decimals kept
                      FormulaCase{267.5, 100, 0, 2, 2.68},      // 2.675 a hair below the half in binary
                      FormulaCase{1000, 400.5, 12.5, 3, 2.809}, // 2.80898...
                      FormulaCase{0, 400, 10, 2, 0},            // a part without a base price
                      FormulaCase{1e9, 1, 0, 2, 1e9}));         // beyond 32-bit cents, no wrap

// Prices whose exact value is a half go up at every size the bounds admit, where the product of binary
// fractions lies below the half by more than the rounding's 1e-12 reaches; the values beside them round as
// before. The daily rate takes the formula with no profit.
INSTANTIATE_TEST_SUITE_P(Halves, NewUnitPriceTable,
                         ::testing::Values(FormulaCase{109865, 420, 14, 2, 298.21}, // 298.205
                                           FormulaCase{832.5, 100, 0, 2, 8.33},     // 8.325
                                           FormulaCase{16910.25, 50, 0, 2, 338.21}, // 338.205
                                           FormulaCase{39999999.98, 4, 0, 2,
                                                       10000000}, // 9 999 999.995: the largest price
                                           FormulaCase{88671.59, 284.66, 0, 0, 312},      // 311.5
                                           FormulaCase{12749.83, 137.836, 0, 0, 93},      // 92.5
                                           FormulaCase{109864.99, 420, 14, 2, 298.2},     // 298.20497...
                                           FormulaCase{109865.01, 420, 14, 2, 298.21},    // 298.20502...
                                           FormulaCase{39999999.97, 4, 0, 2, 9999999.99}, // 9 999 999.9925
                                           FormulaCase{88671.58, 284.66, 0, 0, 311},      // 311.49996...
                                           FormulaCase{12749.82, 137.836, 0, 0, 92}));    // 92.49992...

// A unit price is usable from 0 to the largest price; a base price while its hundredths stay below 2^62.
TEST(PriceIsUsable, ZeroToTheLargestPrice) {
    for (double price : {0.0, 0.01, 27.5, 10000000.0})
        EXPECT_TRUE(PriceIsUsable(price)) << price;
    for (double price : {10000000.01, 1e300, -0.01, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(PriceIsUsable(price)) << price;
    EXPECT_TRUE(BasePriceIsUsable(4.5e16));
    EXPECT_FALSE(BasePriceIsUsable(4.7e16));
}

TEST(NewUnitPrice, RefusesARateThatIsNotAboveZero) {
    for (double rate : {0.0, -1.0, -0.0001, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(RateIsUsable(rate)) << rate;
        EXPECT_THROW(NewUnitPrice(100, rate, 0, 2), std::invalid_argument) << rate;
    }
    EXPECT_TRUE(RateIsUsable(0.0001));
}

// A rate is stored with 4 decimals: what rounds to 0 there is 0, and the bound holds for the stored value.
TEST(RateIsUsable, AboveZeroAndAtMostTheBoundAtFourDecimals) {
    const struct {
        double rate;
        bool usable;
        bool aboveBound;
    } cases[] = {
        {0.00004, false, false}, // stored as 0
        {0.00005, true, false},  // stored as 0.0001
        {392.45, true, false},   //
        {kMaxCurrencyRate, true, false},
        {1000000.00004, true, false}, // stored as the bound itself
        {1000000.0001, false, true},  // the first rate above it
        {1e300, false, true},
        {std::numeric_limits<double>::infinity(), false, true},
        {-1e300, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RateIsUsable(c.rate), c.usable) << c.rate;
        EXPECT_EQ(RateAboveBound(c.rate), c.aboveBound) << c.rate;
    }
    EXPECT_EQ(MaxCurrencyRateText(), "1000000");
}

TEST(DecimalsInRange, ZeroToTwo) {
    for (int d : {0, 1, 2})
        EXPECT_TRUE(DecimalsInRange(d)) << d;
    for (int d : {-1, 3, 4, 99})
        EXPECT_FALSE(DecimalsInRange(d)) << d;
}

} // namespace
