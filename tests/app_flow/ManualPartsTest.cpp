// The manual part page (kind 14) in stock-order mode through the real main window: a hand-edited row of
// the quick chimney checked, refused, saved, guarded against deletion, priced with the generated ones and
// carried over to the filed chimney.
#include "FlowRig.h"

#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"

#include <QTest>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

QString Text(const char* id) {
    return QString::fromStdString(ResStr("common", id));
}

void EnterQuantity(TpChimneysParts& p, const QString& quantity) {
    TypeText(p.eCPQuantity, quantity);
    QTest::keyClick(p.eCPQuantity, Qt::Key_Return); // editing done
}

void ChoosePart(TpChimneysParts& p, std::int32_t partId) {
    const int index = IndexOfIntHolderValue(p.cbCPName, partId);
    ASSERT_GE(index, 0) << partId;
    p.cbCPName->setCurrentIndex(index);
    emit p.cbCPName->activated(index);
}

TEST(ManualParts, ARowIsCheckedSavedGuardedAndCarriedOver) {
    FlowRig rig("installed_hu", "Country=HU\nLanguage=None\nStorageOrder=I\n");
    rig.Exec(
        "INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.');"
        "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) VALUES "
        "(40, 'Raktár', 1, 31, 'HUF', 0, 1)");
    std::int32_t part = 0;
    int flue = 0, generated = 0;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        TpChimneysParts& cp = *w.pChimneysParts;
        TpGrid& g = *w.pGrid;
        ClickType(w, "btnQRV");
        TypeHeight(w, "8");
        Click(p.bOCPrice);
        const std::string line = rig.Scalar(
            "SELECT alkatreszazon || '|' || kurto || '|' || sum(mennyiseg) FROM kemenyalkatreszei WHERE "
            "ajanlatkemenyeazon=-1 AND alkatreszazon > 0 GROUP BY alkatreszazon, kurto ORDER BY 1 LIMIT 1");
        ASSERT_FALSE(line.empty());
        part = std::stoi(line);
        flue = std::stoi(line.substr(line.find('|') + 1));
        generated = std::stoi(line.substr(line.rfind('|') + 1));
        const std::string summaryBefore = p.pOCNettoSum->text().toStdString();

        ASSERT_TRUE(p.bOCParts->isEnabled());
        Click(p.bOCParts);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
        EXPECT_EQ(w.State().program.CurrentTableKind, dtChimneysParts);
        EXPECT_FALSE(g.cbManualOnly->isHidden());
        Click(g.bGridAdd);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
        EXPECT_TRUE(cp.cbCPModified->isChecked());
        // The quantity field wants a part first.
        Click(cp.eCPQuantity);
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].text, Text("swrnparttypenotselected"));
        ChoosePart(cp, part);
        EXPECT_FALSE(cp.cbCPPart->currentText().isEmpty());
        EXPECT_NE(cp.eCPUnitprice->text(), "0");
        // Flue 3 warns and keeps OK disabled.
        TypeText(cp.eCPFlueNumber, "3");
        ASSERT_EQ(rig.ui.messages.size(), 2u);
        EXPECT_EQ(rig.ui.messages[1].text, Text("swrnchimneynumbervalue"));
        EXPECT_FALSE(cp.bCPOK->isEnabled());
        TypeText(cp.eCPFlueNumber, QString::number(flue));
        // More than is generated is refused and the quantity goes back to 0.
        EnterQuantity(cp, QString::number(-(generated + 1)));
        ASSERT_EQ(rig.ui.messages.size(), 3u);
        EXPECT_EQ(rig.ui.messages[2].text, Text("serraboutnegativeqty"));
        EXPECT_EQ(cp.eCPQuantity->text(), "0");
        EXPECT_EQ(rig.ui.beeps, 1);
        EnterQuantity(cp, "2");
        EXPECT_EQ(rig.ui.messages.size(), 3u);
        ASSERT_TRUE(cp.bCPOK->isEnabled());
        Click(cp.bCPOK);
        EXPECT_EQ(rig.Scalar("SELECT mennyiseg || '|' || kurto || '|' || modositva FROM kemenyalkatreszei "
                             "WHERE ajanlatkemenyeazon=-1 AND modositva='T'"),
                  "2|" + std::to_string(flue) + "|T");
        // Priced again with the hand-edited row.
        EXPECT_NE(p.pOCNettoSum->text().toStdString(), summaryBefore);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
        const std::int32_t plusRow =
            std::stoi(rig.Scalar("SELECT azon FROM kemenyalkatreszei WHERE modositva='T'"));

        // A second row takes everything away; then the +2 row may not go.
        Click(g.bGridAdd);
        ChoosePart(cp, part);
        TypeText(cp.eCPFlueNumber, QString::number(flue));
        EnterQuantity(cp, QString::number(-(generated + 2)));
        Click(cp.bCPOK);
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE modositva='T'"), "2");
        ASSERT_TRUE(ClickGridRowOf(w, plusRow));
        ASSERT_TRUE(g.bGridDelete->isEnabled());
        Click(g.bGridDelete);
        EXPECT_EQ(rig.ui.messages.back().text, Text("serraboutnegativeqty"));
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE azon=" + std::to_string(plusRow)),
                  "1");
        // The minus row may go.
        const std::int32_t minusRow =
            std::stoi(rig.Scalar("SELECT azon FROM kemenyalkatreszei WHERE modositva='T' AND mennyiseg < 0"));
        ASSERT_TRUE(ClickGridRowOf(w, minusRow));
        rig.ui.answers = {DialogAnswer::Yes};
        Click(g.bGridDelete);
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE modositva='T'"), "1");

        // Back to the editor, into the offer, filed.
        Click(g.bGridChoose);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        Click(p.bOCCustomer);
        ASSERT_TRUE(ClickGridRowOf(w, 31));
        Click(g.bGridChoose);
        Click(p.bOCOffer);
        ASSERT_TRUE(ClickGridRowOf(w, 40));
        Click(g.bGridChoose);
        ASSERT_TRUE(p.bOCOK->isEnabled());
        Click(p.bOCOK);
    }),
              0);
    const std::string chimney = rig.Scalar("SELECT azon FROM ajanlatkemenyei WHERE ajanlatazon=40");
    ASSERT_FALSE(chimney.empty());
    // The hand-edited row went with the chimney; together with the generated ones the flue holds 2 more.
    EXPECT_EQ(rig.Scalar("SELECT ajanlatazon || '|' || mennyiseg FROM kemenyalkatreszei WHERE modositva='T'"),
              "40|2");
    EXPECT_EQ(rig.Scalar("SELECT sum(mennyiseg) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" + chimney +
                         " AND alkatreszazon=" + std::to_string(part) + " AND kurto=" + std::to_string(flue)),
              std::to_string(generated + 2));
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "0");
}

} // namespace
} // namespace fluvora::test
