// Deleting from the grid: neighbours, refusals, cascades, a failing cascade, keys only where offered.
#include "BrowserRig.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

int Count(const BrowserRig& rig, const std::string& table) {
    return std::stoi(rig.Scalar("select count(*) from " + table));
}

TEST(Delete, MiddleEndAndOnlyRowSelectTheRightNeighbour) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.Select(rig.MasterFileNode(dtDiscounts));
    const int n = rig.grid->DataRows();
    ASSERT_GE(n, 3);
    // Middle: the row that was below is selected.
    rig.grid->SetRow(2);
    const std::int32_t below = rig.grid->RowId(3);
    rig.ui.answers = {DialogAnswer::Yes};
    rig.browser->bGridDeleteClick();
    EXPECT_EQ(rig.grid->DataRows(), n - 1);
    EXPECT_EQ(rig.CurrentId(), below);
    EXPECT_EQ(rig.state.Mode(dtDiscounts), pmBrowse);
    // End: the row above.
    rig.grid->SetRow(n - 1);
    const std::int32_t above = rig.grid->RowId(n - 2);
    rig.ui.answers = {DialogAnswer::Yes};
    rig.browser->bGridDeleteClick();
    EXPECT_EQ(rig.CurrentId(), above);
    // Only row: an empty grid, Edit and Delete disabled.
    rig.Exec("delete from engedmenyek where azon<>" + std::to_string(above));
    rig.browser->SelectGridContent(dtDiscounts);
    rig.browser->ShowGrid(dtDiscounts);
    rig.grid->SetRow(1);
    rig.ui.answers = {DialogAnswer::Yes};
    rig.browser->bGridDeleteClick();
    EXPECT_EQ(rig.grid->DataRows(), 0);
    EXPECT_EQ(rig.grid->Row(), 0);
    EXPECT_FALSE(rig.grid->bGridEdit->isEnabled());
    EXPECT_FALSE(rig.grid->bGridDelete->isEnabled());
    EXPECT_EQ(Count(rig, "engedmenyek"), 0);
    EXPECT_TRUE(rig.escaped.empty());
}

TEST(Delete, NoKeepsTheRecord) {
    BrowserRig rig;
    rig.browser->SelectGridContent(dtDiscounts);
    rig.browser->ShowGrid(dtDiscounts);
    rig.grid->SetRow(1);
    const int before = Count(rig, "engedmenyek");
    rig.ui.answers = {DialogAnswer::No};
    rig.browser->bGridDeleteClick();
    EXPECT_EQ(Count(rig, "engedmenyek"), before);
    EXPECT_FALSE(rig.browser->Bookkeeping().TableDone[dtDiscounts]);
}

TEST(Delete, ReferencedRecordsAreRefusedUntilTheirOffersAreGone) {
    struct Case {
        TDataTable kind;
        std::int32_t id;
        const char* table;
        const char* warning;
    };
    const Case cases[] = {
        {dtCustomers, 2, "vevok", "Cannot delete the customer because there are offers linked with it."},
        {dtVendors, 1, "eladok", "Cannot delete the vendor because there are offers linked with it."},
        {dtPalettes, 1, "palettak",
         "Cannot delete the palette because there are offer's chimneys linked with it."},
    };
    for (const Case& c : cases) {
        BrowserRig rig;
        rig.browser->SelectGridContent(c.kind);
        rig.browser->ShowGrid(c.kind);
        rig.grid->SetRow(rig.grid->model->Table().RowOfKey(c.id) + 1);
        ASSERT_EQ(rig.CurrentId(), c.id);
        const int before = Count(rig, c.table);
        rig.ui.answers = {DialogAnswer::Yes};
        rig.browser->bGridDeleteClick();
        EXPECT_EQ(Count(rig, c.table), before) << c.table;
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(rig.ui.messages[0].text.toStdString(), c.warning);
        // Once the offers are gone the record can go.
        rig.Exec("delete from kemenyalkatreszei; delete from ajanlatkemenyei; delete from ajanlatok;");
        rig.ui.answers = {DialogAnswer::Yes};
        rig.browser->bGridDeleteClick();
        EXPECT_EQ(Count(rig, c.table), before - 1) << c.table;
    }
}

TEST(Delete, AnOfferGoesWithItsChimneysPartsAndTreeNodes) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    ASSERT_EQ(rig.browser->tnOffers->childCount(), 2);
    rig.Select(rig.browser->tnOffers);
    rig.grid->SetRow(rig.grid->model->Table().RowOfKey(1) + 1);
    rig.ui.answers = {DialogAnswer::Yes};
    rig.browser->bGridDeleteClick();
    EXPECT_TRUE(rig.escaped.empty());
    EXPECT_EQ(rig.Scalar("select count(*) from ajanlatok where azon=1"), "0");
    EXPECT_EQ(rig.Scalar("select count(*) from ajanlatkemenyei where ajanlatazon=1"), "0");
    EXPECT_EQ(rig.Scalar("select count(*) from kemenyalkatreszei where ajanlatazon=1"), "0");
    EXPECT_EQ(rig.browser->tnOffers->childCount(), 1);
    EXPECT_EQ(rig.grid->DataRows(), 1);
}

TEST(Delete, AFailingCascadeRollsBackEverythingAndLeavesTheTree) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    rig.Exec("create trigger t before delete on ajanlatok begin select raise(abort,'kept'); end");
    const int parts = Count(rig, "kemenyalkatreszei");
    const int chimneys = Count(rig, "ajanlatkemenyei");
    const QStringList offerNodes = BrowserRig::Children(rig.browser->tnOffers);
    rig.Select(rig.browser->tnOffers);
    rig.grid->SetRow(rig.grid->model->Table().RowOfKey(1) + 1);
    const int rows = rig.grid->DataRows();
    rig.ui.answers = {DialogAnswer::Yes};
    rig.browser->bGridDeleteClick();
    ASSERT_EQ(rig.escaped.size(), 1u);
    EXPECT_NE(rig.escaped[0].find("kept"), std::string::npos);
    EXPECT_EQ(Count(rig, "kemenyalkatreszei"), parts);
    EXPECT_EQ(Count(rig, "ajanlatkemenyei"), chimneys);
    EXPECT_EQ(Count(rig, "ajanlatok"), 2);
    EXPECT_EQ(BrowserRig::Children(rig.browser->tnOffers), offerNodes);
    EXPECT_EQ(rig.browser->tnOffers->child(1)->childCount(), 1);
    EXPECT_EQ(rig.grid->DataRows(), rows);
    EXPECT_FALSE(rig.browser->Bookkeeping().TableDone[dtOffers]);
    EXPECT_EQ(rig.state.Mode(dtOffers), pmBrowse);
    EXPECT_NE(rig.datasets.dsTrs.ReturnCode(), 0); // the policy still sees the failure after the rollback
}

TEST(Delete, AChimneyGoesWithItsPartsAndItsNode) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    QTreeWidgetItem* offer = rig.browser->tnOffers->child(1);
    rig.Select(offer);
    ASSERT_EQ(rig.grid->DataRows(), 1);
    rig.grid->SetRow(1);
    rig.ui.answers = {DialogAnswer::Yes};
    rig.browser->bGridDeleteClick();
    EXPECT_EQ(Count(rig, "ajanlatkemenyei"), 0);
    EXPECT_EQ(Count(rig, "kemenyalkatreszei"), 0);
    EXPECT_EQ(offer->childCount(), 0);
}

// The Delete key works by kind, as the Enter key does, except on the record the quick flow has chosen.
TEST(Delete, TheDeleteKeyNeverDeletesWhatTheQuickFlowChose) {
    struct Case {
        bool quick;
        std::int32_t chosen; // QuickCustomerId
        bool deleted;
    };
    const Case cases[] = {
        {true, 3, false}, // the chosen customer stays, and no question is asked
        {true, 2, true},  // another customer goes, although quick mode hides the Delete button
        {true, -1, true},
        {false, 3, true}, // outside quick mode a choice left over means nothing
    };
    for (const Case& c : cases) {
        BrowserRig rig;
        rig.state.QuickMode = c.quick;
        rig.state.QuickCustomerId = c.chosen;
        rig.browser->SelectGridContent(dtCustomers);
        rig.browser->ShowGrid(dtCustomers);
        rig.grid->sgGrid->setFocus();
        rig.grid->SetRow(rig.grid->model->Table().RowOfKey(3) + 1);
        rig.ui.answers = {DialogAnswer::Yes};
        QTest::keyClick(rig.grid->sgGrid, Qt::Key_Delete);
        const std::string what = "quick " + std::to_string(c.quick) + " chosen " + std::to_string(c.chosen);
        EXPECT_EQ(Count(rig, "vevok"), c.deleted ? 2 : 3) << what;
        EXPECT_EQ(rig.ui.messages.empty(), !c.deleted) << what;
        EXPECT_TRUE(rig.escaped.empty()) << what;
    }
}

// A key acts only when it was pressed on the grid: the Enter that answered a dialog is released on the
// grid after the dialog closed, and must not open an editor or delete a row.
TEST(Delete, AReleaseWithoutItsPressDoesNothing) {
    BrowserRig rig;
    rig.browser->SelectGridContent(dtCustomers);
    rig.browser->ShowGrid(dtCustomers);
    rig.grid->sgGrid->setFocus();
    rig.grid->SetRow(rig.grid->model->Table().RowOfKey(3) + 1);
    rig.ui.answers = {DialogAnswer::Yes};
    QTest::keyRelease(rig.grid->sgGrid, Qt::Key_Delete);
    EXPECT_EQ(Count(rig, "vevok"), 3);
    EXPECT_TRUE(rig.ui.messages.empty());
    // Pressed elsewhere, then the focus came to the grid: still nothing.
    QTest::keyPress(rig.grid->sgGrid, Qt::Key_Delete);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(rig.grid->sgGrid, &out);
    QTest::keyRelease(rig.grid->sgGrid, Qt::Key_Delete);
    EXPECT_EQ(Count(rig, "vevok"), 3);
    // Pressed and released here: the row goes.
    QTest::keyClick(rig.grid->sgGrid, Qt::Key_Delete);
    EXPECT_EQ(Count(rig, "vevok"), 2);
}

// A hand-edited part row of the chimney chosen in the tree: the guard is asked, then the chimney's side
// deletes the row and prices the chimney again in one call that names the chimney and its offer as the tree
// holds them. A refusal of the guard, or No, asks for no delete.
TEST(Delete, APartRowIsDeletedWithTheRepricingOfTheTreesChimney) {
    const struct {
        bool guardAllows;
        DialogAnswer answer;
        bool deleted;
    } cases[] = {
        {true, DialogAnswer::Yes, true}, {false, DialogAnswer::Yes, false}, {true, DialogAnswer::No, false}};
    for (const auto& c : cases) {
        BrowserRig rig;
        rig.storageOrder = true;
        rig.browser->CreateTreeViewNodes();
        rig.ExpandOffers();
        rig.Select(rig.browser->tnOffers->child(1)->child(0)); // chimney 1 of offer 1
        ASSERT_EQ(rig.state.CurrentTableKind, dtChimneysParts);
        int row = 1;
        while (row <= rig.grid->DataRows() && rig.grid->RowId(row) != 8)
            ++row;
        ASSERT_LE(row, rig.grid->DataRows());
        rig.grid->SetRow(row);
        rig.ports.partDeletionAllowed = c.guardAllows;
        rig.ui.answers = {c.answer};
        rig.browser->bGridDeleteClick();
        std::vector<std::string> expected{"CheckPartDeletion 8"};
        if (c.deleted)
            expected.push_back("DeletePartRow 8 of 1 in 1");
        EXPECT_EQ(rig.ports.calls, expected);
        EXPECT_EQ(rig.browser->Bookkeeping().TableDone[dtChimneysParts], c.deleted);
        EXPECT_TRUE(rig.escaped.empty());
    }
}

} // namespace
} // namespace fluvora::test
