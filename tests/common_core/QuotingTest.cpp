/*
 * Checks that QuoteWith wraps a text in the given mark and doubles each mark inside it, that
 * UnquoteWith undoes exactly that, and that NUL bytes are dropped while text without balanced
 * marks is left as it is.
 */
#include "common/core/Quoting.h"

#include <gtest/gtest.h>

using namespace fluvora;

// Each row is checked both ways, so quoting and unquoting must be exact inverses, also for an
// empty text and a text made only of marks.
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
    // Inside balanced marks a doubled mark collapses to one.
    EXPECT_EQ(UnquoteWith("\"a\"\"b\"", "\""), "a\"b");
}

// Each NUL byte is dropped wherever it stands; with an empty mark nothing is wrapped or doubled,
// so only the NULs go.
TEST(Quoting, NulCharactersAreLeftOut) {
    using namespace std::string_literals;
    EXPECT_EQ(QuoteWith("Kov\0\xC3\xA1"
                        "cs'\0"s,
                        "'"),
              "'Kov\xC3\xA1"
              "cs'''");
    EXPECT_EQ(QuoteWith("\0\0"s, "'"), "''");
    EXPECT_EQ(QuoteWith("a\0b"s, ""), "ab");
}
