// Loading every kind into the grid, headers and captions, part-type names, positions across kinds.
#include "BrowserRig.h"
#include "browser/GridSql.h"
#include "browser/PartTypeNames.h"
#include "common/core/CodeLists.h"
#include "common/core/ResourceStrings.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fluvora::test {
namespace {

TEST(GridContent, EveryKindLoadsWithOneHeaderPerColumn) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    // Kinds 13 and 14 read their offer and chimney from the selected tree node.
    rig.tree->blockSignals(true);
    // Signals are blocked so only the current node changes and the browser loads nothing; the grid
    // is loaded explicitly for each kind below.
    rig.tree->setCurrentItem(rig.browser->tnOffers->child(1)->child(0)); // the chimney of offer 1
    rig.tree->blockSignals(false);
    // Index k holds the column count expected for kind k, so entry 0 is never read; for example
    // kind 13 must show 36 columns.
    const int expectedColumns[16] = {0, 7, 8, 7, 8, 5, 6, 6, 9, 4, 3, 2, 7, 36, 8, 3};
    for (int k = 1; k <= 15; ++k) {
        const auto kind = static_cast<TDataTable>(k);
        // For this kind the current node becomes the offer instead of its chimney, again without
        // letting the browser react to the change.
        if (kind == dtOffersChimneys) {
            rig.tree->blockSignals(true);
            rig.tree->setCurrentItem(rig.browser->tnOffers->child(1)); // offer 1 (newest first)
            rig.tree->blockSignals(false);
        }
        rig.browser->SelectGridContent(kind);
        ASSERT_EQ(rig.state.CurrentTableKind, kind);
        GridModel* m = rig.grid->model;
        // Streaming k names the failing kind in the assertion message.
        EXPECT_EQ(m->columnCount(), expectedColumns[k]) << k;
        // The row count the state keeps for the kind must match what the model actually holds.
        EXPECT_EQ(rig.state.GridRowCount[k], m->rowCount()) << k;
        // The kind's header list in the "common" resources must have exactly one caption per
        // column, and none of them may be empty.
        const auto headers = ReadCaptionList(ResStr("common", GridHeaderListId(kind)));
        EXPECT_EQ(static_cast<int>(headers.size()), m->columnCount()) << "header list of kind " << k;
        for (int c = 0; c < m->columnCount(); ++c)
            EXPECT_FALSE(m->headerData(c, Qt::Horizontal).toString().isEmpty()) << k << "/" << c;
        EXPECT_EQ(rig.grid->pGridCaption->text().toStdString(), TableKindCaption(kind));
    }
}

TEST(GridContent, CaptionsAreTranslatedInsideTheStatements) {
    BrowserRig rig;
    rig.browser->SelectGridContent(dtPartTypes);
    // Finds the data row whose code cell is "BR"; rows start at 1, so 0 means not found and fails
    // the assertion below.
    const int br = [&] {
        for (int r = 1; r <= rig.grid->DataRows(); ++r)
            if (rig.Cell(r, 0) == "BR")
                return r;
        return 0;
    }();
    ASSERT_GT(br, 0);
    EXPECT_EQ(rig.Cell(br, 1), "Guide-Tube Glue");
    // Column 4 holds a boolean shown as one of the two captions of the boolean list.
    EXPECT_TRUE(rig.Cell(br, 4) == "No" || rig.Cell(br, 4) == "Yes");

    // A language's captions, apostrophes included, reach the grid.
    Resources().set("common.scapboolean", "Nem,Igen");
    // The captions end up inside the SQL statements, so an apostrophe here shows whether they are
    // quoted and reach the grid intact.
    Resources().set("common.scapparttypenames", "BR=Vezető'cső ragasztó");
    // The same kind is loaded again, and br is reused on the assumption that the row order does
    // not depend on the captions.
    rig.browser->SelectGridContent(dtPartTypes);
    EXPECT_EQ(rig.Cell(br, 1), "Vezető'cső ragasztó");
    EXPECT_TRUE(rig.Cell(br, 4) == "Nem" || rig.Cell(br, 4) == "Igen");
    rig.browser->SelectGridContent(dtVendors);
    // The vendor grid's column 7 must show the Hungarian boolean caption for the first vendor by
    // lower-case name, "Igen" when alapert is 'T'.
    EXPECT_EQ(rig.Cell(1, 7).toStdString(),
              rig.Scalar("select alapert from eladok order by lower(nev) limit 1") == "T" ? "Igen" : "Nem");
}

TEST(GridContent, HeadersFollowTheLanguageAndLeaveNoStaleText) {
    BrowserRig rig;
    rig.browser->SelectGridContent(dtVendors);
    rig.browser->SelectGridContent(dtDuxboVentbars);
    EXPECT_EQ(rig.grid->model->columnCount(), 2);
    // Only one caption is given for a two-column grid.
    Resources().set("common.scapduxboventbarsfields", "Méret");
    // Reloading only the captions must clear the second header instead of leaving the text it held
    // before.
    rig.browser->LoadGridCaptions(rig.state.CurrentTableKind);
    EXPECT_EQ(rig.grid->model->headerData(0, Qt::Horizontal).toString(), "Méret");
    EXPECT_EQ(rig.grid->model->headerData(1, Qt::Horizontal).toString(), ""); // no item: empty header
}

TEST(GridContent, KeysAreHiddenAndHeldByTheRows) {
    BrowserRig rig;
    rig.browser->SelectGridContent(dtCustomers);
    // The fixture holds three customers.
    ASSERT_EQ(rig.grid->DataRows(), 3);
    for (int r = 1; r <= 3; ++r) {
        const std::string id = std::to_string(rig.grid->RowId(r));
        // Column 0 shows the customer's name; the key is not a visible column but comes back
        // through RowId.
        EXPECT_EQ(rig.Cell(r, 0).toStdString(), rig.Scalar("select nev from vevok where azon=" + id));
    }
}

// The last key the program gives (an import brings it as readily as any other) is a row like any other;
// a number beyond it is no key the program can hold, and its row is left out.
TEST(GridContent, TheLastKeyIsARowAndANumberBeyondItIsNone) {
    BrowserRig rig;
    // 2147483647 is the largest 32-bit signed integer; 2147483648 is one beyond it and does not
    // fit the int32 row ids.
    rig.Exec("insert into vevok (azon, nev) values (2147483647, 'Utolsó'), (2147483648, 'Túl')");
    rig.browser->SelectGridContent(dtCustomers);
    // Three fixture customers plus the one at the maximum key; the out-of-range row is left out.
    ASSERT_EQ(rig.grid->DataRows(), 4);
    std::vector<std::string> rows;
    for (int r = 1; r <= 4; ++r)
        rows.push_back(std::to_string(rig.grid->RowId(r)) + " " + rig.Cell(r, 0).toStdString());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "2147483647 Utolsó"), rows.end());
    for (const std::string& row : rows)
        EXPECT_EQ(row.find("Túl"), std::string::npos) << row;
}

TEST(GridContent, ChimneyPartsShowMoneyWithTheCurrencyDecimals) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    rig.tree->blockSignals(true);
    rig.tree->setCurrentItem(rig.browser->tnOffers->child(1)->child(0));
    rig.tree->blockSignals(false);
    rig.Exec(
        "update kemenyalkatreszei set egysegar=1234.5 where azon=(select min(azon) from kemenyalkatreszei)");
    // Hungarian number formatting with 2 decimals turns 1234.5 into "1 234,50", with a no-break
    // space as group separator and a comma as decimal mark.
    rig.currencyDecimals = 2;
    rig.browser->SelectGridContent(dtChimneysParts);
    bool found = false;
    for (int r = 1; r <= rig.grid->DataRows(); ++r)
        found = found || rig.Cell(r, 4) == QString::fromUtf8("1\u00a0234,50");
    EXPECT_TRUE(found);
    // The chimney column (every row names the same chimney) stays narrow, but its header reads whole.
    QTableView* grid = rig.grid->sgGrid;
    // The header needs its text advance plus a margin on each side; column 1 must be at least
    // max(40, that width) and at most 16 pixels wider.
    const int header = grid->horizontalHeader()->fontMetrics().horizontalAdvance(
                           rig.grid->model->headerData(1, Qt::Horizontal).toString()) +
                       2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    EXPECT_GE(grid->columnWidth(1), std::max(40, header));
    EXPECT_LE(grid->columnWidth(1), std::max(40, header + 16));
    EXPECT_LE(grid->columnWidth(0), 200);
}

TEST(GridContent, AFailingStatementKeepsTheGridAndTheMemory) {
    BrowserRig rig;
    rig.browser->SelectGridContent(dtCustomers);
    // Dropping the discounts table makes the next load's statement fail.
    rig.Exec("drop table engedmenyek");
    EXPECT_THROW(rig.browser->SelectGridContent(dtDiscounts), DatabaseError);
    // A failed load leaves the previous kind and its three rows in place.
    EXPECT_EQ(rig.state.CurrentTableKind, dtCustomers);
    EXPECT_EQ(rig.grid->DataRows(), 3);
    EXPECT_NE(rig.datasets.dsCom.ReturnCode(), 0); // the error policy sees the failure
    // The command dataset keeps the failing statement and its non-zero return code for the error
    // policy to read.
    EXPECT_NE(rig.datasets.dsCom.SQL().find("engedmenyek"), std::string::npos);
}

TEST(PartTypeNames, CaptionsWithApostrophesAreStored) {
    BrowserRig rig;
    // An item without '=' does not keep the call from succeeding, and the apostrophe is stored as
    // written.
    EXPECT_TRUE(StorePartTypeNames(rig.datasets.dsWrk3, "BR=Guide'Tube,DHT=Shell,nothing"));
    EXPECT_EQ(rig.Scalar("select lnev from alkatresztipusok where kod='BR'"), "Guide'Tube");
    EXPECT_EQ(rig.Scalar("select lnev from alkatresztipusok where kod='DHT'"), "Shell");
    // Called without a list, the names go back to their default captions.
    EXPECT_TRUE(StorePartTypeNames(rig.datasets.dsWrk3));
    EXPECT_EQ(rig.Scalar("select lnev from alkatresztipusok where kod='BR'"), "Guide-Tube Glue");
}

TEST(PartTypeNames, AFailureIsReportedAndChangesNothing) {
    BrowserRig rig;
    const std::string before = rig.Scalar("select lnev from alkatresztipusok where kod='BR'");
    // Only the update of DHT aborts; the check below shows that BR keeps its old name, so nothing
    // of the failed call stays.
    rig.Exec("create trigger t before update on alkatresztipusok when new.kod='DHT' begin select "
             "raise(abort,'no'); end");
    EXPECT_FALSE(StorePartTypeNames(rig.datasets.dsWrk3, "BR=Changed,DHT=Fails"));
    EXPECT_EQ(rig.Scalar("select lnev from alkatresztipusok where kod='BR'"), before);
}

TEST(GridPositions, EachKindComesBackWhereItWasLeft) {
    BrowserRig rig;
    // Enough discounts to scroll.
    for (int i = 0; i < 60; ++i)
        rig.Exec("insert into engedmenyek(kemenykod, nev, szazalek) values('QV','D" +
                 std::to_string(100 + i) + "', 5)");
    rig.browser->CreateTreeViewNodes();
    rig.Select(rig.MasterFileNode(dtDiscounts));
    const int count = rig.grid->DataRows();
    ASSERT_GT(count, 40);
    // The top row and current row are set separately, and both must come back when the kind is
    // selected again.
    rig.grid->SetTopRow(20);
    rig.grid->SetRow(25);
    ASSERT_EQ(rig.grid->TopRow(), 20);
    rig.Select(rig.MasterFileNode(dtCustomers));
    rig.grid->SetRow(3);
    rig.Select(rig.MasterFileNode(dtDiscounts));
    EXPECT_EQ(rig.grid->TopRow(), 20);
    EXPECT_EQ(rig.grid->Row(), 25);
    rig.Select(rig.MasterFileNode(dtCustomers));
    EXPECT_EQ(rig.grid->Row(), 3);

    // Rows deleted meanwhile so that the stored row is gone: the grid starts at row 1.
    rig.Select(rig.MasterFileNode(dtDiscounts));
    rig.grid->SetTopRow(count - 5);
    rig.grid->SetRow(count);
    rig.Select(rig.MasterFileNode(dtCustomers));
    // The inserted discounts are named D100 to D159, so all of them match 'D1%' and the stored row
    // beyond the remaining rows no longer exists.
    rig.Exec("delete from engedmenyek where nev like 'D1%'");
    rig.Select(rig.MasterFileNode(dtDiscounts));
    // With the stored position gone, both the current row and the top row fall back to 1.
    EXPECT_EQ(rig.grid->Row(), 1);
    EXPECT_EQ(rig.grid->TopRow(), 1);
}

TEST(GridPositions, QuickModeOpensOnTheChosenRecord) {
    BrowserRig rig;
    rig.state.QuickMode = true;
    // In quick mode the stored row is ignored and the grid opens on the chosen customer; with -1
    // it opens on row 1.
    rig.state.QuickCustomerId = 2;
    rig.browser->SelectGridContent(dtCustomers);
    rig.browser->LoadGridSelectedRowInfo(dtCustomers);
    EXPECT_EQ(rig.CurrentId(), 2);
    rig.state.QuickCustomerId = -1;
    rig.browser->LoadGridSelectedRowInfo(dtCustomers);
    EXPECT_EQ(rig.grid->Row(), 1);
}

// A grid scrolled to its right end, then an empty grid of the same columns: its headers start at the left
// edge again instead of staying scrolled out of sight.
TEST(GridContent, AnEmptyGridAfterAScrolledOneShowsItsFirstHeaders) {
    BrowserRig rig;
    // A narrower window makes the many offer columns overflow, so a horizontal scroll range
    // exists.
    rig.window->resize(600, 400);
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    rig.Select(rig.browser->tnOffers->child(1)); // an offer with chimneys: many columns
    ASSERT_GT(rig.grid->DataRows(), 0);
    QScrollBar* bar = rig.grid->sgGrid->horizontalScrollBar();
    // Events are processed so the view lays out and the scroll bar gets its range before it is
    // read.
    QApplication::processEvents();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // A non-zero header offset shows that the first columns are scrolled out of view.
    ASSERT_GT(rig.grid->sgGrid->horizontalHeader()->offset(), 0);
    rig.Select(rig.browser->tnOffers->child(0)); // no chimneys
    QApplication::processEvents();
    ASSERT_EQ(rig.grid->DataRows(), 0);
    // After the switch both the header offset and the first section's position must be back at the
    // left edge.
    EXPECT_EQ(rig.grid->sgGrid->horizontalHeader()->offset(), 0);
    EXPECT_EQ(rig.grid->sgGrid->horizontalHeader()->sectionViewportPosition(0), 0);
}

} // namespace
} // namespace fluvora::test
