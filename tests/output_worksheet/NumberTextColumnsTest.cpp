// The export's numbers that its query turned into text: written as their shortest text, nothing else touched.
#include "output/worksheet/WorksheetRows.h"

#include <gtest/gtest.h>

using namespace fluvora;

TEST(NumberTextColumns, TheListedColumnsShowTheShortestTextOfTheirNumbers) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<std::string> written;
    } cases[] = {
        {"21.0", "21"},
        {"58.05", "58.05"},
        {"9990100000.994996", "9990100000.994995"} /* the nearest double */,
        {"0.0", "0"},
        {"-3.0", "-3"},
        {"6", "6"},
        {"1.0e+22", "1E22"},
        {"", ""},
        {"abc", "abc"},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ValueRows source({{std::string("21.0"), c.stored, c.stored}});
        NumberTextColumns rows(source, {2});
        ASSERT_TRUE(rows.First());
        EXPECT_EQ(rows.Value(0), std::optional<std::string_view>("21.0")); // not listed: as stored
        EXPECT_EQ(rows.Value(1), c.stored ? std::optional<std::string_view>(*c.stored) : std::nullopt);
        EXPECT_EQ(rows.Value(2), c.written ? std::optional<std::string_view>(*c.written) : std::nullopt)
            << c.stored.value_or("<null>");
        EXPECT_FALSE(rows.Next());
    }
}
