// The menu's price-file commands with scripted dialogs: names, questions, messages, and files that travel
// between installations of different locales.
#include "PricesDb.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"

#include "configurator/dialogs/PriceFileCommands.h"
#include "configurator/prices/PriceFile.h"
#include "support/LocaleScope.h"
#include "support/ShippedLanguage.h"
#include "support/TempDir.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <filesystem>

using namespace fluvora;
using fluvora::test::PricesDb;
using fluvora::test::TempDir;

namespace {

// Builds the QString from the path's narrow string, so expected dialog texts use exactly the paths
// the test handed to the scripted dialogs.
QString Q(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

TEST(ExportPrices, WritesPrcFileAndReports) {
    PricesDb db("installed_hu");
    // The chosen name ends in .txt; the export is expected to write prices.prc instead, so the
    // extension is replaced rather than kept.
    db.ui().saveFiles = {Q(db.dir().file("prices.txt"))};
    ExportPrices(db.session());
    ASSERT_EQ(db.ui().saveRequests.size(), 1u);
    EXPECT_EQ(db.ui().saveRequests[0].title, "Export Prices");
    EXPECT_EQ(db.ui().saveRequests[0].filter, "*.prc|*.PRC");
    // Nothing is written under the name typed in the dialog, only under its .prc form.
    EXPECT_FALSE(std::filesystem::exists(db.dir().file("prices.txt")));
    ASSERT_TRUE(std::filesystem::exists(db.dir().file("prices.prc")));
    ASSERT_EQ(db.ui().messages.size(), 1u);
    EXPECT_EQ(db.ui().messages[0].kind, MessageKind::Information);
    EXPECT_EQ(db.ui().messages[0].text,
              "Exporting prices to \"" + Q(db.dir().file("prices.prc")) + "\" successfully completed.");
}

TEST(ExportPrices, CancelWritesNothing) {
    PricesDb db("installed_hu");
    // No save answer is scripted, so the save dialog yields no file and the command must stop
    // after asking once.
    ExportPrices(db.session());
    EXPECT_EQ(db.ui().saveRequests.size(), 1u);
    EXPECT_TRUE(db.ui().messages.empty());
    int files = 0;
    // Counts every entry except the database file dravolit.sdb, so any file a cancelled export
    // left behind makes the count nonzero.
    for (const auto& entry : std::filesystem::directory_iterator(db.dir().path()))
        files += entry.path().filename() != "dravolit.sdb";
    EXPECT_EQ(files, 0);
}

TEST(ExportPrices, AsksBeforeOverwritingAndNoKeepsTheFile) {
    // Each answer runs on a fresh database and directory, so the No and Yes branches share no
    // state.
    for (DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
        PricesDb db("installed_hu");
        const auto file = db.dir().write("old.prc", "[Prices]\nkept=1\n");
        db.ui().saveFiles = {Q(file)};
        db.ui().answers = {answer};
        ExportPrices(db.session());
        // At least one message is required because a Yes answer adds the success report after the
        // overwrite question.
        ASSERT_GE(db.ui().messages.size(), 1u);
        EXPECT_EQ(db.ui().messages[0].buttons, DialogButtons::YesNo);
        EXPECT_EQ(db.ui().messages[0].text,
                  "\"" + Q(file) + "\" already exists.\nDo you want to overwrite it?");
        const std::string text = TempDir::read(file);
        if (answer == DialogAnswer::No) {
            EXPECT_EQ(text, "[Prices]\nkept=1\n");
            // After No the overwrite question is the only message: no success report and no write.
            EXPECT_EQ(db.ui().messages.size(), 1u);
        } else {
            // After Yes the old line must be gone, so the export truncates the file rather than
            // appending to it.
            EXPECT_EQ(text.find("kept=1"), std::string::npos); // overwritten, not merged
            EXPECT_NE(text.find("Könnyűbeton köpenyelem NV14=5200\n"), std::string::npos);
            EXPECT_EQ(db.ui().messages.size(), 2u);
        }
    }
}

// A part name that a line of a price file cannot hold ('=' or a line break, or a ';' first, which makes
// the line a comment) refuses the export in the program's language with the part named; an existing file
// stays as it was.
TEST(ExportPrices, APartNameNoLineCanHoldIsRefusedWithThePartNamed) {
    // Every language is paired with each of the three names: one with '=', one with a line break,
    // and one starting with ';'.
    for (const char* language : {"English", "Magyar"})
        for (const char* name : {"Kürtő=NV14", "Kürtő\nNV14", ";Kürtő NV14"}) {
            SCOPED_TRACE(std::string(language) + " / " + name);
            PricesDb db("installed_hu");
            const test::ShippedLanguage texts(language);
            // The name is spliced into the SQL text, which works only because none of these names
            // holds a quote.
            db.Exec("UPDATE alkatreszek SET nev = '" + std::string(name) + "' WHERE azon = 7");
            const auto file = db.dir().write("old.prc", "[Prices]\nkept=1\n");
            db.ui().saveFiles = {Q(file)};
            // Yes is answered to the overwrite question, so the old file survives because of the
            // refusal, not because of a No.
            db.ui().answers = {DialogAnswer::Yes};
            ExportPrices(db.session());
            // The file exists, so the question comes first and the refusal is the second message.
            ASSERT_EQ(db.ui().messages.size(), 2u); // the overwrite question, the refusal
            EXPECT_EQ(db.ui().messages[1].kind, MessageKind::Error);
            // The expected text comes from the same resource string the loaded language supplies,
            // so one check fits both languages.
            EXPECT_EQ(db.ui().messages[1].text.toStdString(),
                      Format(ResStr("common", "serrpriceexportpartname"), {name}, NumberLocale::english()));
            // Also checks that the name appears literally, so a template that drops the
            // placeholder still fails.
            EXPECT_NE(db.ui().messages[1].text.toStdString().find(name), std::string::npos);
            EXPECT_EQ(TempDir::read(file), "[Prices]\nkept=1\n");
        }
    // Confirms that loading Magyar really switches the texts: its template starts with its own
    // prefix rather than the English one.
    const test::ShippedLanguage magyar("Magyar");
    EXPECT_EQ(ResStr("common", "serrpriceexportpartname").rfind("Egyetlen ár sem lett exportálva", 0), 0u);
}

TEST(ImportPrices, MissingFileIsReportedAndCancelDoesNothing) {
    PricesDb db("installed_hu");
    const auto before = db.Prices();
    // No open answer is scripted, so the dialog yields nothing: the command returns false, shows
    // no message and has still asked once.
    EXPECT_FALSE(ImportPrices(db.session())); // cancelled
    EXPECT_TRUE(db.ui().messages.empty());
    ASSERT_EQ(db.ui().openRequests.size(), 1u);
    EXPECT_EQ(db.ui().openRequests[0].title, "Import Prices");
    EXPECT_EQ(db.ui().openRequests[0].filter, "*.prc|*.PRC");

    // This path was never written, so the file-missing branch is taken.
    db.ui().openFiles = {Q(db.dir().file("gone.prc"))};
    EXPECT_FALSE(ImportPrices(db.session()));
    ASSERT_EQ(db.ui().messages.size(), 1u);
    EXPECT_EQ(db.ui().messages[0].kind, MessageKind::Error);
    EXPECT_EQ(db.ui().messages[0].text, "\"" + Q(db.dir().file("gone.prc")) + "\" not exists.");
    // Neither the cancel nor the missing file changed any price.
    EXPECT_EQ(db.Prices(), before);
}

TEST(ImportPrices, ReportsRefusalsWithTheirReason) {
    struct Case {
        const char* setup;
        const char* content;
        const char* textId;
    };
    // The three cases: no [Prices] section, a section naming no catalogue part, and a stored rate
    // of 0.
    const Case cases[] = {
        {"", "just some text\n", "serrnotpricefile"},
        {"", "[Prices]\nNothing known=5\n", "serrpricefilenoparts"},
        {"UPDATE info SET valutaertek=0", "[Prices]\nKönnyűbeton köpenyelem NV14=5\n",
         "serrpriceratenotpositive"},
    };
    for (const Case& c : cases) {
        PricesDb db("installed_hu");
        // An empty setup means the fixture is used as it is.
        if (*c.setup)
            db.Exec(c.setup);
        const auto before = db.Prices();
        const auto file = db.dir().write("p.prc", c.content);
        db.ui().openFiles = {Q(file)};
        EXPECT_FALSE(ImportPrices(db.session()));
        ASSERT_EQ(db.ui().messages.size(), 1u);
        EXPECT_EQ(db.ui().messages[0].kind, MessageKind::Error);
        EXPECT_EQ(db.ui().messages[0].text.toStdString(),
                  Format(ResStr("common", c.textId), {file.string()}, NumberLocale::english()));
        EXPECT_EQ(db.Prices(), before) << c.content;
    }
}

// A unit price the file's base would give beyond the largest is named as the editor writes amounts: the
// settings' decimals and the thousands separator, the bound too; in the program's language.
TEST(ImportPrices, AUnitPriceBeyondTheBoundIsWrittenAsAnAmount) {
    // English expects ',' grouping and a '.' decimal point; Magyar expects a no-break space for
    // grouping and a ',' decimal point.
    const std::pair<const char*, const char*> languages[] = {
        {"English", "\" would be 123,076,923.08, beyond 10,000,000.00, the largest a unit price takes."},
        {"Magyar", "\" egységára 123\u00A0076\u00A0923,08 lenne, ami meghaladja egy egységár legnagyobb "
                   "értékét (10\u00A0000\u00A0000,00)."},
    };
    for (const auto& [language, expected] : languages) {
        SCOPED_TRACE(language);
        // Worked number: 10000000000 / 81.25 = 123076923.0769..., which gives 123,076,923.08 at 2
        // decimals, above the 10,000,000.00 bound.
        PricesDb db("installed_ro"); // RON at 81.25, 2 decimals
        const test::ShippedLanguage texts(language);
        // The number locale set on the app decides how both amounts in the message are written.
        db.app().locale =
            std::string(language) == "English" ? NumberLocale::english() : NumberLocale{",", "\u00A0"};
        const auto before = db.Prices();
        const auto file =
            db.dir().write("p.prc", "[Prices]\nElement de manta din beton ușor NV14=10000000000\n");
        db.ui().openFiles = {Q(file)};
        EXPECT_FALSE(ImportPrices(db.session()));
        ASSERT_EQ(db.ui().messages.size(), 1u);
        // Only a substring is matched, because the message begins with the file's path.
        EXPECT_NE(db.ui().messages[0].text.toStdString().find(expected), std::string::npos)
            << db.ui().messages[0].text.toStdString();
        EXPECT_EQ(db.Prices(), before);
    }
}

TEST(ImportPrices, ReportsSuccessWithTheCounts) {
    PricesDb db("installed_hu");
    // NV14 gets 100, NV16 an explicit 0, and Unknown names no catalogue part, so found is 2 and
    // Unknown is not counted.
    const auto file = db.dir().write("p.prc", "[Prices]\nKönnyűbeton köpenyelem NV14=100\n"
                                              "Könnyűbeton köpenyelem NV16=0\nUnknown=7\n");
    db.ui().openFiles = {Q(file)};
    EXPECT_TRUE(ImportPrices(db.session()));
    const std::string parts = db.Scalar("SELECT count(*) FROM alkatreszek");
    ASSERT_EQ(db.ui().messages.size(), 1u);
    EXPECT_EQ(db.ui().messages[0].kind, MessageKind::Information);
    const int n = std::stoi(parts);
    EXPECT_EQ(db.ui().messages[0].text.toStdString(),
              "Importing prices from \"" + file.string() +
                  "\" successfully completed.\nParts of the catalogue: " + parts +
                  ", found in the file: 2, set to price 0: " + std::to_string(n - 1) + ".");
    EXPECT_EQ(db.Scalar("SELECT egysegarhuf FROM alkatreszek WHERE azon=1"), "100.0");
}

// A unit price that comes out 0 from a valid base price counts as one set to 0: at the largest rate and no
// decimals every part below half a million HUF does, and the message says so instead of reporting none.
TEST(ImportPrices, CountsThePartsWhoseUnitPriceCameOutZero) {
    PricesDb db("installed_hu");
    const auto file = db.dir().file("all.prc");
    // The current bases are exported first, so the import gives every part its present base back.
    ExportPriceFile(db.ds().dsCom, file.string());
    // At rate 1,000,000 and 0 decimals, a base below 500,000 gives a unit price below 0.5, which
    // rounds to 0.
    db.Exec("UPDATE info SET penznem='EUR', valutaertek=1000000, tizedesjegyek=0");
    db.ui().openFiles = {Q(file)};
    EXPECT_TRUE(ImportPrices(db.session()));
    const std::string zero = db.Scalar("SELECT count(*) FROM alkatreszek WHERE egysegar = 0");
    // Makes sure some part has a nonzero base but a zero unit price; otherwise the test would
    // prove nothing.
    ASSERT_NE(zero, db.Scalar("SELECT count(*) FROM alkatreszek WHERE egysegarhuf = 0"));
    ASSERT_EQ(db.ui().messages.size(), 1u);
    // The count in the message must equal the unit prices that came out 0, not the zero bases.
    EXPECT_TRUE(db.ui().messages[0].text.endsWith(QString::fromStdString(", set to price 0: " + zero + ".")))
        << db.ui().messages[0].text.toStdString();
}

TEST(ImportPrices, AFileWrittenUnderACommaLocaleImportsUnderAPointLocaleAndBack) {
    PricesDb hu("installed_ro"); // 2 decimals: fractions must survive the trip
    // Adds 0.37 to every base so that each value carries a fraction the trip could lose.
    hu.Exec("UPDATE alkatreszek SET egysegarhuf = egysegarhuf + 0.37");
    const std::string bases =
        "SELECT group_concat(egysegarhuf, ';') FROM (SELECT egysegarhuf FROM alkatreszek "
        "ORDER BY azon)";
    const std::string huBases = hu.Scalar(bases);
    const auto file = hu.dir().file("travel.prc");
    {
        // Switches the process locale to one of these comma-decimal locales for the block only.
        test::ProcessLocaleScope process({"hu_HU.UTF-8", "hu_HU.utf8", "de_DE.UTF-8", "de_DE.utf8"});
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        hu.app().locale = NumberLocale::hungarian();
        hu.ui().saveFiles = {Q(file)};
        ExportPrices(hu.session());
        // The Qt default goes back to C before the block ends, so later steps do not run under
        // Hungarian.
        QLocale::setDefault(QLocale::c());
    }
    // Even under comma locales the file holds a '.' decimal, for example 5200 + 0.37 = 5200.37.
    EXPECT_NE(TempDir::read(file).find("=5200.37\n"), std::string::npos);

    PricesDb en("installed_ro");
    // Scrambles this database's prices so that only the import can bring the expected bases back.
    en.Exec("UPDATE alkatreszek SET egysegarhuf = 1, egysegar = 1");
    en.app().locale = NumberLocale::english();
    en.ui().openFiles = {Q(file)};
    ASSERT_TRUE(ImportPrices(en.session()));
    // Every base read under the point locale equals the one written under the comma locale.
    EXPECT_EQ(en.Scalar(bases), huBases);
    // Unit prices follow the bases at 81.25 and 2 decimals: 5820.37 / 81.25 = 71.635... -> 71.64.
    EXPECT_EQ(en.Scalar("SELECT egysegar FROM alkatreszek WHERE azon=5"), "71.64");

    // And back: written under the point locale, read under the comma locale with '.' as its grouping.
    const auto back = en.dir().file("back.prc");
    en.ui().saveFiles = {Q(back)};
    ExportPrices(en.session());
    PricesDb ro("installed_ro");
    // Under commaDot, ',' is the decimal mark and '.' the grouping, so a locale-following reader
    // would misread 5200.37.
    ro.app().locale = NumberLocale::commaDot();
    ro.ui().openFiles = {Q(back)};
    ASSERT_TRUE(ImportPrices(ro.session()));
    EXPECT_EQ(ro.Prices(), en.Prices());
    // Re-exporting under another locale gives the same bytes, so the file format does not depend
    // on the locale.
    EXPECT_EQ(TempDir::read(back), TempDir::read(file));
}

} // namespace
