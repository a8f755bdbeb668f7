/*
 * Checks the free text helpers of XmlText.h against fixed expected values: entity escaping and
 * unescaping, quoting, trimming and searching, name comparison, line breaking, UTF-8 and UTF-16
 * conversion, code-page conversion and integer text. Round trips confirm that escaping then
 * unescaping, and code page to UTF-8 and back, give the input again.
 */
#include "xml/XmlText.h"

#include <gtest/gtest.h>

using namespace fluvora::xml;

namespace {

// Every sample must come back unchanged after escaping and unescaping, including text that already
// holds entities, because its "&" is escaped as well.
TEST(XmlText, EscapeAndUnescape) {
    EXPECT_EQ(EscapeXmlText("a&<>'\"b"), "a&amp;&lt;&gt;&apos;&quot;b");
    const char* samples[] = {"", "plain", "&amp;", "a&<>'\"b&&", "&#65;", "\xC3\xA9 & \xE2\x82\xAC"};
    for (const char* s : samples)
        EXPECT_EQ(UnescapeXmlText(EscapeXmlText(s)), s) << s;
}

struct UnescapeCase {
    const char* in;
    const char* out;
};

// Only lowercase named entities and numeric references in the accepted range are decoded.
// Uppercase names, unknown names, unterminated or empty references, negative values, 65535 and
// above, and surrogate values all stay as written. Decoding is a single pass, so "&amp;lt;" yields
// "&lt;" and not "<".
const UnescapeCase kUnescape[] = {
    {"&lt;", "<"},
    {"&#65;", "A"},
    {"&#x41;", "A"},
    {"&#X41;", "A"},
    {"&#;", "&#;"},
    {"&LT;", "&LT;"},
    {"a & b", "a & b"},
    {"x &amp", "x &amp"},
    {"&amp;lt;", "&lt;"},
    {"&#65535;", "&#65535;"},
    {"&#70000;", "&#70000;"},
    {"&#-1;", "&#-1;"},
    {"&#233;", "\xC3\xA9"},
    {"&#x20AC;", "\xE2\x82\xAC"},
    {"&#xD800;", "&#xD800;"},
    {"&unknown; &quot;&apos;&gt;", "&unknown; \"'>"},
    {"&a&lt;", "&a&lt;"},
};

TEST(XmlText, UnescapeTable) {
    for (const UnescapeCase& c : kUnescape)
        EXPECT_EQ(UnescapeXmlText(c.in), c.out) << c.in;
}

// QuoteText uses single quotes when the text holds a double quote, and QuotedWith doubles the
// chosen quote inside. UnquoteText undoes the doubling and leaves a lone quote or unquoted text as
// it is. With only an opening quote it still drops the first and last characters, so "\"open"
// gives "ope".
TEST(XmlText, Quoting) {
    EXPECT_EQ(QuoteText("a\"b"), "'a\"b'");
    EXPECT_EQ(QuoteText("ab"), "\"ab\"");
    EXPECT_EQ(QuotedWith("it's", '\''), "'it''s'");
    EXPECT_EQ(UnquoteText("\"\""), "");
    EXPECT_EQ(UnquoteText("\""), "\"");
    EXPECT_EQ(UnquoteText("'it''s'"), "it's");
    EXPECT_EQ(UnquoteText("\"open"), "ope");
    EXPECT_EQ(UnquoteText("plain"), "plain");
    EXPECT_EQ(ExtractQuoted("x\"a\"", '"'), "");
}

// TrimBlanks strips only space, tab, CR and LF, so a form feed stays. ReplaceAllText works left to
// right without overlap, so "aaa" gives "aa". Positions are 1-based with 0 meaning not found.
// PosOfText and FindCharIn match case exactly, while SameTextAt and FindTextFrom ignore case, so
// "LL" matches "hello" at 3.
TEST(XmlText, TrimAndSearch) {
    EXPECT_EQ(TrimBlanks(" \t\r\nab c\n "), "ab c");
    EXPECT_EQ(TrimBlanks("\fx\f"), "\fx\f");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(RemoveBlanks(" a b\r\nc\t"), "abc");
    EXPECT_EQ(ReplaceAllText("aaa", "aa", "a"), "aa");
    EXPECT_EQ(ReplaceAllText("x-y-z", "-", "--"), "x--y--z");
    EXPECT_EQ(PosOfText("lo", "hello"), 4u);
    EXPECT_EQ(PosOfText("LO", "hello"), 0u);
    EXPECT_EQ(FindCharIn("abc", 'c'), 3u);
    EXPECT_TRUE(SameTextAt("LL", "hello", 3));
    EXPECT_FALSE(SameTextAt("lo!", "hello", 4));
    std::size_t pos = 0;
    EXPECT_TRUE(FindTextFrom("L", "hello", 4, 5, pos));
    EXPECT_EQ(pos, 4u);
    EXPECT_FALSE(FindTextFrom("x", "hello", 1, 5, pos));
}

// Case is ignored for ASCII letters and for the multibyte pair in the comment, but a plain letter
// and a different multibyte letter still compare unequal.
TEST(XmlText, CompareNames) {
    EXPECT_EQ(CompareNames("Alkatreszek", "ALKATRESZEK"), 0);
    EXPECT_LT(CompareNames("a", "B"), 0);
    EXPECT_GT(CompareNames("ab", "A"), 0);
    EXPECT_EQ(CompareNames("\xC5\x90Z", "\xC5\x91z"), 0); // Őz and őz
    EXPECT_NE(CompareNames("a", "\xC3\xA1"), 0);
}

// The separator goes before each chunk of the given width and once more at the end, so an empty
// text gives just the separator. An empty separator or a width of 0 returns the text unchanged.
TEST(XmlText, BreakLines) {
    EXPECT_EQ(BreakLines("abcde", "|", 2), "|ab|cd|e|");
    EXPECT_EQ(BreakLines("", "|", 2), "|");
    EXPECT_EQ(BreakLines("abc", "", 2), "abc");
    EXPECT_EQ(BreakLines("abc", "|", 0), "abc");
}

// A lone high surrogate is encoded as three bytes rather than dropped. Any malformed UTF-8, such
// as a stray continuation byte, a truncated sequence or a bad continuation, decodes to an empty
// string.
TEST(XmlText, Utf8AndWide) {
    EXPECT_EQ(Utf8EncodeWide(u"\u20AC"), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8EncodeWide(u"A\u00E9"), "A\xC3\xA9");
    EXPECT_EQ(Utf8EncodeWide(std::u16string{0xD83D, 0xDE00}), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8EncodeWide(std::u16string{0xD83D}), "\xED\xA0\xBD");
    EXPECT_EQ(Utf8DecodeWide("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(Utf8DecodeWide("a\xC3\xA9\xE2\x82\xAC"), u"a\u00E9\u20AC");
    EXPECT_EQ(Utf8DecodeWide("a\x80"), u"");
    EXPECT_EQ(Utf8DecodeWide("a\xC3"), u"");
    EXPECT_EQ(Utf8DecodeWide("\xE2\x82z"), u"");
    EXPECT_EQ(Utf8EncodeWide(u""), "");
}

// A character missing from the code page becomes "?" and sets lost. The loop checks that every
// single byte survives the trip to UTF-8 and back.
TEST(XmlText, CodePageConversions) {
    EXPECT_EQ(AnsiToUtf8Text("\xF5\x8A\x80"), "\xC5\x91\xC5\xA0\xE2\x82\xAC"); // ő Š €
    bool lost = false;
    EXPECT_EQ(Utf8ToAnsiText("\xC5\x91\xC5\xA0\xE2\x82\xAC", lost), "\xF5\x8A\x80");
    EXPECT_FALSE(lost);
    EXPECT_EQ(Utf8ToAnsiText("a\xE6\x97\xA5"
                             "b",
                             lost),
              "a?b"); // 日 is not in the code page
    EXPECT_TRUE(lost);
    for (int b = 0; b < 256; ++b) {
        std::string one(1, char(b));
        EXPECT_EQ(Utf8ToAnsiText(AnsiToUtf8Text(one)), one) << b;
    }
}

// TryXmlStrToInt64 accepts the full int64 range and rejects a value one past the maximum. A "$"
// prefix reads hex, and 16 F digits wrap to -1.
TEST(XmlText, IntegerTexts) {
    EXPECT_EQ(IntText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(Int64Text(9223372036854775807LL), "9223372036854775807");
    std::int64_t v = 0;
    EXPECT_TRUE(TryXmlStrToInt64("-9223372036854775808", v));
    EXPECT_EQ(v, INT64_MIN);
    EXPECT_FALSE(TryXmlStrToInt64("9223372036854775808", v));
    EXPECT_TRUE(TryXmlStrToInt64("$FFFFFFFFFFFFFFFF", v));
    EXPECT_EQ(v, -1);
}

} // namespace
