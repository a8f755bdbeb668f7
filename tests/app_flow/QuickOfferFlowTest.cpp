// Quick offers through the real main window: a type button, the choices through the grid, Price, OK and
// the ways back, read back from the database the program left.
#include "FlowRig.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/DateTexts.h"
#include "common/qt/Holders.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kCustomers =
    "INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.'), (32, 'Második Kft.')";
const char* const kStockOffer =
    "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, "
    "valutaertek) VALUES (40, 'Raktár', 1, 31, 'HUF', 0, 1)";

QString Text(const char* id) {
    return QString::fromStdString(ResStr("common", id));
}

// A priced QRV of height 8 on the editor (the type button, the height, Price).
void PricedQuickChimney(TfMain& w, const char* height = "8") {
    ClickType(w, "btnQRV");
    TypeHeight(w, height);
    ASSERT_TRUE(w.pOffersChimneys->bOCPrice->isEnabled());
    Click(w.pOffersChimneys->bOCPrice);
}

TEST(QuickOffer, OutsideStockOrderModeANewOfferPerChimney) {
    FlowRig rig;
    rig.Exec(kCustomers);
    std::string unitShown, designation;
    NumberLocale locale;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        const ProgramState& s = w.State().program;
        ASSERT_EQ(w.nbUI->currentWidget(), w.pChoose);
        PricedQuickChimney(w);
        ASSERT_TRUE(s.QuickMode);
        EXPECT_EQ(s.QuickVendorId, 1);
        unitShown = p.eOCUnitprice->text().toStdString();
        locale = w.State().locale;
        EXPECT_NE(p.pOCNettoSum->text(), "0");
        EXPECT_TRUE(p.pOCSavingButtons->isVisibleTo(&p));
        EXPECT_TRUE(p.bOCLists->isEnabled());
        designation = "QRV" + p.cbOCFirstFlueSize->currentText().toStdString() + " - 8 m.";
        EXPECT_TRUE(p.eOCName->text().startsWith(QString::fromStdString(designation)))
            << p.eOCName->text().toStdString();
        // The working chimney's generated rows.
        EXPECT_NE(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "0");
        EXPECT_FALSE(p.bOCOK->isEnabled());
        ChooseInGrid(w, p.bOCCustomer, 31);
        EXPECT_EQ(s.QuickCustomerId, 31);
        ASSERT_TRUE(p.bOCOK->isEnabled());
        Click(p.bOCOK);
        // Filed and started over: no customer, the same vendor, a fresh chimney in the editor.
        EXPECT_EQ(s.QuickCustomerId, -1);
        EXPECT_EQ(s.QuickOfferId, -1);
        EXPECT_EQ(s.QuickVendorId, 1);
        EXPECT_TRUE(s.QuickMode);
        EXPECT_EQ(s.Mode(dtOffersChimneys), pmAdd);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        EXPECT_FALSE(p.bOCOK->isEnabled());
        EXPECT_EQ(p.cbOCHeight->currentText(), "0");
        // The offer's node heads the Offers node, the chimney's node under it.
        QTreeWidgetItem* offers = w.Browser().tnOffers;
        ASSERT_EQ(offers->childCount(), 1);
        EXPECT_TRUE(offers->child(0)->text(0).startsWith("Kovács Bt."));
        ASSERT_EQ(offers->child(0)->childCount(), 1);
        EXPECT_TRUE(offers->child(0)->child(0)->text(0).startsWith(QString::fromStdString(designation)));
    }),
              0);
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(" / ").toStdString();
    const std::string today = ShortDateText(QDate(2024, 1, 15)).toStdString();
    EXPECT_EQ(
        rig.Scalar("SELECT count(*) || '|' || eladoazon || '|' || vevoazon || '|' || penznem FROM ajanlatok"),
        "1|1|31|HUF");
    const std::string offerName = rig.Scalar("SELECT nev FROM ajanlatok");
    EXPECT_EQ(offerName.rfind("Kovács Bt. - " + today, 0), 0u) << offerName;
    EXPECT_NE(offerName.find(designation), std::string::npos) << offerName;
    const std::string offer = rig.Scalar("SELECT azon FROM ajanlatok");
    const std::string chimney = rig.Scalar("SELECT azon FROM ajanlatkemenyei");
    EXPECT_EQ(rig.Scalar("SELECT ajanlatazon || '|' || mennyiseg || '|' || magassag FROM ajanlatkemenyei"),
              offer + "|1|8.0");
    // The stored unit price is the one the summary showed after Price.
    EXPECT_EQ(FormatDecimals(std::stod(rig.Scalar("SELECT egysegar FROM ajanlatkemenyei")), 0, locale),
              unitShown);
    // Its parts were generated for it and priced; the working chimney has none left.
    EXPECT_NE(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" + chimney +
                         " AND ajanlatazon=" + offer),
              "0");
    // Without discount at 0 decimals the unit price is the sum of the rows' quantity x price.
    EXPECT_EQ(
        rig.Scalar("SELECT sum(round(egysegar * mennyiseg)) = (SELECT egysegar FROM ajanlatkemenyei) FROM "
                   "kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
                   chimney),
        "1");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "0");
}

// The node of a filed quick chimney holds the key of its row, in its own new offer and in the chosen offer
// of stock-order mode, though the chimney was written on another connection than the customer that was
// added from the quick grid just before it.
TEST(QuickOffer, AFiledQuickChimneysNodeHoldsTheKeyOfItsRow) {
    for (const bool stockOrder : {false, true}) {
        SCOPED_TRACE(stockOrder ? "stock-order mode" : "an offer of its own");
        FlowRig rig("installed_hu",
                    std::string("Country=HU\nLanguage=None\n") + (stockOrder ? "StorageOrder=I\n" : ""));
        rig.Exec(kCustomers);
        rig.Exec(kStockOffer);
        rig.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (56, 'Old', 40)");
        std::int32_t chimneyNode = 0, offerNode = 0;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            PricedQuickChimney(w);
            Click(p.bOCCustomer);
            Click(w.pGrid->bGridAdd);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pCustomers);
            TypeText(w.pCustomers->eCName, "Harmadik Bt.");
            Click(w.pCustomers->bCOK);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            if (stockOrder) {
                ChooseInGrid(w, p.bOCCustomer, 31); // the customer of offer 40, whose offers the grid shows
                ChooseInGrid(w, p.bOCOffer, 40);
            }
            ASSERT_TRUE(p.bOCOK->isEnabled());
            Click(p.bOCOK);
            QTreeWidgetItem* offers = w.Browser().tnOffers;
            QTreeWidgetItem* offer = offers->child(0);
            ASSERT_NE(offer, nullptr);
            offer->setExpanded(true);
            ASSERT_GE(offer->childCount(), 1);
            const auto key = [](QTreeWidgetItem* node) {
                const std::optional<TIntHolder> h = IntHolderFrom(node->data(0, HolderRole));
                return h ? h->Value : 0;
            };
            offerNode = key(offer);
            chimneyNode = key(offer->child(0));
        }),
                  0);
        EXPECT_EQ(std::to_string(offerNode),
                  stockOrder ? "40" : rig.Scalar("SELECT max(azon) FROM ajanlatok"));
        EXPECT_EQ(std::to_string(chimneyNode), "57");
        EXPECT_EQ(rig.Scalar("SELECT ajanlatazon || '|' || (SELECT vevoazon FROM ajanlatok a WHERE a.azon = "
                             "ajanlatazon) FROM ajanlatkemenyei WHERE azon=57"),
                  std::to_string(offerNode) + "|" +
                      (stockOrder ? "31" : rig.Scalar("SELECT azon FROM vevok WHERE nev='Harmadik Bt.'")));
    }
}

TEST(QuickOffer, AChimneyThatFailsItsChecksLeavesNoEmptyOffer) {
    FlowRig rig;
    rig.Exec(kCustomers);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        ClickType(w, "btnQRV");
        ChooseInGrid(w, p.bOCCustomer, 31);
        // Height "0" and never priced: the name is still empty.
        ASSERT_TRUE(p.bOCOK->isEnabled());
        Click(p.bOCOK);
        EXPECT_EQ(w.State().program.Mode(dtOffersChimneys), pmAdd);
        EXPECT_EQ(w.Browser().tnOffers->childCount(), 0);
    }),
              0);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatok"), "0");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei"), "0");
}

TEST(QuickOffer, SeveralVendorsWithoutADefaultAskForTheVendorFirst) {
    FlowRig rig;
    rig.Exec(kCustomers);
    rig.Exec("UPDATE eladok SET alapert='F'");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        const ProgramState& s = w.State().program;
        PricedQuickChimney(w);
        EXPECT_EQ(s.QuickVendorId, -1);
        ChooseInGrid(w, p.bOCCustomer, 31);
        Click(p.bOCOK);
        // Asked, and the vendor list opened to choose from.
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].text, Text("swrnchoosevendorfirst"));
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatok"), "0");
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
        EXPECT_EQ(s.CurrentTableKind, dtVendors);
        ASSERT_TRUE(ClickGridRowOf(w, 2));
        Click(w.pGrid->bGridChoose);
        EXPECT_EQ(s.QuickVendorId, 2);
        ASSERT_TRUE(p.bOCOK->isEnabled());
        Click(p.bOCOK);
    }),
              0);
    EXPECT_EQ(rig.Scalar("SELECT eladoazon || '|' || vevoazon FROM ajanlatok"), "2|31");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei"), "1");
}

TEST(QuickOffer, StockOrderModeWithAppendFilesTwoChimneysIntoTheChosenOffer) {
    FlowRig rig("installed_hu", "Country=HU\nLanguage=None\nStorageOrder=I\n");
    rig.Exec(kCustomers);
    rig.Exec(kStockOffer);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        const ProgramState& s = w.State().program;
        PricedQuickChimney(w);
        EXPECT_FALSE(p.bOCOffer->isEnabled());
        ChooseInGrid(w, p.bOCCustomer, 31);
        ASSERT_TRUE(p.bOCOffer->isEnabled());
        EXPECT_FALSE(p.bOCOK->isEnabled()); // no offer yet
        ChooseInGrid(w, p.bOCOffer, 40);
        EXPECT_EQ(p.cbOCOffer->currentText(), "Raktár");
        ASSERT_TRUE(p.bOCOK->isEnabled());
        ASSERT_TRUE(p.cbOCOfferAppend->isEnabled());
        Click(p.cbOCOfferAppend);
        ASSERT_TRUE(p.cbOCOfferAppend->isChecked());
        Click(p.bOCOK);
        // The offer and the customer stay chosen; the offer field keeps its name.
        EXPECT_EQ(s.QuickOfferId, 40);
        EXPECT_EQ(s.QuickCustomerId, 31);
        EXPECT_EQ(p.cbOCOffer->currentText(), "Raktár");
        TypeHeight(w, "6");
        Click(p.bOCPrice);
        EXPECT_TRUE(p.bOCParts->isEnabled());
        ASSERT_TRUE(p.bOCOK->isEnabled());
        Click(p.bOCOK);
    }),
              0);
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(" / ").toStdString();
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatok"), "1");
    EXPECT_EQ(
        rig.Scalar("SELECT group_concat(magassag, '/') FROM (SELECT magassag FROM ajanlatkemenyei WHERE "
                   "ajanlatazon=40 ORDER BY azon)"),
        "8.0/6.0");
}

TEST(QuickOffer, AnotherCustomerRenamesAndMovesTheChosenOffer) {
    FlowRig rig("installed_hu", "Country=HU\nLanguage=None\nStorageOrder=I\n");
    rig.Exec(kCustomers);
    rig.Exec(kStockOffer);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        ClickType(w, "btnQRV");
        ChooseInGrid(w, p.bOCCustomer, 31);
        ChooseInGrid(w, p.bOCOffer, 40);
        EXPECT_TRUE(rig.ui.messages.empty());
        ChooseInGrid(w, p.bOCVendor, 2); // silently
        EXPECT_TRUE(rig.ui.messages.empty());
        EXPECT_EQ(rig.Scalar("SELECT eladoazon || '|' || vevoazon || '|' || nev FROM ajanlatok"),
                  "2|31|Raktár");
        ChooseInGrid(w, p.bOCCustomer, 32);
        const QString renamed = "Második Kft. - " + ShortDateText(QDate(2024, 1, 15));
        EXPECT_EQ(p.cbOCOffer->currentText(), renamed);
        EXPECT_EQ(rig.Scalar("SELECT eladoazon || '|' || vevoazon || '|' || nev FROM ajanlatok"),
                  "2|32|" + renamed.toStdString());
    }),
              0);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(rig.ui.messages[0].text, Text("swrnofferscustomerchanged"));
    EXPECT_EQ(rig.ui.beeps, 1);
}

TEST(QuickOffer, CancelWithAndWithoutAChosenOffer) {
    FlowRig rig("installed_hu", "Country=HU\nLanguage=None\nStorageOrder=I\n");
    rig.Exec(kCustomers);
    rig.Exec(kStockOffer);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        const ProgramState& s = w.State().program;
        // Changed, no offer chosen: nothing is asked, the chooser comes back.
        PricedQuickChimney(w);
        Click(p.bOCCancel);
        EXPECT_TRUE(rig.ui.messages.empty());
        EXPECT_EQ(w.nbUI->currentWidget(), w.pChoose);
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei"), "0");
        // With an offer chosen the save question comes; Yes files the chimney and a fresh one
        // stays in the editor.
        PricedQuickChimney(w, "7");
        ChooseInGrid(w, p.bOCCustomer, 31);
        ChooseInGrid(w, p.bOCOffer, 40);
        TypeHeight(w, "9");
        Click(p.bOCPrice);
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCCancel);
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].buttons, DialogButtons::YesNoCancel);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        EXPECT_EQ(s.Mode(dtOffersChimneys), pmAdd);
        EXPECT_EQ(s.QuickOfferId, -1);
        EXPECT_EQ(p.pOCNettoSum->text(), "0");
    }),
              0);
    EXPECT_EQ(rig.Scalar("SELECT ajanlatazon || '|' || magassag FROM ajanlatkemenyei"), "40|9.0");
}

TEST(QuickOffer, PrintingPageBackButtonAndTheQuickOrderNumber) {
    FlowRig rig;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        PricedQuickChimney(w);
        const QString name = p.eOCName->text();
        Click(p.bOCLists);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pPrinting);
        EXPECT_FALSE(w.tvNav->isEnabled());
        const std::string first = w.State().program.QuickOrderIdText;
        const int number = std::stoi(first);
        EXPECT_NE(first.find(", "), std::string::npos) << first;
        Click(w.pPrinting->bPRCancel);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        EXPECT_EQ(p.eOCName->text(), name);
        EXPECT_TRUE(p.bOCLists->isEnabled());
        Click(p.bOCLists);
        EXPECT_EQ(std::stoi(w.State().program.QuickOrderIdText), number + 1);
        // The printing page's seam stores the editor as the working chimney row and removes it.
        w.WorkingChimney().InsertDummyChimney();
        EXPECT_EQ(rig.Scalar("SELECT nev FROM ajanlatkemenyei WHERE azon=-1"), name.toStdString());
        w.WorkingChimney().DeleteDummyChimney();
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei"), "0");
    }),
              0);
}

TEST(QuickOffer, TheExcelButtonOnlyWhereTheConfiguredCountryIsRomania) {
    struct Case {
        const char* fixture;
        const char* country;
        bool shown;
    } cases[] = {{"installed_ro", "RO", true}, {"installed_ro", "HU", false}, {"installed_hu", "HU", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.country);
        FlowRig rig(c.fixture, std::string("Country=") + c.country + "\nLanguage=None\n");
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            ClickType(w, "btnQRV");
            EXPECT_EQ(!p.bOCExcelExport->isHidden(), c.shown);
            EXPECT_FALSE(p.bOCExcelExport->isEnabled());
            TypeHeight(w, "8");
            Click(p.bOCPrice);
            EXPECT_EQ(!p.bOCExcelExport->isHidden(), c.shown);
            EXPECT_EQ(p.bOCExcelExport->isEnabled(), c.shown);
            // A change hides the priced state again.
            TypeHeight(w, "9");
            EXPECT_FALSE(p.bOCExcelExport->isEnabled());
        }),
                  0);
        EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(" / ").toStdString();
    }
}

TEST(QuickOffer, ALeftoverWorkingChimneyGoesAtStartAndWithEveryTypeButton) {
    FlowRig rig;
    const char* const leftover =
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (-1, 'left', 5), (90, 'orphan', -1);"
        "INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, kod, mennyiseg, modositva) VALUES (-1, 'BKU', 2, "
        "'T'),"
        "(-1, 'BKU', 1, 'F')";
    rig.Exec(leftover);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei"), "0");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei"), "0");
        rig.Exec(leftover);
        ClickType(w, "btnQV");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei"), "0");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei"), "0");
    }),
              0);
}

// The calculator's error text: beep, error dialog, the working chimney left without generated rows.
class ErrorCalculator : public ChimneyCalculator {
public:
    std::string Collect(const std::string&) override {
        return "<?xml version=\"1.0\"?><VALASZ><ERROR>Nincs ilyen k&#233;m&#233;ny</ERROR></VALASZ>";
    }
};

TEST(QuickOffer, TheCalculatorsErrorIsShownWithABeep) {
    FlowRig rig;
    ErrorCalculator calculator;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        w.Configurator().Pricing().SetCalculator(calculator);
        rig.Exec("INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, kod, mennyiseg, modositva) VALUES "
                 "(-1, 'BKU', 2, 'F')");
        ClickType(w, "btnQRV");
        rig.Exec("INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, kod, mennyiseg, modositva) VALUES "
                 "(-1, 'BKU', 2, 'F')");
        TypeHeight(w, "8");
        Click(w.pOffersChimneys->bOCPrice);
        EXPECT_EQ(w.pOffersChimneys->pOCNettoSum->text(), "0");
    }),
              0);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(rig.ui.messages[0].text, "Nincs ilyen kémény");
    EXPECT_EQ(rig.ui.beeps, 1);
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei"), "0");
}

// An answer listing a part with a negative quantity: it cannot be used.
class NegativeQuantityCalculator : public ChimneyCalculator {
public:
    std::string Collect(const std::string&) override {
        return "<VALASZ><ERROR></ERROR><ALKATRESZEK><MENNYISEG>-10</MENNYISEG><KURTO>1</KURTO>"
               "<ALKATRESZTIPUSKOD>BKU</ALKATRESZTIPUSKOD><MERETKOD>14</MERETKOD><ARAKELL>T</ARAKELL>"
               "</ALKATRESZEK></VALASZ>";
    }
};

// OK on a priced quick chimney whose answer cannot be used: nothing is filed (no offer, no chimney, the
// working chimney's rows as they were), the user is told why, the program goes on and the editor keeps what
// the user entered. A calculator that refuses the chimney does not stop OK: the chimney is filed into its
// new offer without generated rows, priced from its hand-edited row, the refusal is told once, and the
// editor starts over as after any OK.
TEST(QuickOffer, AnOkTheCalculatorRefusesFilesTheChimneyAndAnUnusableAnswerFilesNothing) {
    FlowRig rig;
    rig.Exec(kCustomers);
    const std::string everything =
        "SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT count(*) FROM ajanlatkemenyei) || '|' || "
        "(SELECT group_concat(azon || ':' || ajanlatkemenyeazon || ':' || mennyiseg) FROM kemenyalkatreszei)";
    ErrorCalculator refusing;
    NegativeQuantityCalculator unusable;
    std::string filedName;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        const ProgramState& s = w.State().program;
        PricedQuickChimney(w);
        ChooseInGrid(w, p.bOCCustomer, 31);
        rig.Exec("INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, ajanlatazon, kod, mennyiseg, egysegar, "
                 "nettoertek, modositva) VALUES (-1, -1, 'BKU', 2, 150, 300, 'T')");
        const QString name = p.eOCName->text();
        filedName = name.toStdString();
        const QString net = p.pOCNettoSum->text();
        const std::string before = rig.Scalar(everything);
        w.Configurator().Pricing().SetCalculator(unusable);
        ASSERT_TRUE(p.bOCOK->isEnabled());
        Click(p.bOCOK);
        EXPECT_EQ(rig.Scalar(everything), before);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        EXPECT_EQ(s.Mode(dtOffersChimneys), pmAdd);
        EXPECT_EQ(p.eOCName->text(), name);
        EXPECT_EQ(p.cbOCHeight->currentText(), "8");
        EXPECT_EQ(p.pOCNettoSum->text(), net);
        EXPECT_EQ(s.QuickCustomerId, 31);
        EXPECT_EQ(s.QuickOfferId, -1);
        EXPECT_EQ(w.Browser().tnOffers->childCount(), 0);

        w.Configurator().Pricing().SetCalculator(refusing);
        Click(p.bOCOK);
        ASSERT_EQ(w.Browser().tnOffers->childCount(), 1);
        // Started over: a fresh quick chimney, the working chimney cleared.
        EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        EXPECT_EQ(s.Mode(dtOffersChimneys), pmAdd);
        EXPECT_EQ(p.eOCName->text(), "");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "0");
    }),
              0);
    ASSERT_EQ(rig.ui.messages.size(), 2u) << rig.Messages().join(" / ").toStdString();
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(rig.ui.messages[0].text.toStdString(),
              Format(ResStr("common", "serrcalculatoranswerunusable"), {"BKU 14"}, NumberLocale{}));
    EXPECT_EQ(rig.ui.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(rig.ui.messages[1].text, "Nincs ilyen kémény");
    EXPECT_EQ(rig.ui.beeps, 1);
    EXPECT_EQ(rig.ui.quitRequests, 0);
    // One offer, one chimney: the editor's name and height, no generated row, the hand-edited row moved
    // over and giving the price (2 x 150, quantity 1).
    EXPECT_EQ(rig.Scalar("SELECT count(*) || '|' || (SELECT count(*) FROM ajanlatkemenyei) FROM ajanlatok"),
              "1|1");
    EXPECT_EQ(rig.Scalar("SELECT nev || '|' || magassag || '|' || egysegar || '|' || nettoertek || '|' || "
                         "(ajanlatazon = (SELECT azon FROM ajanlatok)) FROM ajanlatkemenyei"),
              filedName + "|8.0|300.0|300.0|1");
    EXPECT_EQ(rig.Scalar("SELECT group_concat(kod || ':' || mennyiseg || ':' || modositva) FROM "
                         "kemenyalkatreszei WHERE ajanlatkemenyeazon = (SELECT azon FROM ajanlatkemenyei)"),
              "BKU:2:T");
}

} // namespace
} // namespace fluvora::test

namespace fluvora::test {
namespace {

// Cancel or the tree menu item, answered Yes, file the chimney into the chosen offer and clear the choice
// even with "append" ticked: the offer field and the append box say so, and OK waits for a new choice.
TEST(QuickOffer, AClearedChoiceLeavesNoOfferNamedAndAppendUnticked) {
    for (const bool fromTreeMenu : {false, true}) {
        SCOPED_TRACE(fromTreeMenu ? "tree menu item" : "Cancel");
        FlowRig rig("installed_hu", "Country=HU\nLanguage=None\nStorageOrder=I\n");
        rig.Exec(kCustomers);
        rig.Exec(kStockOffer);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            const ProgramState& s = w.State().program;
            PricedQuickChimney(w);
            ChooseInGrid(w, p.bOCCustomer, 31);
            ChooseInGrid(w, p.bOCOffer, 40);
            Click(p.cbOCOfferAppend);
            ASSERT_TRUE(p.cbOCOfferAppend->isChecked());
            rig.ui.answers = {DialogAnswer::Yes};
            if (fromTreeMenu)
                w.miOpenTree->trigger();
            else
                Click(p.bOCCancel);
            ASSERT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE ajanlatazon=40"), "1");
            EXPECT_EQ(s.QuickOfferId, -1);
            EXPECT_EQ(s.QuickCustomerId, -1);
            EXPECT_TRUE(p.cbOCOffer->currentText().isEmpty()) << p.cbOCOffer->currentText().toStdString();
            EXPECT_FALSE(p.cbOCOfferAppend->isChecked());
            EXPECT_FALSE(p.bOCOK->isEnabled());
            // Chosen again, OK follows the choice.
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            TypeHeight(w, "6");
            ChooseInGrid(w, p.bOCCustomer, 31);
            ChooseInGrid(w, p.bOCOffer, 40);
            EXPECT_EQ(p.cbOCOffer->currentText(), "Raktár");
            EXPECT_TRUE(p.bOCOK->isEnabled());
        }),
                  0);
    }
}

} // namespace
} // namespace fluvora::test
