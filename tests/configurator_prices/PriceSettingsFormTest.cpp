// The price-settings dialog's field rules and preview, without widgets.
#include "configurator/prices/PriceSettingsForm.h"

#include <gtest/gtest.h>

using namespace fluvora;

namespace {

// Stands for settings read from storage; DailyRate and RateFrom are set so the Result test can
// check that the form passes them through untouched.
PriceSettings Loaded(const std::string& currency, double rate, double profit, int decimals) {
    PriceSettings s;
    s.Currency = currency;
    s.Rate = rate;
    s.Profit = profit;
    s.Decimals = decimals;
    s.DailyRate = true;
    s.RateFrom = "01.03.2024 08:00:00";
    return s;
}

// The fourth value of each row is the base price and the fifth the new price shown when loaded.
// The third row has base 0, so its new price stays 0 at any rate or profit.
std::vector<PartPriceRow> Rows() {
    return {
        {7, "Elem A", "A-1", 10000, 10000}, {9, "Elem B", "B-2", 1234.56, 1235}, {11, "Elem C", "", 0, 0}};
}

// Hungarian form: decimal comma, the rate always at 4 decimals, the profit in its shortest text,
// and prices grouped by a no-break space (the bytes C2 A0).
TEST(PriceSettingsForm, LoadsTheFieldsInTheLocalesForm) {
    PriceSettingsForm form(Loaded("EUR", 400, 12.5, 2), Rows(), false, NumberLocale::hungarian());
    EXPECT_EQ(form.Texts().Currency, "EUR");
    EXPECT_EQ(form.Texts().Rate, "400,0000");
    EXPECT_EQ(form.Texts().Profit, "12,5");
    EXPECT_EQ(form.Texts().Decimals, "2");
    // Prices shown with the loaded decimals and the locale's grouping until recomputed.
    EXPECT_EQ(form.BasePriceText(0), "10\xC2\xA0"
                                     "000,00");
    EXPECT_EQ(form.NewPriceText(1), "1\xC2\xA0"
                                    "235,00");
}

// Leaving the rate field recomputes every row. Row 0: 10000 / 400 = 25, plus 10% = 27.5, shown as
// "27,5" and not "27,50". Row 1: 1234.56 / 400 * 1.1 = 3.39504, rounded at 2 decimals to 3.40.
TEST(PriceSettingsForm, RecomputesEveryRowAndShowsTheShortestText) {
    PriceSettingsForm form(Loaded("EUR", 1, 0, 2), Rows(), false, NumberLocale::hungarian());
    form.Texts().Rate = "400";
    form.Texts().Profit = "10";
    form.CurrencyRateExit();
    EXPECT_EQ(form.Texts().Rate, "400,0000");
    EXPECT_DOUBLE_EQ(form.Rows()[0].NewPrice, 27.5);
    EXPECT_EQ(form.NewPriceText(0), "27,5");
    EXPECT_DOUBLE_EQ(form.Rows()[1].NewPrice, 3.4); // 1234.56 / 400 * 1.1 = 3.39504
    EXPECT_EQ(form.NewPriceText(2), "0");

    // Loaded already at 400 and 10%, leaving the currency field also recomputes, and the English
    // locale writes a point.
    PriceSettingsForm point(Loaded("EUR", 400, 10, 2), Rows(), false, NumberLocale::english());
    point.CurrencyCodeExit();
    EXPECT_EQ(point.NewPriceText(0), "27.5");
}

// Base 1234.56 at rate 1 and profit 0, loaded with 0 decimals.
TEST(PriceSettingsForm, UsesTheBasePriceAsANumberNotAsItsShownText) {
    // With 0 decimals the base 1234.56 shows as "1 235"; the new price still comes from 1234.56.
    PriceSettingsForm form(Loaded("EUR", 1, 0, 0), Rows(), false, NumberLocale::hungarian());
    ASSERT_EQ(form.BasePriceText(1), "1\xC2\xA0"
                                     "235");
    // Leaving the decimals field recomputes at 2 decimals from the stored number, not from the
    // rounded "1 235". The recomputed text has no group separator.
    form.Texts().Decimals = "2";
    form.DecimalsExit();
    EXPECT_DOUBLE_EQ(form.Rows()[1].NewPrice, 1234.56);
    EXPECT_EQ(form.NewPriceText(1), "1234,56");
}

// Outside maintenance mode, HUF forces rate 1 and profit 0 on any of the three exits, so each new
// price equals its base price. In maintenance mode the loaded 400 and 10% stay, giving 27.5 and
// 3.4.
TEST(PriceSettingsForm, HufResetsRateAndProfitOutsideMaintenanceMode) {
    struct Case {
        bool maintenance;
        const char* rate;
        const char* profit;
        double price0;
    };
    for (const Case& c : {Case{false, "1", "0", 10000}, Case{true, "400,0000", "10", 27.5}}) {
        // Values 0, 1 and 2 leave the currency, rate and profit fields in turn.
        for (int exitEvent = 0; exitEvent < 3; ++exitEvent) {
            PriceSettingsForm form(Loaded("EUR", 400, 10, 2), Rows(), c.maintenance,
                                   NumberLocale::hungarian());
            form.Texts().Currency = "HUF";
            if (exitEvent == 0)
                form.CurrencyCodeExit();
            else if (exitEvent == 1)
                form.CurrencyRateExit();
            else
                form.ProfitExit();
            SCOPED_TRACE(testing::Message() << "maintenance " << c.maintenance << ", exit " << exitEvent);
            // Leaving the rate field rewrites the forced "1" with 4 decimals as well.
            EXPECT_EQ(form.Texts().Rate, exitEvent == 1 && !c.maintenance ? "1,0000" : c.rate);
            EXPECT_EQ(form.Texts().Profit, c.profit);
            EXPECT_DOUBLE_EQ(form.Rows()[0].NewPrice, c.price0);
            EXPECT_DOUBLE_EQ(form.Rows()[1].NewPrice, c.maintenance ? 3.4 : 1234.56);
        }
    }
}

TEST(PriceSettingsForm, ARateThatIsNotAboveZeroBecomesOne) {
    // Unparsable or empty text, 0, a negative value, and "0,00001" (which is 0 at 4 decimals) all
    // become "1". The price then equals the base price, 10000.
    for (const char* typed : {"0", "-5", "abc", "", "0,00001"}) {
        PriceSettingsForm form(Loaded("EUR", 400, 0, 2), Rows(), false, NumberLocale::hungarian());
        form.Texts().Rate = typed;
        form.CurrencyRateExit();
        EXPECT_EQ(form.Texts().Rate, "1") << typed;
        EXPECT_DOUBLE_EQ(form.Rows()[0].NewPrice, 10000) << typed;
    }
    // Typed and never left: the other fields' recomputation and OK apply the same rule, never dividing by 0.
    PriceSettingsForm viaProfit(Loaded("EUR", 400, 0, 2), Rows(), false, NumberLocale::hungarian());
    viaProfit.Texts().Rate = "0";
    viaProfit.ProfitExit();
    EXPECT_EQ(viaProfit.Texts().Rate, "1");
    EXPECT_DOUBLE_EQ(viaProfit.Rows()[0].NewPrice, 10000);

    // PrepareToStore applies the same rule before Result is read, so the stored rate is 1.
    PriceSettingsForm atOk(Loaded("EUR", 400, 0, 2), Rows(), false, NumberLocale::hungarian());
    atOk.Texts().Rate = "-3";
    atOk.PrepareToStore();
    EXPECT_DOUBLE_EQ(atOk.Result().Rate, 1);
    EXPECT_DOUBLE_EQ(atOk.Rows()[0].NewPrice, 10000);
}

// A profit is rounded to 2 decimals (12,345 becomes 12,35), and unparsable or negative text
// becomes 0. A grouped "1 000" is read and shown ungrouped. A whole decimals value 3 is kept,
// while a negative, fractional or unparsable one becomes 0.
TEST(PriceSettingsForm, RewritesProfitAndDecimals) {
    struct Case {
        const char* profit;
        const char* profitShown;
        const char* decimals;
        const char* decimalsShown;
    };
    for (const Case& c : {Case{"12,345", "12,35", "3", "3"}, Case{"abc", "0", "-2", "0"},
                          Case{"1\xC2\xA0"
                               "000",
                               "1000", "2,5", "0"},
                          Case{"-4", "0", "x", "0"}}) {
        PriceSettingsForm form(Loaded("EUR", 400, 0, 2), Rows(), false, NumberLocale::hungarian());
        form.Texts().Profit = c.profit;
        form.ProfitExit();
        form.Texts().Decimals = c.decimals;
        form.DecimalsExit();
        EXPECT_EQ(form.Texts().Profit, c.profitShown) << c.profit;
        EXPECT_EQ(form.Texts().Decimals, c.decimalsShown) << c.decimals;
    }
}

// Typing a new price is ignored outside maintenance mode. In maintenance mode it is rounded to the
// loaded 2 decimals: 99.999 becomes 100.00, shown as "100", and 12.344 becomes 12.34.
TEST(PriceSettingsForm, TypedNewPricesOnlyInMaintenanceMode) {
    PriceSettingsForm user(Loaded("EUR", 400, 0, 2), Rows(), false, NumberLocale::hungarian());
    user.SetNewPriceText(0, "99,999");
    EXPECT_DOUBLE_EQ(user.Rows()[0].NewPrice, 10000);

    PriceSettingsForm maintainer(Loaded("EUR", 400, 0, 2), Rows(), true, NumberLocale::hungarian());
    maintainer.SetNewPriceText(0, "99,999");
    EXPECT_DOUBLE_EQ(maintainer.Rows()[0].NewPrice, 100);
    EXPECT_EQ(maintainer.NewPriceText(0), "100");
    maintainer.SetNewPriceText(1, "12,344");
    EXPECT_EQ(maintainer.NewPriceText(1), "12,34");
    maintainer.SetNewPriceText(99, "5"); // no such row: nothing happens
}

// Result parses the texts as they stand, with no exit run first. The profit 7.125 rounds half up
// to 7.13.
TEST(PriceSettingsForm, ResultReadsTheFieldsAndKeepsTheDailyRateFlag) {
    PriceSettingsForm form(Loaded("EUR", 400, 0, 2), Rows(), true, NumberLocale::hungarian());
    form.Texts().Currency = "RON";
    form.Texts().Rate = "81,25";
    form.Texts().Profit = "7,125";
    form.Texts().Decimals = "3";
    const PriceSettings s = form.Result();
    EXPECT_EQ(s.Currency, "RON");
    EXPECT_DOUBLE_EQ(s.Rate, 81.25);
    EXPECT_DOUBLE_EQ(s.Profit, 7.13);
    EXPECT_EQ(s.Decimals, 3);
    EXPECT_TRUE(s.DailyRate);
    EXPECT_EQ(s.RateFrom, "01.03.2024 08:00:00");
}

} // namespace
