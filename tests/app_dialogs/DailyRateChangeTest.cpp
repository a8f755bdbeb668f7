/*
 * Table-driven test of CheckDailyRateChange(from, to, stored, decimals), the decision taken before
 * prices move to a new daily rate.
 */
#include "app/DailyRateChange.h"
#include "configurator/prices/PriceFormula.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fluvora;

// Rates are compared at 4 decimals. For example, 399.99994 and 399.99996 round to 399.9999 and
// 400.0000 and convert, while 399.99991 and 399.99994 both give 399.9999 and do nothing. A stored
// rate equal to the new one means nothing to do. A stored rate matching neither side means it
// changed meanwhile. Only the new rate is range-checked (a stored 1e300 still converts), and 0
// counts as nothing to do rather than out of range.
TEST(DailyRateChange, WhatAChangeOfTheRateDoesAgainstTheStoredRow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        double from, to, stored;
        int decimals;
        DailyRateStep step;
    } cases[] = {
        {"a new rate", 81.25, 82.5, 81.25, 2, DailyRateStep::Convert},
        {"apart at 4 decimals", 399.99994, 399.99996, 399.99994, 2, DailyRateStep::Convert},
        {"equal at 4 decimals", 399.99991, 399.99994, 399.99991, 2, DailyRateStep::NothingToDo},
        {"a rate of 0 never rewrites prices", 81.25, 0, 81.25, 2, DailyRateStep::NothingToDo},
        {"another copy stored this very rate", 81.25, 82.5, 82.5, 2, DailyRateStep::NothingToDo},
        {"another copy stored another rate", 81.25, 82.5, 90, 2, DailyRateStep::ChangedMeanwhile},
        {"the bound", 81.25, kMaxCurrencyRate, 81.25, 2, DailyRateStep::Convert},
        {"above the bound", 81.25, kMaxCurrencyRate + 0.0001, 81.25, 2, DailyRateStep::RateOutOfRange},
        {"1e300", 81.25, 1e300, 81.25, 2, DailyRateStep::RateOutOfRange},
        {"negative", 81.25, -5, 81.25, 2, DailyRateStep::RateOutOfRange},
        {"not a number", 81.25, nan, 81.25, 2, DailyRateStep::RateOutOfRange},
        {"from a stored 1e300 to a rate in range", 1e300, 82.5, 1e300, 2, DailyRateStep::Convert},
        {"the most decimals a price keeps", 81.25, 82.5, 81.25, kMaxPriceDecimals, DailyRateStep::Convert},
        {"stored decimals above them", 81.25, 82.5, 81.25, kMaxPriceDecimals + 1,
         DailyRateStep::DecimalsOutOfRange},
        {"stored decimals of 99", 81.25, 82.5, 81.25, 99, DailyRateStep::DecimalsOutOfRange},
        {"stored negative decimals", 81.25, 82.5, 81.25, -1, DailyRateStep::DecimalsOutOfRange},
    };
    // Each case's name is printed on failure.
    for (const auto& c : cases)
        EXPECT_EQ(CheckDailyRateChange(c.from, c.to, c.stored, c.decimals), c.step) << c.what;
}
