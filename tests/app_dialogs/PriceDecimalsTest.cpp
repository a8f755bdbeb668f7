// The price decimals and the exchange rate through the window: the price settings take decimals 0 to
// kMaxPriceDecimals and rates up to kMaxCurrencyRate only, a price file never turns a valid price into 0,
// and settings stored out of those ranges (older data) are refused where prices would be computed from them.
#include "WindowRig.h"

#include "common/core/PriceBounds.h"
#include "common/core/ResourceStrings.h"
#include "configurator/dialogs/TfModifyPrices.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace fluvora;

namespace {

// Every part's prices and the info row's price fields, as the database writes them.
std::string PricesAndSettings(test::WindowRig& rig) {
    return rig.Scalar("SELECT group_concat(azon || ':' || egysegarhuf || '/' || egysegar, ';') FROM "
                      "(SELECT * FROM alkatreszek ORDER BY azon)") +
           "|" +
           rig.Scalar(
               "SELECT penznem || '/' || valutaertek || '/' || tizedesjegyek || '/' || haszon || '/' || "
               "utolsoarfrissites || '/' || CURRENCY_RATE_FROM FROM info");
}

// The price settings through their menu item; `fill` types into the shown dialog, then OK is pressed.
// Returns whether the dialog was still open after OK; it is then cancelled.
bool PriceSettings(test::WindowRig& rig, const std::function<void(TfModifyPrices&)>& fill) {
    return test::OkThroughMenu(rig.w(), rig.w().miPriceSettings, fill);
}

void TypeSettings(TfModifyPrices& form, const char* currency, const char* rate, const char* decimals) {
    form.cbCurrencyCode->setCurrentText(currency);
    form.cbCurrencyCodeExit();
    form.eCurrencyRate->setText(rate);
    form.eCurrencyRateExit();
    form.eDecimals->setText(decimals);
    form.eDecimalsExit();
}

TEST(PriceDecimals, TheSettingsRefuseDecimalsAboveTheRangeAndWriteNothing) {
    for (const char* decimals : {"3", "99"}) {
        test::WindowRig rig;
        rig.w().EnterMaintenanceMode();
        const std::string before = PricesAndSettings(rig);
        rig.ui.answers = {DialogAnswer::Yes}; // the new prices' question, were it asked
        const bool stillOpen =
            PriceSettings(rig, [&](TfModifyPrices& form) { TypeSettings(form, "EUR", "392,45", decimals); });
        EXPECT_TRUE(stillOpen) << decimals;
        ASSERT_EQ(rig.ui.messages.size(), 1u) << decimals;
        EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(rig.LastMessage().toStdString(), "Invalid value in the field \"Decimals\": \"" +
                                                       std::string(decimals) + "\". It must be from 0 to 2.");
        EXPECT_EQ(PricesAndSettings(rig), before) << decimals;
        EXPECT_EQ(rig.state().info.CurrencyDecimals, 0) << decimals;
        EXPECT_EQ(rig.state().info.CurrencyCode, "HUF") << decimals;
    }
}

// The rate field takes the bound itself and refuses the first rate above it at its 4 decimals, as it
// refuses 1e300, naming the field; nothing is written then.
TEST(PriceDecimals, TheRateFieldTakesTheBoundAndRefusesAnyRateAboveIt) {
    const struct {
        const char* rate;
        bool taken;
    } cases[] = {{"1000000", true}, {"1000000,00004", true}, {"1000000,0001", false}, {"1e300", false}};
    for (const auto& c : cases) {
        test::WindowRig rig;
        rig.w().EnterMaintenanceMode();
        const std::string before = PricesAndSettings(rig);
        rig.ui.answers = {DialogAnswer::Yes};
        const bool stillOpen =
            PriceSettings(rig, [&](TfModifyPrices& form) { TypeSettings(form, "EUR", c.rate, "2"); });
        EXPECT_EQ(stillOpen, !c.taken) << c.rate;
        ASSERT_EQ(rig.ui.messages.size(), 1u) << c.rate;
        if (c.taken) {
            EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Warning) << c.rate; // the new prices' question
            EXPECT_EQ(rig.Scalar("SELECT penznem || '/' || valutaertek FROM info"), "EUR/1000000.0");
            // Only the parts of 5,000 HUF or more keep a price at this rate.
            EXPECT_EQ(rig.Scalar("SELECT count(*) FROM alkatreszek WHERE egysegar <> round(egysegarhuf / "
                                 "1000000.0 + 1e-9, 2)"),
                      "0");
            continue;
        }
        EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error) << c.rate;
        EXPECT_EQ(rig.LastMessage().toStdString(), "Invalid value in the field \"Exchange rate\": \"" +
                                                       std::string(c.rate) +
                                                       "\". It must be from 0 to 1000000.");
        EXPECT_EQ(PricesAndSettings(rig), before) << c.rate;
    }
}

// With the most decimals the settings take, the prices keep what the settings show, and a price file of
// them brings back the very same catalogue.
TEST(PriceDecimals, AtTheLargestDecimalsAnExportAndImportLeaveThePartsAsTheyWere) {
    test::WindowRig rig;
    rig.w().EnterMaintenanceMode();
    rig.ui.answers = {DialogAnswer::Yes};
    const std::string decimals = std::to_string(kMaxPriceDecimals);
    EXPECT_FALSE(PriceSettings(
        rig, [&](TfModifyPrices& form) { TypeSettings(form, "EUR", "392,45", decimals.c_str()); }));
    ASSERT_EQ(rig.Scalar("SELECT penznem || '/' || tizedesjegyek FROM info"), "EUR/" + decimals);
    // Every unit price is the base / 392.45 at those decimals, as the grid showed it.
    EXPECT_EQ(
        rig.Scalar("SELECT count(*) FROM alkatreszek WHERE abs(egysegar - egysegarhuf / 392.45) > 0.501 "
                   "/ power(10, " +
                   decimals + ") OR abs(egysegar * power(10, " + decimals +
                   ") - round(egysegar * "
                   "power(10, " +
                   decimals + "))) > 0.000001"),
        "0");
    const std::string parts = rig.Scalar("SELECT group_concat(azon || ':' || egysegarhuf || '/' || egysegar, "
                                         "';') FROM (SELECT * FROM alkatreszek ORDER BY azon)");

    const std::string file = (std::filesystem::current_path() / "prices.prc").string();
    rig.ui.messages.clear();
    rig.ui.saveFiles = {QString::fromStdString(file)};
    rig.w().miExportPrices->trigger();
    rig.ui.openFiles = {QString::fromStdString(file)};
    rig.w().miImportPrices->trigger();
    ASSERT_EQ(rig.ui.messages.size(), 2u) << rig.LastMessage().toStdString();
    EXPECT_EQ(rig.ui.messages[1].kind, MessageKind::Information) << rig.LastMessage().toStdString();
    const std::string zero = rig.Scalar("SELECT count(*) FROM alkatreszek WHERE egysegar = 0");
    EXPECT_TRUE(rig.LastMessage().endsWith(QString::fromStdString("set to price 0: " + zero + ".")))
        << rig.LastMessage().toStdString();
    EXPECT_EQ(rig.Scalar("SELECT group_concat(azon || ':' || egysegarhuf || '/' || egysegar, ';') FROM "
                         "(SELECT * FROM alkatreszek ORDER BY azon)"),
              parts);
}

// Settings stored before the bounds (older data): a price import and the price settings' recalculation
// write nothing and say where the value is changed; the dialog opens showing it and takes a value in range.
TEST(PriceDecimals, StoredSettingsOutOfRangeAreRefusedWhereThePricesWouldBeComputed) {
    const struct {
        const char* settings;
        const char* importMessage;
        const char* field;
        const char* shown; // what the dialog's field shows
        const char* max;
        const char* inRange; // typed into the field, then OK stores it
    } cases[] = {
        {"penznem='EUR', valutaertek=392.45, tizedesjegyek=4",
         "The price settings hold 4 decimals, but prices carry 0 to 2. Set the decimals in the price "
         "settings "
         "(Settings menu) first; nothing was changed.",
         "Decimals", "4", "2", "2"},
        {"penznem='EUR', valutaertek=1e300, tizedesjegyek=2",
         "The exchange rate of the price settings is above 1000000, more than any currency needs. Set the "
         "rate "
         "in the price settings (Settings menu) first; no price was changed.",
         "Exchange rate", nullptr, "1000000", "392,45"},
    };
    for (const auto& c : cases) {
        test::WindowRig rig;
        rig.w().EnterMaintenanceMode();
        const std::string file = (std::filesystem::current_path() / "prices.prc").string();
        rig.ui.saveFiles = {QString::fromStdString(file)};
        rig.w().miExportPrices->trigger();
        rig.Exec(std::string("UPDATE info SET ") + c.settings);
        const std::string before = PricesAndSettings(rig);

        rig.ui.messages.clear();
        rig.ui.openFiles = {QString::fromStdString(file)};
        rig.w().miImportPrices->trigger();
        EXPECT_EQ(PricesAndSettings(rig), before) << c.field;
        ASSERT_EQ(rig.ui.messages.size(), 1u) << c.field;
        EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(rig.LastMessage().toStdString(), c.importMessage);

        // The profit changed, the stored value left as it is: refused with the field named.
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes};
        std::string shown;
        EXPECT_TRUE(PriceSettings(rig, [&](TfModifyPrices& form) {
            shown = (c.shown ? form.eDecimals : form.eCurrencyRate)->text().toStdString();
            form.eProfit->setText("5");
            form.eProfitExit();
        })) << c.field;
        if (c.shown) {
            EXPECT_EQ(shown, c.shown);
        }
        ASSERT_EQ(rig.ui.messages.size(), 1u) << c.field;
        EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(rig.LastMessage().toStdString(), "Invalid value in the field \"" + std::string(c.field) +
                                                       "\": \"" + shown + "\". It must be from 0 to " +
                                                       c.max + ".");
        EXPECT_EQ(PricesAndSettings(rig), before) << c.field;

        // A value in range typed over it is taken, and the prices follow it.
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes};
        EXPECT_FALSE(PriceSettings(rig, [&](TfModifyPrices& form) {
            QLineEdit* edit = c.shown ? form.eDecimals : form.eCurrencyRate;
            edit->setText(c.inRange);
            c.shown ? form.eDecimalsExit() : form.eCurrencyRateExit();
        })) << c.field;
        EXPECT_EQ(rig.Scalar("SELECT valutaertek || '/' || tizedesjegyek FROM info"), "392.45/2") << c.field;
        EXPECT_EQ(
            rig.Scalar("SELECT count(*) FROM alkatreszek WHERE egysegar <> round(egysegarhuf / 392.45 + "
                       "1e-9, 2)"),
            "0")
            << c.field;
    }
}

// Another copy stores EUR with 2 decimals at 392.45 while this copy's dialog is open on HUF; its user types
// a rate of 400: the OK is refused (the rate changed meanwhile) and the dialog cancelled. The copy then holds
// the settings stored, in memory and in the caption, not those it read at its start.
TEST(PriceDecimals, ARefusedDialogLeavesTheCopyWithTheSettingsStored) {
    test::WindowRig rig;
    rig.w().EnterMaintenanceMode();
    rig.ui.answers = {DialogAnswer::Yes};
    const bool stillOpen = PriceSettings(rig, [&](TfModifyPrices& form) {
        rig.Exec("UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45");
        TypeSettings(form, "EUR", "400", "2");
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(rig.ui.messages.size(), 2u) << rig.LastMessage().toStdString();
    EXPECT_EQ(rig.ui.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(rig.Scalar("SELECT penznem || '/' || tizedesjegyek || '/' || valutaertek FROM info"),
              "EUR/2/392.45");
    EXPECT_EQ(rig.state().info.CurrencyCode, "EUR");
    EXPECT_EQ(rig.state().info.CurrencyDecimals, 2);
    EXPECT_DOUBLE_EQ(rig.state().info.CurrencyRate, 392.45);
}

// Another copy turned the daily-rate mode on after this copy started: the question about the prices is the
// daily rate's, as the dialog read the settings stored. Declined, nothing is written.
TEST(PriceDecimals, TheQuestionFollowsTheStoredDailyRateMode) {
    test::WindowRig rig;
    rig.w().EnterMaintenanceMode();
    ASSERT_FALSE(rig.state().info.DailyCurrencyRate);
    rig.Exec("UPDATE info SET DAILY_CURRENCY_RATE='T'");
    const std::string before = PricesAndSettings(rig);
    rig.ui.answers = {DialogAnswer::No};
    PriceSettings(rig, [&](TfModifyPrices& form) { TypeSettings(form, "EUR", "392,45", "2"); });
    ASSERT_FALSE(rig.ui.messages.empty());
    EXPECT_EQ(rig.ui.messages[0].text.toStdString(), ResStr("common", "swrnvariblenewprices"));
    EXPECT_EQ(PricesAndSettings(rig), before);
}

} // namespace
