// One chimney's amounts as the chimney editor prices it, as the price offer and the part list print it and
// as the worksheet exports it, through the real main window on the Hungarian fixture: the same net, VAT and
// gross everywhere, exact to the smallest unit, halves going up at the largest sizes the bounds admit.
#include "DocumentCells.h"
#include "tests/app_dialogs/WindowRig.h"
#include "tests/output_preview/PreviewRig.h"
#include "tests/output_worksheet/WorksheetTestSupport.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/Session.h"
#include "configurator/pricing/ChimneyAppraisal.h"
#include "output/ExcelExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fluvora {
namespace {

struct Chimney {
    const char* what;
    int decimals;
    double vat;
    // The one part row: pieces per chimney and unit price; the chimney's discount, quantity, pallets per
    // chimney, pallet and packing price.
    int pieces;
    const char* price;
    const char* discount;
    int quantity;
    int pallets;
    const char* palletPrice;
    const char* packingPrice;
    // Worked out by hand from the decimal numbers.
    double net;     // of the chimney: quantity x its unit price
    double fullNet; // with the pallets and the packing
    double fullVat; // R(VAT % x full net)
    double fullGross;
};

const Chimney kChimneys[] = {
    // 939 575 less 71.9 % is 264 020.575: 264 020.58 a chimney, three of them 792 061.74; six pallets and
    // their packing at 0.05 each; VAT 213 856.8318.
    {"a discounted price that is a half", 2, 27, 1, "939575", "71.9", 3, 2, "0.05", "0.05", 792061.74,
     792062.34, 213856.83, 1005919.17},
    // 1 001 less 50 % is 500.5: 501; 10 000 chimneys of 100 pallets at 1 250 and 1 250 packing each.
    {"the largest counts at no decimals", 0, 27, 1, "1001", "50", 10000, 100, "1250", "1250", 5010000,
     2505010000, 676352700, 3181362700},
    // 10 chimneys of 7 874 010.05 net 78 740 100.50, whose VAT of 27 % is 21 259 827.135.
    {"a VAT that is a half at the largest size", 2, 27, 1, "7874010.05", "0", 10, 1, "0", "0", 78740100.5,
     78740100.5, 21259827.14, 99999927.64},
    // The VAT is that of the whole net: 27 % of 0.10 is 0.027, though that of 0.05 is 0.0135 twice.
    {"the VAT of the whole net", 2, 27, 1, "0.05", "0", 1, 1, "0.05", "0", 0.05, 0.1, 0.03, 0.13},
};

// The documents' logos in the working folder, as the installed program has them.
void CopyLogos() {
    for (const char* folder : {"hu", "en"}) {
        const std::filesystem::path from = test::BinaryDir() / "resources" / "pics" / "Pics" / folder;
        const std::filesystem::path to = std::filesystem::current_path() / "Pics" / folder;
        std::filesystem::create_directories(to);
        for (const char* name : {"LSLogo.png", "RSLogo.png"})
            std::filesystem::copy_file(from / name, to / name);
    }
}

// The text of the cell after the one whose text is `label`.
std::string AfterLabel(const std::vector<std::string>& lines, const std::string& label) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (test::CellText(lines[i]) == label)
            return test::CellText(lines[i + 1]);
    return "(no " + label + ")";
}

TEST(OneComputation, TheEditorTheOfferThePartListAndTheWorksheetGiveTheSameAmounts) {
    for (const Chimney& c : kChimneys) {
        SCOPED_TRACE(c.what);
        test::WindowRig rig;
        CopyLogos();
        AppState& app = rig.state();
        const NumberLocale& locale = app.locale;
        app.info.CurrencyDecimals = c.decimals;
        app.info.CurrencyCode = "EUR";
        app.info.VatPercent = c.vat;
        rig.Exec(FormatSQL("UPDATE info SET afa=%g, penznem='EUR', tizedesjegyek=%d", {c.vat, c.decimals}));
        rig.Exec(FormatSQL("INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek) "
                           "VALUES (7, 'Offer', 1, 0, 'EUR', %d)",
                           {c.decimals}));
        rig.Exec(std::string("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, "
                             "mennyiseg, palettaazon, palettamennyiseg, palettaegysegar, csomagolas_ar, "
                             "kemenyazon) VALUES (70, 'QRV14S', 7, 8.33, ") +
                 c.discount + ", " + std::to_string(c.quantity) + ", 1, " + std::to_string(c.pallets) + ", " +
                 c.palletPrice + ", " + c.packingPrice + ", 31)");
        rig.Exec(
            std::string("INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
                        "mennyiseg, egysegar, kurto, modositva) VALUES ('BKU', 7, 70, 21, ") +
            std::to_string(c.pieces) + ", " + c.price + ", 1, 'F')");
        const auto shown = [&](double amount) { return FormatDecimals(amount, c.decimals, locale); };
        const auto typed = [&](const char* sql) { return LocalizeNumberText(sql, locale); };

        // The editor: the chimney priced from its part row as Price and OK price it, with the pallet's
        // fields as the editor holds them.
        ChimneyRecord editor;
        editor.Quantity = std::to_string(c.quantity);
        editor.Discount = typed(c.discount);
        editor.PaletteQuantity = std::to_string(c.pallets);
        editor.PaletteUnitPrice = typed(c.palletPrice);
        editor.PackingUnitPrice = typed(c.packingPrice);
        const PriceSummary summary =
            AppreciateOffersChimney(MakePricingContext(app, rig.w().Datasets(), 7), 70, editor);
        EXPECT_EQ(summary.texts.pOCNettoSum, shown(c.net));
        EXPECT_EQ(summary.texts.pOCFullNettoSum, shown(c.fullNet));
        EXPECT_EQ(summary.texts.pOCFullVATSum, shown(c.fullVat));
        EXPECT_EQ(summary.texts.pOCFullBruttoSum, shown(c.fullGross));

        // The price offer and the part list of what was filed.
        test::ScriptedPrinting printing;
        std::vector<std::vector<std::string>> printed;
        printing.onModal = [&](QDialog& dialog) {
            printed.push_back(dynamic_cast<TfPrintPv&>(dialog).tpDoc.TableDef());
        };
        rig.w().SetPrintingServices(printing);
        rig.w().PrintEntryPoints().PrintFromGrid(GridPrint::Priceoffer, 7);
        rig.w().PrintEntryPoints().PrintFromGrid(GridPrint::Partlist, 70);
        ASSERT_EQ(printed.size(), 2u) << rig.LastMessage().toStdString();
        const std::string vatLabel = Format(ResStr("common", "stxtprintvat"), {c.vat}, locale);
        EXPECT_EQ(AfterLabel(printed[0], ResStr("common", "stxtprintsumtotal")), shown(c.fullNet));
        EXPECT_EQ(AfterLabel(printed[0], vatLabel), shown(c.fullVat));
        EXPECT_EQ(AfterLabel(printed[0], ResStr("common", "stxtprintowing")), shown(c.fullGross));
        EXPECT_EQ(AfterLabel(printed[1], ResStr("common", "stxtprintnettsaleprice")), shown(c.fullNet));
        EXPECT_EQ(AfterLabel(printed[1], vatLabel), shown(c.fullVat));
        EXPECT_EQ(AfterLabel(printed[1], ResStr("common", "stxtprintgrosssaleprice")), shown(c.fullGross));

        // The worksheet of the chimney's part rows: its quantities at its discounted prices come to the net.
        const std::string file = (std::filesystem::current_path() / "parts.xls").string();
        rig.ui.saveFiles.push_back(QString::fromStdString(file));
        Session session(app, rig.w().Datasets(), rig.ui);
        bOCExcelExportClick(session, QString::number(c.quantity), QString::fromStdString(typed(c.discount)),
                            70, {});
        const auto cells = test::CellsOf(test::TempDir::read(file));
        ASSERT_TRUE(cells.count({1, 2})) << rig.LastMessage().toStdString();
        const double scale = std::pow(10.0, c.decimals);
        const long long pieces = std::llround(StrToFloatDot(test::LabelText(cells.at({1, 1}))));
        const long long price = std::llround(StrToFloatDot(test::LabelText(cells.at({1, 2}))) * scale);
        EXPECT_EQ(pieces * price, std::llround(c.net * scale)) << test::LabelText(cells.at({1, 2}));
    }
}

} // namespace
} // namespace fluvora
