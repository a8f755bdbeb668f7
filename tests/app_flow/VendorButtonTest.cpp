// The chimney editor's vendor button in stock-order mode, through the real main window: offered in quick
// mode, where a vendor is chosen and the grid leads back to the editor; not offered outside it, where no
// vendor can be chosen for the chimney and a vendor grid would leave the editor behind with no way back.
#include "FlowRig.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

enum class Opened { EditedChimney, NewChimneyOfOffer };

// A saved chimney opened for editing or a new chimney of its offer, height changed and priced: the vendor
// button is not there to press, and a press of it leaves the editor with its priced input as it was.
TEST(VendorButton, OutsideQuickModeTheEditorKeepsItsPricedInput) {
    for (const Opened how : {Opened::EditedChimney, Opened::NewChimneyOfOffer}) {
        SCOPED_TRACE(how == Opened::EditedChimney ? "edited chimney" : "new chimney of the offer");
        FlowRig rig("installed_hu_userdata", kStockOrder);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            const ProgramState& s = w.State().program;
            ASSERT_TRUE(how == Opened::EditedChimney ? EditChimneyOfOffer(w, 1, 1)
                                                     : InsertChimneyInOffer(w, 1));
            TypeHeight(w, "10");
            Click(p.bOCPrice);
            const std::vector<std::string> priced = PriceSummaryShown(p);
            ASSERT_NE(priced[1], "0");
            ASSERT_TRUE(p.bOCOK->isEnabled());
            EXPECT_TRUE(p.bOCVendor->isHidden());
            EXPECT_FALSE(p.bOCVendor->isEnabled());

            rig.ui.messages.clear();
            Click(p.bOCVendor);
            EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_EQ(s.CurrentTableKind, dtOffersChimneys);
            EXPECT_EQ(s.Mode(dtOffersChimneys), how == Opened::EditedChimney ? pmEdit : pmAdd);
            EXPECT_EQ(p.cbOCHeight->currentText(), "10");
            EXPECT_EQ(PriceSummaryShown(p), priced);
            EXPECT_TRUE(p.bOCOK->isEnabled());
            EXPECT_TRUE(rig.ui.messages.empty()) << rig.MessagesLine();
        }),
                  0);
    }
}

// In quick mode the button is offered, and its grid's Choose leads back to the editor with its input.
TEST(VendorButton, InQuickModeTheVendorIsChosenAndTheEditorComesBack) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        ClickType(w, "btnQRV");
        TypeHeight(w, "9");
        EXPECT_FALSE(p.bOCVendor->isHidden());
        ASSERT_TRUE(p.bOCVendor->isEnabled());
        ChooseInGrid(w, p.bOCVendor, 2);
        EXPECT_EQ(w.State().program.QuickVendorId, 2);
        EXPECT_EQ(p.cbOCHeight->currentText(), "9");

        // Back in the tree and into an edit, the button is gone again.
        w.miOpenTree->trigger();
        ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
        EXPECT_TRUE(p.bOCVendor->isHidden());
    }),
              0);
}

} // namespace
} // namespace fluvora::test
