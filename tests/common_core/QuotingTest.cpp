#include "common/core/Quoting.h"

#include <gtest/gtest.h>

using namespace fluvora;

TEST(Quoting, QuoteAndUnquoteTable) {
    struct Case {
        const char* plain;
        const char* quoted;
    } cases[] = {{"O'Neil", "'O''Neil'"}, {"", "''"}, {"''", "''''''"}, {"a", "'a'"}};
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteWith(c.plain, "'"), c.quoted);
        EXPECT_EQ(UnquoteWith(c.quoted, "'"), c.plain);
    }
}

TEST(Quoting, UnquoteLeavesUnbalancedTextAlone) {
    EXPECT_EQ(UnquoteWith("'", "'"), "'");
    EXPECT_EQ(UnquoteWith("'abc", "'"), "'abc");
    EXPECT_EQ(UnquoteWith("\"a\"\"b\"", "\""), "a\"b");
}
