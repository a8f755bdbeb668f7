// Cell texts in Windows-1250 and dates as day numbers.
#include "output/worksheet/WorksheetText.h"
#include "output/worksheet/WorksheetDayNumber.h"

#include <gtest/gtest.h>

using namespace fluvora;

// Each case's output starts with '<' to show that the text is appended. Every character, replaced
// or not, becomes one byte, so characters equals the bytes added. A valid character outside the
// code page gives one '?', while invalid UTF-8 gives one '?' per bad byte: the four bytes beyond
// U+10FFFF give four.
TEST(WorksheetText, Utf8BecomesWindows1250WithRomanianCommaLettersAndQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* bytes;
        std::size_t replaced;
    } cases[] = {
        {"NV14 x", "NV14 x", 0},
        {"őŐűŰáé", "\xF5\xD5\xFB\xDB\xE1\xE9", 0}, // Hungarian
        {"ăâîĂÂÎ", "\xE3\xE2\xEE\xC3\xC2\xCE", 0}, // Romanian letters of the code page
        {"șțȘȚ", "\xBA\xFE\xAA\xDE", 0},           // comma below: the cedilla forms
        {"şţŞŢ", "\xBA\xFE\xAA\xDE", 0},           // cedilla, as the code page has them
        {"€ř°", "\x80\xF8\xB0", 0},
        {"漢😀ß", "??\xDF", 2},           // three and four bytes, then one the code page has
        {"a\xC3", "a?", 1},              // a sequence cut at the end
        {"\xC0\xAF", "??", 2},           // overlong: two bad bytes
        {"\xED\xA0\x80", "???", 3},      // a surrogate is no character
        {"\xF4\x90\x80\x80", "????", 4}, // beyond U+10FFFF
        {"\x80x", "?x", 1},              // a stray continuation byte
        {"", "", 0},
    };
    for (const Case& c : cases) {
        std::string out = "<";
        const WorksheetTextResult r = AppendWorksheetText(out, c.utf8, 100);
        EXPECT_EQ(out, std::string("<") + c.bytes) << c.utf8;
        EXPECT_EQ(r.characters, out.size() - 1) << c.utf8;
        EXPECT_EQ(r.replaced, c.replaced) << c.utf8;
        EXPECT_FALSE(r.cut) << c.utf8;
    }
}

// The limit counts output bytes, and a character that does not fit is dropped whole: "aőb" with
// max 2 keeps 'a' and 0xF5 and sets cut. An empty text at max 0 is not cut, but "a" at 0 is.
TEST(WorksheetText, ACutFallsBetweenCharacters) {
    struct Case {
        const char* utf8;
        std::size_t max;
        const char* bytes;
        bool cut;
    } cases[] = {
        {"abc", 3, "abc", false}, {"abcd", 3, "abc", true}, {"aőb", 2, "a\xF5", true},
        {"ő漢", 1, "\xF5", true}, {"", 0, "", false},       {"a", 0, "", true},
    };
    for (const Case& c : cases) {
        std::string out;
        const WorksheetTextResult r = AppendWorksheetText(out, c.utf8, c.max);
        EXPECT_EQ(out, c.bytes) << c.utf8 << " / " << c.max;
        EXPECT_EQ(r.cut, c.cut) << c.utf8 << " / " << c.max;
        EXPECT_EQ(r.replaced, 0u) << "a cut character is not counted as replaced";
    }
}

// Day 0 is 1899-12-30 and the time of day is the fraction, so 18:00 adds 0.75. 1900-03-01 is 61
// because 1900 has no 29 February here. Before the origin the fraction counts away from zero:
// 12:00 on 1899-12-29 gives -1.5. Single-digit fields, trailing text, 24:00, a bare fraction point
// and a plain number are all refused.
TEST(WorksheetDayNumber, DatesAndTimesCountFrom30December1899) {
    struct Case {
        const char* text;
        bool ok;
        double day;
    } cases[] = {
        {"1899-12-30", true, 0},
        {"1899-12-31", true, 1},
        {"1900-03-01", true, 61},
        {"2024-01-15", true, 45306},
        {"2024-02-29", true, 45351},
        {"2000-02-29", true, 36585},
        {"2024-01-15 18:00", true, 45306.75},
        {"2024-01-15T06:00:00", true, 45306.25},
        {"2024-01-15 00:00:01.5", true, 45306 + 1.5 / 86400},
        {"12:00", true, 0.5},
        {"23:59:59", true, 86399.0 / 86400},
        {"1899-12-29 12:00", true, -1.5},
        {"2023-02-29", false, 0},
        {"1900-02-29", false, 0},
        {"2024-13-01", false, 0},
        {"2024-00-10", false, 0},
        {"2024-04-31", false, 0},
        {"2024-1-5", false, 0},
        {"2024-01-15x", false, 0},
        {"2024-01-15 24:00", false, 0},
        {"2024-01-15 12:60", false, 0},
        {"2024-01-15 12:00:", false, 0},
        {"2024-01-15 12:00:00.", false, 0},
        {"12:0", false, 0},
        {"", false, 0},
        {"45306", false, 0},
    };
    for (const Case& c : cases) {
        // -99 marks an untouched output; the value is only checked for accepted texts.
        double day = -99;
        EXPECT_EQ(DayNumberOfDateText(c.text, day), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(day, c.day, 1e-9) << c.text;
        }
    }
}
