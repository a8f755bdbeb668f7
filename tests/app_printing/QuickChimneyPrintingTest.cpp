// The quick chimney's printouts as a user makes them: a priced chimney, the printing page, a panel button,
// the preview of what the editor holds with the quick-order number after each page number, and the PDF
// saved from it.
#include "tests/app_flow/FlowRig.h"
#include "tests/output_preview/PreviewRig.h"

#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"
#include "support/OutsideTools.h"

#include <QAction>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

TEST(QuickChimneyPrinting, ThePrintingPageShowsAndSavesTheEditorsChimney) {
    REQUIRE_TOOL("pdfinfo");
    FlowRig rig;
    rig.CopyLogos();
    ScriptedPrinting printing;
    std::string additional, orderText;
    std::vector<std::string> document;
    int pages = 0;
    const std::string pdf = rig.dir.file("quick.pdf").string();
    printing.onModal = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TfPrintPv&>(dialog);
        additional = form.tpDoc.PageNoAdditionalText();
        document = form.tpDoc.TableDef();
        pages = form.tpDoc.PageCount();
        rig.ui.saveFiles = {QString::fromStdString(pdf)};
        form.bSaveToPDF->click();
    };
    QString name, size;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        w.SetPrintingServices(printing);
        ClickType(w, "btnQRV");
        TypeHeight(w, "8");
        Click(w.pOffersChimneys->bOCPrice);
        name = w.pOffersChimneys->eOCName->text();
        size = w.pOffersChimneys->cbOCFirstFlueSize->currentText();
        Click(w.pOffersChimneys->bOCLists);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pPrinting);
        orderText = w.State().program.QuickOrderIdText;
        Click(w.pPrinting->bPRPartlist);
    }),
              0);
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.Messages().join("; ").toStdString();
    ASSERT_EQ(printing.modalRuns, 1);
    EXPECT_EQ(additional, "Quick Chimney: " + orderText + " ");
    // The part list of the working chimney, stored from the editor at the press and left in the database.
    EXPECT_EQ(rig.Scalar("SELECT nev FROM ajanlatkemenyei WHERE azon=-1"), name.toStdString());
    bool typeShown = false;
    for (const std::string& line : document)
        typeShown = typeShown || line.find(">QRV" + size.toStdString() + "<") != std::string::npos;
    EXPECT_TRUE(typeShown) << "QRV" << size.toStdString();
    const test::ToolResult info = RunTool({"pdfinfo", pdf});
    EXPECT_NE(info.out.find("Pages:           " + std::to_string(pages)), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("595 x 842 pts (A4)"), std::string::npos) << info.out;
}

// The text of the document's cell `n` cells after the one holding `label`; empty when there is none.
std::string CellAfter(const std::vector<std::string>& document, const std::string& label, std::size_t n) {
    const std::string closing = "</col>";
    for (std::size_t i = 0; i + n < document.size(); ++i) {
        const std::string& line = document[i];
        if (line.size() < label.size() + closing.size() + 1 ||
            line.compare(line.size() - closing.size() - label.size() - 1, std::string::npos,
                         ">" + label + closing) != 0)
            continue;
        const std::string& next = document[i + n];
        const std::size_t open = next.find('>');
        const std::size_t close = next.rfind(closing);
        if (open != std::string::npos && close != std::string::npos && close > open)
            return next.substr(open + 1, close - open - 1);
    }
    return {};
}

// A quick chimney priced after one filed with a pallet, with none preselected: the offer printed from the
// printing page charges what the editor's summary shows, and no pallet or packing the editor does not.
TEST(QuickChimneyPrinting, TheOfferPrintedChargesWhatTheEditorShows) {
    FlowRig rig;
    rig.CopyLogos();
    rig.Exec("INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.'); UPDATE palettak SET alapert='F'");
    ScriptedPrinting printing;
    std::vector<std::string> document;
    printing.onModal = [&](QDialog& dialog) { document = dynamic_cast<TfPrintPv&>(dialog).tpDoc.TableDef(); };
    std::vector<std::string> shown;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        w.SetPrintingServices(printing);
        TpOffersChimneys& p = *w.pOffersChimneys;
        ClickType(w, "btnQRV");
        Click(p.bOCCustomer);
        ASSERT_TRUE(ClickGridRowOf(w, 31));
        Click(w.pGrid->bGridChoose);
        ChooseListItem(p.cbOCPaletteType, IndexOfIntHolderValue(p.cbOCPaletteType, 1));
        TypeHeight(w, "8");
        Click(p.bOCPrice);
        ASSERT_TRUE(p.bOCOK->isEnabled());
        Click(p.bOCOK);
        ASSERT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE palettaazon=1"), "1");

        TypeHeight(w, "9");
        Click(p.bOCPrice);
        shown = PriceSummaryShown(p);
        Click(p.bOCLists);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pPrinting);
        Click(w.pPrinting->bPROffer);
    }),
              0);
    ASSERT_EQ(printing.modalRuns, 1) << rig.Messages().join("; ").toStdString();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[4], "0"); // no pallet chosen, none charged
    // A sum row: its label, the pallets counted, the amount; the total: its label, the amount.
    EXPECT_EQ(CellAfter(document, ResStr("common", "stxtprintpalettessumtotal"), 2), shown[4]);
    EXPECT_EQ(CellAfter(document, ResStr("common", "stxtprintpackingchargessumtotal"), 2), "");
    EXPECT_EQ(CellAfter(document, ResStr("common", "stxtprintsumtotal"), 1), shown[7]);
}

// A double quick chimney made a single one: the named discounts listed and the percent printed are those of
// its first type, the percent chosen while it was double staying until another name is chosen.
TEST(QuickChimneyPrinting, TheOfferPrintedHasTheDiscountOfTheChimneysType) {
    FlowRig rig;
    rig.CopyLogos();
    ScriptedPrinting printing;
    std::vector<std::string> document;
    printing.onModal = [&](QDialog& dialog) { document = dynamic_cast<TfPrintPv&>(dialog).tpDoc.TableDef(); };
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        w.SetPrintingServices(printing);
        TpOffersChimneys& p = *w.pOffersChimneys;
        const auto choose = [](QComboBox* list, const QString& text) {
            ChooseListItem(list, list->findText(text));
        };
        ClickType(w, "btnDouble");
        choose(p.cbOCDiscount, "Nagykereskedői kedvezmény");
        EXPECT_EQ(p.eOCDiscount->text(), "14");
        choose(p.flue2.cbType, "");
        ASSERT_EQ(p.cbOCDiscount->findText("Nagykereskedői kedvezmény"), -1);
        EXPECT_EQ(p.eOCDiscount->text(), "14");
        choose(p.cbOCDiscount, "Projektkedvezmény");
        EXPECT_EQ(p.eOCDiscount->text(), "18.5");
        TypeHeight(w, "8");
        Click(p.bOCPrice);
        Click(p.bOCLists);
        Click(w.pPrinting->bPROffer);
    }),
              0);
    ASSERT_EQ(printing.modalRuns, 1) << rig.Messages().join("; ").toStdString();
    EXPECT_EQ(rig.Scalar("SELECT engedmeny FROM ajanlatkemenyei WHERE azon=-1"), "18.5");
    EXPECT_EQ(std::count_if(
                  document.begin(), document.end(),
                  [](const std::string& line) { return line.find(">18.50 %</col>") != std::string::npos; }),
              1);
}

// Printing stores the working chimney (-1); in a database without chimneys it is then the table's only
// row. The chimney filed next is a record like any other: its key is 1, its tree node holds it, and the
// grid selects, prints and deletes it.
TEST(QuickChimneyPrinting, TheFirstChimneyFiledAfterPrintingIsARecordLikeAnyOther) {
    FlowRig rig;
    rig.CopyLogos();
    rig.Exec("INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.')");
    ScriptedPrinting printing;
    std::vector<std::string> shown;
    printing.onModal = [&](QDialog& dialog) {
        shown.push_back(dynamic_cast<TfPrintPv&>(dialog).tpDoc.PageNoAdditionalText());
    };
    std::string name;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        w.SetPrintingServices(printing);
        TpOffersChimneys& p = *w.pOffersChimneys;
        ClickType(w, "btnQRV");
        TypeHeight(w, "8");
        Click(p.bOCPrice);
        name = p.eOCName->text().toStdString();
        Click(p.bOCCustomer);
        ASSERT_TRUE(ClickGridRowOf(w, 31));
        Click(w.pGrid->bGridChoose);
        Click(p.bOCLists);
        Click(w.pPrinting->bPRPartlist);
        ASSERT_EQ(rig.Scalar("SELECT group_concat(azon) FROM ajanlatkemenyei"), "-1");
        Click(w.pPrinting->bPRCancel);
        ASSERT_TRUE(p.bOCOK->isEnabled());
        Click(p.bOCOK);
        EXPECT_EQ(rig.Scalar("SELECT azon FROM ajanlatkemenyei WHERE nev='" + name + "'"), "1");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=0"), "0");
        EXPECT_NE(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1"), "0");

        // Back to the tree: the offer's node holds the chimney's node with its key.
        w.miOpenTree->trigger();
        QTreeWidgetItem* offer = w.Browser().tnOffers->child(0);
        ASSERT_NE(offer, nullptr);
        ASSERT_EQ(offer->childCount(), 1);
        const std::optional<TIntHolder> held = IntHolderFrom(offer->child(0)->data(0, HolderRole));
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(held->Value, 1);
        w.tvNav->setCurrentItem(offer);
        ASSERT_EQ(w.State().program.CurrentTableKind, dtOffersChimneys);
        ASSERT_TRUE(ClickGridRowOf(w, 1));
        Click(w.pGrid->bGridPrintPartlistWithoutPrices);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1], name);
        rig.ui.answers = {DialogAnswer::Yes};
        Click(w.pGrid->bGridDelete);
        EXPECT_EQ(offer->childCount(), 0);
        EXPECT_EQ(w.pGrid->DataRows(), 0);
    }),
              0);
    // The delete's confirmation is the only question asked.
    EXPECT_EQ(rig.Messages(),
              QStringList({QString::fromStdString(ResStr("common", "scnfdeleteofferschimney"))}));
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon>=0"), "0");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei"), "0");
}

} // namespace
} // namespace fluvora::test
