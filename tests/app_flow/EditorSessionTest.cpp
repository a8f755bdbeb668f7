// Every new session of the chimney editor starts clean, through the real main window: the price summary at
// 0 and, with no pallet marked default, no pallet and no pallet prices, so pricing charges no pallet for it;
// whatever the session before it showed or used.
#include "FlowRig.h"

#include "common/qt/Holders.h"

#include <QTest>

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

} // namespace
} // namespace fluvora::test
