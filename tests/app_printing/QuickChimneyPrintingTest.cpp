// The quick chimney's printouts as a user makes them: a priced chimney, the printing page, a panel button,
// the preview of what the editor holds with the quick-order number after each page number, and the PDF
// saved from it.
#include "tests/app_flow/FlowRig.h"
#include "tests/output_preview/PreviewRig.h"

#include "common/core/ResourceStrings.h"
#include "support/OutsideTools.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

TEST(QuickChimneyPrinting, ThePrintingPageShowsAndSavesTheEditorsChimney) {
    REQUIRE_TOOL("pdfinfo");
    FlowRig rig;
    fs::create_directories(rig.dir.file("Pics") / "hu");
    for (const char* name : {"LSLogo.png", "RSLogo.png"})
        fs::copy_file(BinaryDir() / "resources" / "pics" / "Pics" / "hu" / name,
                      rig.dir.file("Pics") / "hu" / name);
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

} // namespace
} // namespace fluvora::test
