// Two copies of the program on one database file: the VAT and the margins one copy stores reach the other
// copy's printouts and settings dialog, and the other copy's settings OK and exit leave them as stored.
// The other copy is played by writes to the database at the moments it would act.
#include "tests/app_flow/FlowRig.h"
#include "tests/output_preview/PreviewRig.h"

#include "app/dialogs/TfSettings.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fluvora {
namespace {

namespace fs = std::filesystem;

TEST(TwoCopies, TheOthersVatAndMarginsReachPrintoutsSettingsAndExit) {
    test::FlowRig rig("installed_hu", "Country=HU\nLanguage=English\n");
    fs::create_directory(rig.dir.file("Languages"));
    for (const char* name : {"English.lng", "Magyar.lng"})
        fs::copy_file(test::SourceDir() / "data" / "Languages" / name, rig.dir.file("Languages") / name);
    for (const char* folder : {"hu", "en"}) {
        const fs::path from = test::BinaryDir() / "resources" / "pics" / "Pics" / folder;
        fs::create_directories(rig.dir.file("Pics") / folder);
        for (const char* name : {"LSLogo.png", "RSLogo.png"})
            fs::copy_file(from / name, rig.dir.file("Pics") / folder / name);
    }
    rig.Exec("INSERT INTO vevok (azon, nev) VALUES (3, 'Kovács Bt.')");
    rig.Exec("INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, kelt, penznem, tizedesjegyek) "
             "VALUES (7, 'Offer 7', 1, 3, '2024.05.06.', 'HUF', 0)");
    rig.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
             "nettoertek, palettaazon, palettamennyiseg, csomagolas_ar, kemenyazon) "
             "VALUES (70, 'QRV14S', 7, 8.33, 0, 1, 250000, 250000, 1, 1, 0, 31)");

    test::ScriptedPrinting printing;
    std::vector<std::string> vatLines;
    std::vector<int> leftMargins;
    printing.onModal = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TfPrintPv&>(dialog);
        for (const std::string& line : form.tpDoc.TableDef())
            if (line.find(">VAT ") != std::string::npos)
                vatLines.push_back(line.substr(line.find(">VAT ") + 1, 8));
        leftMargins.push_back(form.psdPrint.left);
    };
    QStringList dialogShowed;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        w.SetPrintingServices(printing);
        // The other copy: VAT 27 -> 25 and the left margin 20 -> 30, after this one started.
        rig.Exec("UPDATE info SET afa=25, BAL_MARGO=30");
        w.PrintEntryPoints().PrintFromGrid(GridPrint::Priceoffer, 7);
        w.PrintEntryPoints().PrintFromGrid(GridPrint::Partlist, 70);
        // This copy's user only switches the language.
        w.SetModalRunner([&](QDialog& dialog) {
            auto& s = dynamic_cast<TfSettings&>(dialog);
            dialog.show();
            dialogShowed = {s.eVAT->text(), s.eLeft->text()};
            s.lbLangs->setCurrentItem(s.lbLangs->findItems("Magyar", Qt::MatchExactly).front());
            s.bOK->click();
            dialog.hide();
            return dialog.result();
        });
        w.miSettings->trigger();
        // The other copy once more, before this one ends.
        rig.Exec("UPDATE info SET JOBB_MARGO=12");
    }),
              0);
    EXPECT_TRUE(rig.Messages().empty()) << rig.Messages().join(" / ").toStdString();
    EXPECT_EQ(vatLines, (std::vector<std::string>{"VAT 25 %", "VAT 25 %"}));
    EXPECT_EQ(leftMargins, (std::vector<int>{300, 300}));
    EXPECT_EQ(dialogShowed, QStringList({"25", "30"}));
    EXPECT_EQ(
        rig.Scalar("SELECT afa || '/' || FELSO_MARGO || '/' || BAL_MARGO || '/' || JOBB_MARGO || '/' || "
                   "ALSO_MARGO FROM info"),
        "25.0/15.0/30.0/12.0/15.0");
    EXPECT_NE(test::TempDir::read(rig.dir.file("settings.cfg")).find("Language=Magyar"), std::string::npos);
}

} // namespace
} // namespace fluvora
