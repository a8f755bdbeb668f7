// Two copies of the program on one database file, through the real main window; the other copy is a second
// connection writing while this copy's window is shown. It stores other price settings (a daily rate, the
// decimals, the currency) and this copy, which still holds its own, makes a new offer, a new pallet or
// opens a saved chimney: each takes the settings as stored, and this copy works in them from then on.
#include "FlowRig.h"

#include "common/qt/CommonText.h"

#include <QTest>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// The offer's price settings as filed: currency/decimals/rate.
std::string OfferSettings(const FlowRig& rig, const std::string& offer) {
    return rig.Scalar(
        "SELECT penznem || '/' || tizedesjegyek || '/' || valutaertek FROM ajanlatok WHERE azon=" + offer);
}

struct StoredChange {
    const char* name;
    const char* before; // this copy's settings at its start
    const char* other;  // what the other copy stores while this copy runs
    const char* filed;  // the new offer's currency/decimals/rate
    const char* currency;
    int decimals;
    double rate;
};

const StoredChange kChanges[] = {
    {"a daily rate",
     "UPDATE info SET DAILY_CURRENCY_RATE='T', penznem='EUR', tizedesjegyek=2, valutaertek=98, "
     "BASE_CURRENCY='HUF', CURRENCY_RATE_FROM='2026.12.13. 08:00:00'",
     "UPDATE info SET valutaertek=103, CURRENCY_RATE_FROM='2026.12.13. 09:30:00'", "EUR/2/103.0", "EUR", 2,
     103},
    {"the decimals", "SELECT 1", "UPDATE info SET tizedesjegyek=2", "HUF/2/1.0", "HUF", 2, 1},
    {"the currency", "SELECT 1",
     "UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45; UPDATE alkatreszek SET "
     "egysegar=round(egysegarhuf/392.45, 2)",
     "EUR/2/392.45", "EUR", 2, 392.45},
};

// A new offer of the offer editor (Offers, Insert, a customer, OK) is filed in the settings stored at its
// OK, not in those this copy read before the other copy changed them; this copy takes them over, and the
// caption shows the stored rate.
TEST(StoredPriceSettings, ANewOfferIsFiledInTheSettingsStoredAndTheCopyTakesThemOver) {
    for (const StoredChange& c : kChanges) {
        SCOPED_TRACE(c.name);
        FlowRig rig("installed_hu");
        rig.Exec(c.before);
        rig.Exec("INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.')");
        std::string offer;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            rig.Exec(c.other);
            ASSERT_TRUE(OpenGrid(w, dtOffers));
            w.pGrid->sgGrid->setFocus();
            QTest::keyClick(w.pGrid->sgGrid, Qt::Key_Insert); // the offers grid's Add outside quick mode
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffers);
            ChooseHeldItem(w.pOffers->cbOCustomer, 31);
            Click(w.pOffers->bOOK);
            EXPECT_TRUE(rig.Messages().isEmpty()) << rig.MessagesLine();
            offer = rig.Scalar("SELECT max(azon) FROM ajanlatok");
            const InfoSettings& held = w.State().info;
            EXPECT_EQ(held.CurrencyCode, c.currency);
            EXPECT_EQ(held.CurrencyDecimals, c.decimals);
            EXPECT_DOUBLE_EQ(held.CurrencyRate, c.rate);
            if (held.DailyCurrencyRate) {
                EXPECT_NE(w.windowTitle().indexOf("Rate: 103"), -1) << w.windowTitle().toStdString();
                EXPECT_NE(w.windowTitle().indexOf("09:30:00"), -1) << w.windowTitle().toStdString();
            }
        }),
                  0);
        ASSERT_NE(offer, "<null>");
        EXPECT_EQ(OfferSettings(rig, offer), c.filed);
    }
}

// A new pallet is preset with the currency and decimals stored, and this copy takes them over.
TEST(StoredPriceSettings, ANewPalletIsPresetWithTheStoredCurrencyAndDecimals) {
    FlowRig rig("installed_hu");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        rig.Exec("UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45");
        ASSERT_TRUE(OpenGrid(w, dtPalettes));
        Click(w.pGrid->bGridAdd);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pPalettes);
        EXPECT_EQ(w.pPalettes->cbPCurrencyCode->currentText(), "EUR");
        EXPECT_EQ(w.pPalettes->ePDecimals->text(), "2");
        EXPECT_EQ(w.State().info.CurrencyCode, "EUR");
        EXPECT_EQ(w.State().info.CurrencyDecimals, 2);
    }),
              0);
}

// A saved chimney of an offer made in EUR is opened (Modify) right after the other copy went from HUF to
// EUR: the copy takes the settings over, says so in the program's language, and opens the chimney, its
// pallet list holding the pallets of the stored settings; Price then prices it in them.
TEST(StoredPriceSettings, OpeningASavedChimneyAfterAChangeTakesTheSettingsOverAndOpensIt) {
    const struct {
        const char* language;
        const char* text;
    } languages[] = {
        {"None", nullptr},
        {"Magyar", "Az árbeállításokat (pénznem, tizedesjegyek, árfolyam) időközben egy másik felhasználó "
                   "módosította; a program mostantól ezekkel dolgozik."},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        FlowRig rig("installed_hu_userdata", std::string("Country=HU\nLanguage=") + l.language + "\n");
        rig.CopyLanguageFiles();
        const std::string offer = rig.Scalar("SELECT ajanlatazon FROM ajanlatkemenyei WHERE azon=1");
        rig.Exec(
            "UPDATE ajanlatok SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45 WHERE azon=" + offer +
            "; INSERT INTO palettak (azon, nev, ar, csomagolas_ar, penznem, tizedesjegyek, alapert) VALUES "
            "(9, 'Euro raklap', 11.5, 3, 'EUR', 2, 'F')");
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            ASSERT_EQ(w.State().info.CurrencyCode, "HUF");
            rig.Exec("UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45; UPDATE alkatreszek "
                     "SET egysegar=round(egysegarhuf/392.45, 2)");
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_TRUE(EditChimneyOfOffer(w, std::stoi(offer), 1)) << rig.MessagesLine();
            const QString said = l.text ? QString::fromUtf8(l.text) : CommonText("sinfpricesettingstaken");
            EXPECT_EQ(rig.Messages(), QStringList{said});
            EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_EQ(w.State().info.CurrencyCode, "EUR");
            EXPECT_EQ(w.State().info.CurrencyDecimals, 2);
            EXPECT_EQ(ListItems(p.cbOCPaletteType), QStringList{"Euro raklap"});
            rig.ui.messages.clear();
            rig.ui.answers = {DialogAnswer::Yes};
            TypeHeight(w, "9");
            Click(p.bOCPrice);
            for (const char* refusal : {"serrpricesettingschanged", "serrofferspricesettings"})
                EXPECT_FALSE(rig.Messages().contains(CommonText(refusal))) << rig.MessagesLine();
            EXPECT_NE(p.pOCNettoSum->text(), "0");
        }),
                  0);
    }
}

} // namespace
} // namespace fluvora::test
