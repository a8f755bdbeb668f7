// A hand-edited part row that another copy of the program on the same database file deletes while this
// copy is about to delete it, through the real main window.
#include "FlowRig.h"

#include "common/qt/CommonText.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";
const std::int32_t kPart = 131; // a catalogue part the QRV's list holds, on flue 1

// The part grid of a saved chimney: while this copy asks whether to delete a hand-edited row, the other
// copy deletes it. The delete says the row was deleted and writes nothing: no price of the chimney from
// a delete that did not happen.
TEST(OtherCopysPartRows, ADeleteOfARowTheOtherCopyDeletedSaysSoAndWritesNothing) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    const std::int32_t offer = std::stoi(rig.Scalar("SELECT ajanlatazon FROM ajanlatkemenyei WHERE azon=1"));
    const std::string chimneyRow = "SELECT egysegar || '/' || nettoertek FROM ajanlatkemenyei WHERE azon=1";
    std::string before;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ASSERT_TRUE(ChooseFirstChimneyNode(w, offer));
        AddRow(w, kPart, 2);
        const std::int32_t row = std::stoi(rig.Scalar("SELECT max(azon) FROM kemenyalkatreszei"));
        ASSERT_TRUE(ClickGridRowOf(w, row));
        rig.ui.whileShown = [&](const FakeUiServices::Message& shown) {
            if (shown.text != CommonText("scnfdeletechimneyspart"))
                return;
            rig.Exec("DELETE FROM kemenyalkatreszei WHERE azon=" + std::to_string(row));
            before = rig.Scalar(chimneyRow);
        };
        rig.ui.messages.clear();
        rig.ui.answers = {DialogAnswer::Yes};
        Click(w.pGrid->bGridDelete);
        rig.ui.whileShown = nullptr;
        EXPECT_EQ(rig.MessagesLine(),
                  (CommonText("scnfdeletechimneyspart") + " / " + CommonText("swrndeletedchimneyspart"))
                      .toStdString());
    }),
              0);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(rig.Scalar(chimneyRow), before);
}

} // namespace
} // namespace fluvora::test
