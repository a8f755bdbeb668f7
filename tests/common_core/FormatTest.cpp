/*
 * Tests Format, FormatSQL and the DecimalText helpers. Format fills placeholders with separators
 * taken only from the NumberLocale argument. A table pins each placeholder kind, and further tests
 * check locale separators and character-based widths. Malformed or random templates must never
 * throw, and whatever they cannot fill is kept as text. FormatSQL must give a point and no
 * grouping whatever the process locale is.
 */
#include "common/core/Format.h"
#include "common/core/DecimalText.h"

#include "support/LocaleScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <random>

using namespace fluvora;

namespace {
const NumberLocale kPoint = NumberLocale::english();
const NumberLocale kHu = NumberLocale::hungarian();
// The Hungarian thousands separator is this two-byte no-break space.
const std::string kNbsp = "\xC2\xA0";
} // namespace

TEST(Format, PlaceholdersUnderThePointLocale) {
    struct Case {
        const char* tmpl;
        std::vector<FormatArg> args;
        std::string out;
    };
    // Notes on cases: %.2f rounds decimal halves up even when their binary value lies just below.
    // An integer argument prints exactly beyond double precision (9007199254740993). %x of -1
    // shows 32 bits. In "%1:s %0:s %s", the plain %s continues after the last index, taking index
    // 1 again. "%*d" takes width 4 from the first argument and prints 7.
    const Case cases[] = {
        {"%s %s", {"Fluvora", "v3.219"}, "Fluvora v3.219"},
        {"%d. %s", {3, "x"}, "3. x"},
        {"%.2d-%.4d", {5, 12}, "05-0012"},
        {"%.3d", {-5}, "-005"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%g", {2.5}, "2.5"},
        {"%g", {0.1 + 0.2}, "0.3"},
        {"%g", {1.0 / 3}, "0.333333333333333"},
        {"%g", {123456789012345678.0}, "1.23456789012346E17"},
        {"%g", {0.00001}, "0.00001"},
        {"%g", {0.000001}, "1E-6"},
        {"%g", {-0.0}, "0"},
        {"%g", {100.0}, "100"},
        {"%g", {7}, "7"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {999.5}, "1,000"},
        {"%.3n", {-1234.0}, "-1,234.000"},
        {"%m", {1234.5}, "1,234.50"},
        {"%f", {2.0}, "2.00"},
        {"%.2f", {0.285}, "0.29"},
        {"%.2f", {1.005}, "1.01"},
        {"%.2f", {-2.675}, "-2.68"},
        {"%.2f", {0.125}, "0.13"},
        {"%.2f", {-0.001}, "0.00"},
        {"%.0f", {2.5}, "3"},
        {"%10.4f", {1.23456}, "    1.2346"},
        {"%10.4f", {12}, "   12.0000"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {-0.00012345}, "-1.23E-004"},
        {"%x|%.4x|%u", {255, 10, 7}, "FF|000A|7"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d|%-*s|", {4, 7, 3, "x"}, "   7|x  |"},
        {"%.3s", {"abcdef"}, "abc"},
        {"%.2s", {"\xC3\x81rv\xC3\xADz"}, "\xC3\x81r"},
        {"%4s|", {"\xC3\x81r"}, "  \xC3\x81r|"},
        {"100%%", {}, "100%"},
        {"%D %S", {1, "a"}, "1 a"},
        {"%g", {std::numeric_limits<double>::infinity()}, "INF"},
        {"%.2f", {std::nan("")}, "NAN"},
        {"%n", {9007199254740993LL}, "9,007,199,254,740,993.00"},
    };
    for (const auto& c : cases) {
        std::string got;
        // Format is called with a braced argument list here, so each argument count is spelled
        // out.
        switch (c.args.size()) {
        case 0:
            got = Format(c.tmpl, {}, kPoint);
            break;
        case 1:
            got = Format(c.tmpl, {c.args[0]}, kPoint);
            break;
        case 2:
            got = Format(c.tmpl, {c.args[0], c.args[1]}, kPoint);
            break;
        case 3:
            got = Format(c.tmpl, {c.args[0], c.args[1], c.args[2]}, kPoint);
            break;
        case 4:
            got = Format(c.tmpl, {c.args[0], c.args[1], c.args[2], c.args[3]}, kPoint);
            break;
        default:
            FAIL() << "table case with too many arguments";
        }
        EXPECT_EQ(got, c.out) << c.tmpl;
    }
}

TEST(Format, SeparatorsComeFromTheLocaleArgument) {
    EXPECT_EQ(Format("%n", {1234567.5}, kHu), "1" + kNbsp + "234" + kNbsp + "567,50");
    EXPECT_EQ(Format("%g|%.1f|%s", {2.5, 2.25, 0.5}, kHu), "2,5|2,3|0,5");
    EXPECT_EQ(Format("%n", {1234.5}, NumberLocale::commaDot()), "1.234,50");
    // An empty thousands separator turns grouping off.
    EXPECT_EQ(Format("%.2n", {123.0}, NumberLocale{",", ""}), "123,00");
    // Width counts characters, not bytes: the no-break space is two bytes.
    EXPECT_EQ(Format("%9n|", {1234.5}, kHu), " 1" + kNbsp + "234,50|");
}

TEST(Format, UntrustedTemplatesNeverThrowAndKeepWhatTheyCannotFill) {
    struct Case {
        const char* tmpl;
        std::string out;
    };
    // Arguments: 7, 2.5, "text".
    const Case cases[] = {
        {"%s|%s|%s|%s", "7|2.5|text|%s"}, // one argument missing: its placeholder stands
        {"%d %d %d", "7 2.5 text"},       // wrong kinds print their text
        {"%3:s and %0:d", "%3:s and 7"},  // an index past the arguments is left as it stood
        {"%2:s %s", "text %s"},           // after the last index nothing is left
        {"100% sure", "100% sure"},       // a stray % before a blank
        {"50%", "50%"},                   // a stray % at the end
        {"%5", "%5"},                     // a template ending inside a placeholder
        {"%-", "%-"},
        {"%.", "%."},
        {"%y%d", "%y7"}, // an unknown type keeps its text and uses no argument
        {"%f %f %f", "7.00 2.50 text"},
        {"%*d", "    2.5"},                                             // '*' takes 7 as the width
        {"%1:*d", "%1:*d"},                                             // '*' given a real number
        {"%99999999999999999999s|", std::string(1024 - 1, ' ') + "7|"}, // width is capped
        {"%.99999999f", "7.000000000000000000"},                        // decimals are capped
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.tmpl, {7, 2.5, "text"}, kPoint), c.out) << c.tmpl;
    // With no arguments at all, every placeholder stands as written.
    EXPECT_EQ(Format("%s %d", {}, kPoint), "%s %d");
}

TEST(Format, RandomTemplatesStayWithinBounds) {
    // Random placeholder soup: must never throw and always return (run under the sanitizers too).
    std::mt19937 rng(12345);
    const std::string alphabet = "%%%:.-*0123456789dsgnfxeumpDSG \xC3\xA1";
    for (int round = 0; round < 3000; ++round) {
        std::string t;
        const int len = static_cast<int>(rng() % 24);
        for (int i = 0; i < len; ++i)
            t.push_back(alphabet[rng() % alphabet.size()]);
        EXPECT_NO_THROW((void)Format(t, {1, -2.5, "s", 3}, kHu)) << t;
    }
}

TEST(FormatSQL, UsesPointAndNoGroupingWhateverTheProcessLocale) {
    // The candidate names are tried in turn and the scope puts the old locale back afterwards;
    // when none exists the outputs are still checked.
    test::ProcessLocaleScope scope({"hu_HU.UTF-8", "de_DE.UTF-8", "hu_HU.utf8", "de_DE.utf8"});
    if (scope.active()) {
        EXPECT_EQ(test::ProcessLocaleScope::currentDecimalPoint(), ",")
            << "the pinned locale must use a comma";
    } else {
        std::cerr << "no comma locale installed; checking with the explicit separators only\n";
    }
    EXPECT_EQ(FormatSQL("%g", {2.5}), "2.5");
    EXPECT_EQ(FormatSQL("valutaertek=%10.4f, haszon=%g", {312.25, 12.5}),
              "valutaertek=  312.2500, haszon=12.5");
    // %n under FormatSQL keeps two decimals but drops the grouping.
    EXPECT_EQ(FormatSQL("%n", {1234567.25}), "1234567.25");
    // Display formatting with a point locale is equally untouched by the process locale.
    EXPECT_EQ(Format("%.2f", {2.5}, kPoint), "2.50");
    if (scope.active()) {
        // Checked again so that a Format call switching the process locale as a side effect would
        // show.
        EXPECT_EQ(test::ProcessLocaleScope::currentDecimalPoint(), ",")
            << "formatting must not switch locales";
    }
}

TEST(DecimalText, ShortestAndFixedForms) {
    EXPECT_EQ(ShortestText(12.0, ","), "12");
    EXPECT_EQ(ShortestText(12.5, ","), "12,5");
    // 999.995 rounds up and carries into a new digit; 0.005 goes up, as a half, while 0.0049 goes
    // down.
    EXPECT_EQ(FixedText(999.995, 2, "."), "1000.00");
    EXPECT_EQ(FixedText(0.0049, 2, "."), "0.00");
    EXPECT_EQ(FixedText(0.005, 2, "."), "0.01");
    // 1e20 is printed in full with grouping, not in exponent form.
    EXPECT_EQ(FixedText(1e20, 0, ".", ","), "100,000,000,000,000,000,000");
}
