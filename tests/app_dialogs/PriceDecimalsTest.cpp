// The price decimals through the window: the price settings take 0 to 4 decimals only, and a price file
// never turns a valid price into 0, whatever decimals an older row holds.
#include "WindowRig.h"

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
           rig.Scalar("SELECT penznem || '/' || valutaertek || '/' || tizedesjegyek || '/' || "
                      "utolsoarfrissites FROM info");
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

TEST(PriceDecimals, TheSettingsRefuseDecimalsAboveFourAndWriteNothing) {
    for (const char* decimals : {"5", "99"}) {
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
                                                       std::string(decimals) + "\". It must be from 0 to 4.");
        EXPECT_EQ(PricesAndSettings(rig), before) << decimals;
        EXPECT_EQ(rig.state().info.CurrencyDecimals, 0) << decimals;
        EXPECT_EQ(rig.state().info.CurrencyCode, "HUF") << decimals;
    }
}

// With 4 decimals the prices keep what the settings show, and a price file of them brings back the very
// same catalogue.
TEST(PriceDecimals, AtFourDecimalsAnExportAndImportLeaveThePartsAsTheyWere) {
    test::WindowRig rig;
    rig.w().EnterMaintenanceMode();
    rig.ui.answers = {DialogAnswer::Yes};
    EXPECT_FALSE(PriceSettings(rig, [](TfModifyPrices& form) { TypeSettings(form, "EUR", "392,45", "4"); }));
    ASSERT_EQ(rig.Scalar("SELECT penznem || '/' || tizedesjegyek FROM info"), "EUR/4");
    // Every unit price is the base / 392.45 at 4 decimals, as the grid showed it, not cut to 2.
    EXPECT_EQ(
        rig.Scalar("SELECT count(*) FROM alkatreszek WHERE abs(egysegar - egysegarhuf / 392.45) > 0.0000501"),
        "0");
    EXPECT_NE(
        rig.Scalar("SELECT count(*) FROM alkatreszek WHERE abs(egysegar * 100 - round(egysegar * 100)) > "
                   "0.000001"),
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
    EXPECT_TRUE(rig.LastMessage().endsWith("set to price 0: 0.")) << rig.LastMessage().toStdString();
    EXPECT_EQ(rig.Scalar("SELECT group_concat(azon || ':' || egysegarhuf || '/' || egysegar, ';') FROM "
                         "(SELECT * FROM alkatreszek ORDER BY azon)"),
              parts);
}

// A row from before the decimals were bounded: an import whose unit prices those decimals cannot keep
// writes nothing and names them, where it once set the parts to 0 and reported success.
TEST(PriceDecimals, AnImportTheStoredDecimalsCannotKeepWritesNothingAndSaysWhy) {
    const struct {
        const char* settings;
        const char* beyond; // the parts whose unit price the decimals cannot keep
        int decimals;
    } cases[] = {
        {"penznem='EUR', valutaertek=392.45, tizedesjegyek=99", "egysegarhuf > 0", 99},
        // HUF at rate 1: only the two parts of 46,117 or more are beyond 14 decimals.
        {"tizedesjegyek=14", "egysegarhuf >= 46117", 14},
    };
    for (const auto& c : cases) {
        test::WindowRig rig;
        const std::string file = (std::filesystem::current_path() / "prices.prc").string();
        rig.ui.saveFiles = {QString::fromStdString(file)};
        rig.w().miExportPrices->trigger();
        rig.Exec(std::string("UPDATE info SET ") + c.settings);
        const std::string before = PricesAndSettings(rig);
        rig.ui.messages.clear();
        rig.ui.openFiles = {QString::fromStdString(file)};
        rig.w().miImportPrices->trigger();
        EXPECT_EQ(PricesAndSettings(rig), before) << c.decimals;
        ASSERT_EQ(rig.ui.messages.size(), 1u) << c.decimals;
        EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error);
        const std::string message = rig.LastMessage().toStdString();
        const std::string part = rig.Scalar(std::string("SELECT nev FROM alkatreszek WHERE ") + c.beyond +
                                            " ORDER BY azon LIMIT 1");
        EXPECT_NE(
            message.find("No price was imported from \"" + file + "\": the unit price of \"" + part + "\""),
            std::string::npos)
            << message;
        EXPECT_NE(message.find("cannot be kept with the " + std::to_string(c.decimals) +
                               " decimals of the price settings. Set 0 to 4 decimals"),
                  std::string::npos)
            << message;
        EXPECT_EQ(rig.ui.quitRequests, 0);
    }
}

} // namespace
