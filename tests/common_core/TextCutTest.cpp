/*
 * Exercises the core text helpers: searching, cutting and splitting at a separator, ranges, field
 * lengths, case mapping, comparison, number parsing, zero padding and a scoped flag. Positions are
 * 1-based byte positions, and 0 means not found. The With variants of the cutting functions take a
 * search function such as LastPos or PosText, which chooses the occurrence to cut at and whether
 * case is folded. Field lengths count UTF-16 units, and cuts fall only between characters.
 */
#include "common/core/TextCut.h"
#include "common/core/FlagScope.h"
#include "common/core/NumberText.h"
#include "common/core/TextCase.h"
#include "common/core/TextCompare.h"
#include "common/core/TextMisc.h"
#include "common/core/TextSearch.h"

#include "support/LocaleScope.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fluvora;

// An empty needle also gives 0; PosDefault is case-sensitive, while PosText folds case.
TEST(TextSearch, PositionsAreOneBased) {
    EXPECT_EQ(PosDefault("b", "abcb"), 2u);
    EXPECT_EQ(PosDefault("x", "abc"), 0u);
    EXPECT_EQ(PosDefault("", "abc"), 0u);
    EXPECT_EQ(PosDefault("B", "abc"), 0u);
    EXPECT_EQ(PosText("B", "abc"), 2u);
    EXPECT_EQ(PosText("\xC5\x90S", "t\xC5\x91sz"), 2u); // "ŐS" in "tősz": case-folded, byte positions kept
    EXPECT_EQ(LastPos("b", "abcb"), 4u);
    EXPECT_EQ(LastPos("", "abc"), 0u);
    EXPECT_EQ(LastPosText("AB", "abxab"), 4u);
}

// With spRight the text left of the separator is kept, with spLeft the text right of it; exclude
// drops the separator itself. Without a separator the whole text comes back.
TEST(TextCut, AroundSepTable) {
    struct Case {
        bool exclude;
        TSidePosition side;
        const char* out;
    };
    const Case cases[] = {
        {true, spRight, "common"},
        {true, spLeft, "serrdbnotfound"},
        {false, spLeft, ".serrdbnotfound"},
        {false, spRight, "common."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextAroundSep("common.serrdbnotfound", ".", c.exclude, c.side), c.out);
    EXPECT_EQ(TextAroundSep("nosep", ".", true, spLeft), "nosep");
    EXPECT_EQ(TextAroundSepWith("a.b.c", ".", true, spLeft, LastPos), "c");
    EXPECT_EQ(TextAroundSepWith("aXb", "x", true, spRight, PosText), "a");
    // A separator at the very end leaves nothing on its right.
    EXPECT_EQ(TextAroundSep("ab::", "::", true, spLeft), "");
}

// CutAtSep returns one side and leaves the other in s: with spLeft it returns what follows and
// keeps the head, with spRight the reverse. Without the separator the result is empty and s is
// unchanged.
TEST(TextCut, CutAndSplit) {
    std::string s = "name=value=more";
    EXPECT_EQ(CutAtSep(s, "=", spLeft), "value=more");
    EXPECT_EQ(s, "name");
    s = "name=value";
    EXPECT_EQ(CutAtSep(s, "=", spRight), "name");
    EXPECT_EQ(s, "value");
    s = "plain";
    EXPECT_EQ(CutAtSep(s, "=", spLeft), "");
    EXPECT_EQ(s, "plain");
    s = "a.b.c";
    EXPECT_EQ(CutAtSepWith(s, ".", spLeft, LastPos), "c");
    EXPECT_EQ(s, "a.b");

    // SplitAtSep returns the separator's 1-based position and fills both parts, clearing both when
    // the separator is missing.
    std::string before = "x", after = "y";
    EXPECT_EQ(SplitAtSep("plain", "=", before, after), 0u);
    EXPECT_EQ(before, "");
    EXPECT_EQ(after, "");
    EXPECT_EQ(SplitAtSep("k==v", "==", before, after), 2u);
    EXPECT_EQ(before, "k");
    EXPECT_EQ(after, "v");
    EXPECT_EQ(SplitAtSepWith("a=b=c", "=", before, after, LastPos), 4u);
    EXPECT_EQ(before, "a=b");
    EXPECT_EQ(after, "c");
}

// CopyFromTo takes inclusive 1-based positions and clamps an end past the text; a start after the
// end or past the text gives an empty text.
TEST(TextCut, RangesTable) {
    EXPECT_EQ(CopyFromTo("abcdef", 2, 4), "bcd");
    EXPECT_EQ(CopyFromTo("abcdef", 4, 99), "def");
    EXPECT_EQ(CopyFromTo("abcdef", 0, 2), "abc"); // three characters counted, taken from the first
    EXPECT_EQ(CopyFromTo("abcdef", 5, 3), "");
    EXPECT_EQ(CopyFromTo("abc", 7, 9), "");
    // DeleteRange takes a start and a count and leaves the text unchanged for a start of 0 or past
    // the end; DeleteFromTo takes two inclusive positions.
    EXPECT_EQ(DeleteRange("abcdef", 2, 2), "adef");
    EXPECT_EQ(DeleteRange("abcdef", 5, 99), "abcd");
    EXPECT_EQ(DeleteRange("abc", 0, 1), "abc");
    EXPECT_EQ(DeleteRange("abc", 4, 1), "abc");
    EXPECT_EQ(DeleteFromTo("abcdef", 2, 3), "adef");
    // InsertAt puts the text before the given position, clamping a negative one to the front and
    // one past the end to the back.
    EXPECT_EQ(InsertAt("XY", "abc", 2), "aXYbc");
    EXPECT_EQ(InsertAt("XY", "abc", -5), "XYabc");
    EXPECT_EQ(InsertAt("XY", "abc", 99), "abcXY");
    EXPECT_EQ(TruncateText("abcdef", 3), "abc");
    EXPECT_EQ(TruncateText("ab", 3), "ab");
    // The character at the position belongs to neither side; position 0 with spRight gives the
    // whole text.
    EXPECT_EQ(TextBesidePos("abcdef", 3, spLeft), "def");
    EXPECT_EQ(TextBesidePos("abcdef", 3, spRight), "ab");
    EXPECT_EQ(TextBesidePos("abcdef", 0, spRight), "abcdef");
    // PadStr never shortens a text that is already longer than the width.
    EXPECT_EQ(PadStr("7", 3, '0', spLeft), "007");
    EXPECT_EQ(PadStr("7", 3, '.', spRight), "7..");
    EXPECT_EQ(PadStr("1234", 3, '0', spLeft), "1234");
}

// Lengths as a text field counts them, and texts cut to fit one: between characters, never inside one.
TEST(TextCut, FieldLengthsAndCutsCountCharactersAsAFieldDoes) {
    struct Case {
        const char* text;
        std::size_t length; // UTF-16 code units
        std::size_t room;
        const char* cut;
    };
    const Case cases[] = {
        {"", 0, 0, ""},
        {"abcdef", 6, 6, "abcdef"},
        {"abcdef", 6, 4, "abcd"},
        {"Kovács Bt", 9, 5, "Kovác"},        // á is one character of two bytes
        {"Kovács Bt", 9, 6, "Kovács"},       // the blank a cut leaves at the end goes
        {"Kovács Bt", 9, 7, "Kovács"},       // so does this one
        {"Kovács Bt", 9, 9, "Kovács Bt"},    // a text that fits keeps its blanks
        {"ab \xF0\x9F\x98\x80", 5, 4, "ab"}, // a character above U+FFFF counts two
        {"ab \xF0\x9F\x98\x80", 5, 5, "ab \xF0\x9F\x98\x80"},
        {"a\xC3", 2, 1, "a"}, // a broken byte counts one and is never half kept
        {"őű", 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.room));
        EXPECT_EQ(FieldLength(c.text), c.length);
        EXPECT_EQ(CutToFieldLength(c.text, c.room), c.cut);
    }
}

// The head is cut by CutToFieldLength's rules so that head and tail fit the room, and a blank left
// at the end of the head goes, so the result can be shorter than the room. A room of 100 with a
// 29-unit tail leaves 71 for the head.
TEST(TextCut, FitToFieldShortensTheHeadAndKeepsTheTailWhole) {
    EXPECT_EQ(FitToField("Kovács és Társa", " - 2024.01.15.", 30), "Kovács és Társa - 2024.01.15.");
    EXPECT_EQ(FitToField("Kovács és Társa", " - 2024.01.15.", 24), "Kovács és - 2024.01.15.");
    EXPECT_EQ(FitToField("Kovács", " - 2024.01.15.", 14), " - 2024.01.15.");
    EXPECT_EQ(FitToField("Kovács", " - 2024.01.15.", 5), " - 2024.01.15."); // the tail is never cut
    const std::string fitted = FitToField(std::string(100, 'x'), " - 2024.01.15. - QRV14 - 8 m.", 100);
    EXPECT_EQ(FieldLength(fitted), 100u);
    EXPECT_EQ(fitted, std::string(71, 'x') + " - 2024.01.15. - QRV14 - 8 m.");
}

// IsLetterChar and IsAlphaNumChar take code points, while the Ascii variants take single bytes.
TEST(TextCase, LettersOfTheProgramsLanguages) {
    EXPECT_EQ(
        UpperText("\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p"),
        "\xC3\x81RV\xC3\x8DZT\xC5\xB0R\xC5\x90 T\xC3\x9CK\xC3\x96RF\xC3\x9AR\xC3\x93G\xC3\x89P");
    EXPECT_EQ(LowerText("\xC8\x98\xC8\x9A\xC4\x82\xC4\x8C\xC5\xBD"),
              "\xC8\x99\xC8\x9B\xC4\x83\xC4\x8D\xC5\xBE");
    EXPECT_EQ(LowerText("\xC3\x97\xC3\x9F"), "\xC3\x97\xC3\x9F"); // multiplication sign and sharp s stay
    EXPECT_EQ(LowerText("a\xC3"), "a\xC3");                       // a broken sequence passes unchanged
    EXPECT_TRUE(IsLetterChar(U'\u0150'));
    EXPECT_FALSE(IsLetterChar(U'7'));
    EXPECT_TRUE(IsAlphaNumChar(U'7'));
    EXPECT_TRUE(IsAsciiLetter('q'));
    EXPECT_FALSE(IsAsciiLetter('1'));
    EXPECT_TRUE(IsAsciiAlphaNum('1'));
}

TEST(TextCase, ProperCaseVariants) {
    // The Ascii variant treats a digit as a word break, so 3rd becomes 3Rd, while the AlphaNum
    // variants keep digits in the word. An apostrophe inside a word does not start a new one, yet
    // a leading one still lets the first letter be raised.
    EXPECT_EQ(ProperCaseAscii("o'neil 3rd-street"), "O'neil 3Rd-Street");
    EXPECT_EQ(ProperCaseAsciiAlphaNum("o'neil 3rd-street"), "O'neil 3rd-Street");
    EXPECT_EQ(ProperCaseAscii("\xC3\xA9va"), "\xC3\xA9Va"); // ASCII-only: the accented letter breaks the word
    EXPECT_EQ(ProperCase("\xC3\xA9va \xC5\x91z"), "\xC3\x89va \xC5\x90z");
    EXPECT_EQ(ProperCaseAlphaNum("2nd \xC3\xA1g"), "2nd \xC3\x81g");
    EXPECT_EQ(ProperCase("'quoted'"), "'Quoted'");
}

// CompareNumStr compares digit strings by value, so leading zeros do not count; CompareNumText
// also drops leading zeros and folds case. Trimmed comparisons ignore outer blanks and tabs;
// without Text they are case-sensitive, and upper case sorts first.
TEST(TextCompare, NumbersAndTrimmedTexts) {
    EXPECT_LT(CompareNumStr("9", "10"), 0);
    EXPECT_GT(CompareNumStr("100", "99"), 0);
    EXPECT_EQ(CompareNumStr("007", "7"), 0);
    EXPECT_EQ(CompareNumText("0a1", "A1"), 0);
    EXPECT_EQ(CompareTrimmed(" abc ", "abc"), 0);
    EXPECT_LT(CompareTrimmed("ABC", "abc"), 0);
    EXPECT_EQ(CompareTrimmedText(" ABC", "abc\t"), 0);
    EXPECT_LT(CompareTrimmedText("abc", "ABD"), 0);
    EXPECT_TRUE(SameTrimmed(" x ", "x"));
    EXPECT_FALSE(SameTrimmed("X", "x"));
    EXPECT_TRUE(SameTrimmedText(" X ", "x"));
}

// Whatever locale the scope sets from the list, only a point marks decimals. Outer blanks, a sign
// and an exponent are taken, while a comma, extra points, empty text, inf and nan throw
// invalid_argument.
TEST(StrToFloatDot, PointWhateverTheProcessLocale) {
    test::ProcessLocaleScope scope({"hu_HU.UTF-8", "de_DE.UTF-8", "hu_HU.utf8", "de_DE.utf8"});
    EXPECT_DOUBLE_EQ(StrToFloatDot("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloatDot(" -1.25e2 "), -125.0);
    EXPECT_DOUBLE_EQ(StrToFloatDot("+3"), 3.0);
    for (const char* bad : {"2,5", "", "abc", "1.2.3", "inf", "nan"})
        EXPECT_THROW((void)StrToFloatDot(bad), std::invalid_argument) << bad;
}

// The sign stays in front of the padding, and the width counts digits only; the most negative
// int64 is written in full.
TEST(NumberText, IntToStrZeroPad) {
    EXPECT_EQ(IntToStrZeroPad(7, 3), "007");
    EXPECT_EQ(IntToStrZeroPad(-7, 3), "-007");
    EXPECT_EQ(IntToStrZeroPad(12345, 3), "12345");
    EXPECT_EQ(IntToStrZeroPad(-9223372036854775807LL - 1, 0), "-9223372036854775808");
}

TEST(TextMisc, ChooseMapAndFlag) {
    // ChooseText gives its second text when the condition is true and its first otherwise.
    EXPECT_EQ(ChooseText(true, "a", "b"), "b");
    EXPECT_EQ(ChooseText(false, "a", "b"), "a");
    std::vector<std::string> list{"a", "bc"};
    // MapStrings replaces each element in place with the result of the function; a null list is
    // skipped.
    MapStrings(&list, [](std::string_view s) { return UpperText(s); });
    EXPECT_EQ(list, (std::vector<std::string>{"A", "BC"}));
    MapStrings(nullptr, [](std::string_view s) { return std::string(s); }); // a missing list does nothing

    bool flag = false;
    bool seen = false;
    // The flag is set for the call and cleared afterwards, also when the call throws; the
    // exception still reaches the caller.
    CallWithFlagSet(flag, [&] { seen = flag; });
    EXPECT_TRUE(seen);
    EXPECT_FALSE(flag);
    EXPECT_THROW(CallWithFlagSet(flag, [] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(flag);
}
