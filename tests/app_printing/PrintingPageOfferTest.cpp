// The printing page outside quick mode (stock-order mode, through the real main window): the documents name
// the offer, customer and vendor of the chimney on the editor, whether it is a saved chimney being edited or
// a new chimney added to the offer.
#include "DocumentCells.h"
#include "tests/app_flow/FlowRig.h"
#include "tests/output_preview/PreviewRig.h"

#include "common/core/ResourceStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

// Offer 1 "Családi ház Szeged" of customer 2 (O'Brien Kft.) and vendor 1, with its chimney 1.
const char* const kOfferName = "Családi ház Szeged";
const char* const kCustomerPhone = "+36 30 555 1234";
const char* const kCustomerName = "Brien Kft.";
const char* const kVendorName = "KAVEN Kéménygyártó Kft.";

bool Holds(const std::vector<std::string>& document, const std::string& text) {
    return LineOf(document, text) != -1;
}

TEST(PrintingPageOffer, TheDocumentsNameTheOfferOfTheChimneyOnScreen) {
    for (const bool edited : {true, false}) {
        SCOPED_TRACE(edited ? "saved chimney edited" : "new chimney of the offer");
        FlowRig rig("installed_hu_userdata", kStockOrder);
        rig.CopyLogos();
        ScriptedPrinting printing;
        std::vector<std::vector<std::string>> documents;
        printing.onModal = [&](QDialog& dialog) {
            documents.push_back(dynamic_cast<TfPrintPv&>(dialog).tpDoc.TableDef());
        };
        std::string fullNet;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            w.SetPrintingServices(printing);
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_TRUE(edited ? EditChimneyOfOffer(w, 1, 1) : InsertChimneyInOffer(w, 1));
            TypeHeight(w, "10");
            Click(p.bOCPrice);
            fullNet = p.pOCFullNettoSum->text().toStdString();
            Click(p.bOCLists);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pPrinting);
            Click(w.pPrinting->bPROffer);
            Click(w.pPrinting->bPRPartlistWPrices);
        }),
                  0);
        ASSERT_EQ(documents.size(), 2u) << rig.MessagesLine();
        const std::vector<std::string>& offer = documents[0];
        const std::vector<std::string>& partList = documents[1];
        EXPECT_TRUE(Holds(offer, kOfferName));
        EXPECT_TRUE(Holds(offer, kCustomerName));
        EXPECT_TRUE(Holds(offer, kVendorName));
        EXPECT_TRUE(Holds(partList, kCustomerName));
        EXPECT_TRUE(Holds(partList, kCustomerPhone));
        if (edited) {
            // The offer's one chimney as the editor holds it, not beside its saved row.
            const int total = LineOf(offer, ">" + ResStr("common", "stxtprintsumtotal") + "<");
            ASSERT_NE(total, -1);
            EXPECT_EQ(CellText(offer[total + 1]), fullNet);
        }
    }
}

} // namespace
} // namespace fluvora::test
