// The manual part page (kind 14) in stock-order mode through the real main window: a hand-edited row of
// the quick chimney checked, refused, saved, guarded against deletion, priced with the generated ones and
// carried over to the filed chimney.
#include "FlowRig.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"

#include <QApplication>
#include <QRegularExpression>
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
    ChooseListItem(p.cbCPName, IndexOfIntHolderValue(p.cbCPName, partId));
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

// The part page of a priced quick chimney in stock-order mode, opened for a new row with a generated part
// chosen: the part, its flue and the pieces generated of it there.
struct PartOnPage {
    std::int32_t part = 0;
    int flue = 0;
    int generated = 0;
};

void OpenPartPage(FlowRig& rig, TfMain& w, PartOnPage& out) {
    ClickType(w, "btnQRV");
    TypeHeight(w, "8");
    Click(w.pOffersChimneys->bOCPrice);
    const std::string line = rig.Scalar(
        "SELECT alkatreszazon || '|' || kurto || '|' || sum(mennyiseg) FROM kemenyalkatreszei WHERE "
        "ajanlatkemenyeazon=-1 AND alkatreszazon > 0 GROUP BY alkatreszazon, kurto ORDER BY 1 LIMIT 1");
    ASSERT_FALSE(line.empty());
    out.part = std::stoi(line);
    out.flue = std::stoi(line.substr(line.find('|') + 1));
    out.generated = std::stoi(line.substr(line.rfind('|') + 1));
    Click(w.pOffersChimneys->bOCParts);
    Click(w.pGrid->bGridAdd);
    ASSERT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
    ChoosePart(*w.pChimneysParts, out.part);
}

// OK and the save question's Yes (Cancel, then Yes) save the same rows: the quantity still being typed is
// finished first, and a row the page refuses is refused by both, with the refusal's message, and nothing
// is written.
TEST(ManualParts, OkAndTheSaveQuestionsYesSaveOnlyACorrectRow) {
    struct Case {
        const char* what;
        const char* flue;     // nullptr: the part's own flue
        const char* quantity; // nullptr: one piece more than is generated taken away
        bool cancelThenYes;
        const char* refusal; // nullptr: the row is saved
    };
    const Case cases[] = {
        {"OK with quantity 0", nullptr, "0", false, "serrzeroquantity"},
        {"Yes with quantity 0", nullptr, "0", true, "serrzeroquantity"},
        {"OK with flue 3", "3", "2", false, "swrnchimneynumbervalue"},
        {"Yes with flue 3", "3", "2", true, "swrnchimneynumbervalue"},
        {"OK taking more than there is", nullptr, nullptr, false, "serraboutnegativeqty"},
        {"Yes taking more than there is", nullptr, nullptr, true, "serraboutnegativeqty"},
        {"OK with the quantity still being typed", nullptr, "2", false, nullptr},
        {"Yes with the quantity still being typed", nullptr, "2", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowRig rig("installed_hu", "Country=HU\nLanguage=None\nStorageOrder=I\n");
        PartOnPage on;
        QString unitPrice;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpChimneysParts& cp = *w.pChimneysParts;
            OpenPartPage(rig, w, on);
            unitPrice = cp.eCPUnitprice->text();
            TypeText(cp.eCPFlueNumber, c.flue != nullptr ? c.flue : QString::number(on.flue));
            // Typed, not left: the focus stays in the quantity field.
            TypeText(cp.eCPQuantity,
                     c.quantity != nullptr ? c.quantity : QString::number(-(on.generated + 1)));
            ASSERT_EQ(QApplication::focusWidget(), cp.eCPQuantity);
            rig.ui.messages.clear();
            if (c.cancelThenYes) {
                rig.ui.answers = {DialogAnswer::Yes};
                Click(cp.bCPCancel);
                ASSERT_FALSE(rig.ui.messages.empty());
                EXPECT_EQ(rig.ui.messages.front().text, Text("scnfsavechanges"));
            } else {
                ASSERT_TRUE(cp.bCPOK->isEnabled());
                Click(cp.bCPOK);
            }
            if (c.refusal != nullptr) {
                ASSERT_FALSE(rig.ui.messages.empty());
                // The quantity's refusals name its field.
                EXPECT_EQ(rig.ui.messages.back().text.toStdString(),
                          Format(ResStr("common", c.refusal), {"Quantity"}, NumberLocale{}));
                EXPECT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
                EXPECT_EQ(w.State().program.Mode(dtChimneysParts), pmAdd);
            } else {
                EXPECT_EQ(rig.ui.messages.size(), c.cancelThenYes ? 1u : 0u)
                    << rig.Messages().join(" / ").toStdString();
                EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
            }
        }),
                  0);
        const std::string row = rig.Scalar("SELECT mennyiseg || '|' || kurto || '|' || nettoertek FROM "
                                           "kemenyalkatreszei WHERE modositva='T'");
        if (c.refusal != nullptr) {
            EXPECT_EQ(row, "<none>");
        } else {
            // The net total of the finished quantity: two pieces at the page's unit price (0 decimals).
            const double net = 2 * unitPrice.remove(QRegularExpression("[^0-9]")).toDouble();
            EXPECT_EQ(row, "2|" + std::to_string(on.flue) + "|" + QString::number(net, 'f', 1).toStdString());
        }
    }
}

} // namespace
} // namespace fluvora::test
