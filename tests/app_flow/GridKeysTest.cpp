// Enter on the grid, kind by kind, through the real main window: it opens the editor of customers,
// vendors, pallets, offers and offer chimneys, of part rows only when the row was added or changed by
// hand, and nothing on the discounts and the catalogue.
#include "FlowRig.h"

#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// The offer of the fixture's one chimney, and that chimney, as nodes of the tree.
QTreeWidgetItem* OfferWithChimney(TfMain& w) {
    w.tvNawShow(true);
    QTreeWidgetItem* offers = w.Browser().tnOffers;
    offers->setExpanded(true);
    for (int i = 0; i < offers->childCount(); ++i) {
        QTreeWidgetItem* offer = offers->child(i);
        offer->setExpanded(true);
        if (offer->childCount() > 0)
            return offer;
    }
    return nullptr;
}

TEST(GridKeys, EnterEditsTheKindsThatHaveRowEditors) {
    struct Case {
        TDataTable kind;
        bool handEditedRow; // kind 14: the row chosen
        bool edits;
    };
    const Case cases[] = {
        {dtCustomers, false, true},      {dtVendors, false, true},      {dtPalettes, false, true},
        {dtChimneyTypes, false, false},  {dtParts, false, false},       {dtOffers, false, true},
        {dtOffersChimneys, false, true}, {dtChimneysParts, true, true}, {dtChimneysParts, false, false},
        {dtDiscounts, false, false},
    };
    FlowRig rig("installed_hu_userdata");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TBrowser& b = w.Browser();
        const ProgramState& s = w.State().program;
        QTreeWidgetItem* offer = OfferWithChimney(w);
        ASSERT_NE(offer, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.handEditedRow ? " hand-edited row" : ""));
            if (c.kind == dtOffersChimneys)
                w.tvNav->setCurrentItem(offer);
            else if (c.kind == dtChimneysParts)
                w.tvNav->setCurrentItem(offer->child(0));
            else
                b.SwitchGridTo(c.kind);
            ASSERT_EQ(s.CurrentTableKind, c.kind);
            ASSERT_GT(w.pGrid->DataRows(), 0);
            if (c.kind == dtChimneysParts) {
                const std::string id = rig.Scalar(
                    std::string(
                        "SELECT min(azon) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva=") +
                    (c.handEditedRow ? "'T'" : "'F'"));
                ASSERT_TRUE(ClickGridRowOf(w, std::stoi(id))) << id;
            } else {
                w.pGrid->SetRow(1);
            }
            w.pGrid->sgGrid->setFocus();
            QTest::keyClick(w.pGrid->sgGrid, Qt::Key_Return);
            EXPECT_EQ(s.Mode(c.kind), c.edits ? pmEdit : pmBrowse);
            if (s.Mode(c.kind) == pmEdit) {
                b.CancelClick(); // nothing changed: back to the grid without a question
                ASSERT_EQ(s.Mode(c.kind), pmBrowse);
            }
        }
    }),
              0);
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(" / ").toStdString();
}

} // namespace
} // namespace fluvora::test
