// An offer keeps the currency and decimals it was made in, and only chimneys priced in those settings go into
// it. Through the real main window: a quick chimney does not take an offer of other settings as its offer,
// is not filed into the offer it took once the settings changed since, and a part row of a chimney of such
// an offer is neither added, changed nor deleted (each would price the chimney in today's settings). An offer
// in today's settings takes all of them.
#include "FlowRig.h"

#include "common/core/ResourceStrings.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

QString OtherSettings() {
    return QString::fromStdString(ResStr("common", "serrofferspricesettings"));
}

// Today's settings made EUR with 2 decimals.
void EuroSettings(const FlowRig& rig, TfMain& w) {
    InfoSettings euro = w.State().info;
    euro.CurrencyCode = euro.InfoCurrency = "EUR";
    euro.CurrencyDecimals = 2;
    euro.CurrencyRate = 392.45;
    rig.StorePriceSettings(euro);
    w.State().info = euro;
}

// A HUF offer (0 decimals), a EUR offer (2 decimals) and a EUR pallet, to file a chimney under EUR settings;
// and two offers that differ from EUR with 2 decimals in one of the two only: EUR with 0 decimals, HUF
// with 2.
void OffersOfBothSettings(FlowRig& rig) {
    rig.Exec(
        "INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.');"
        "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) VALUES "
        "(40, 'Forint', 1, 31, 'HUF', 0, 1), (41, 'Euro', 1, 31, 'EUR', 2, 392.45), "
        "(42, 'Euro egészre', 1, 31, 'EUR', 0, 392.45), (43, 'Forint fillérre', 1, 31, 'HUF', 2, 1);"
        "INSERT INTO palettak (azon, nev, ar, csomagolas_ar, penznem, tizedesjegyek, alapert) VALUES "
        "(9, 'Euro raklap', 11.5, 3, 'EUR', 2, 'T')");
}

TEST(OfferPriceSettings, AQuickChimneyIsNotGivenAnOfferOfOtherSettings) {
    // Other currency and decimals, other decimals only, other currency only.
    for (const std::int32_t refused : {40, 42, 43}) {
        SCOPED_TRACE(refused);
        FlowRig rig("installed_hu", kStockOrder);
        OffersOfBothSettings(rig);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            EuroSettings(rig, w);
            TpOffersChimneys& p = *w.pOffersChimneys;
            const ProgramState& s = w.State().program;
            ClickType(w, "btnQRV");
            ChooseInGrid(w, p.bOCCustomer, 31);
            Click(p.bOCOffer);
            ASSERT_TRUE(ClickGridRowOf(w, refused));
            rig.ui.messages.clear();
            Click(w.pGrid->bGridChoose);
            EXPECT_EQ(rig.Messages(), QStringList{OtherSettings()});
            // Refused: the grid stays for another choice, and nothing was chosen.
            EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
            EXPECT_EQ(s.CurrentTableKind, dtOffers);
            EXPECT_EQ(s.QuickOfferId, -1);
            EXPECT_TRUE(p.cbOCOffer->currentText().isEmpty());
            // Saved on its editor from the same grid, it is not taken either; the chimney editor comes back.
            Click(w.pGrid->bGridEdit);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffers);
            Click(w.pOffers->bOOK);
            EXPECT_EQ(rig.Messages(), (QStringList{OtherSettings(), OtherSettings()}));
            EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_EQ(s.QuickOfferId, -1);
            EXPECT_TRUE(p.cbOCOffer->currentText().isEmpty());
            Click(p.bOCOffer);
            ASSERT_TRUE(ClickGridRowOf(w, 41));
            Click(w.pGrid->bGridChoose);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_EQ(s.QuickOfferId, 41);
            EXPECT_EQ(p.cbOCOffer->currentText(), "Euro");
            TypeHeight(w, "9");
            Click(p.bOCPrice);
            ASSERT_TRUE(p.bOCOK->isEnabled());
            rig.ui.answers = {DialogAnswer::Yes};
            Click(p.bOCOK);
        }),
                  0);
        EXPECT_EQ(rig.Messages(), (QStringList{OtherSettings(), OtherSettings()}));
        EXPECT_EQ(rig.Scalar("SELECT ajanlatazon || '/' || magassag FROM ajanlatkemenyei WHERE azon > 0"),
                  "41/9.0");
    }
}

// The settings changed after the offer was taken (the price settings can be changed while the grids show):
// OK, and Yes to the save question of Cancel, refuse with the message and keep the chimney in the editor;
// with the settings back, OK files it.
TEST(OfferPriceSettings, AQuickChimneyIsNotFiledIntoItsOfferOnceTheSettingsDiffer) {
    for (const bool cancelThenYes : {false, true}) {
        SCOPED_TRACE(cancelThenYes ? "Cancel, then Yes" : "OK");
        FlowRig rig("installed_hu", kStockOrder);
        OffersOfBothSettings(rig);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            const ProgramState& s = w.State().program;
            ClickType(w, "btnQRV");
            ChooseInGrid(w, p.bOCCustomer, 31);
            ChooseInGrid(w, p.bOCOffer, 40);
            ASSERT_EQ(s.QuickOfferId, 40);
            TypeHeight(w, "9");
            Click(p.bOCPrice);
            const InfoSettings today = w.State().info;
            EuroSettings(rig, w);
            rig.ui.messages.clear();
            if (cancelThenYes) {
                rig.ui.answers = {DialogAnswer::Yes};
                Click(p.bOCCancel);
            } else {
                ASSERT_TRUE(p.bOCOK->isEnabled());
                Click(p.bOCOK);
            }
            EXPECT_TRUE(rig.Messages().contains(OtherSettings())) << rig.Messages().join(" / ").toStdString();
            EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon > 0"), "0");
            EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_EQ(s.Mode(dtOffersChimneys), pmAdd);
            EXPECT_EQ(s.QuickOfferId, 40);
            EXPECT_EQ(p.cbOCHeight->currentText(), "9");
            rig.StorePriceSettings(today);
            w.State().info = today;
            rig.ui.answers = {DialogAnswer::Yes};
            Click(p.bOCOK);
        }),
                  0);
        EXPECT_EQ(rig.Scalar("SELECT ajanlatazon || '/' || magassag FROM ajanlatkemenyei WHERE azon > 0"),
                  "40/9.0");
    }
}

// A saved chimney's part rows from its tree node: under other settings than its offer's, Add and Modify
// refuse with the message before the page opens, and Delete before its question, writing nothing; in the
// offer's settings the page opens for both and Delete deletes the row and prices the chimney again.
TEST(OfferPriceSettings, PartRowsOfAnOfferOfOtherSettingsAreNotAddedChangedOrDeleted) {
    // Today's settings against offer 1's HUF with 0 decimals.
    const struct {
        const char* currency;
        int decimals;
    } settingsCases[] = {{"EUR", 2}, {"HUF", 2}, {"EUR", 0}, {"HUF", 0}};
    for (const auto& today : settingsCases) {
        const bool otherSettings = std::string(today.currency) != "HUF" || today.decimals != 0;
        SCOPED_TRACE(std::string(today.currency) + " with " + std::to_string(today.decimals) + " decimals");
        FlowRig rig("installed_hu_userdata", kStockOrder);
        const std::string price = "SELECT egysegar FROM ajanlatkemenyei WHERE azon=1";
        const std::string before = rig.Scalar(price);
        // Every part row and every chimney's price, to see that a refusal writes nothing.
        const std::string rows =
            "SELECT group_concat(r, ';') FROM (SELECT azon || '/' || mennyiseg || '/' || nettoertek AS r "
            "FROM "
            "kemenyalkatreszei UNION ALL SELECT 'c' || azon || '/' || egysegar || '/' || nettoertek FROM "
            "ajanlatkemenyei ORDER BY 1)";
        const std::string rowsBefore = rig.Scalar(rows);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            InfoSettings settings = w.State().info;
            settings.CurrencyCode = settings.InfoCurrency = today.currency;
            settings.CurrencyDecimals = today.decimals;
            rig.StorePriceSettings(settings);
            w.State().info = settings;
            const ProgramState& s = w.State().program;
            TpGrid& g = *w.pGrid;
            ASSERT_TRUE(ChooseFirstChimneyNode(w, 1));
            for (const bool add : {true, false}) {
                SCOPED_TRACE(add ? "Add" : "Modify");
                rig.ui.messages.clear();
                if (!add) {
                    ASSERT_TRUE(ClickGridRowOf(w, 8)); // the chimney's hand-edited row
                }
                Click(add ? g.bGridAdd : g.bGridEdit);
                if (otherSettings) {
                    EXPECT_EQ(rig.Messages(), QStringList{OtherSettings()});
                    EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
                    EXPECT_EQ(s.Mode(dtChimneysParts), pmBrowse);
                } else {
                    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(" / ").toStdString();
                    EXPECT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
                    EXPECT_EQ(s.Mode(dtChimneysParts), add ? pmAdd : pmEdit);
                    Click(w.pChimneysParts->bCPCancel);
                    ASSERT_EQ(s.Mode(dtChimneysParts), pmBrowse);
                }
            }
            ASSERT_TRUE(ClickGridRowOf(w, 8));
            rig.ui.messages.clear();
            rig.ui.answers = {DialogAnswer::Yes};
            Click(g.bGridDelete);
            if (otherSettings) {
                // Refused before the question, which is never asked; the row stays in the grid.
                EXPECT_EQ(rig.Messages(), QStringList{OtherSettings()});
                EXPECT_EQ(rig.ui.answers.size(), 1u);
                EXPECT_TRUE(ClickGridRowOf(w, 8));
            } else {
                EXPECT_EQ(rig.Messages(),
                          QStringList{QString::fromStdString(ResStr("common", "scnfdeletechimneyspart"))});
            }
            EXPECT_EQ(s.Mode(dtChimneysParts), pmBrowse);
        }),
                  0);
        if (otherSettings) {
            EXPECT_EQ(rig.Scalar(rows), rowsBefore);
        } else {
            EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE azon=8"), "0");
            EXPECT_NE(rig.Scalar(price), before);
        }
    }
}

} // namespace
} // namespace fluvora::test
