// Two copies of the program on one database file: the second deletes, in its Pallets grid, the pallet the
// first copy's chimney editor has chosen. Every unit of work of that editor which would charge, print or
// write the pallet (Price, the printing page, the part page of its part list, the worksheet export) refuses
// with the deletion message that OK shows, lets the pallet go from the editor's list and choice, and
// charges, prints and writes nothing.
#include "tests/app_flow/FlowRig.h"
#include "tests/output_preview/PreviewRig.h"

#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"
#include "output/preview/TfPrintPv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";
const std::int32_t kPart = 131; // a catalogue part the QRV's list holds, on flue 1

std::string Common(const char* id) {
    return ResStr("common", id);
}

// The other copy deletes the record through its grid, as its user does: the row clicked, Delete, Yes.
void DeleteInGrid(FlowRig& rig, TfMain& other, TDataTable kind, std::int32_t id) {
    ASSERT_TRUE(OpenGrid(other, kind));
    ASSERT_TRUE(ClickGridRowOf(other, id));
    rig.otherUi.answers = {DialogAnswer::Yes};
    Click(other.pGrid->bGridDelete);
    ASSERT_EQ(rig.Scalar("SELECT count(*) FROM " +
                         std::string(kind == dtPalettes ? "palettak" : "ajanlatok") +
                         " WHERE azon=" + std::to_string(id)),
              "0")
        << rig.otherUi.messageTexts().join(" / ").toStdString();
}

// Every row of the user's tables, this copy's working chimney included.
std::string AllRows(const FlowRig& rig) {
    std::string rows = rig.Scalar("SELECT count(*) || ':' || total(azon) FROM ajanlatok") + " ";
    for (const char* table : {"ajanlatkemenyei", "kemenyalkatreszei"})
        rows += rig.Scalar(
                    std::string("SELECT count(*) || ':' || total(azon) || ':' || total(mennyiseg) || ':' || "
                                "total(nettoertek) FROM ") +
                    table) +
                " ";
    return rows + rig.Scalar("SELECT group_concat(azon || ':' || coalesce(palettaazon, ''), ' ') FROM "
                             "ajanlatkemenyei WHERE azon<0");
}

// What the editor's refusal leaves: the message OK shows, the pallet out of the list and not chosen, and no
// figure of the pallet (nor any other) shown, as a change of the chimney shows none.
void ExpectPalletGone(const FlowRig& rig, TfMain& w, std::int32_t pallet) {
    EXPECT_EQ(rig.MessagesLine(), Common("swrndeletedpalette"));
    ASSERT_FALSE(rig.ui.messages.empty());
    EXPECT_EQ(rig.ui.messages.back().kind, MessageKind::Warning);
    const TpOffersChimneys& p = *w.pOffersChimneys;
    EXPECT_EQ(IndexOfIntHolderValue(p.cbOCPaletteType, pallet), -1);
    EXPECT_EQ(p.cbOCPaletteType->currentIndex(), -1);
    EXPECT_EQ(PriceSummaryShown(p), std::vector<std::string>(10, "0"));
    EXPECT_FALSE(p.bOCLists->isEnabled());
    EXPECT_EQ(p.cbOCHeight->currentText(), "8"); // the rest of the input stays
}

// This copy's quick chimney of customer 2 into offer 1, on the pallet (0: none chosen), priced; its printouts
// go to `printing`.
void PriceQuickChimney(TfMain& w, ScriptedPrinting& printing, std::int32_t pallet) {
    w.SetPrintingServices(printing);
    TpOffersChimneys& p = *w.pOffersChimneys;
    ClickType(w, "btnQRV");
    ChooseInGrid(w, p.bOCCustomer, 2);
    ChooseInGrid(w, p.bOCOffer, 1);
    if (pallet != 0)
        ChooseHeldItem(p.cbOCPaletteType, pallet);
    TypeHeight(w, "8");
    Click(p.bOCPrice);
}

enum class Unit { Price, PrintOffer, PrintPartlist, PartRow };

TEST(TwoCopies, NoUnitOfTheChimneyEditorChargesOrPrintsAPalletTheOtherDeleted) {
    const struct {
        Unit unit;
        const char* what;
    } cases[] = {
        {Unit::Price, "Price"},
        {Unit::PrintOffer, "the printing page's offer"},
        {Unit::PrintPartlist, "the printing page's part list"},
        {Unit::PartRow, "a row of the part list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlowRig rig("installed_hu_userdata", kStockOrder);
        rig.CopyLogos();
        ScriptedPrinting printing;
        EXPECT_EQ(rig.RunTwoCopies([&](TfMain& a, TfMain& b) {
            TpOffersChimneys& p = *a.pOffersChimneys;
            PriceQuickChimney(a, printing, 3); // "Ládás csomagolás": 6,800 + 2,500
            ASSERT_NE(p.pOCPaletteNetto->text(), "0");
            switch (c.unit) {
            case Unit::PrintOffer:
            case Unit::PrintPartlist:
                Click(p.bOCLists);
                ASSERT_EQ(a.nbUI->currentWidget(), a.pPrinting);
                break;
            case Unit::PartRow:
                Click(p.bOCParts);
                StartPartRow(a, kPart, "1");
                TypeText(a.pChimneysParts->eCPQuantity, "2");
                break;
            case Unit::Price:
                break;
            }
            DeleteInGrid(rig, b, dtPalettes, 3);
            const std::string before = AllRows(rig);
            rig.ui.messages.clear();
            switch (c.unit) {
            case Unit::Price:
                Click(p.bOCPrice);
                break;
            case Unit::PrintOffer:
                Click(a.pPrinting->bPROffer);
                break;
            case Unit::PrintPartlist:
                Click(a.pPrinting->bPRPartlist);
                break;
            case Unit::PartRow:
                Click(a.pChimneysParts->bCPOK);
                break;
            }
            ExpectPalletGone(rig, a, 3);
            EXPECT_EQ(AllRows(rig), before) << "written";
            EXPECT_EQ(printing.modalRuns, 0) << "printed";
            if (c.unit == Unit::PartRow) {
                // The part page stays with what was typed; the editor behind it charges nothing.
                EXPECT_TRUE(a.nbUI->currentWidget() == a.pChimneysParts);
                EXPECT_EQ(a.pChimneysParts->eCPQuantity->text(), "2");
            } else {
                EXPECT_TRUE(a.nbUI->currentWidget() == a.pOffersChimneys);
            }

            // Without the pallet the chimney prices and prints with no pallet charged.
            if (c.unit == Unit::PartRow)
                return;
            rig.ui.messages.clear();
            Click(p.bOCPrice);
            EXPECT_NE(p.pOCNettoSum->text(), "0");
            EXPECT_EQ(p.pOCPaletteNetto->text(), "0");
            Click(p.bOCLists);
            Click(a.pPrinting->bPROffer);
            EXPECT_EQ(printing.modalRuns, 1) << rig.MessagesLine();
            EXPECT_TRUE(rig.ui.messages.empty()) << rig.MessagesLine();
        }),
                  0);
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE palettaazon=3"), "0");
    }
}

// The quick offer the printing page prints the chimney in, deleted by the other copy in its offers grid: the
// printing page says so, as Price and OK do, and prints nothing.
TEST(TwoCopies, ThePrintingPagePrintsNoQuickOfferTheOtherDeleted) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    rig.CopyLogos();
    ScriptedPrinting printing;
    EXPECT_EQ(rig.RunTwoCopies([&](TfMain& a, TfMain& b) {
        PriceQuickChimney(a, printing, 0);
        Click(a.pOffersChimneys->bOCLists);
        DeleteInGrid(rig, b, dtOffers, 1);
        const std::string before = AllRows(rig);
        rig.ui.messages.clear();
        Click(a.pPrinting->bPROffer);
        EXPECT_EQ(rig.MessagesLine(), Common("swrndeletedoffer"));
        EXPECT_EQ(printing.modalRuns, 0) << "printed";
        EXPECT_EQ(AllRows(rig), before) << "written";
        EXPECT_TRUE(a.nbUI->currentWidget() == a.pOffersChimneys);
    }),
              0);
}

// The worksheet export (a Romanian database) of a chimney whose pallet the other copy deleted: refused after
// the file was chosen, and no file written.
TEST(TwoCopies, TheWorksheetExportsNoChimneyWhosePalletTheOtherDeleted) {
    FlowRig rig("installed_ro", "Country=RO\nLanguage=None\n");
    const std::filesystem::path file = rig.dir.file("parts.xls");
    EXPECT_EQ(rig.RunTwoCopies([&](TfMain& a, TfMain& b) {
        TpOffersChimneys& p = *a.pOffersChimneys;
        ClickType(a, "btnQRV");
        ChooseHeldItem(p.cbOCPaletteType, 2);
        TypeHeight(a, "8");
        Click(p.bOCPrice);
        ASSERT_TRUE(p.bOCExcelExport->isEnabled());
        DeleteInGrid(rig, b, dtPalettes, 2);
        const std::string before = AllRows(rig);
        rig.ui.messages.clear();
        rig.ui.saveFiles = {QString::fromStdString(file.string())};
        Click(p.bOCExcelExport);
        ExpectPalletGone(rig, a, 2);
        EXPECT_FALSE(p.bOCExcelExport->isEnabled());
        EXPECT_FALSE(std::filesystem::exists(file)) << "written";
        EXPECT_EQ(AllRows(rig), before);
    }),
              0);
}

} // namespace
} // namespace fluvora::test
