// The daily rate through the settings dialog and the close step: the question about the prices asked while
// this copy holds no write lock, and the conversion refused, with nothing written, where the row as stored
// no longer allows it. The other copy is played by writes to the database file.
#include "WindowRig.h"

#include "app/dialogs/TfSettings.h"
#include "configurator/prices/PriceFormula.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

using namespace fluvora;

namespace {

// Parts whose unit price is not their base price at `rate` with 2 decimals.
std::string PartsOffRate(const test::WindowRig& rig, const std::string& rate) {
    return rig.Scalar("SELECT count(*) FROM alkatreszek WHERE EGYSEGAR <> round(EGYSEGARHUF / " + rate +
                      ", 2)");
}

bool OkSettings(test::WindowRig& rig, const std::function<void(TfSettings&)>& fill) {
    return test::OkThroughMenu<TfSettings>(rig.w(), rig.w().miSettings, fill);
}

// A copy on a database in daily-rate mode whose user answers Yes to the question about the prices; while
// the question waits, another copy writes `meantime`, and what the database said to it is kept ("" when the
// write went through).
struct AskedCopy {
    test::WindowRig rig{"installed_ro"};
    std::string otherError = "not asked";
    // olderData: written before the dialog opens.
    explicit AskedCopy(const std::string& meantime, const std::string& olderData = "") {
        if (!olderData.empty())
            rig.Exec(olderData);
        rig.ui.answers.push_back(DialogAnswer::Yes);
        rig.ui.whileShown = [this, meantime](const FakeUiServices::Message& m) {
            if (m.buttons != DialogButtons::YesNo)
                return;
            try {
                rig.Exec(meantime);
                otherError.clear();
            } catch (const std::runtime_error& e) {
                otherError = e.what();
            }
        };
    }
};

} // namespace

// The question waits for the user while this copy holds no lock: another copy's write goes through, and the
// conversion after Yes prices from the base prices stored at that moment.
TEST(SettingsDailyRate, TheQuestionIsAskedWithNoTransactionOpen) {
    AskedCopy copy("UPDATE alkatreszek SET EGYSEGARHUF = 10400 WHERE azon = 1");
    test::WindowRig& rig = copy.rig;
    const bool stillOpen = OkSettings(rig, [](TfSettings& s) {
        s.eVAT->setText("20");
        s.eCurrencyRate->setText("82,5");
    });
    EXPECT_EQ(copy.otherError, "");
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(rig.ui.messages.size(), 1u) << rig.LastMessage().toStdString();
    EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK || '/' || afa FROM info"), "82.5/20.0");
    const std::string from = rig.Scalar("SELECT CURRENCY_RATE_FROM FROM info");
    EXPECT_NE(from.find("10:30"), std::string::npos) << from; // the clock's moment
    EXPECT_EQ(rig.Scalar("SELECT EGYSEGAR FROM alkatreszek WHERE azon = 1"), "126.06");
    EXPECT_EQ(PartsOffRate(rig, "82.5"), "0");
    EXPECT_DOUBLE_EQ(rig.state().info.CurrencyRate, 82.5);
    EXPECT_NE(rig.w().windowTitle().indexOf("82,5000"), -1) << rig.w().windowTitle().toStdString();
}

// The conversion rounds to the decimals stored, not to 2: at 0 decimals a base of 10,000 at the rate 400.5
// gives 25 (24.97 at 2 decimals), and every part is its base at that rate, whole.
TEST(SettingsDailyRate, TheConversionRoundsToTheStoredDecimals) {
    AskedCopy copy("SELECT 1", "UPDATE info SET TIZEDESJEGYEK = 0; "
                               "UPDATE alkatreszek SET EGYSEGARHUF = 10000 WHERE azon = 1");
    test::WindowRig& rig = copy.rig;
    EXPECT_FALSE(OkSettings(rig, [](TfSettings& s) { s.eCurrencyRate->setText("400,5"); }));
    EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK FROM info"), "400.5");
    EXPECT_EQ(rig.Scalar("SELECT EGYSEGAR FROM alkatreszek WHERE azon = 1"), "25.0");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM alkatreszek WHERE EGYSEGAR <> round(EGYSEGARHUF / 400.5)"),
              "0");
}

// Every unit price is its base price at the new rate by the one price formula (no profit): a price whose
// exact value is a half goes up (88 671.59 / 284.66 = 311.5 gives 312, where the database engine's rounding
// gave 311), the ones beside it round as before.
TEST(SettingsDailyRate, EveryUnitPriceFollowsThePriceFormulaAndHalvesGoUp) {
    AskedCopy copy("",
                   "UPDATE info SET tizedesjegyek = 0; UPDATE alkatreszek SET egysegarhuf = 88671.59 WHERE "
                   "azon = 1; UPDATE alkatreszek SET egysegarhuf = 88671.58 WHERE azon = 2");
    test::WindowRig& rig = copy.rig;
    EXPECT_FALSE(OkSettings(rig, [](TfSettings& s) { s.eCurrencyRate->setText("284,66"); }));
    EXPECT_EQ(rig.Scalar("SELECT egysegar FROM alkatreszek WHERE azon = 1"), "312.0");
    EXPECT_EQ(rig.Scalar("SELECT egysegar FROM alkatreszek WHERE azon = 2"), "311.0");
    int checked = 0;
    std::istringstream rows(
        rig.Scalar("SELECT group_concat(egysegarhuf || ' ' || egysegar, ' ') FROM alkatreszek"));
    for (double base = 0, unit = 0; rows >> base >> unit; ++checked)
        EXPECT_DOUBLE_EQ(unit, NewUnitPrice(base, 284.66, 0, 0)) << base;
    EXPECT_GT(checked, 300);
}

// A rate at which a unit price would be beyond the largest one converts nothing and stores nothing.
TEST(SettingsDailyRate, ARateThatMakesAUnitPriceBeyondTheLargestIsRefused) {
    AskedCopy copy("");
    test::WindowRig& rig = copy.rig;
    const auto before = rig.Scalar("SELECT group_concat(egysegar) FROM alkatreszek");
    EXPECT_TRUE(OkSettings(rig, [](TfSettings& s) { s.eCurrencyRate->setText("0,0001"); }));
    EXPECT_EQ(
        rig.LastMessage().toStdString(),
        "The unit prices cannot be converted with the daily rate 0,0001: a unit price would come to more "
        "than 10\u00A0000\u00A0000,00, the largest a unit price takes. No price was changed and the rate was "
        "not stored.");
    EXPECT_EQ(rig.Scalar("SELECT group_concat(egysegar) FROM alkatreszek"), before);
    EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK || '/' || CURRENCY_RATE_FROM FROM info"),
              "81.25/01.03.2024 08:00:00");
}

// Refusals of the dialog's OK that leave the dialog open and write nothing: another copy's rate stored
// while the question waited, and price decimals from older data that no unit price keeps (refused before
// the question).
TEST(SettingsDailyRate, AConversionTheStoredRowNoLongerAllowsWritesNothing) {
    const std::string tooMany = std::to_string(kMaxPriceDecimals + 1);
    const struct {
        const char* what;
        std::string before;   // older data
        std::string meantime; // another copy, while the question waits ("": nothing)
        bool asked;
        std::string message;
        const char* rate; // stored afterwards
    } cases[] = {
        {"rate changed meanwhile", "", "UPDATE info SET VALUTAERTEK = 90", true,
         "Another user changed \"Currency rate\" to \"90,0000\" meanwhile, so nothing was stored. The dialog "
         "now "
         "shows the stored values where you changed nothing; press OK again to store your values, or Cancel "
         "to keep the stored ones.",
         "90.0"},
        {"decimals out of range", "UPDATE info SET TIZEDESJEGYEK = " + tooMany, "", false,
         "The unit prices cannot be converted with the new daily rate: the price settings hold " + tooMany +
             " decimals, and a unit price keeps 0 to " + std::to_string(kMaxPriceDecimals) +
             ". Set the decimals in the price settings (Settings menu, Price Settings), then change the rate "
             "again. No price was changed and the rate was not stored.",
         "81.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AskedCopy copy(c.meantime, c.before);
        test::WindowRig& rig = copy.rig;
        const bool stillOpen = OkSettings(rig, [](TfSettings& s) {
            s.eVAT->setText("20");
            s.eCurrencyRate->setText("82,5");
        });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(copy.otherError, c.asked ? "" : "not asked");
        EXPECT_EQ(rig.ui.messages.size(), c.asked ? 2u : 1u);
        EXPECT_EQ(rig.LastMessage().toStdString(), c.message);
        EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK || '/' || afa || '/' || CURRENCY_RATE_FROM FROM info"),
                  std::string(c.rate) + "/19.0/01.03.2024 08:00:00");
        EXPECT_EQ(PartsOffRate(rig, "81.25"), "0");
    }
}

// The close step writes a rate this copy changed in memory the same way: the question first, then the
// conversion in a transaction of its own on the row as stored, refused where that row no longer allows it.
TEST(SettingsDailyRate, TheCloseStepsRateAsksFirstAndConvertsOnTheRowAsStored) {
    const struct {
        const char* what;
        double rate;          // in memory
        const char* meantime; // another copy, while the question waits ("": nothing)
        const char* error;    // nullptr: converted
        const char* stored;   // VALUTAERTEK and CURRENCY_RATE_FROM afterwards
    } cases[] = {
        {"converted", 82.5, "UPDATE alkatreszek SET EGYSEGARHUF = 10400 WHERE azon = 1", nullptr,
         "82.5/16.01.2024 09:00:00"},
        {"rate changed meanwhile", 82.5, "UPDATE info SET VALUTAERTEK = 90",
         "Another user changed the daily rate to 90,0000 meanwhile, so no unit price was converted and the "
         "rate 82,5000 was not stored. Open the Settings dialog (Settings menu) to set the rate again.",
         "90.0/01.03.2024 08:00:00"},
        {"rate out of range", 1e300, "",
         "The unit prices cannot be converted with the daily rate 1E300: a rate must be above 0 and at most "
         "1000000. Set the rate on the Preferences tab of the Settings dialog (Settings menu). No price was "
         "changed and the rate was not stored.",
         "81.25/01.03.2024 08:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AskedCopy copy(c.meantime);
        test::WindowRig& rig = copy.rig;
        rig.state().info.CurrencyRate = c.rate;
        rig.state().info.CurrencyRateFrom = "16.01.2024 09:00:00";
        rig.w().SaveInfo();
        EXPECT_EQ(copy.otherError, *c.meantime ? "" : "not asked");
        if (c.error)
            EXPECT_EQ(rig.LastMessage().toStdString(), c.error);
        else
            EXPECT_EQ(rig.ui.messages.size(), 1u) << rig.LastMessage().toStdString(); // the question only
        EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK || '/' || CURRENCY_RATE_FROM FROM info"), c.stored);
        EXPECT_EQ(PartsOffRate(rig, c.error ? "81.25" : "82.5"), "0");
        // Memory follows the row.
        EXPECT_DOUBLE_EQ(rig.state().info.CurrencyRate, c.error ? (*c.meantime ? 90 : 81.25) : 82.5);
    }
}

// The close step's rate changed in memory together with a value its own statement writes: the rate is
// still told from the one this copy read, so it converts rather than being taken for another copy's.
TEST(SettingsDailyRate, TheCloseStepConvertsARateChangedWithAnotherValue) {
    test::WindowRig rig("installed_ro");
    rig.ui.answers = {DialogAnswer::Yes};
    rig.state().info.VatPercent = 20;
    rig.state().info.CurrencyRate = 82.5;
    rig.state().info.CurrencyRateFrom = "16.01.2024 09:00:00";
    rig.w().SaveInfo();
    EXPECT_EQ(rig.ui.messages.size(), 1u) << rig.LastMessage().toStdString(); // the question only
    EXPECT_EQ(rig.Scalar("SELECT afa || '/' || VALUTAERTEK || '/' || CURRENCY_RATE_FROM FROM info"),
              "20.0/82.5/16.01.2024 09:00:00");
    EXPECT_EQ(PartsOffRate(rig, "82.5"), "0");
}

// Another copy stored the rate 90 while this copy's user asked for 85 (before OK, or while the question
// waited): the refusal leaves the stored rate in the caption and in memory, and the close step then has no
// change of this copy's to write.
TEST(SettingsDailyRate, ARefusedRateLeavesTheStoredRateInTheCaption) {
    for (const bool whileAsked : {false, true}) {
        SCOPED_TRACE(whileAsked ? "stored while the question waited" : "stored before OK");
        AskedCopy copy(whileAsked ? "UPDATE info SET VALUTAERTEK = 90" : "SELECT 1");
        test::WindowRig& rig = copy.rig;
        EXPECT_TRUE(OkSettings(rig, [&](TfSettings& s) {
            if (!whileAsked)
                rig.Exec("UPDATE info SET VALUTAERTEK = 90");
            s.eCurrencyRate->setText("85");
        }));
        EXPECT_NE(rig.LastMessage().indexOf("90,0000"), -1) << rig.LastMessage().toStdString();
        const std::string caption = rig.w().windowTitle().toStdString();
        EXPECT_NE(caption.find("Rate: 90,0000 HUF (Valid from:  01.03.2024 08:00:00)"), std::string::npos)
            << caption;
        EXPECT_DOUBLE_EQ(rig.state().info.CurrencyRate, 90);

        const std::size_t messages = rig.ui.messages.size();
        rig.w().SaveInfo();
        EXPECT_EQ(rig.ui.messages.size(), messages) << rig.LastMessage().toStdString();
        EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK FROM info"), "90.0");
        EXPECT_EQ(PartsOffRate(rig, "81.25"), "0");
    }
}

// Another copy stored the rate 88 and the VAT 24 while this copy holds 81.25; the dialog shows the stored
// values, its user types 90 and declines the conversion. The copy then holds the stored rate and its
// validity, in memory and in the caption, also where the rest of that OK is refused (a wrong old password,
// a VAT that is no number) and the dialog is cancelled; nothing of the rate is written, now or by the
// close step.
TEST(SettingsDailyRate, DeclinedOrRefusedTheCopyHoldsTheStoredRate) {
    enum class Then { Nothing, PasswordRefused, VatRefused };
    for (const Then then : {Then::Nothing, Then::PasswordRefused, Then::VatRefused}) {
        SCOPED_TRACE(static_cast<int>(then));
        test::WindowRig rig("installed_ro");
        ASSERT_DOUBLE_EQ(rig.state().info.CurrencyRate, 81.25);
        rig.Exec("UPDATE info SET VALUTAERTEK = 88, afa = 24, CURRENCY_RATE_FROM = '13.12.2026 22:10:34'");
        rig.ui.answers.push_back(DialogAnswer::No);
        const bool stillOpen = OkSettings(rig, [&](TfSettings& s) {
            EXPECT_EQ(s.eCurrencyRate->text(), "88,0000");
            s.eCurrencyRate->setText("90");
            if (then == Then::PasswordRefused)
                s.eOldPass->setText("not the password");
            if (then == Then::VatRefused)
                s.eVAT->setText("abc");
        });
        EXPECT_EQ(stillOpen, then != Then::Nothing);
        EXPECT_DOUBLE_EQ(rig.state().info.CurrencyRate, 88);
        EXPECT_EQ(rig.state().info.CurrencyRateFrom, "13.12.2026 22:10:34");
        const std::string caption = rig.w().windowTitle().toStdString();
        EXPECT_NE(caption.find("Rate: 88,0000 HUF (Valid from:  13.12.2026 22:10:34)"), std::string::npos)
            << caption;
        rig.w().SaveInfo();
        EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK FROM info"), "88.0");
        EXPECT_EQ(PartsOffRate(rig, "81.25"), "0");
    }
}
