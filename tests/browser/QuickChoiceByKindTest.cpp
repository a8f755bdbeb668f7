// The quick-offer flow's choices on the grid, kind by kind: in quick mode the customer, vendor and offer
// grids open on the record the flow has chosen and the Delete key spares it; every other kind opens where
// it was left and keeps its own keys, even when a chosen id happens to equal one of its rows' ids.
#include "BrowserRig.h"

#include <QTest>
#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

TEST(QuickChoiceByKind, OnlyTheChosenKindsOpenOnTheChoiceAndSpareItFromTheDeleteKey) {
    struct Case {
        TDataTable kind;
        bool opensOnChoice; // the grid's current row is the chosen record
        bool deleteKeyActs; // the Delete key on that row starts the delete (a refusal or the question)
    };
    const Case cases[] = {
        {dtCustomers, true, false},     {dtVendors, true, false},        {dtPalettes, false, true},
        {dtChimneyTypes, false, false}, {dtChimneys, false, false},      {dtConnections, false, false},
        {dtPartTypes, false, false},    {dtParts, false, false},         {dtPartKeys, false, false},
        {dtGlueKeys, false, false},     {dtDuxboVentbars, false, false}, {dtOffers, true, false},
        {dtDiscounts, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        BrowserRig rig;
        rig.state.QuickMode = true;
        rig.browser->SelectGridContent(c.kind);
        ASSERT_GE(rig.grid->DataRows(), 2);
        // Every quick id names the kind's second row.
        const std::int32_t chosen = rig.grid->RowId(2);
        rig.state.QuickCustomerId = rig.state.QuickVendorId = rig.state.QuickOfferId = chosen;
        rig.browser->LoadGridSelectedRowInfo(c.kind);
        rig.browser->ShowGrid(c.kind);
        EXPECT_EQ(rig.grid->Row(), c.opensOnChoice ? 2 : 1);

        rig.grid->SetRow(2);
        rig.grid->sgGrid->setFocus();
        rig.ui.answers = {DialogAnswer::No};
        QTest::keyClick(rig.grid->sgGrid, Qt::Key_Delete);
        EXPECT_EQ(!rig.ui.messages.empty(), c.deleteKeyActs);
        EXPECT_EQ(rig.grid->DataRows() >= 2 ? rig.grid->RowId(2) : -2, chosen); // nothing deleted
        EXPECT_TRUE(rig.escaped.empty());
    }
}

} // namespace
} // namespace fluvora::test
