// A saved chimney edited from the tree: the hand-edited rows must be acknowledged before the save, which
// then regenerates the generated rows, keeps the hand-edited one and prices the chimney again.
#include "FlowRig.h"

#include "common/core/ResourceStrings.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

TEST(EditedChimney, HandEditedRowsAreAcknowledgedBeforeTheSave) {
    FlowRig rig("installed_hu_userdata");
    const std::string handEdited =
        "SELECT azon || '|' || mennyiseg FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva='T'";
    const std::string before = rig.Scalar(handEdited);
    const std::string generatedBefore = rig.Scalar(
        "SELECT group_concat(azon) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva='F'");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        QTreeWidget* tree = w.tvNav;
        w.tvNawShow(true);
        w.Browser().tnOffers->setExpanded(true); // the offers are read when their node opens
        QTreeWidgetItem* offer = w.Browser().tnOffers->child(w.Browser().tnOffers->childCount() - 1);
        ASSERT_NE(offer, nullptr);
        tree->setCurrentItem(offer);
        ASSERT_EQ(w.State().program.CurrentTableKind, dtOffersChimneys);
        ASSERT_TRUE(ClickGridRowOf(w, 1));
        Click(w.pGrid->bGridEdit);
        ASSERT_EQ(w.State().program.Mode(dtOffersChimneys), pmEdit);
        EXPECT_FALSE(p.bOCPrice->isEnabled());
        TypeHeight(w, "9");
        ASSERT_TRUE(p.bOCOK->isEnabled());
        // The notice closed without Yes: nothing is saved, the editor stays.
        Click(p.bOCOK);
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].text,
                  QString::fromStdString(ResStr("common", "scnfchimneyspartsmodified")));
        EXPECT_EQ(rig.ui.messages[0].buttons, DialogButtons::Yes);
        EXPECT_EQ(w.State().program.Mode(dtOffersChimneys), pmEdit);
        EXPECT_EQ(rig.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=1"), "8.0");
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
    }),
              0);
    EXPECT_EQ(rig.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=1"), "9.0");
    EXPECT_EQ(rig.Scalar(handEdited), before);
    // The generated rows were replaced, priced from the catalogue.
    const std::string generatedAfter = rig.Scalar(
        "SELECT group_concat(azon) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva='F'");
    EXPECT_FALSE(generatedAfter.empty());
    EXPECT_NE(generatedAfter, generatedBefore);
    EXPECT_EQ(
        rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva='F' AND "
                   "alkatreszazon=-1"),
        "0");
    EXPECT_EQ(rig.Scalar("SELECT egysegar > 0 FROM ajanlatkemenyei WHERE azon=1"), "1");
}

} // namespace
} // namespace fluvora::test
