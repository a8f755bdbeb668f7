#include "common/core/NumberText.h"
#include "common/core/DecimalText.h"
#include "common/core/TextMisc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fluvora;

namespace {
const NumberLocale kHu = NumberLocale::hungarian();
const NumberLocale kRo = NumberLocale::commaDot();
const NumberLocale kEn = NumberLocale::english();
const std::string kNbsp = "\xC2\xA0";
} // namespace

TEST(NumberText, NormalizeAndLocalizeTable) {
    struct Case {
        const NumberLocale* loc;
        std::string in, normalized, localized, pointLocalized;
    };
    const Case cases[] = {
        {&kHu, "1 234,5", "1234.5", "1234,5", "1234,5"},
        {&kHu, "1" + kNbsp + "234,5", "1234.5", "1234,5", "1" + kNbsp + "234,5"},
        {&kHu, "12.5", "12.5", "12,5", "12,5"},
        {&kHu, "", "0", "0", "0"},
        {&kHu, "  ", "0", "0", "0"},
        {&kHu, "abc", "abc", "abc", "abc"},
        {&kRo, "1.234,5", "1234.5", "1234,5", "1.234,5"}, // '.' is the thousands separator here
        {&kRo, "1.5", "15", "15", "1.5"},
        {&kEn, "1,234.5", "1234.5", "1234.5", "1,234.5"},
        {&kEn, "\t7 ", "7", "7", "7"},
        {&kEn,
         "1\xE2\x80\xAF"
         "234.5",
         "1234.5", "1234.5", "1234.5"}, // a narrow no-break space is a blank too
        {&kHu, "\xC3\xA9 5",
         "\xC3\xA9"
         "5",
         "\xC3\xA9"
         "5",
         "\xC3\xA9"
         "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeNumberText(c.in, *c.loc), c.normalized) << c.in;
        EXPECT_EQ(LocalizeNumberText(c.in, *c.loc), c.localized) << c.in;
        EXPECT_EQ(LocalizeDecimalPoint(c.in, *c.loc), c.pointLocalized) << c.in;
    }
    EXPECT_EQ(EmptyToZero(""), "0");
    EXPECT_EQ(EmptyToZero(" "), " ");
}

// Written for another locale's separators, a number text reads as the same number there as it did before.
TEST(NumberText, RelocalizedTextReadsAsTheSameNumber) {
    struct Case {
        const NumberLocale* from;
        const NumberLocale* to;
        std::string in, out;
    };
    const Case cases[] = {
        {&kHu, &kEn, "12,5", "12.5"},
        {&kHu, &kEn, "261" + kNbsp + "560,50", "261,560.50"},
        {&kHu, &kEn, "8.33", "8.33"}, // a point the Hungarian form took as the decimal one
        {&kEn, &kHu, "261,560.5", "261" + kNbsp + "560,5"},
        {&kEn, &kHu, "1 000", "1 000"}, // a blank is no separator anywhere
        {&kRo, &kEn, "1.234,5", "1,234.5"},
        {&kEn, &kEn, "1,234.5", "1,234.5"},
        {&kHu, &kEn, "", ""},
        {&kHu, &kEn, "abc", "abc"},
    };
    for (const auto& c : cases) {
        const std::string out = RelocalizeNumberText(c.in, *c.from, *c.to);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_EQ(StrToAmount(out, *c.to), StrToAmount(c.in, *c.from)) << c.in;
    }
}

TEST(NumberText, ParsersNeverFail) {
    struct Case {
        const NumberLocale* loc;
        const char* in;
        std::int32_t whole;
        double amount, rate;
    };
    const Case cases[] = {
        {&kHu, "1 234,567", 0, 1234.57, 1234.567},
        {&kHu, "7", 7, 7, 7},
        {&kHu, "-3", 0, 0, 0},
        {&kHu, "-5", 0, 0, 0},
        {&kHu, "2,5", 0, 2.5, 2.5},
        {&kHu, "abc", 0, 0, 0},
        {&kHu, "", 0, 0, 0},
        {&kHu, "inf", 0, 0, 0},
        {&kHu, "nan", 0, 0, 0},
        {&kHu, "1e3", 0, 1000, 1000},
        {&kHu, "+4", 4, 4, 4},
        {&kHu, "0,125", 0, 0.13, 0.125},
        {&kHu, "2,67549", 0, 2.68, 2.6755},
        {&kHu, "3000000000", 0, 3e9, 3e9}, // beyond 32 bits: no whole number, but a sound amount
        {&kRo, "1.5", 15, 15, 15},
        {&kRo, "1,5", 0, 1.5, 1.5},
        {&kEn, "2.5", 0, 2.5, 2.5},
        {&kEn, "1,000", 1000, 1000, 1000},
        {&kEn, "12.5.3", 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToIntNonNeg(c.in, *c.loc), c.whole) << c.in;
        EXPECT_DOUBLE_EQ(StrToAmount(c.in, *c.loc), c.amount) << c.in;
        EXPECT_DOUBLE_EQ(StrToRate(c.in, *c.loc), c.rate) << c.in;
    }
    EXPECT_EQ(IndexFromOneBasedText("3", kHu), 2);
    EXPECT_EQ(IndexFromOneBasedText("x", kHu), 0);
    EXPECT_EQ(IndexFromOneBasedText("-4", kHu), 0);
}

TEST(RoundToDecimals, HalfUpAndSoundBeyondThirtyTwoBits) {
    struct Case {
        double in;
        int digits;
        double out;
    };
    const Case cases[] = {
        {2.675, 2, 2.68},
        {2.665, 2, 2.67},
        {-2.5, 0, -2},
        {0.285, 2, 0.29},
        {1.005, 2, 1.01},
        {21474836.47, 2, 21474836.47},
        {21474836.475, 2, 21474836.48}, // wrapped to a negative amount in 32 bits
        {99999999.994, 2, 99999999.99},
        {123456789012.345, 2, 123456789012.35},
        {1234.5678, 0, 1235},
        {1234.5678, 4, 1234.5678},
        {1e300, 2, 1e300},
        // A value whose decimal form is a half goes up at every size, though its binary form lies further
        // below the half than the rounding's 1e-12 reaches once the value is large enough; values that are
        // not halves round as before, a hair below a half (within 1e-12) still going up.
        {8.325, 2, 8.33},
        {298.205, 2, 298.21}, // the double is 298.2049999999999840...
        {338.205, 2, 338.21},
        {264020.575, 2, 264020.58},
        {9999999.995, 2, 10000000},
        {99999999.995, 2, 100000000},
        {26999999.865, 2, 26999999.87},
        {83725.5, 0, 83726},
        {2.5, 1, 2.5},
        {0.05, 1, 0.1},
        {-298.205, 2, -298.2}, // halves go towards plus infinity
        // not halves
        {298.2049, 2, 298.2},
        {298.20499999999, 2, 298.2},
        {298.20500000001, 2, 298.21},
        {9999999.99499999, 2, 9999999.99},
        {2.674999999999999, 2, 2.68}, // within 1e-12 of the half at its scale, as before
        {2.4999999999999, 0, 3},
        {2.6749999999, 2, 2.67},
        {2.49999, 0, 2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.in, c.digits), c.out) << c.in << " at " << c.digits;
}

TEST(NumberText, Formatters) {
    EXPECT_EQ(FormatDecimals(12345.678, 2, kRo), "12.345,68");
    EXPECT_EQ(FormatDecimals(12345.678, 0, kHu), "12" + kNbsp + "346");
    EXPECT_EQ(FormatDecimals(-0.004, 2, kEn), "0.00");
    EXPECT_EQ(FormatDecimals(30000000.125, 2, kEn), "30,000,000.13");
    EXPECT_EQ(RateToText(300.5, kHu), "300,5000");
    EXPECT_EQ(RateToText(1234567.12345, kRo), "1234567,1235");
    EXPECT_EQ(RateToText(std::nan(""), kHu), "0,0000");
    for (const NumberLocale* loc : {&kHu, &kRo, &kEn})
        EXPECT_EQ(RateToSqlText(300.5, *loc), "300.5000");
    EXPECT_EQ(RateToSqlText(std::numeric_limits<double>::infinity(), kHu), "0.0000");
}

TEST(StoredNumberText, TheShortestTextOfTheStoredNumberInTheLocalesForm) {
    struct Case {
        const char* stored; // as the database hands it over
        const char* hu;
        const char* en;
    } cases[] = {
        {"7.0", "7", "7"},
        {"7.33", "7,33", "7.33"},
        {"10.0", "10", "10"},
        {"215786.0", "215786", "215786"},
        {"12.5", "12,5", "12.5"},
        {" 8.33 ", "8,33", "8.33"},
        {"-2.50", "-2,5", "-2.5"},
        {"0.1", "0,1", "0.1"},
        {"1234567.5", "1234567,5", "1234567.5"}, // never grouped: a field reads it back whole
        {"12.34499999999995", "12,34499999999995", "12.34499999999995"},
        // Of the shortest texts that read back as that number, the closest to it.
        {"9990100000.994996", "9990100000,994995", "9990100000.994995"},
        {"1.0e+20", "1E20", "1E20"},
        {"", "0", "0"},
        {"n/a", "n/a", "n/a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredNumberText(c.stored, kHu), c.hu) << c.stored;
        EXPECT_EQ(StoredNumberText(c.stored, kEn), c.en) << c.stored;
    }
}

// The whole numbers the database writes of integers are their own shortest texts; others are read and
// written again, as every stored number is.
TEST(StoredNumberText, AWholeNumberIsTheShortestTextOfItself) {
    const char* texts[] = {"0",
                           "7",
                           "21",
                           "007",
                           "00",
                           "100000",
                           "999999999999999",
                           "123456789012345",
                           "1234567890123456",
                           "99999999999999999999",
                           "-21",
                           "+21"};
    int own = 0;
    for (const char* text : texts) {
        EXPECT_EQ(StoredNumberText(text, kHu), ShortestText(StrToFloatDot(text), kHu.decimal)) << text;
        // What is taken as its own text without reading it is its text indeed.
        if (IsOwnStoredNumberText(text)) {
            EXPECT_EQ(StoredNumberText(text, kHu), text);
            ++own;
        }
    }
    EXPECT_EQ(own, 6); // "0" to "123456789012345"
    EXPECT_FALSE(IsOwnStoredNumberText(" 21"));
}

// What a field shows of a stored number reads back as that very number and is the text the documents print
// of it (ShortestText), so the editor's amount and a printed or grid amount rounded from the number agree;
// a text of more than 15 digits no longer reads a cent apart.
TEST(StoredNumberText, ReadsBackAsTheNumberTheDocumentsPrint) {
    struct Case {
        const char* stored;
        double amount; // at two decimals
    } cases[] = {
        {"7.0", 7},
        {"7.33", 7.33},
        {"215786.0", 215786},
        {"12.5", 12.5},
        {"2.675", 2.68},
        {"12.34499999999995", 12.34},
        {"9990100000.994996", 9990100000.99},
        {"0.30000000000000004", 0.3},
    };
    for (const NumberLocale* loc : {&kHu, &kRo, &kEn}) {
        for (const Case& c : cases) {
            const double stored = StrToFloatDot(c.stored);
            const std::string shown = StoredNumberText(c.stored, *loc);
            EXPECT_EQ(StrToFloatDot(NormalizeNumberText(shown, *loc)), stored) << c.stored;
            EXPECT_EQ(shown, ShortestText(stored, loc->decimal)) << c.stored;
            EXPECT_EQ(StrToAmount(shown, *loc), c.amount) << c.stored;
            EXPECT_EQ(RoundToDecimals(stored, 2), c.amount) << c.stored;
        }
    }
}

TEST(SnapHeightToThirds, CommaAndPointLocales) {
    struct Case {
        const NumberLocale* loc;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {&kHu, "7", "7"},        {&kHu, "7,1", "7,33"},
        {&kHu, "7,34", "7,67"},  {&kHu, "7,5", "7,67"},
        {&kHu, "7,68", "8"},     {&kHu, "7,00", "7"},
        {&kHu, "7,333", "7,33"}, {&kHu, "7.5", "0"},
        {&kHu, "-1", "0"},       {&kHu, "", "0"},
        {&kHu, ",5", "0"},       {&kHu, "7,", "0"},
        {&kHu, "007,99", "8"},   {&kHu, "7,01", "7,33"},
        {&kHu, "7,67", "7,67"},  {&kHu, "7,x", "0"},
        {&kHu, "7,3,3", "0"},    {&kHu, "a", "0"},
        {&kEn, "7.5", "7.67"},   {&kEn, "7,5", "0"},
        {&kEn, "12.99", "13"},   {&kHu, "99999999999", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapHeightToThirds(c.in, *c.loc), c.out) << c.in;
}

TEST(TextMisc, EscapeJoinChoose) {
    EXPECT_EQ(XmlEscape("a<b & c"), "a&lt;b &amp; c");
    EXPECT_EQ(XmlEscape("\"'>\xC3\xA1"), "&quot;&apos;&gt;\xC3\xA1");
    struct Case {
        const char *p, *t, *s, *out;
    };
    const Case cases[] = {
        {"1111", "Budapest", "F\xC5\x91 utca 1", "1111 Budapest, F\xC5\x91 utca 1"},
        {"", "Budapest", "", "Budapest"},
        {"", "", "Main 1", "Main 1"},
        {"1111", "", "Main 1", "1111 Main 1"},
        {" 1111 ", " Pest ", "", "1111 Pest"},
        {"1111", "", "", "1111"},
        {"", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinAddress(c.p, c.t, c.s), c.out) << c.p << "|" << c.t << "|" << c.s;
    EXPECT_EQ(IfThenStr(true, "a", "b"), "a");
    EXPECT_EQ(IfThenStr(false, "a", "b"), "b");
}
