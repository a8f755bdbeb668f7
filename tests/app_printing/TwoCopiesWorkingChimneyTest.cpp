// Two copies of the program on one database file, each pricing a quick chimney in the chimney editor at the
// same time: each sees, prints and files only its own working chimney, and a type button in one leaves the
// other's rows alone.
#include "tests/app_flow/FlowRig.h"
#include "tests/output_preview/PreviewRig.h"

#include "output/preview/TfPrintPv.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";
const std::int32_t kPart = 131; // a catalogue part the QRV's list holds, on flue 1

// What a copy printed of its quick chimney's part list.
struct Printed {
    ScriptedPrinting printing;
    std::vector<std::string> document;
    Printed() {
        printing.onModal = [this](QDialog& dialog) {
            document = dynamic_cast<TfPrintPv&>(dialog).tpDoc.TableDef();
        };
    }
    bool Shows(const std::string& text) const {
        for (const std::string& line : document)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// The rows of a working chimney as "part:quantity:modified" in key order.
std::string WorkingRows(const FlowRig& rig, std::int32_t key) {
    return rig.Scalar("SELECT group_concat(alkatreszazon || ':' || mennyiseg || ':' || modositva, ' ') FROM "
                      "(SELECT * FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
                      std::to_string(key) + " ORDER BY azon)");
}

TEST(TwoCopies, EachPricesListsPrintsAndFilesOnlyItsOwnWorkingChimney) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    rig.CopyLogos();
    Printed printedA, printedB;
    std::int32_t keyA = 0, keyB = 0;
    std::string pricedA, pricedB;
    EXPECT_EQ(rig.RunTwoCopies([&](TfMain& a, TfMain& b) {
        a.SetPrintingServices(printedA.printing);
        b.SetPrintingServices(printedB.printing);
        keyA = a.State().program.WorkingChimneyId;
        keyB = b.State().program.WorkingChimneyId;
        EXPECT_NE(keyA, keyB);
        ASSERT_LT(keyA, 0);
        ASSERT_LT(keyB, 0);
        const auto price = [&](TfMain& w, const char* height) {
            ClickType(w, "btnQRV");
            ChooseInGrid(w, w.pOffersChimneys->bOCCustomer, 2);
            ChooseInGrid(w, w.pOffersChimneys->bOCOffer, 1);
            TypeHeight(w, height);
            Click(w.pOffersChimneys->bOCPrice);
        };
        price(a, "8");
        pricedA = WorkingRows(rig, keyA);
        ASSERT_NE(pricedA, "<none>");
        // The other copy's type button and Price leave the first copy's rows as they are.
        price(b, "9");
        pricedB = WorkingRows(rig, keyB);
        ASSERT_NE(pricedB, "<none>");
        EXPECT_NE(pricedB, pricedA);
        EXPECT_EQ(WorkingRows(rig, keyA), pricedA);

        // Each part list is its own copy's, and so is each hand-edited row.
        for (auto [w, key, quantity] : {std::tuple{&a, keyA, 1}, std::tuple{&b, keyB, 2}}) {
            Click(w->pOffersChimneys->bOCParts);
            ASSERT_EQ(w->nbUI->currentWidget(), w->pGrid);
            EXPECT_EQ(GridKeys(*w), RowsOf(rig, key));
            AddRow(*w, kPart, quantity);
            EXPECT_EQ(GridKeys(*w), RowsOf(rig, key));
            Click(w->pGrid->bGridChoose);
            ASSERT_EQ(w->nbUI->currentWidget(), w->pOffersChimneys);
        }
        EXPECT_EQ(WorkingRows(rig, keyA), pricedA + " " + std::to_string(kPart) + ":1:T");
        EXPECT_EQ(WorkingRows(rig, keyB), pricedB + " " + std::to_string(kPart) + ":2:T");

        // Each prints its own chimney's part list.
        for (TfMain* w : {&a, &b}) {
            Click(w->pOffersChimneys->bOCLists);
            Click(w->pPrinting->bPRPartlist);
            Click(w->pPrinting->bPRCancel);
        }
        EXPECT_TRUE(printedA.Shows(">8 lm<"));
        EXPECT_FALSE(printedA.Shows(">9 lm<"));
        EXPECT_TRUE(printedB.Shows(">9 lm<"));
        EXPECT_FALSE(printedB.Shows(">8 lm<"));

        // Each files its own chimney with its own hand-edited row.
        for (TfMain* w : {&a, &b}) {
            ASSERT_TRUE(w->pOffersChimneys->bOCOK->isEnabled());
            Click(w->pOffersChimneys->bOCOK);
        }
    }),
              0);
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.Messages().join("; ").toStdString();
    EXPECT_TRUE(rig.otherUi.messages.empty()) << rig.otherUi.messageTexts().join("; ").toStdString();
    const auto filed = [&](const char* height) {
        const std::string chimney = rig.Scalar(
            std::string(
                "SELECT max(azon) FROM ajanlatkemenyei WHERE azon>1 AND ajanlatazon=1 AND magassag=") +
            height);
        return rig.Scalar(
            "SELECT group_concat(mennyiseg, ' ') FROM kemenyalkatreszei WHERE modositva='T' AND "
            "ajanlatkemenyeazon=" +
            chimney);
    };
    EXPECT_EQ(filed("8"), "1");
    EXPECT_EQ(filed("9"), "2");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon<0"), "0");
}

} // namespace
} // namespace fluvora::test
