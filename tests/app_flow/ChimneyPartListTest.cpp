// The chimney editor's parts button in stock-order mode, through the real main window. The part grid lists
// the rows the editor's OK files: the working chimney, which Price made from what is typed, in every mode
// (an edited chimney's hand-edited rows brought in). Adding, changing and deleting a hand-edited row there
// changes that list only, no saved chimney, and each new row carries its offer's key; Return brings the
// editor back as it was typed, and OK files it with those rows at the price the editor showed. Offer 2's
// chimney 3 is edited while chimney 2, of offer 1, has the key of offer 2.
#include "FlowRig.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";
const std::int32_t kOffer = 2;
const std::int32_t kEdited = 3;
const std::int32_t kPart = 131; // a catalogue part the QRV's list holds, on flue 1

// Offer 2 priced in today's settings like offer 1; chimney 2 of offer 1 and chimney 3 of offer 2, each a
// copy of chimney 1 with its part rows (one of them hand-edited).
void TwoOffersThreeChimneys(FlowRig& rig) {
    rig.Exec("UPDATE ajanlatok SET penznem='HUF', tizedesjegyek=0, valutaertek=1 WHERE azon=2");
    for (const auto& [chimney, offer] : {std::pair{2, 1}, std::pair{kEdited, kOffer}}) {
        const std::string c = std::to_string(chimney);
        const std::string o = std::to_string(offer);
        rig.Exec("CREATE TEMP TABLE c AS SELECT * FROM ajanlatkemenyei WHERE azon=1; UPDATE c SET azon=" + c +
                 ", ajanlatazon=" + o + ", nev='Chimney " + c +
                 "'; INSERT INTO ajanlatkemenyei SELECT * FROM c; CREATE TEMP TABLE p AS SELECT * FROM "
                 "kemenyalkatreszei WHERE ajanlatkemenyeazon=1; UPDATE p SET azon=NULL, ajanlatazon=" +
                 o + ", ajanlatkemenyeazon=" + c + "; INSERT INTO kemenyalkatreszei SELECT * FROM p");
    }
}

// Every row and stored price of the saved chimneys other than `chimney`.
std::string OtherChimneys(const FlowRig& rig, std::int32_t chimney) {
    const std::string c = std::to_string(chimney);
    return rig.Scalar(
        "SELECT group_concat(line, ' ') FROM (SELECT azon || ':' || ajanlatkemenyeazon || ':' || "
        "ajanlatazon || ':' || mennyiseg || ':' || nettoertek || ':' || modositva AS line FROM "
        "kemenyalkatreszei WHERE ajanlatkemenyeazon NOT IN (-1, " +
        c +
        ") UNION ALL SELECT 'c' || azon || ':' || egysegar || ':' || nettoertek FROM ajanlatkemenyei "
        "WHERE azon NOT IN (-1, " +
        c + ") ORDER BY 1)");
}

// Where the chimney's stored unit price and net value differ from those its rows give at its discount and
// quantity (0 decimals, half up: each row R(R(price x (1 - d/100)) x quantity)); empty when they agree.
std::string PriceDisagreement(const FlowRig& rig, std::int32_t chimney) {
    const std::string c = std::to_string(chimney);
    const std::string stored =
        rig.Scalar("SELECT egysegar || '/' || nettoertek FROM ajanlatkemenyei WHERE azon=" + c);
    if (stored == "<none>")
        return "no chimney " + c;
    const double discount = std::stod(rig.Scalar("SELECT engedmeny FROM ajanlatkemenyei WHERE azon=" + c));
    const int quantity = std::stoi(rig.Scalar("SELECT mennyiseg FROM ajanlatkemenyei WHERE azon=" + c));
    std::istringstream rows(rig.Scalar("SELECT group_concat(mennyiseg || ' ' || egysegar, ' ') FROM "
                                       "kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
                                       c));
    double unit = 0;
    double price = 0;
    for (int pieces = 0; rows >> pieces >> price;)
        unit = RoundToDecimals(
            unit + RoundToDecimals(RoundToDecimals(price * (1 - discount / 100), 0) * pieces, 0), 0);
    const double net = RoundToDecimals(quantity * unit, 0);
    const std::string computed = FormatSQL("%g/%g", {unit, net});
    return std::stod(stored) == unit && std::stod(stored.substr(stored.find('/') + 1)) == net
               ? std::string()
               : "stored " + stored + ", rows give " + computed;
}

// The editor's fields a user types or chooses.
std::vector<QString> EditorInput(const TpOffersChimneys& p) {
    return {p.eOCName->text(),
            p.cbOCHeight->currentText(),
            p.eOCQuantity->text(),
            p.eOCDiscount->text(),
            p.cbOCPaletteType->currentText(),
            p.eOCPaletteQuantity->text(),
            p.flue1.cbType->currentText(),
            p.flue1.cbSize->currentText()};
}

enum class Opened { EditedChimney, NewChimneyOfOffer, QuickChimney };

const char* WhatOpened(Opened how) {
    return how == Opened::EditedChimney       ? "edited chimney"
           : how == Opened::NewChimneyOfOffer ? "new chimney of the offer"
                                              : "quick chimney";
}

// The chimney editor opened on chimney 3 of offer 2, on a new chimney of that offer, or on a quick chimney
// going into it; false where it did not open so.
bool OpenChimney(TfMain& w, Opened how) {
    TpOffersChimneys& p = *w.pOffersChimneys;
    switch (how) {
    case Opened::EditedChimney:
        return EditChimneyOfOffer(w, kOffer, kEdited);
    case Opened::NewChimneyOfOffer:
        return InsertChimneyInOffer(w, kOffer);
    case Opened::QuickChimney:
        ClickType(w, "btnQRV");
        ChooseInGrid(w, p.bOCCustomer, 1);
        ChooseInGrid(w, p.bOCOffer, kOffer);
        return !testing::Test::HasFatalFailure() && w.State().program.QuickOfferId == kOffer;
    }
    return false;
}

TEST(ChimneyPartList, IsTheListOfTheChimneyOkFilesAndLeadsBackToTheEditor) {
    for (const Opened how : {Opened::EditedChimney, Opened::NewChimneyOfOffer, Opened::QuickChimney}) {
        SCOPED_TRACE(WhatOpened(how));
        FlowRig rig("installed_hu_userdata", kStockOrder);
        TwoOffersThreeChimneys(rig);
        const std::int32_t listed = -1; // the working chimney, in every mode
        const std::string others = OtherChimneys(rig, listed);
        const std::string othersThanEdited = OtherChimneys(rig, kEdited);
        std::int32_t filed = 0;
        std::vector<std::string> shown;
        std::vector<std::string> reopened;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            TpGrid& g = *w.pGrid;
            const ProgramState& s = w.State().program;
            const bool quick = how == Opened::QuickChimney;
            ASSERT_TRUE(OpenChimney(w, how));
            TypeHeight(w, "9");
            TypeText(p.eOCQuantity, "2");
            Click(p.bOCPrice);
            const std::vector<QString> typed = EditorInput(p);

            ASSERT_TRUE(p.bOCParts->isEnabled());
            Click(p.bOCParts);
            ASSERT_EQ(s.CurrentTableKind, dtChimneysParts);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
            EXPECT_EQ(GridKeys(w), RowsOf(rig, listed));
            EXPECT_TRUE(g.bGridChoose->isVisibleTo(&g));
            EXPECT_EQ(g.bGridChoose->text().toStdString(), ResStr("common", "scapreturn"));

            // Added, changed, added and deleted: the list's chimney and its price alone change, and
            // outside quick mode the editor behind the list keeps the tree and the menus closed.
            const auto changedOnlyItsChimney = [&] {
                EXPECT_EQ(OtherChimneys(rig, listed), others);
                if (listed > 0) {
                    EXPECT_EQ(PriceDisagreement(rig, listed), "");
                }
                EXPECT_EQ(GridKeys(w), RowsOf(rig, listed));
                EXPECT_FALSE(w.tvNav->isEnabled());
                if (!quick) {
                    EXPECT_FALSE(w.miPriceSettings->isEnabled());
                }
            };
            const std::string newest = "SELECT max(azon) FROM kemenyalkatreszei WHERE modositva='T'";
            AddRow(w, kPart, 1);
            const std::string first = rig.Scalar(newest);
            EXPECT_EQ(rig.Scalar("SELECT ajanlatkemenyeazon || '/' || ajanlatazon || '/' || mennyiseg FROM "
                                 "kemenyalkatreszei WHERE azon=" +
                                 first),
                      std::to_string(listed) + "/" + std::to_string(kOffer) + "/1");
            changedOnlyItsChimney();
            ASSERT_TRUE(ClickGridRowOf(w, std::stoi(first)));
            Click(g.bGridEdit);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
            TypeText(w.pChimneysParts->eCPQuantity, "2");
            Click(w.pChimneysParts->bCPOK);
            EXPECT_EQ(rig.Scalar("SELECT mennyiseg FROM kemenyalkatreszei WHERE azon=" + first), "2");
            changedOnlyItsChimney();
            AddRow(w, kPart, 1);
            const std::string second = rig.Scalar(newest);
            ASSERT_NE(second, first);
            changedOnlyItsChimney();
            ASSERT_TRUE(ClickGridRowOf(w, std::stoi(second)));
            rig.ui.answers = {DialogAnswer::Yes};
            Click(g.bGridDelete);
            EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE azon=" + second), "0");
            changedOnlyItsChimney();

            // Back to the editor as it was typed.
            Click(g.bGridChoose);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_EQ(s.CurrentTableKind, dtOffersChimneys);
            EXPECT_EQ(s.Mode(dtOffersChimneys), how == Opened::EditedChimney ? pmEdit : pmAdd);
            EXPECT_EQ(EditorInput(p), typed);
            shown = PriceSummaryShown(p);
            EXPECT_NE(shown[1], "0");
            ASSERT_TRUE(p.bOCOK->isEnabled());
            rig.ui.messages.clear();
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes}; // hand-edited rows noticed, moulder ring
            Click(p.bOCOK);
            filed = std::stoi(rig.Scalar("SELECT max(azon) FROM ajanlatkemenyei WHERE ajanlatazon=2"));
            ASSERT_EQ(filed > kEdited, how != Opened::EditedChimney)
                << rig.Messages().join(" / ").toStdString();
            ASSERT_EQ(rig.Scalar("SELECT magassag || '/' || mennyiseg FROM ajanlatkemenyei WHERE azon=" +
                                 std::to_string(filed)),
                      "9.0/2");
            ASSERT_TRUE(EditChimneyOfOffer(w, kOffer, filed));
            reopened = PriceSummaryShown(p);
        }),
                  0);
        // Filed with the rows made meanwhile (the edited chimney keeps its own -2 as well), at the price the
        // editor showed; nothing is left with the working chimney.
        EXPECT_EQ(rig.Scalar("SELECT group_concat(mennyiseg || '@' || ajanlatazon, ' ') FROM (SELECT * FROM "
                             "kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
                             std::to_string(filed) + " AND modositva='T' ORDER BY azon)"),
                  how == Opened::EditedChimney ? "-2@2 2@2" : "2@2");
        EXPECT_EQ(PriceDisagreement(rig, filed), "");
        EXPECT_EQ(reopened, shown);
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 AND "
                             "modositva='T'"),
                  "0");
        EXPECT_EQ(OtherChimneys(rig, filed), how == Opened::EditedChimney ? othersThanEdited : others);
    }
}

// Nothing of an earlier editor session outside quick mode: a new chimney left with Cancel after a
// hand-edited row was added to its part list leaves no row for the next new chimney to file, and a freshly
// opened editor's parts button waits for Price before it shows a list.
TEST(ChimneyPartList, StartsEmptyInEveryEditorSession) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    TwoOffersThreeChimneys(rig);
    const std::string workingHandEdited =
        "SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 AND modositva='T'";
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        TpGrid& g = *w.pGrid;
        const ProgramState& s = w.State().program;
        const auto addChimney = [&] { ASSERT_TRUE(InsertChimneyInOffer(w, kOffer)); };
        addChimney();
        TypeHeight(w, "9");
        Click(p.bOCPrice);
        Click(p.bOCParts);
        AddRow(w, kPart, 1);
        ASSERT_EQ(rig.Scalar(workingHandEdited), "1");
        Click(g.bGridChoose);
        Click(p.bOCCancel);
        ASSERT_EQ(s.Mode(dtOffersChimneys), pmBrowse);

        addChimney();
        EXPECT_FALSE(p.bOCParts->isEnabled());
        EXPECT_EQ(rig.Scalar(workingHandEdited), "0");
        TypeHeight(w, "9");
        Click(p.bOCPrice);
        ASSERT_TRUE(p.bOCParts->isEnabled());
        Click(p.bOCParts);
        EXPECT_EQ(GridKeys(w), RowsOf(rig, -1));
        EXPECT_EQ(rig.Scalar(workingHandEdited), "0");
        Click(g.bGridChoose);
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        ASSERT_EQ(s.Mode(dtOffersChimneys), pmBrowse);

        ASSERT_TRUE(EditChimneyOfOffer(w, kOffer, kEdited));
        EXPECT_FALSE(p.bOCParts->isEnabled());
    }),
              0);
    const std::string filed = rig.Scalar("SELECT max(azon) FROM ajanlatkemenyei WHERE ajanlatazon=2");
    ASSERT_NE(filed, std::to_string(kEdited));
    EXPECT_EQ(
        rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE modositva='T' AND ajanlatkemenyeazon=" +
                   filed),
        "0");
}

// Back from the part list with Return, the editor left with Cancel, saving nothing: the grid
// behind it lists the offer's chimneys again, the edited one current, not the part rows it showed last.
TEST(ChimneyPartList, ReturnThenCancelLeavesTheOffersChimneysInTheGrid) {
    for (const bool edited : {true, false}) {
        SCOPED_TRACE(edited ? "edited chimney" : "new chimney of the offer");
        FlowRig rig("installed_hu_userdata", kStockOrder);
        TwoOffersThreeChimneys(rig);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            TpGrid& g = *w.pGrid;
            const ProgramState& s = w.State().program;
            if (edited) {
                ASSERT_TRUE(EditChimneyOfOffer(w, kOffer, kEdited));
            } else {
                ASSERT_TRUE(InsertChimneyInOffer(w, kOffer));
            }
            TypeHeight(w, "9");
            Click(p.bOCPrice);
            Click(p.bOCParts);
            ASSERT_EQ(s.CurrentTableKind, dtChimneysParts);
            ASSERT_NE(GridKeys(w), (std::vector<std::int32_t>{kEdited}));
            Click(g.bGridChoose);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);

            rig.ui.answers = {DialogAnswer::No}; // should the changes be asked about
            Click(p.bOCCancel);
            EXPECT_EQ(s.Mode(dtOffersChimneys), pmBrowse);
            EXPECT_EQ(s.CurrentTableKind, dtOffersChimneys);
            EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
            EXPECT_EQ(GridKeys(w), (std::vector<std::int32_t>{kEdited}));
            EXPECT_EQ(g.RowId(g.Row()), kEdited);
        }),
                  0);
        EXPECT_EQ(
            rig.Scalar("SELECT count(*) || '/' || max(magassag) FROM ajanlatkemenyei WHERE ajanlatazon=2"),
            "1/8.0");
    }
}

// The tree menu item on the part list in front of the chimney editor leaves the editor behind it too, as
// on the editor's own page: the offer's chimneys in the grid, the tree shown and enabled, the menus back.
// A chimney node chosen then lists that chimney's rows, with no way back to an editor.
TEST(ChimneyPartList, TheTreeMenuItemLeavesTheEditorBehindIt) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    TwoOffersThreeChimneys(rig);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        TpGrid& g = *w.pGrid;
        const ProgramState& s = w.State().program;
        ASSERT_TRUE(EditChimneyOfOffer(w, kOffer, kEdited));
        TypeHeight(w, "9");
        Click(p.bOCPrice);
        Click(p.bOCParts);
        ASSERT_EQ(s.CurrentTableKind, dtChimneysParts);
        w.miOpenTree->trigger();
        EXPECT_EQ(s.Mode(dtOffersChimneys), pmBrowse);
        EXPECT_EQ(s.CurrentTableKind, dtOffersChimneys);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
        EXPECT_EQ(GridKeys(w), (std::vector<std::int32_t>{kEdited}));
        EXPECT_TRUE(w.tvNav->isVisible());
        EXPECT_TRUE(w.tvNav->isEnabled());
        EXPECT_TRUE(w.miPriceSettings->isEnabled());
        // Nothing of the editor was saved.
        EXPECT_EQ(rig.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=3"), "8.0");

        ASSERT_TRUE(ChooseFirstChimneyNode(w, kOffer));
        EXPECT_EQ(GridKeys(w), RowsOf(rig, kEdited));
        EXPECT_FALSE(g.bGridChoose->isVisibleTo(&g));
    }),
              0);
}

// The part grid and the part page name the chimney whose rows they list: a saved chimney opened from the tree
// by its row, the chimney editor's part list (the working chimney, which has no row of its own) by the name
// the editor shows, in every mode.
TEST(ChimneyPartList, TheGridAndThePartPageNameTheChimney) {
    for (const Opened how : {Opened::EditedChimney, Opened::NewChimneyOfOffer, Opened::QuickChimney}) {
        SCOPED_TRACE(WhatOpened(how));
        FlowRig rig("installed_hu_userdata", kStockOrder);
        TwoOffersThreeChimneys(rig);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            TpChimneysParts& cp = *w.pChimneysParts;
            // The names of the grid's rows, each row's chimney column.
            const auto namesListed = [&w] {
                QStringList names;
                for (int row = 0; row < w.pGrid->DataRows(); ++row)
                    names << w.pGrid->model->CellText(row, 1);
                names.removeDuplicates();
                return names;
            };
            // Opened from the tree first: the saved chimney's rows carry its name.
            ASSERT_TRUE(ChooseFirstChimneyNode(w, kOffer));
            ASSERT_GT(w.pGrid->DataRows(), 0);
            EXPECT_EQ(namesListed(), QStringList{"Chimney 3"});

            ASSERT_TRUE(OpenChimney(w, how));
            if (how == Opened::QuickChimney)
                TypeText(p.eOCName, "Kazan oldal");
            TypeHeight(w, "9");
            Click(p.bOCPrice);
            const QString name = p.eOCName->text();
            ASSERT_FALSE(name.isEmpty());
            Click(p.bOCParts);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
            ASSERT_GT(w.pGrid->DataRows(), 0);
            EXPECT_EQ(namesListed(), QStringList{name});
            // The part page names it too, for a new row and for a hand-edited one.
            Click(w.pGrid->bGridAdd);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
            EXPECT_EQ(cp.cbCPOffersChimney->currentText(), name);
            Click(cp.bCPCancel);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
            if (how == Opened::EditedChimney) {
                std::int32_t handEdited = 0;
                for (int row = 1; row <= w.pGrid->DataRows(); ++row)
                    if (rig.Scalar("SELECT modositva FROM kemenyalkatreszei WHERE azon=" +
                                   std::to_string(w.pGrid->RowId(row))) == "T")
                        handEdited = w.pGrid->RowId(row);
                ASSERT_TRUE(ClickGridRowOf(w, handEdited));
                Click(w.pGrid->bGridEdit);
                ASSERT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
                EXPECT_EQ(cp.cbCPOffersChimney->currentText(), name);
            }
        }),
                  0);
    }
}

// Two chimneys with hand-edited rows edited one after the other: the second session brings its own chimney's
// rows in as the first did, so its Price includes its hand-edited row and its OK keeps it, whether the first
// session ended with OK or with Cancel.
TEST(ChimneyPartList, EachEditedChimneysPriceBringsInItsOwnHandEditedRows) {
    const char* const handRows =
        "SELECT count(*) FROM kemenyalkatreszei WHERE modositva='T' AND ajanlatkemenyeazon=";
    for (const bool firstFiled : {true, false}) {
        SCOPED_TRACE(firstFiled ? "the first filed with OK" : "the first cancelled");
        FlowRig rig("installed_hu_userdata", kStockOrder);
        TwoOffersThreeChimneys(rig);
        ASSERT_EQ(rig.Scalar(std::string(handRows) + "2"), "1");
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
            TypeHeight(w, "9");
            rig.ui.answers = {DialogAnswer::Yes};
            Click(p.bOCPrice);
            ASSERT_EQ(rig.Scalar(std::string(handRows) + "-1"), "1");
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(firstFiled ? p.bOCOK : p.bOCCancel);
            ASSERT_EQ(w.State().program.Mode(dtOffersChimneys), pmBrowse) << rig.MessagesLine();

            ASSERT_TRUE(EditChimneyOfOffer(w, 1, 2));
            TypeHeight(w, "10");
            rig.ui.answers = {DialogAnswer::Yes};
            Click(p.bOCPrice);
            EXPECT_EQ(rig.Scalar(std::string(handRows) + "-1"), "1");
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(p.bOCOK);
            ASSERT_EQ(w.State().program.Mode(dtOffersChimneys), pmBrowse) << rig.MessagesLine();
        }),
                  0);
        EXPECT_EQ(rig.Scalar(std::string(handRows) + "2"), "1");
        EXPECT_EQ(rig.Scalar(std::string(handRows) + "1"), "1");
        EXPECT_EQ(PriceDisagreement(rig, 2), "");
    }
}

} // namespace
} // namespace fluvora::test
