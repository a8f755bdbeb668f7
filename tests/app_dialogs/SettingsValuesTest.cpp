/*
 * Unit tests for the pure helpers behind the settings dialog: listing language files, reading and
 * showing numbers under the Hungarian and English locales, the VAT text shown on leaving its edit,
 * checking every field before anything is applied, and keeping the font size within the offered
 * range.
 */
#include "app/dialogs/SettingsValues.h"
#include "common/core/NumberText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fluvora;

TEST(SettingsValues, LanguagesAreTheVisibleLngFilesSortedWithoutCase) {
    test::TempDir dir;
    // Only regular files whose name ends in .lng in any case and does not start with a dot count;
    // the list holds their stems sorted without regard to case.
    for (const char* name :
         {"Magyar.lng", "English.lng", "deutsch.LNG", ".Hidden.lng", "notes.txt", "lng", "Magyar.lng.bak"})
        dir.write(name, "[Captions]\n");
    // A directory named like a language file is not listed.
    std::filesystem::create_directory(dir.file("Folder.lng"));
    EXPECT_EQ(AvailableLanguages(dir.path()), (std::vector<std::string>{"deutsch", "English", "Magyar"}));
    // A missing directory yields an empty list rather than an error.
    EXPECT_TRUE(AvailableLanguages(dir.file("missing")).empty());
}

TEST(SettingsValues, TypedNumbersReadAndShowUnderBothLocales) {
    const NumberLocale hu = NumberLocale::hungarian();
    const NumberLocale en = NumberLocale::english();
    // ReadSettingsNumber rounds to the given decimals (27,456 at 2 gives 27.46, 81,123456 at 4
    // gives 81.1235), accepts group separators (space for Hungarian, comma for English), reads
    // empty text as 0, and refuses negatives, letters, trailing junk and inf.
    const struct {
        const char* text;
        const NumberLocale* loc;
        int decimals;
        std::optional<double> value;
    } cases[] = {
        {"27,456", &hu, 2, 27.46},     {"27.456", &en, 2, 27.46},      {"0,285", &hu, 2, 0.29},
        {"1 234,5", &hu, 2, 1234.5},   {"1,234.5", &en, 2, 1234.5},    {"", &hu, 2, 0.0},
        {"81,25", &hu, 4, 81.25},      {"81,123456", &hu, 4, 81.1235}, {"-1", &hu, 2, std::nullopt},
        {"abc", &hu, 2, std::nullopt}, {"12a", &en, 2, std::nullopt},  {"inf", &en, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto v = ReadSettingsNumber(c.text, *c.loc, c.decimals);
        EXPECT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v && c.value) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
    }
    // Shown in the shortest exact form and read back to the same value.
    for (double v : {27.0, 27.46, 0.1, 0.05, 123456.78, 15.0, 0.0}) {
        for (const NumberLocale* loc : {&hu, &en}) {
            const std::string text = SettingsNumberText(v, *loc);
            // Compared with == rather than DOUBLE_EQ: the shown text must read back to exactly the
            // same double.
            EXPECT_EQ(ReadSettingsNumber(text, *loc, 2), v) << text;
        }
    }
    EXPECT_EQ(SettingsNumberText(27.46, hu), "27,46");
    // A whole number is shown with no decimal part.
    EXPECT_EQ(SettingsNumberText(27, hu), "27");
    EXPECT_EQ(SettingsNumberText(0.1, en), "0.1");
}

TEST(SettingsValues, VatTextOnLeavingTheEdit) {
    const NumberLocale hu = NumberLocale::hungarian();
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"27,456", "27,46"}, {"27", "27"},   {"-5", "0"},    {"-0,5", "0"},
        {"", "0"},           {"abc", "abc"}, {"27%", "27%"},
    };
    // A number is rounded to two decimals and anything below zero, -0,5 included, becomes 0; text
    // that reads as no number, such as 27% or abc, is left as typed.
    for (const auto& c : cases)
        EXPECT_EQ(VatTextOnExit(c.typed, hu), c.shown) << c.typed;
}

TEST(SettingsValues, EveryFieldIsCheckedBeforeAnythingIsApplied) {
    const NumberLocale hu = NumberLocale::hungarian();
    // A fully valid input; each case below changes one field of it.
    auto valid = [] {
        SettingsInput in;
        in.vat = {"VAT (%)", "27"};
        in.rate = {"Currency rate", "81,2500"};
        in.top = {"Top", "15"};
        in.left = {"Left", "20,5"};
        in.right = {"Right", "15"};
        in.bottom = {"Bottom", "15"};
        // In daily-rate mode the rate field is checked too.
        in.dailyRateMode = true;
        return in;
    };
    const SettingsCheck ok = CheckSettingsInput(valid(), hu);
    ASSERT_TRUE(ok.numbers.has_value());
    EXPECT_DOUBLE_EQ(ok.numbers->vat, 27);
    EXPECT_DOUBLE_EQ(ok.numbers->rate, 81.25);
    EXPECT_DOUBLE_EQ(ok.numbers->left, 20.5);

    // The caption names the refused field; range is set only when the text is a number beyond the
    // field's bounds. Rounding comes before the bounds, so 100,004 becomes 100 and is taken, while
    // 0,00001 at four decimals rounds to 0 and is refused like zero.
    const struct {
        const char* what;
        std::function<void(SettingsInput&)> change;
        const char* invalidCaption; // nullptr: valid
        bool outOfRange;            // a number beyond the field's range, not a typing error of another kind
    } cases[] = {
        {"VAT no number", [](SettingsInput& in) { in.vat.text = "abc"; }, "VAT (%)", false},
        {"VAT negative", [](SettingsInput& in) { in.vat.text = "-1"; }, "VAT (%)", false},
        {"margin no number", [](SettingsInput& in) { in.bottom.text = "1O"; }, "Bottom", false},
        {"rate zero", [](SettingsInput& in) { in.rate.text = "0"; }, "Currency rate", false},
        {"rate below its decimals", [](SettingsInput& in) { in.rate.text = "0,00001"; }, "Currency rate",
         false},
        {"rate no number", [](SettingsInput& in) { in.rate.text = "x"; }, "Currency rate", false},
        {"rate ignored outside daily-rate mode",
         [](SettingsInput& in) {
             // Outside daily-rate mode the rate is not checked, even when it is no number.
             in.dailyRateMode = false;
             in.rate.text = "x";
         },
         nullptr, false},
        {"VAT at its bound", [](SettingsInput& in) { in.vat.text = "100"; }, nullptr, false},
        {"VAT above its bound", [](SettingsInput& in) { in.vat.text = "100,01"; }, "VAT (%)", true},
        {"VAT rounded to its bound", [](SettingsInput& in) { in.vat.text = "100,004"; }, nullptr, false},
        {"margins at their bound",
         [](SettingsInput& in) { in.top.text = in.left.text = in.right.text = in.bottom.text = "50"; },
         nullptr, false},
        {"left margin above its bound", [](SettingsInput& in) { in.left.text = "50,01"; }, "Left", true},
        {"bottom margin far above", [](SettingsInput& in) { in.bottom.text = "1e300"; }, "Bottom", true},
        // A rate divides every base price: far above what any currency needs, prices divide to 0.
        {"rate at its bound", [](SettingsInput& in) { in.rate.text = "1000000"; }, nullptr, false},
        {"rate rounded to its bound", [](SettingsInput& in) { in.rate.text = "1 000 000,00004"; }, nullptr,
         false},
        {"rate just above its bound", [](SettingsInput& in) { in.rate.text = "1000000,0001"; },
         "Currency rate", true},
        {"rate of 1e300", [](SettingsInput& in) { in.rate.text = "1e300"; }, "Currency rate", true},
    };
    for (const auto& c : cases) {
        SettingsInput in = valid();
        c.change(in);
        const SettingsCheck check = CheckSettingsInput(in, hu);
        if (c.invalidCaption == nullptr) {
            EXPECT_TRUE(check.numbers.has_value()) << c.what;
            continue;
        }
        EXPECT_FALSE(check.numbers.has_value()) << c.what;
        ASSERT_TRUE(check.invalid.has_value()) << c.what;
        EXPECT_EQ(check.invalid->caption, c.invalidCaption) << c.what;
        // A typing error of another kind reports no range.
        EXPECT_EQ(check.range.has_value(), c.outOfRange) << c.what;
    }
}

// A field its user left as the dialog showed it holds the stored value, whatever older data put there; a
// field its user typed into is checked, also where the typed text means the stored value.
TEST(SettingsValues, OnlyTheFieldsItsUserChangedAreChecked) {
    // A field holds its text now, the text the dialog showed and the stored value; when the two
    // texts match, the stored value is taken unchecked, so 60,0 is checked and refused although it
    // means the stored 60.
    const NumberLocale hu = NumberLocale::hungarian();
    const double hugeRate = 1e300;
    const struct {
        const char* what;
        const char* topText;
        const char* rateText;
        const char* invalidCaption; // nullptr: valid, with the values below
        double top;
        double rate;
    } cases[] = {
        {"both left as shown", "60", nullptr, nullptr, 60, hugeRate},
        {"the margin typed anew", "60,0", nullptr, "Top", 0, 0},
        {"the margin changed, still above its bound", "55", nullptr, "Top", 0, 0},
        {"the margin brought into range", "50", nullptr, nullptr, 50, hugeRate},
        {"the rate typed", "60", "82,5", nullptr, 60, 82.5},
        {"the rate typed above its bound", "60", "2000000", "Currency rate", 0, 0},
    };
    for (const auto& c : cases) {
        SettingsInput in;
        in.vat = TypedSettingsField("VAT (%)", "27", "27", 27);
        in.left = in.right = in.bottom = TypedSettingsField("Left", "20", "20", 20);
        in.top = TypedSettingsField("Top", c.topText, "60", 60);
        // Formatted the way the dialog shows the rate, so an untouched rate field matches its
        // shown text exactly.
        const std::string shownRate = RateToText(hugeRate, hu);
        in.rate =
            TypedSettingsField("Currency rate", c.rateText ? c.rateText : shownRate, shownRate, hugeRate);
        in.dailyRateMode = true;
        const SettingsCheck check = CheckSettingsInput(in, hu);
        if (c.invalidCaption) {
            // A valid result compares as "<valid>", so the failure message stays readable.
            EXPECT_EQ(check.invalid ? check.invalid->caption : "<valid>", c.invalidCaption) << c.what;
            // Every refusal here is a value beyond its bound.
            EXPECT_TRUE(check.range.has_value()) << c.what;
            continue;
        }
        // value_or makes a missing result fail the comparison instead of throwing.
        EXPECT_DOUBLE_EQ(check.numbers.value_or(SettingsNumbers{}).top, c.top) << c.what;
        EXPECT_DOUBLE_EQ(check.numbers.value_or(SettingsNumbers{}).rate, c.rate) << c.what;
    }
}

TEST(SettingsValues, FontSizeStaysWithinTheOfferedRange) {
    // Sizes are clamped to 0 to 20, the 21 entries the dialog's combo offers.
    EXPECT_EQ(FontSizeInRange(-3), 0);
    EXPECT_EQ(FontSizeInRange(0), 0);
    EXPECT_EQ(FontSizeInRange(12), 12);
    EXPECT_EQ(FontSizeInRange(20), 20);
    EXPECT_EQ(FontSizeInRange(25), 20);
}
