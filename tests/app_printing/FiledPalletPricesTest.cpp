// A saved offer's printout through the real main window prints each chimney's pallets at the prices the
// chimney was filed with: after the pallet's prices were changed in the pallet editor, the preview of the
// offer shows what the chimney's editor shows.
#include "DocumentCells.h"
#include "tests/app_flow/FlowRig.h"
#include "tests/output_preview/PreviewRig.h"

#include "common/core/ResourceStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

// Only the digits of an amount, so amounts compare whatever the locale groups them with.
std::string Digits(const std::string& text) {
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    return digits;
}

TEST(FiledPalletPrices, ThePrintedOfferShowsThePalletPricesItsChimneyWasFiledWith) {
    // Offer 1's chimney was filed with its pallet at 4 500 and packing at 1 200.
    FlowRig rig("installed_hu_userdata");
    fs::create_directories(rig.dir.file("Pics") / "hu");
    for (const char* name : {"LSLogo.png", "RSLogo.png"})
        fs::copy_file(BinaryDir() / "resources" / "pics" / "Pics" / "hu" / name,
                      rig.dir.file("Pics") / "hu" / name);
    ASSERT_EQ(rig.Scalar("SELECT palettaegysegar || '/' || csomagolas_ar FROM ajanlatkemenyei WHERE azon=1"),
              "4500.0/1200.0");
    ScriptedPrinting printing;
    std::vector<std::string> document;
    printing.onModal = [&](QDialog& dialog) { document = dynamic_cast<TfPrintPv&>(dialog).tpDoc.TableDef(); };
    std::string palletsShown, grossShown;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        w.SetPrintingServices(printing);
        ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
        palletsShown = Digits(w.pOffersChimneys->pOCPaletteNetto->text().toStdString());
        grossShown = Digits(w.pOffersChimneys->pOCFullBruttoSum->text().toStdString());
        Click(w.pOffersChimneys->bOCCancel);

        w.Browser().SwitchGridTo(dtPalettes);
        ASSERT_TRUE(ClickGridRowOf(w, 1));
        Click(w.pGrid->bGridEdit);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pPalettes);
        TypeText(w.pPalettes->ePPrice, "9000");
        TypeText(w.pPalettes->epPackingUnitPrice, "2500");
        Click(w.pPalettes->bPOK);
        ASSERT_EQ(rig.Scalar("SELECT ar || '/' || csomagolas_ar FROM palettak WHERE azon=1"),
                  "9000.0/2500.0");

        w.Browser().SwitchGridTo(dtOffers);
        ASSERT_TRUE(ClickGridRowOf(w, 1));
        Click(w.pGrid->bGridPrintPriceoffer);
    }),
              0);
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join("; ").toStdString();
    ASSERT_EQ(palletsShown, "5700"); // one pallet at 4 500 and its packing at 1 200
    ASSERT_FALSE(document.empty());
    // The chimney's pallet line: the pallet's name, then its price, count and value.
    const int pallet = LineOf(document, "EUR raklap (visszaváltható)</col>");
    ASSERT_GT(pallet, 0);
    const auto cell = [&](int line) { return CellText(document[static_cast<std::size_t>(line)]); };
    EXPECT_EQ(Digits(cell(pallet + 2)), "4500");
    EXPECT_EQ(Digits(cell(pallet + 3)), "1");
    EXPECT_EQ(Digits(cell(pallet + 4)), "4500");
    // The sums: pallets and packing as filed, which together are what the editor shows for the pallets, and
    // the amount payable is the editor's full gross.
    const auto sumOf = [&](const char* label, int offset) {
        const int at = LineOf(document, ">" + ResStr("common", label) + "</col>");
        EXPECT_GT(at, 0) << label;
        return at > 0 ? Digits(cell(at + offset)) : std::string();
    };
    EXPECT_EQ(sumOf("stxtprintpalettessumtotal", 2), "4500");
    EXPECT_EQ(sumOf("stxtprintpackingchargessumtotal", 2), "1200");
    EXPECT_EQ(sumOf("stxtprintowing", 1), grossShown);
}

} // namespace
} // namespace fluvora::test
