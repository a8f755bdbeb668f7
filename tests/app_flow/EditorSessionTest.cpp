// Every new session of the chimney editor starts clean, through the real main window: the price summary at
// 0 and, with no pallet marked default, no pallet and no pallet prices, so pricing charges no pallet for it;
// the saving buttons (OK, Parts, Lists) as a fresh start of its mode shows them, so nothing the session has
// not priced is listed, printed or filed; whatever the session before it showed or used. A tree node chosen
// after a quick chimney ended shows no page of that chimney.
#include "FlowRig.h"

#include "common/qt/Holders.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

TEST(EditorSession, StartsWithNothingOfTheSessionBeforeAndChargesNoPalletNotChosen) {
    enum class Before { EditedChimneyCancelled, QuickChimneyFiledWithAPallet };
    for (const Before before : {Before::EditedChimneyCancelled, Before::QuickChimneyFiledWithAPallet}) {
        SCOPED_TRACE(before == Before::EditedChimneyCancelled ? "a new chimney after an edited one"
                                                              : "a quick chimney after one filed");
        FlowRig rig("installed_hu_userdata");
        rig.Exec("UPDATE palettak SET alapert='F'"); // nothing preselected
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            const ProgramState& s = w.State().program;
            const std::vector<std::string> zeros(10, "0");
            if (before == Before::EditedChimneyCancelled) {
                // The stored chimney's summary, its pallet and prices are shown; Cancel, then Insert.
                ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
                ASSERT_NE(PriceSummaryShown(p)[5], "0"); // its pallets' VAT
                Click(p.bOCCancel);
                ASSERT_EQ(s.Mode(dtOffersChimneys), pmBrowse);
                w.pGrid->sgGrid->setFocus();
                QTest::keyClick(w.pGrid->sgGrid, Qt::Key_Insert);
            } else {
                // Filed with a pallet: OK starts the next quick chimney.
                ClickType(w, "btnQRV");
                ChooseInGrid(w, p.bOCCustomer, 1);
                ChooseListItem(p.cbOCPaletteType, IndexOfIntHolderValue(p.cbOCPaletteType, 1));
                TypeHeight(w, "9");
                Click(p.bOCPrice);
                ASSERT_NE(PriceSummaryShown(p)[4], "0"); // the pallet's charge
                ASSERT_TRUE(p.bOCOK->isEnabled());
                Click(p.bOCOK);
                ASSERT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon > 1"), "1")
                    << rig.Messages().join(" / ").toStdString();
            }
            ASSERT_EQ(s.Mode(dtOffersChimneys), pmAdd);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_EQ(PriceSummaryShown(p), zeros);
            EXPECT_EQ(p.cbOCPaletteType->currentIndex(), -1);
            EXPECT_EQ(p.eOCPaletteUnitPrice->text(), "0");
            EXPECT_EQ(p.eOCPackingUnitprice->text(), "0");

            // Priced without a pallet: the chimneys are charged, no pallet is.
            TypeHeight(w, "9");
            ASSERT_TRUE(p.bOCPrice->isEnabled());
            Click(p.bOCPrice);
            const std::vector<std::string> priced = PriceSummaryShown(p);
            EXPECT_NE(priced[1], "0");
            EXPECT_EQ((std::vector<std::string>{priced[4], priced[5], priced[6]}),
                      (std::vector<std::string>{"0", "0", "0"}));
            EXPECT_EQ((std::vector<std::string>{priced[7], priced[8], priced[9]}),
                      (std::vector<std::string>{priced[1], priced[2], priced[3]}));
        }),
                  0);
    }
}

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";
const char* const kOwnOffers = "Country=HU\nLanguage=None\n";

// The row of the saving buttons under the summary and the state of those that act on a priced chimney.
struct SavingButtons {
    bool rowShown = false;
    bool ok = false;
    bool parts = false;
    bool lists = false;
    friend bool operator==(const SavingButtons&, const SavingButtons&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SavingButtons& b) {
        return out << "row " << b.rowShown << ", OK " << b.ok << ", Parts " << b.parts << ", Lists "
                   << b.lists;
    }
};

SavingButtons ButtonsShown(const TpOffersChimneys& p) {
    return {!p.pOCSavingButtons->isHidden(), p.bOCOK->isEnabled(), p.bOCParts->isEnabled(),
            p.bOCLists->isEnabled()};
}

enum class Start { Insert, Edit, TypeButton };

// The editor's session of that mode started right after the program's start.
void StartSession(TfMain& w, Start start) {
    switch (start) {
    case Start::Insert:
        ASSERT_TRUE(InsertChimneyInOffer(w, 1));
        break;
    case Start::Edit:
        ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
        break;
    case Start::TypeButton:
        ClickType(w, "btnQRV");
        break;
    }
}

// Priced as typed: the height, then Price; the saving buttons are then shown.
void Price(TfMain& w, const char* height) {
    TpOffersChimneys& p = *w.pOffersChimneys;
    TypeHeight(w, height);
    ASSERT_TRUE(p.bOCPrice->isEnabled());
    Click(p.bOCPrice);
    ASSERT_FALSE(p.pOCSavingButtons->isHidden());
    ASSERT_TRUE(p.bOCLists->isEnabled());
}

TEST(EditorSession, EveryNewSessionShowsTheSavingButtonsOfAFreshStart) {
    struct Case {
        const char* what;
        const char* settings;
        Start start;
        std::function<void(FlowRig&, TfMain&)> before; // a session priced and ended, leading to the new one
    } cases[] = {
        {"Insert after an edited chimney priced and cancelled", kStockOrder, Start::Insert,
         [](FlowRig& rig, TfMain& w) {
             ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
             Price(w, "10");
             rig.ui.answers = {DialogAnswer::No}; // the save question
             Click(w.pOffersChimneys->bOCCancel);
             ASSERT_EQ(w.State().program.Mode(dtOffersChimneys), pmBrowse);
             w.pGrid->sgGrid->setFocus();
             QTest::keyClick(w.pGrid->sgGrid, Qt::Key_Insert);
         }},
        {"edit mode after an Insert filed with OK", kStockOrder, Start::Edit,
         [](FlowRig& rig, TfMain& w) {
             ASSERT_TRUE(InsertChimneyInOffer(w, 1));
             Price(w, "9");
             rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
             Click(w.pOffersChimneys->bOCOK);
             ASSERT_EQ(w.State().program.Mode(dtOffersChimneys), pmBrowse) << rig.MessagesLine();
             ASSERT_TRUE(ClickGridRowOf(w, 1));
             Click(w.pGrid->bGridEdit);
         }},
        {"the quick chimney after one filed with OK", kOwnOffers, Start::TypeButton,
         [](FlowRig& rig, TfMain& w) {
             ClickType(w, "btnQRV");
             ChooseInGrid(w, w.pOffersChimneys->bOCCustomer, 1);
             Price(w, "9");
             rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
             Click(w.pOffersChimneys->bOCOK);
             ASSERT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon > 1"), "1")
                 << rig.MessagesLine();
         }},
        {"a type button after a quick chimney priced and cancelled", kStockOrder, Start::TypeButton,
         [](FlowRig&, TfMain& w) {
             ClickType(w, "btnQRV");
             Price(w, "9");
             Click(w.pOffersChimneys->bOCCancel);
             ASSERT_EQ(w.nbUI->currentWidget(), w.pChoose);
             ClickType(w, "btnQRV");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavingButtons fresh;
        FlowRig freshRig("installed_hu_userdata", c.settings);
        EXPECT_EQ(freshRig.Run([&](TfMain& w) {
            StartSession(w, c.start);
            fresh = ButtonsShown(*w.pOffersChimneys);
        }),
                  0);
        EXPECT_FALSE(fresh.rowShown);

        FlowRig rig("installed_hu_userdata", c.settings);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            c.before(rig, w);
            ASSERT_TRUE(w.State().program.InAddOrEditMode(dtOffersChimneys));
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_EQ(ButtonsShown(p), fresh);
            // Lists leads to no printing of what this session has not priced.
            Click(p.bOCLists);
            EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            // This session's own Price shows them.
            Price(w, "9");
        }),
                  0);
    }
}

TEST(EditorSession, TheMasterFilesNodeShowsNoPageOfAQuickChimneyThatEnded) {
    for (const char* settings : {kStockOrder, kOwnOffers}) {
        SCOPED_TRACE(settings);
        FlowRig rig("installed_hu_userdata", settings);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            ClickType(w, "btnQRV");
            Price(w, "9");
            if (settings == kStockOrder) {
                // Its part list seen and left again.
                Click(p.bOCParts);
                ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
                Click(w.pGrid->bGridChoose);
                ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            }
            Click(p.bOCCancel);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pChoose);
            w.miOpenTree->trigger();
            QApplication::processEvents();
            QWidget* const shown = w.nbUI->currentWidget();
            w.tvNav->setCurrentItem(w.Browser().tnMasterFiles);
            QApplication::processEvents();
            EXPECT_EQ(w.nbUI->currentWidget(), shown);
            EXPECT_EQ(w.nbUI->currentWidget(), w.pChoose);
            // A node with a grid of its own still shows it.
            ASSERT_TRUE(OpenGrid(w, dtPalettes));
        }),
                  0);
    }
}

} // namespace
} // namespace fluvora::test
