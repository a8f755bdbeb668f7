// The printouts as the main window wires them: the grid's print buttons open the preview of the record in
// the current row, and a failure goes through the database error policy: a database error is reported and
// ends the program, any other failure shows its message and the program goes on.
#include "tests/app_dialogs/WindowRig.h"
#include "tests/output_preview/PreviewRig.h"

#include "browser/GridPage.h"
#include "common/db/Datasets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace fluvora {
namespace {

namespace fs = std::filesystem;

// A window over the Hungarian fixture with one offer of one chimney and the documents' logos in its
// working folder; its printing dialogs are scripted.
struct PrintingWindow {
    test::WindowRig rig;
    test::ScriptedPrinting printing;
    std::vector<std::string> shownNames;

    explicit PrintingWindow(bool logos = true) {
        if (logos) {
            // As the demo folder holds them: the Hungarian pictures and the English language file's own.
            for (const char* folder : {"hu", "en"}) {
                const fs::path from = test::BinaryDir() / "resources" / "pics" / "Pics" / folder;
                fs::create_directories(fs::current_path() / "Pics" / folder);
                for (const char* name : {"LSLogo.png", "RSLogo.png"})
                    fs::copy_file(from / name, fs::current_path() / "Pics" / folder / name);
            }
        }
        rig.Exec("INSERT INTO vevok (azon, nev) VALUES (3, 'Kovács Bt.')");
        rig.Exec("INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, kelt, penznem, tizedesjegyek) "
                 "VALUES (7, 'Kovács Bt. - 2024.05.06.', 1, 3, '2024.05.06.', 'HUF', 0)");
        rig.Exec(
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
            "nettoertek, palettaazon, palettamennyiseg, csomagolas_ar, kemenyazon) "
            "VALUES (70, 'QRV14S', 7, 8.33, 0, 1, 250000, 250000, 1, 1, 0, 31)");
        rig.w().SetPrintingServices(printing);
        printing.onModal = [this](QDialog& dialog) {
            shownNames.push_back(dynamic_cast<TfPrintPv&>(dialog).tpDoc.PageNoAdditionalText());
        };
    }
    TpGrid& grid() { return *rig.w().pGrid; }
};

TEST(MainWindowPrinting, GridPrintButtonsOpenThePreviewOfTheCurrentRow) {
    PrintingWindow window;
    window.rig.w().Browser().SwitchGridTo(dtOffers);
    ASSERT_EQ(window.grid().RowId(window.grid().Row()), 7);
    emit window.grid().bGridPrintPriceoffer->clicked();
    emit window.grid().bGridPrintPriceofferWithoutDiscount->clicked();
    // The part-list buttons reach the same entry points with the chimney's id.
    window.rig.w().PrintEntryPoints().bGridPrintPartlistClick(70);
    window.rig.w().PrintEntryPoints().bGridPrintPartlistWithoutPricesClick(70);
    EXPECT_EQ(window.shownNames, (std::vector<std::string>{"Kovács Bt. - 2024.05.06.",
                                                           "Kovács Bt. - 2024.05.06.", "QRV14S", "QRV14S"}));
    EXPECT_TRUE(window.rig.ui.messages.empty()) << window.rig.LastMessage().toStdString();
    EXPECT_EQ(window.rig.ui.quitRequests, 0);
}

TEST(MainWindowPrinting, ADatabaseErrorIsReportedAndEndsTheProgram) {
    PrintingWindow window;
    window.rig.Exec("DROP TABLE kemenyalkatreszei");
    window.rig.w().PrintEntryPoints().PrintFromGrid(GridPrint::Partlist, 70);
    ASSERT_FALSE(window.rig.ui.messages.empty());
    const QString message = window.rig.ui.messages.front().text;
    EXPECT_TRUE(message.startsWith("Database error!")) << message.toStdString();
    EXPECT_TRUE(message.contains("kemenyalkatreszei")) << message.toStdString();
    EXPECT_EQ(window.rig.ui.quitRequests, 1);
    EXPECT_EQ(window.printing.modalRuns, 0);
    EXPECT_EQ(window.rig.w().PrintEntryPoints().fPrintPv, nullptr);
}

TEST(MainWindowPrinting, ARejectedDocumentShowsItsMessageAndTheProgramGoesOn) {
    PrintingWindow window(false); // no logo pictures in the working folder
    window.rig.w().PrintEntryPoints().PrintFromGrid(GridPrint::Priceoffer, 7);
    EXPECT_EQ(window.rig.ui.messageTexts(), QStringList({"Invalid table definition."}));
    EXPECT_EQ(window.rig.ui.quitRequests, 0);
    EXPECT_EQ(window.printing.modalRuns, 0);
}

// Another copy of the program changed the VAT and a margin after this one started: every printout takes
// them as stored when it is made.
TEST(MainWindowPrinting, PrintoutsTakeTheVatAndMarginsAsStored) {
    PrintingWindow window;
    std::vector<std::pair<bool, MarginSet>> shown; // the VAT line of 25 %, the page-setup margins
    window.printing.onModal = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TfPrintPv&>(dialog);
        const auto& lines = form.tpDoc.TableDef();
        const bool vat25 = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find(">VAT 25 %<") != std::string::npos;
        });
        shown.emplace_back(vat25, form.psdPrint);
    };
    ASSERT_DOUBLE_EQ(window.rig.state().info.VatPercent, 27);
    window.rig.Exec("UPDATE info SET afa=25, BAL_MARGO=30");
    window.rig.w().PrintEntryPoints().PrintFromGrid(GridPrint::Priceoffer, 7);
    window.rig.w().PrintEntryPoints().PrintFromGrid(GridPrint::Partlist, 70);
    EXPECT_TRUE(window.rig.ui.messages.empty()) << window.rig.LastMessage().toStdString();
    const MarginSet stored{300, 150, 150, 150};
    EXPECT_EQ(shown, (std::vector<std::pair<bool, MarginSet>>{{true, stored}, {true, stored}}));
}

// Margins stored by older data or by hand that leave no room on the sheet: the message says so and where
// they are changed, where it once said "Invalid work rect." only; the program goes on.
TEST(MainWindowPrinting, StoredMarginsLargerThanTheSheetSayWhereToChangeThem) {
    PrintingWindow window;
    window.rig.Exec("UPDATE info SET JOBB_MARGO=5000");
    window.rig.state().info.MarginRight = 5000; // as a start on that row reads it
    window.rig.w().PrintEntryPoints().PrintFromGrid(GridPrint::Priceoffer, 7);
    ASSERT_EQ(window.rig.ui.messageTexts(),
              QStringList(
                  {"The print margins (left 20, top 15, right 5000, bottom 15 mm) are too large: they leave "
                   "no printable area on the paper. Make them smaller on the Printing tab of the Settings "
                   "dialog (Settings menu), or for one printout with Page Setup in the preview."}));
    EXPECT_EQ(window.rig.ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(window.printing.modalRuns, 0);
    EXPECT_EQ(window.rig.ui.quitRequests, 0);
}

// The largest margins the settings take leave room for every document.
TEST(MainWindowPrinting, TheLargestMarginsTheSettingsTakeStillPrintEveryDocument) {
    PrintingWindow window;
    window.rig.Exec("UPDATE info SET FELSO_MARGO=50, BAL_MARGO=50, JOBB_MARGO=50, ALSO_MARGO=50");
    for (GridPrint which : {GridPrint::Priceoffer, GridPrint::PriceofferWithoutDiscount})
        window.rig.w().PrintEntryPoints().PrintFromGrid(which, 7);
    for (GridPrint which : {GridPrint::Partlist, GridPrint::PartlistWithoutPrices})
        window.rig.w().PrintEntryPoints().PrintFromGrid(which, 70);
    EXPECT_TRUE(window.rig.ui.messages.empty()) << window.rig.LastMessage().toStdString();
    EXPECT_EQ(window.printing.modalRuns, 4);
}

TEST(MainWindowPrinting, PrintingPageButtonsCarryTheirPictures) {
    PrintingWindow window;
    for (TPanelAsButton* b :
         {window.rig.w().pPrinting->bPROffer, window.rig.w().pPrinting->bPROfferWODiscount,
          window.rig.w().pPrinting->bPRPartlist, window.rig.w().pPrinting->bPRPartlistWPrices}) {
        const auto* image = b->findChild<QLabel*>();
        ASSERT_NE(image, nullptr) << b->objectName().toStdString();
        EXPECT_FALSE(image->pixmap().isNull()) << b->objectName().toStdString();
    }
}

} // namespace
} // namespace fluvora
