// Two copies of the program on one database file: the price-settings dialog open in one while the other
// changes the settings or imports a price file. The dialog's OK writes only what its user changed, refuses
// a value the other copy changed too (nothing written, the dialog open), and leaves every unit price what
// the stored base price and settings give.
#include "PricesDb.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/FakeUiServices.h"
#include "common/qt/Session.h"
#include "configurator/dialogs/ModifyPrices.h"
#include "configurator/dialogs/PriceFileCommands.h"
#include "configurator/dialogs/TfModifyPrices.h"
#include "configurator/prices/PriceFormula.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

using namespace fluvora;
using fluvora::test::PricesDb;

namespace {

// The other copy: its own connections to the same file, its own memory and dialogs.
struct OtherCopy {
    explicit OtherCopy(const PricesDb& db) : session(app, datasets, ui) {
        datasets.SetFileName(db.file().string());
        app.MaintenanceMode = true;
        app.locale = NumberLocale::hungarian();
    }
    Datasets datasets;
    AppState app;
    FakeUiServices ui;
    Session session;
};

// This copy, a maintainer with Hungarian number conventions, and the other copy, on one RON database.
struct TwoCopies {
    TwoCopies() : other(db) {
        db.app().MaintenanceMode = true;
        db.app().locale = NumberLocale::hungarian();
    }
    PricesDb db{"installed_ro"};
    OtherCopy other;
};

class PriceSettingsOtherCopy : public ::testing::Test, protected TwoCopies {};

// Works the dialog as a user does: `work` types while it is open, then OK is pressed as often as the
// dialog stays open, up to `oks` times; `after` looks at it then.
using Work = std::function<void(TfModifyPrices&)>;
DialogHooks Runner(Work work, int oks = 1, Work after = {}) {
    DialogHooks hooks;
    hooks.runModal = [work = std::move(work), oks, after = std::move(after)](QDialog& dialog) {
        auto& form = dynamic_cast<TfModifyPrices&>(dialog);
        form.show();
        if (work)
            work(form);
        for (int i = 0; i < oks && form.result() != QDialog::Accepted; ++i)
            form.bOK->click();
        if (after)
            after(form);
        form.hide();
        return form.result() == QDialog::Accepted;
    };
    return hooks;
}

// This copy's dialog, its question answered Yes: `work`, one OK, `after`. True when OK left it open.
bool OkLeftOpen(TwoCopies& copies, Work work, Work after = {}) {
    bool open = false;
    copies.db.ui().answers = {DialogAnswer::Yes};
    ModifyPrices(copies.db.session(), Runner(std::move(work), 1, [&](TfModifyPrices& form) {
                     open = form.result() != QDialog::Accepted;
                     if (after)
                         after(form);
                 }));
    return open;
}

void Type(QLineEdit* edit, const char* text) {
    edit->setText(QString::fromUtf8(text));
    emit edit->editingFinished();
}

// The other copy's price settings: the rate typed, OK, Yes.
void OtherSetsRate(OtherCopy& other, const char* rate) {
    other.ui.answers = {DialogAnswer::Yes};
    ASSERT_TRUE(
        ModifyPrices(other.session, Runner([rate](TfModifyPrices& f) { Type(f.eCurrencyRate, rate); })));
}

// The other copy's price import of a file that raises every base price by half.
void OtherImportsHigherPrices(OtherCopy& other, const PricesDb& db) {
    const std::string lines = db.Scalar(
        "SELECT group_concat(nev || '=' || round(egysegarhuf * 1.5, 2), char(10)) FROM alkatreszek");
    const auto file = db.dir().write("higher.prc", "[Prices]\n" + lines + "\n");
    other.ui.openFiles = {QString::fromStdString(file.string())};
    ASSERT_TRUE(ImportPrices(other.session));
}

// The parts whose stored unit price is not what their stored base price and the stored settings give.
int PricesNotFollowingTheSettings(const PricesDb& db) {
    const double rate = std::stod(db.Scalar("SELECT valutaertek FROM info"));
    const double profit = std::stod(db.Scalar("SELECT haszon FROM info"));
    const int decimals = std::stoi(db.Scalar("SELECT tizedesjegyek FROM info"));
    int wrong = 0;
    for (const auto& [id, prices] : db.Prices()) {
        const double base = std::stod(prices.substr(0, prices.find('|')));
        const double unit = std::stod(prices.substr(prices.find('|') + 1));
        wrong += unit != NewUnitPrice(base, rate, profit, decimals);
    }
    return wrong;
}

std::string Settings(const PricesDb& db) {
    return db.Scalar(
        "SELECT penznem || '/' || valutaertek || '/' || haszon || '/' || tizedesjegyek FROM info");
}

// What the other copy does while this copy's dialog is open, and what this copy's user typed.
struct OtherCopysWork {
    const char* name;
    bool otherImports;  // else it sets the rate to 380
    const char* profit; // typed here; nullptr: nothing typed
    const char* settings;
};

void PrintTo(const OtherCopysWork& work, std::ostream* out) {
    *out << work.name;
}

class PriceSettingsOtherCopyWork : public PriceSettingsOtherCopy,
                                   public ::testing::WithParamInterface<OtherCopysWork> {};

TEST_P(PriceSettingsOtherCopyWork, TheOkKeepsTheOtherCopysChangesAndPricesFromTheStoredBasePrices) {
    const OtherCopysWork& c = GetParam();
    db.ui().answers = {DialogAnswer::Yes};
    EXPECT_TRUE(ModifyPrices(db.session(), Runner([&](TfModifyPrices& f) {
                                 if (c.otherImports)
                                     OtherImportsHigherPrices(other, db);
                                 else
                                     OtherSetsRate(other, "380");
                                 if (c.profit)
                                     Type(f.eProfit, c.profit);
                             })));
    EXPECT_EQ(Settings(db), c.settings);
    EXPECT_EQ(PricesNotFollowingTheSettings(db), 0);
    if (c.otherImports) { // the raised base prices stay
        EXPECT_EQ(db.Scalar("SELECT egysegarhuf FROM alkatreszek WHERE azon=1"), "7800.0");
    }
    ASSERT_EQ(db.ui().messages.size(), 1u); // the question, and no refusal
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PriceSettingsOtherCopyWork,
    ::testing::Values(OtherCopysWork{"RateThenProfitHere", false, "5", "RON/380.0/5.0/2"},
                      OtherCopysWork{"ImportNothingTypedHere", true, nullptr, "RON/81.25/0.0/2"},
                      OtherCopysWork{"ImportThenProfitHere", true, "5", "RON/81.25/5.0/2"}),
    [](const ::testing::TestParamInfo<OtherCopysWork>& work) { return std::string(work.param.name); });

// The other copy imports while this copy's question waits for its user: no transaction of this copy
// holds the database then, and the prices written come from the base prices imported.
TEST_F(PriceSettingsOtherCopy, AnImportWhileTheQuestionIsShownIsWhatThePricesComeFrom) {
    db.ui().answers = {DialogAnswer::Yes};
    db.ui().whileShown = [&](const FakeUiServices::Message&) { OtherImportsHigherPrices(other, db); };
    EXPECT_TRUE(ModifyPrices(db.session(), Runner([](TfModifyPrices& f) { Type(f.eProfit, "5"); })));
    EXPECT_EQ(other.ui.messages.size(), 1u) << "the import waited or failed";
    EXPECT_EQ(db.Scalar("SELECT egysegarhuf FROM alkatreszek WHERE azon=1"), "7800.0");
    EXPECT_EQ(Settings(db), "RON/81.25/5.0/2");
    EXPECT_EQ(PricesNotFollowingTheSettings(db), 0);
}

// Both copies changed the rate: this copy's OK is refused with the other's value named, writes nothing and
// stays open; the fields its user did not change show the stored values. The next OK stores its rate.
TEST_F(PriceSettingsOtherCopy, ARateBothChangedIsRefusedClearlyAndTheNextOkStoresIt) {
    std::map<int, std::string> othersPrices;
    std::string othersSettings;
    std::string rateShown, profitShown;
    const bool stillOpen = OkLeftOpen(
        *this,
        [&](TfModifyPrices& f) {
            OtherSetsRate(other, "380");
            db.Exec("UPDATE info SET haszon=3"); // and the profit, elsewhere
            othersPrices = db.Prices();
            othersSettings = Settings(db);
            Type(f.eCurrencyRate, "390");
        },
        [&](TfModifyPrices& f) {
            rateShown = f.eCurrencyRate->text().toStdString();
            profitShown = f.eProfit->text().toStdString();
        });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(db.Prices(), othersPrices);
    EXPECT_EQ(Settings(db), othersSettings);
    ASSERT_EQ(db.ui().messages.size(), 2u);
    EXPECT_EQ(db.ui().messages[1].kind, MessageKind::Error);
    EXPECT_EQ(db.ui().messages[1].text.toStdString(),
              Format(ResStr("common", "serrsettingchangedmeanwhile"), {"Exchange rate", "380,0000"},
                     NumberLocale::hungarian()));
    EXPECT_EQ(rateShown, "390,0000"); // typed here, kept
    EXPECT_EQ(profitShown, "3");      // not typed here: the stored one

    db.ui().messages.clear();
    db.ui().answers = {DialogAnswer::Yes, DialogAnswer::Yes};
    EXPECT_TRUE(ModifyPrices(db.session(), Runner(
                                               [&](TfModifyPrices& f) {
                                                   OtherSetsRate(other, "385");
                                                   Type(f.eCurrencyRate, "390");
                                               },
                                               2)));
    EXPECT_EQ(db.ui().messages.size(), 3u); // question, refusal, question
    EXPECT_EQ(Settings(db), "RON/390.0/3.0/2");
    EXPECT_EQ(PricesNotFollowingTheSettings(db), 0);
}

// A price typed in maintenance mode whose part another copy's import priced otherwise meanwhile: refused
// with the part named; the other parts' prices the import gave stay.
TEST_F(PriceSettingsOtherCopy, ATypedPriceTheOtherCopyChangedIsRefused) {
    std::map<int, std::string> imported;
    const bool stillOpen = OkLeftOpen(*this, [&](TfModifyPrices& f) {
        OtherImportsHigherPrices(other, db);
        imported = db.Prices();
        for (int r = 0; r < f.sgModify->rowCount(); ++r)
            if (f.sgModify->item(r, TfModifyPrices::colId)->text() == "1")
                f.sgModify->item(r, TfModifyPrices::colNewPrice)->setText("70");
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(db.Prices(), imported);
    ASSERT_EQ(db.ui().messages.size(), 2u);
    EXPECT_EQ(db.ui().messages[1].text.toStdString(),
              Format(ResStr("common", "serrsettingchangedmeanwhile"),
                     {db.Scalar("SELECT nev FROM alkatreszek WHERE azon=1") + " / Unitprice", "96"},
                     NumberLocale::hungarian()));
}

} // namespace
