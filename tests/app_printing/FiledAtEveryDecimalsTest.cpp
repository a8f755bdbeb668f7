// A chimney can be filed at every price decimals the settings take, through the real main window: a pallet
// made through its editor, a new chimney of an offer filed with it, a hand-edited part row added and then
// changed. What each form shows is what is filed, and the printed offer and part list print what was filed.
#include "DocumentCells.h"
#include "tests/app_flow/FlowRig.h"
#include "tests/output_preview/PreviewRig.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/PriceBounds.h"
#include "common/core/ResourceStrings.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";
const char* const kPallet = "Proba raklap"; // typed key by key: ASCII

// A typed field left with Return, as its exit rule runs when the user leaves it.
void Enter(QLineEdit* edit, const QString& text) {
    TypeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The stored value of a column as a number.
double Stored(const FlowRig& rig, const std::string& sql) {
    return std::stod(rig.Scalar(sql));
}

TEST(FiledAtEveryDecimals, WhatTheFormsShowIsFiledAndPrinted) {
    for (int decimals = 0; decimals <= kMaxPriceDecimals; ++decimals) {
        SCOPED_TRACE(testing::Message() << decimals << " decimals");
        FlowRig rig("installed_hu", kStockOrder);
        rig.CopyLogos();
        rig.Exec(
            FormatSQL("UPDATE info SET penznem='EUR', tizedesjegyek=%d, valutaertek=392.45; UPDATE "
                      "alkatreszek SET egysegar=round(egysegarhuf / 392.45, %d); INSERT INTO vevok (azon, "
                      "nev) VALUES (31, 'Kovács Bt.'); INSERT INTO ajanlatok (azon, nev, eladoazon, "
                      "vevoazon, penznem, tizedesjegyek, valutaertek) VALUES (40, 'Euro', 1, 31, 'EUR', "
                      "%d, 392.45)",
                      {decimals, decimals, decimals}));
        ScriptedPrinting printing;
        std::vector<std::vector<std::string>> printed;
        printing.onModal = [&](QDialog& dialog) {
            printed.push_back(dynamic_cast<TfPrintPv&>(dialog).tpDoc.TableDef());
        };
        NumberLocale locale;
        // What the forms showed, read back as the amounts they stand for.
        double palletShown = 0, packingShown = 0, unitShown = 0, netShown = 0, palletChargeShown = 0;
        double rowUnitShown = 0, rowNetShown = 0, editedNetShown = 0;
        std::string part, partName, chimney, row;
        ASSERT_EQ(rig.Run([&](TfMain& w) {
            locale = w.State().locale;
            const auto amount = [&](const QString& text) { return StrToAmount(text.toStdString(), locale); };
            w.SetPrintingServices(printing);

            // The pallet: its decimals preset from the settings, its amounts rounded to them when left.
            w.Browser().SwitchGridTo(dtPalettes);
            Click(w.pGrid->bGridAdd);
            TpPalettes& pp = *w.pPalettes;
            ASSERT_EQ(w.nbUI->currentWidget(), &pp);
            EXPECT_EQ(pp.ePDecimals->text(), QString::number(decimals));
            TypeText(pp.ePName, QString::fromUtf8(kPallet));
            const auto typed = [&](const char* whole, const char* fraction) {
                return QString::fromStdString(whole + locale.decimal + fraction);
            };
            Enter(pp.ePPrice, typed("13", "9463"));
            Enter(pp.epPackingUnitPrice, typed("3", "7187"));
            pp.cbPDefault->setChecked(true);
            palletShown = amount(pp.ePPrice->text());
            packingShown = amount(pp.epPackingUnitPrice->text());
            // An amount is read with 2 decimals first, then rounded to the pallet's.
            EXPECT_EQ(palletShown, RoundToDecimals(13.95, decimals));
            EXPECT_EQ(packingShown, RoundToDecimals(3.72, decimals));
            Click(pp.bPOK);
            ASSERT_EQ(w.State().program.Mode(dtPalettes), pmBrowse);

            // The chimney, priced with that pallet and filed.
            ASSERT_TRUE(InsertChimneyInOffer(w, 40));
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_EQ(p.cbOCPaletteType->currentText().toStdString(), kPallet); // the default pallet
            TypeHeight(w, "9");
            TypeText(p.eOCQuantity, "3");
            Click(p.bOCPrice);
            unitShown = amount(p.eOCUnitprice->text());
            netShown = amount(p.pOCNettoSum->text());
            palletChargeShown = amount(p.pOCPaletteNetto->text());
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            ASSERT_TRUE(p.bOCOK->isEnabled());
            Click(p.bOCOK);
            ASSERT_EQ(w.State().program.Mode(dtOffersChimneys), pmBrowse) << rig.MessagesLine();
            chimney = rig.Scalar("SELECT azon FROM ajanlatkemenyei WHERE ajanlatazon=40");
            ASSERT_FALSE(chimney.empty());

            // A hand-edited row of a part the chimney lacks: added, then changed.
            part = rig.Scalar("SELECT azon FROM alkatreszek WHERE egysegarhuf > 2000 AND azon NOT IN (SELECT "
                              "alkatreszazon FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
                              chimney + ") ORDER BY azon LIMIT 1");
            partName = rig.Scalar("SELECT nev FROM alkatreszek WHERE azon=" + part);
            ASSERT_TRUE(ChooseFirstChimneyNode(w, 40));
            TpChimneysParts& cp = *w.pChimneysParts;
            StartPartRow(w, std::stoi(part), "1");
            Enter(cp.eCPQuantity, "7");
            rowUnitShown = amount(cp.eCPUnitprice->text());
            rowNetShown = amount(cp.eCPNettTotalSum->text());
            Click(cp.bCPOK);
            row = rig.Scalar(
                "SELECT azon FROM kemenyalkatreszei WHERE modositva='T' AND ajanlatkemenyeazon=" + chimney);
            ASSERT_FALSE(row.empty()) << rig.MessagesLine();
            EXPECT_EQ(Stored(rig, "SELECT egysegar FROM kemenyalkatreszei WHERE azon=" + row), rowUnitShown);
            EXPECT_EQ(Stored(rig, "SELECT nettoertek FROM kemenyalkatreszei WHERE azon=" + row), rowNetShown);
            ASSERT_TRUE(ClickGridRowOf(w, std::stoi(row)));
            Click(w.pGrid->bGridEdit);
            ASSERT_EQ(w.State().program.Mode(dtChimneysParts), pmEdit);
            EXPECT_EQ(amount(cp.eCPUnitprice->text()), rowUnitShown);
            Enter(cp.eCPQuantity, "5");
            editedNetShown = amount(cp.eCPNettTotalSum->text());
            Click(cp.bCPOK);
            ASSERT_EQ(w.State().program.Mode(dtChimneysParts), pmBrowse) << rig.MessagesLine();

            // Printed: the chimney's part list, then the offer.
            ASSERT_TRUE(ChooseOfferNode(w, 40));
            ASSERT_TRUE(ClickGridRowOf(w, std::stoi(chimney)));
            Click(w.pGrid->bGridPrintPartlist);
            w.Browser().SwitchGridTo(dtOffers);
            ASSERT_TRUE(ClickGridRowOf(w, 40));
            Click(w.pGrid->bGridPrintPriceoffer);
        }),
                  0);
        EXPECT_EQ(rig.Messages().size(), 0) << rig.MessagesLine();

        // Filed as shown.
        const std::string pallet = "SELECT %s FROM palettak WHERE nev='" + std::string(kPallet) + "'";
        EXPECT_EQ(rig.Scalar(Format(pallet, {"tizedesjegyek"}, NumberLocale::sql())),
                  std::to_string(decimals));
        EXPECT_EQ(Stored(rig, Format(pallet, {"ar"}, NumberLocale::sql())), palletShown);
        EXPECT_EQ(Stored(rig, Format(pallet, {"csomagolas_ar"}, NumberLocale::sql())), packingShown);
        const std::string filed = "SELECT %s FROM ajanlatkemenyei WHERE azon=" + chimney;
        const auto chimneyColumn = [&](const char* column) {
            return Stored(rig, Format(filed, {column}, NumberLocale::sql()));
        };
        EXPECT_EQ(chimneyColumn("palettaegysegar"), palletShown);
        EXPECT_EQ(chimneyColumn("csomagolas_ar"), packingShown);
        EXPECT_EQ(
            RoundToDecimals(3 * chimneyColumn("palettamennyiseg") * (palletShown + packingShown), decimals),
            palletChargeShown);
        EXPECT_EQ(Stored(rig, "SELECT mennyiseg FROM kemenyalkatreszei WHERE azon=" + row), 5);
        EXPECT_EQ(Stored(rig, "SELECT nettoertek FROM kemenyalkatreszei WHERE azon=" + row), editedNetShown);
        EXPECT_EQ(editedNetShown, RoundToDecimals(5 * rowUnitShown, decimals));
        // Priced again with the row: the row's net is in the chimney's unit price.
        const double unit = chimneyColumn("egysegar");
        EXPECT_EQ(RoundToDecimals(unit - unitShown, decimals), editedNetShown);
        EXPECT_EQ(chimneyColumn("nettoertek"), RoundToDecimals(3 * unit, decimals));
        EXPECT_EQ(netShown, RoundToDecimals(3 * unitShown, decimals));

        // Printed as filed, with the decimals of the settings.
        ASSERT_EQ(printed.size(), 2u);
        const auto printedAt = [&](const std::vector<std::string>& document, int line) {
            return line < 0 || line >= static_cast<int>(document.size())
                       ? std::string("<no line>")
                       : CellText(document[static_cast<std::size_t>(line)]);
        };
        const auto text = [&](double value) { return FormatDecimals(value, decimals, locale); };
        const std::vector<std::string>& partList = printed[0];
        const int partLine = LineOf(partList, ">" + partName + "</col>");
        EXPECT_EQ(printedAt(partList, partLine + 4), text(rowUnitShown));
        EXPECT_EQ(printedAt(partList, partLine + 5), text(3 * editedNetShown));
        const std::vector<std::string>& offer = printed[1];
        const int chimneyLine = LineOf(offer, ">1. ");
        EXPECT_EQ(printedAt(offer, chimneyLine + 3), text(unit));
        EXPECT_EQ(printedAt(offer, chimneyLine + 5), text(chimneyColumn("nettoertek")));
        const int palletLine = LineOf(offer, kPallet);
        EXPECT_EQ(printedAt(offer, palletLine + 2), text(palletShown));
        const int packing =
            LineOf(offer, ">" + ResStr("common", "stxtprintpackingchargessumtotal") + "</col>");
        EXPECT_EQ(printedAt(offer, packing + 2),
                  text(RoundToDecimals(3 * chimneyColumn("palettamennyiseg") * packingShown, decimals)));
    }
}

// Decimals from older data beyond those prices carry: the pallet editor's Add form shows the decimals it
// files, and a chimney of the offer, new or quick, is refused before anything is priced, with where the
// decimals are changed.
TEST(FiledAtEveryDecimals, DecimalsBeyondTheRangeAreChangedInThePriceSettingsFirst) {
    FlowRig rig("installed_hu", kStockOrder);
    rig.Exec(
        "UPDATE info SET penznem='EUR', tizedesjegyek=4, valutaertek=392.45; INSERT INTO ajanlatok (azon, "
        "nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) VALUES (40, 'Euro', 1, 1, 'EUR', 4, "
        "392.45)");
    const std::string rows = "SELECT count(*) FROM ajanlatkemenyei";
    const std::string before = rig.Scalar(rows);
    ASSERT_EQ(rig.Run([&](TfMain& w) {
        w.Browser().SwitchGridTo(dtPalettes);
        Click(w.pGrid->bGridAdd);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pPalettes);
        EXPECT_EQ(w.pPalettes->ePDecimals->text(), QString::number(kMaxPriceDecimals));
        Click(w.pPalettes->bPCancel);

        EXPECT_FALSE(InsertChimneyInOffer(w, 40));
        ClickType(w, "btnQRV");
        EXPECT_NE(w.State().program.Mode(dtOffersChimneys), pmAdd);
    }),
              0);
    const QString refused = QString::fromStdString(
        Format(ResStr("common", "serrpricesettingsdecimals"), {4, kMaxPriceDecimals}, NumberLocale{}));
    EXPECT_EQ(rig.Messages(), QStringList({refused, refused}));
    EXPECT_EQ(rig.Scalar(rows), before);
}

} // namespace
} // namespace fluvora::test
