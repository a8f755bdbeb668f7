/*
 * Tests delimited text. SplitDelimited splits with quoting, and GridToDelimited and
 * DelimitedToGrid convert name=value grids to and from such text. NormalizeGridCounts cleans count
 * values, and ToBackslashPath turns slashes in paths.
 */
#include "common/core/Delimited.h"

#include <gtest/gtest.h>

using namespace fluvora;

using Fields = std::vector<std::string>;

TEST(SplitDelimited, RulesTable) {
    struct Case {
        const char* text;
        char delimiter;
        Fields fields;
    };
    const Case cases[] = {
        {"a,\"b,c\",d", ',', {"a", "b,c", "d"}},
        {"a,,b", ',', {"a", "", "b"}},
        {"", ',', {""}},
        {"a,", ',', {"a", ""}},
        {"a,b", '"', {}},
        {"\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},
        {"\"ETA=WZO Complete, Cleaner Door\",EV=Rain Cover",
         ',',
         {"ETA=WZO Complete, Cleaner Door", "EV=Rain Cover"}},
        {"a\"b,c", ',', {"a\"b", "c"}}, // a quote inside an unquoted field is plain text
        {"\"open,never closed", ',', {"\"open,never closed"}}, // an unclosed quote runs to the end
        {"\"\",x", ',', {"", "x"}},
        {"a;b,c", ';', {"a", "b,c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitDelimited(c.text, c.delimiter), c.fields) << c.text;
    // The overload filling a given list replaces its old content rather than appending.
    Fields list{"old"};
    SplitDelimited("x", ',', list);
    EXPECT_EQ(list, Fields{"x"});
}

TEST(NameValueGrid, ToAndFromDelimitedText) {
    EXPECT_EQ(GridToDelimited({{"EBGF8", "2"}, {"EBGF10", "0"}}, ','), "EBGF8=2,EBGF10=0");
    // A field holding the delimiter is quoted when written.
    EXPECT_EQ(GridToDelimited({{"A", "1,5"}, {"B", "x"}}, ','), "\"A=1,5\",B=x");
    // A quote or '=' as delimiter cannot be written unambiguously, so the result is empty.
    EXPECT_EQ(GridToDelimited({{"A", "1"}}, '"'), "");
    EXPECT_EQ(GridToDelimited({{"A", "1"}}, '='), "");
    EXPECT_EQ(GridToDelimited({}, ','), "");

    NameValueGrid grid{{"old", "rows"}, {"more", "rows"}, {"x", "y"}};
    // Reading replaces all old rows; an entry without '=' becomes an empty row, and a value splits
    // only at the first '=', as "K=a=b" shows.
    DelimitedToGrid("EBGF8=2,EBGF10", ',', grid);
    EXPECT_EQ(grid, (NameValueGrid{{"EBGF8", "2"}, {"", ""}}));
    DelimitedToGrid("", ',', grid);
    EXPECT_EQ(grid, (NameValueGrid{{"", ""}}));
    DelimitedToGrid("A=1,B=2", '=', grid);
    EXPECT_EQ(grid, (NameValueGrid{{"", ""}}));
    DelimitedToGrid("K=a=b", ',', grid);
    EXPECT_EQ(grid, (NameValueGrid{{"K", "a=b"}}));

    // What a grid writes, it reads back.
    const NameValueGrid original{{"A", "1,5"}, {"B\"q", "2"}, {"C", ""}};
    // The round trip covers a delimiter in a value, a quote in a name and an empty value.
    DelimitedToGrid(GridToDelimited(original, ','), ',', grid);
    EXPECT_EQ(grid, original);
}

TEST(NameValueGrid, NormalizeCounts) {
    NameValueGrid grid{{"a", "3"}, {"b", "-1"}, {"c", "x"}, {"d", ""}, {"e", " 12 "}};
    // Negative, non-numeric and empty values become "0"; surrounding blanks are trimmed.
    NormalizeGridCounts(grid, NumberLocale::hungarian());
    const char* expected[] = {"3", "0", "0", "0", "12"};
    for (std::size_t i = 0; i < grid.size(); ++i)
        EXPECT_EQ(grid[i].value, expected[i]) << grid[i].name;
}

TEST(ToBackslashPath, SlashesTurn) {
    EXPECT_EQ(ToBackslashPath("Pics/hu/logo.png"), "Pics\\hu\\logo.png");
    EXPECT_EQ(ToBackslashPath("plain"), "plain");
}
