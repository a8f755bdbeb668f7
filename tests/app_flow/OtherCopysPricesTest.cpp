// Two copies of the program on one database file, through the real main window; the other copy is a second
// connection writing at the moment it would act. It changes the price settings (and with them the
// catalogue's prices) or the catalogue's prices alone between this copy's Price and OK, or while a part
// page is open. This copy files nothing it did not show: it takes the stored settings over and says why
// it refused, or shows the new figures, which the next OK files; and no offer ever holds rows or prices of
// two currencies or decimal counts.
#include "FlowRig.h"

#include "common/qt/CommonText.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

// Offers, chimneys and part rows, every column of every row.
const char* const kUserRows =
    "SELECT (SELECT group_concat(quote(azon) || quote(nev) || quote(vevoazon), ';') FROM ajanlatok) || '|' "
    "|| "
    "(SELECT group_concat(quote(azon) || quote(ajanlatazon) || quote(egysegar) || quote(nettoertek), ';') "
    "FROM "
    "ajanlatkemenyei WHERE azon>=0) || '|' || (SELECT group_concat(quote(azon) || quote(ajanlatkemenyeazon) "
    "|| "
    "quote(mennyiseg) || quote(egysegar), ';') FROM kemenyalkatreszei WHERE ajanlatkemenyeazon>=0)";

// The other copy's price settings of EUR with 2 decimals at 392.45, or back to HUF, and the catalogue's
// prices with them, as its price-settings dialog stores them.
const char* const kToEuro =
    "UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45; UPDATE alkatreszek "
    "SET egysegar=round(egysegarhuf/392.45, 2)";
const char* const kToForint = "UPDATE info SET penznem='HUF', tizedesjegyek=0, valutaertek=1; UPDATE "
                              "alkatreszek SET egysegar=egysegarhuf";

// A HUF offer 40 and an EUR offer 41 of customer 31, an EUR pallet.
void OffersOfBothSettings(const FlowRig& rig) {
    rig.Exec(
        "INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.');"
        "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) VALUES "
        "(40, 'Forint', 1, 31, 'HUF', 0, 1), (41, 'Euro', 1, 31, 'EUR', 2, 392.45);"
        "INSERT INTO palettak (azon, nev, ar, csomagolas_ar, penznem, tizedesjegyek, alapert) VALUES "
        "(9, 'Euro raklap', 11.5, 3, 'EUR', 2, 'T')");
}

// Rows of the chimney whose unit price is not the catalogue's price of their part today, and the chimney's
// price when it is not whole in the offer's decimals.
std::string PricedOtherwise(const FlowRig& rig, const std::string& chimney) {
    return rig.Scalar("SELECT count(*) FROM kemenyalkatreszei k JOIN alkatreszek a ON a.azon=k.alkatreszazon "
                      "WHERE k.ajanlatkemenyeazon=" +
                      chimney + " AND k.modositva='F' AND k.egysegar<>a.egysegar") +
           "/" +
           rig.Scalar("SELECT count(*) FROM ajanlatkemenyei c JOIN ajanlatok o ON o.azon=c.ajanlatazon WHERE "
                      "c.azon=" +
                      chimney + " AND round(c.nettoertek, o.tizedesjegyek)<>c.nettoertek");
}

// A quick chimney priced in EUR for the EUR offer; the other copy goes back to HUF before OK: the offer
// now differs from the settings, so OK refuses with that message and writes nothing; this copy holds the
// stored settings from then on. Priced again in HUF for the HUF offer, it is filed in HUF only.
TEST(OtherCopysPrices, ASettingsChangeBetweenPriceAndOkRefusesTheOkAndIsTakenOver) {
    FlowRig rig("installed_hu", kStockOrder);
    OffersOfBothSettings(rig);
    rig.Exec(kToEuro);
    std::string before;
    std::string filed;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        const ProgramState& s = w.State().program;
        ASSERT_EQ(w.State().info.CurrencyCode, "EUR");
        ClickType(w, "btnQRV");
        ChooseInGrid(w, p.bOCCustomer, 31);
        ChooseInGrid(w, p.bOCOffer, 41);
        TypeHeight(w, "9");
        Click(p.bOCPrice);
        ASSERT_NE(p.pOCNettoSum->text(), "0");
        rig.Exec(kToForint);
        before = rig.Scalar(kUserRows);
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        EXPECT_EQ(rig.Messages(), QStringList{CommonText("serrofferspricesettings")});
        EXPECT_EQ(rig.Scalar(kUserRows), before);
        EXPECT_EQ(s.Mode(dtOffersChimneys), pmAdd);
        EXPECT_EQ(p.cbOCHeight->currentText(), "9");
        EXPECT_EQ(w.State().info.CurrencyCode, "HUF");
        EXPECT_EQ(w.State().info.CurrencyDecimals, 0);

        // The HUF offer, priced again, takes the chimney.
        ChooseInGrid(w, p.bOCOffer, 40);
        ASSERT_EQ(s.QuickOfferId, 40);
        Click(p.bOCPrice);
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        EXPECT_TRUE(rig.Messages().isEmpty()) << rig.MessagesLine();
        filed = rig.Scalar("SELECT max(azon) FROM ajanlatkemenyei WHERE ajanlatazon=40");
    }),
              0);
    ASSERT_NE(filed, "<null>");
    EXPECT_EQ(PricedOtherwise(rig, filed), "0/0");
}

// With no offer chosen yet (a quick chimney outside stock-order mode makes its own), a change of the
// settings after Price refuses OK with the message to price again; priced again, OK files a new offer in the
// stored settings with rows and price in them.
TEST(OtherCopysPrices, ASettingsChangeWithoutAnOfferAsksToPriceAgain) {
    FlowRig rig("installed_hu", "Country=HU\nLanguage=None\n");
    OffersOfBothSettings(rig);
    std::string before;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        ClickType(w, "btnQRV");
        ChooseInGrid(w, p.bOCCustomer, 31);
        TypeHeight(w, "9");
        Click(p.bOCPrice);
        const QString forint = p.pOCNettoSum->text();
        rig.Exec(kToEuro);
        before = rig.Scalar(kUserRows);
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        EXPECT_EQ(rig.Messages(), QStringList{CommonText("serrpricesettingschanged")});
        EXPECT_EQ(rig.Scalar(kUserRows), before);
        EXPECT_EQ(w.State().info.CurrencyCode, "EUR");
        Click(p.bOCPrice);
        EXPECT_NE(p.pOCNettoSum->text(), forint);
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        EXPECT_TRUE(rig.Messages().isEmpty()) << rig.MessagesLine();
    }),
              0);
    // Leaving the program wrote none of the settings this copy held before.
    EXPECT_EQ(rig.Scalar("SELECT penznem || '/' || tizedesjegyek || '/' || valutaertek FROM info"),
              "EUR/2/392.45");
    const std::string offer = rig.Scalar("SELECT max(azon) FROM ajanlatok");
    EXPECT_EQ(rig.Scalar("SELECT penznem || '/' || tizedesjegyek FROM ajanlatok WHERE azon=" + offer),
              "EUR/2");
    EXPECT_EQ(PricedOtherwise(rig, rig.Scalar("SELECT azon FROM ajanlatkemenyei WHERE ajanlatazon=" + offer)),
              "0/0");
}

// The part page of a saved chimney of the EUR offer is open with a part's EUR price when the other copy
// goes back to HUF: OK refuses with the offer's message and writes no row of the other currency.
TEST(OtherCopysPrices, APartPageOpenWhileTheSettingsChangeWritesNothing) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    OffersOfBothSettings(rig);
    rig.Exec(kToEuro);
    rig.Exec(
        "UPDATE ajanlatkemenyei SET ajanlatazon=41 WHERE azon=1; UPDATE kemenyalkatreszei SET ajanlatazon=41 "
        "WHERE ajanlatkemenyeazon=1");
    std::string before;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpChimneysParts& cp = *w.pChimneysParts;
        ASSERT_TRUE(ChooseFirstChimneyNode(w, 41));
        StartPartRow(w, 131, "1");
        TypeText(cp.eCPQuantity, "2");
        rig.Exec(kToForint);
        before = rig.Scalar(kUserRows);
        rig.ui.messages.clear();
        Click(cp.bCPOK);
        EXPECT_EQ(rig.Messages(), QStringList{CommonText("serrofferspricesettings")});
        EXPECT_EQ(rig.Scalar(kUserRows), before);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
        EXPECT_EQ(w.State().info.CurrencyCode, "HUF");
    }),
              0);
}

// An edited chimney priced with a discount; the other copy imports prices that double every part's price
// before OK. OK refuses, says the prices changed, and shows the chimney priced as it stands now; the next OK
// files exactly those figures.
TEST(OtherCopysPrices, NewCataloguePricesBetweenPriceAndOkAreShownBeforeTheyAreFiled) {
    FlowRig rig("installed_hu_userdata");
    std::vector<std::string> priced, shownAfter;
    std::string before;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
        TypeText(p.eOCDiscount, "5");
        TypeHeight(w, "9");
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCPrice);
        priced = PriceSummaryShown(p);
        rig.Exec("UPDATE alkatreszek SET egysegar=2*egysegar, egysegarhuf=2*egysegarhuf");
        before = rig.Scalar(kUserRows);
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes, DialogAnswer::Yes};
        Click(p.bOCOK);
        EXPECT_TRUE(rig.Messages().contains(CommonText("swrnpriceschanged"))) << rig.MessagesLine();
        EXPECT_EQ(rig.Scalar(kUserRows), before);
        EXPECT_EQ(w.State().program.Mode(dtOffersChimneys), pmEdit);
        shownAfter = PriceSummaryShown(p);
        EXPECT_NE(shownAfter, priced);
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
        Click(p.bOCOK);
        EXPECT_FALSE(rig.Messages().contains(CommonText("swrnpriceschanged"))) << rig.MessagesLine();
        EXPECT_EQ(w.State().program.Mode(dtOffersChimneys), pmBrowse);
        ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
        EXPECT_EQ(PriceSummaryShown(p), shownAfter);
    }),
              0);
    EXPECT_EQ(PricedOtherwise(rig, "1"), "0/0");
}

// A quick chimney of the EUR offer with a hand-edited row priced in EUR; the other copy goes back to HUF.
// The OK refused, this copy takes the stored settings over, and with them prices its hand-edited row again:
// priced for the HUF offer and filed, every row of the chimney, the hand-edited one too, holds the
// catalogue's HUF price, and the chimney's price is theirs, not a figure of two currencies.
TEST(OtherCopysPrices, TakenOverSettingsPriceTheHandEditedRowsAgain) {
    FlowRig rig("installed_hu", kStockOrder);
    OffersOfBothSettings(rig);
    rig.Exec(kToEuro);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        ClickType(w, "btnQRV");
        ChooseInGrid(w, p.bOCCustomer, 31);
        ChooseInGrid(w, p.bOCOffer, 41);
        TypeHeight(w, "9");
        Click(p.bOCPrice);
        Click(p.bOCParts);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
        AddRow(w, 131, 2); // a catalogue part the QRV's list holds
        Click(w.pGrid->bGridChoose);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);

        rig.Exec(kToForint);
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        ASSERT_EQ(rig.Messages(), QStringList{CommonText("serrofferspricesettings")});
        ASSERT_EQ(w.State().info.CurrencyCode, "HUF");

        ChooseInGrid(w, p.bOCOffer, 40);
        Click(p.bOCPrice);
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        EXPECT_TRUE(rig.Messages().isEmpty()) << rig.MessagesLine();
    }),
              0);
    const std::string chimney = rig.Scalar("SELECT max(azon) FROM ajanlatkemenyei WHERE ajanlatazon=40");
    ASSERT_NE(chimney, "<null>");
    const std::string rows = " FROM kemenyalkatreszei k JOIN alkatreszek a ON a.azon=k.alkatreszazon WHERE "
                             "k.ajanlatkemenyeazon=" +
                             chimney;
    EXPECT_EQ(rig.Scalar("SELECT k.mennyiseg || '/' || (k.nettoertek = k.mennyiseg * a.egysegar)" + rows +
                         " AND k.modositva='T'"),
              "2/1");
    EXPECT_EQ(rig.Scalar("SELECT group_concat(k.azon)" + rows + " AND k.egysegar<>a.egysegar"), "<null>");
    EXPECT_EQ(rig.Scalar("SELECT c.egysegar = (SELECT sum(k.mennyiseg * a.egysegar)" + rows +
                         ") FROM ajanlatkemenyei c WHERE c.azon=" + chimney),
              "1");
}

} // namespace
} // namespace fluvora::test
