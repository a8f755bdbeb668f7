// Price files: names, values, the list read from an INI text, and export and import on the database.
#include "PricesDb.h"

#include "common/config/IniFile.h"
#include "common/db/Dataset.h"
#include "configurator/prices/PriceFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <thread>

using namespace fluvora;
using fluvora::test::PricesDb;
using fluvora::test::TempDir;

namespace {

TEST(PriceFileName, ReplacesTheExtensionWithPrc) {
    const std::pair<const char*, const char*> cases[] = {
        {"prices.txt", "prices.prc"},
        {"/tmp/a/prices", "/tmp/a/prices.prc"},
        {"/tmp/a.b/prices.PRC", "/tmp/a.b/prices.prc"},
        {"prices.prc", "prices.prc"},
        {"prices.tar.gz", "prices.tar.prc"},
        {"prices.", "prices.prc"},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(PriceFileName(chosen), expected) << chosen;
}

TEST(PriceFileValue, ReadsOneFixedFormAndOldCommaFiles) {
    const std::pair<const char*, double> cases[] = {
        {"12345.678", 12345.68},
        {"12 345.678", 12345.68},
        {"12\xC2\xA0"
         "345.678",
         12345.68},
        {"12345,678", 12345.68}, // written under a comma locale by an older installation
        {"1500.0", 1500},
        {"1500", 1500},
        {"1e3", 1000},
        {"-5", 0},
        {"abc", 0},
        {"", 0},
        {"1,2,3", 0},
        {"2.675", 2.68},
        {"0.005", 0.01},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(PriceFileValue(text), expected) << text;
    for (double v : {0.0, 5200.0, 12345.68, 0.01, 99999999.99})
        EXPECT_DOUBLE_EQ(PriceFileValue(PriceFileValueText(v)), v) << v;
    EXPECT_EQ(PriceFileValueText(12345.68), "12345.68");
    EXPECT_EQ(PriceFileValueText(5200), "5200");
}

TEST(PriceList, FindsNamesAsTheIniReaderDoes) {
    const IniFile ini =
        IniFile::FromText("[Other]\nA=1\n[Prices]\nAlpha=10\n  beta  = 20 \nALPHA=30\nno equals\n"
                          "Ékes=40\n[prices]\nGamma=50\n");
    const PriceList list = PriceList::FromIni(ini);
    ASSERT_NE(list.Find("alpha"), nullptr);
    EXPECT_EQ(*list.Find("alpha"), "10"); // the first line of a name wins
    EXPECT_EQ(*list.Find("Beta "), "20");
    EXPECT_EQ(*list.Find("Ékes"), "40");
    EXPECT_EQ(list.Find("ékes"), nullptr); // only ASCII letters match without regard to case
    EXPECT_EQ(*list.Find("gamma"), "50");  // a second [Prices] section is read as well
    EXPECT_EQ(list.Find("A"), nullptr);    // other sections are not prices
    EXPECT_EQ(list.Find("no equals"), nullptr);
}

TEST(PriceList, ManyNamesAreAllFoundAndTheFirstLineOfEachWins) {
    // Enough names that the table grows well past its first size; every name comes twice, the second
    // time in upper case with another value, and a name with an accent in a different case is another name.
    std::string text = "[Prices]\n";
    for (int i = 0; i < 3000; ++i)
        text += "part no " + std::to_string(i) + "=" + std::to_string(i) + ".5\n";
    for (int i = 0; i < 3000; ++i)
        text += "PART NO " + std::to_string(i) + "=9\n";
    text += "\xC3\xA9kes=1\n\xC3\x89kes=2\n";
    const PriceList list = PriceList::FromIni(IniFile::FromText(text));
    EXPECT_EQ(list.Size(), 3002u);
    for (int i = 0; i < 3000; ++i) {
        const std::string name = (i % 2 ? "Part No " : " part NO ") + std::to_string(i) + "\t";
        const std::string_view* value = list.Find(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(*value, std::to_string(i) + ".5") << name;
    }
    EXPECT_EQ(*list.Find("\xC3\xA9kes"), "1");
    EXPECT_EQ(*list.Find("\xC3\x89kes"), "2");
    EXPECT_EQ(list.Find("part no 3000"), nullptr);
    EXPECT_EQ(list.Find("part no"), nullptr);
    EXPECT_EQ(list.Find(""), nullptr);
    // An empty list finds nothing.
    EXPECT_EQ(PriceList::FromIni(IniFile::FromText("[Prices]\n")).Find("part no 1"), nullptr);
}

TEST(PriceList, RefusesAFileWithoutPricesSection) {
    for (const char* text : {"", "garbage\x01\x02", "[Captions]\nPrices=1\n", "Prices=3\n"}) {
        try {
            (void)PriceList::FromIni(IniFile::FromText(text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const PriceImportRefused& e) {
            EXPECT_EQ(e.Reason(), PriceImportRefusal::NotPriceFile);
        }
    }
}

PriceImportResult Import(PricesDb& db, const std::string& text) {
    return ImportPriceList(db.ds().dsTrs, PriceList::FromIni(IniFile::FromText(text)), "2024.05.06");
}

TEST(PriceFiles, ExportThenImportKeepsEveryBasePriceAndRecomputesUnitPrices) {
    PricesDb db("installed_hu");
    db.Exec("UPDATE alkatreszek SET egysegarhuf = egysegarhuf + 0.25 WHERE azon % 3 = 0");
    const std::string bases = db.Scalar("SELECT group_concat(egysegarhuf, ';') FROM (SELECT egysegarhuf FROM "
                                        "alkatreszek ORDER BY azon)");
    const auto file = db.dir().file("all.prc");
    EXPECT_EQ(std::to_string(ExportPriceFile(db.ds().dsCom, file.string())),
              db.Scalar("SELECT count(*) FROM alkatreszek"));

    // New settings and scrambled prices: the import brings the bases back and prices them anew.
    db.Exec("UPDATE info SET valutaertek=400, haszon=10, tizedesjegyek=2");
    db.Exec("UPDATE alkatreszek SET egysegarhuf = 1, egysegar = 1");
    const PriceImportResult r =
        ImportPriceList(db.ds().dsTrs, PriceList::FromIni(IniFile(file)), "2024.05.06");
    EXPECT_EQ(
        db.Scalar("SELECT group_concat(egysegarhuf, ';') FROM (SELECT egysegarhuf FROM alkatreszek ORDER "
                  "BY azon)"),
        bases);
    EXPECT_EQ(
        db.Scalar("SELECT count(*) FROM alkatreszek WHERE abs(egysegar - round(egysegarhuf / 400.0 * 1.1 "
                  "+ 1e-9, 2)) > 0.001"),
        "0");
    EXPECT_EQ(db.Scalar("SELECT utolsoarfrissites FROM info"), "2024.05.06");
    EXPECT_EQ(std::to_string(r.partsFound), db.Scalar("SELECT count(*) FROM alkatreszek"));
    EXPECT_EQ(r.partsFound, r.partsInCatalogue);
    // The import leaves the settings as they are.
    EXPECT_EQ(db.Scalar("SELECT valutaertek || haszon || tizedesjegyek || penznem FROM info"),
              "400.010.02HUF");
}

TEST(PriceFiles, ExportWritesOneFixedForm) {
    PricesDb db("installed_hu");
    db.Exec("UPDATE alkatreszek SET egysegarhuf = 12345.68 WHERE azon=1");
    db.Exec("UPDATE alkatreszek SET egysegarhuf = NULL WHERE azon=2");
    const auto file = db.dir().file("p.prc");
    ExportPriceFile(db.ds().dsCom, file.string());
    const std::string text = TempDir::read(file);
    EXPECT_EQ(text.rfind("[Prices]\n", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("\nKönnyűbeton köpenyelem NV14=12345.68\n"), std::string::npos);
    EXPECT_NE(text.find("\nKönnyűbeton köpenyelem NV1414S=0\n"), std::string::npos);
}

TEST(PriceFiles, EqualNamesShareOneLine) {
    PricesDb db("installed_hu");
    db.Exec("UPDATE alkatreszek SET nev='Twin', egysegarhuf=100 WHERE azon=1");
    db.Exec("UPDATE alkatreszek SET nev='Twin', egysegarhuf=200 WHERE azon=2");
    const auto file = db.dir().file("p.prc");
    ExportPriceFile(db.ds().dsCom, file.string());
    const std::string text = TempDir::read(file);
    EXPECT_EQ(text.find("Twin="), text.rfind("Twin="));
    ImportPriceList(db.ds().dsTrs, PriceList::FromIni(IniFile(file)), "x");
    EXPECT_EQ(db.Scalar("SELECT group_concat(egysegarhuf) FROM alkatreszek WHERE nev='Twin'"), "200.0,200.0");
}

// Every part name the export writes comes back from the file as that part's name, with its base price:
// blanks around it, a leading '#' or '[', brackets and quotes are read as they are. A name that starts with
// ';' (after blanks) would come back as a comment and the part's price as 0: the export refuses it, naming
// the part, and writes no file.
TEST(PriceFiles, EveryNameTheExportWritesComesBackWithItsPriceOrIsRefused) {
    struct Case {
        const char* nameSql; // the part's name as an SQL expression
        std::string name;
        bool refused;
    };
    const Case cases[] = {
        {"';Test part'", ";Test part", true},
        {"'  ;Test part'", "  ;Test part", true},
        {"char(9) || ';Test part'", "\t;Test part", true},
        {"'#Test part'", "#Test part", false},
        {"'[Test part'", "[Test part", false},
        {"'[Test part]'", "[Test part]", false},
        {"'  Test part  '", "  Test part  ", false},
        {"char(9) || 'Test part' || char(11)", "\tTest part\v", false},
        {"'Test;part'", "Test;part", false},
        {"'\"Test part\"'", "\"Test part\"", false},
        {"'Test' || char(0) || 'part'", std::string("Test\0part", 9), false},
        {"''", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nameSql);
        PricesDb db("installed_hu");
        db.Exec(std::string("UPDATE alkatreszek SET nev = ") + c.nameSql +
                ", egysegarhuf = 78855 WHERE azon = 7");
        const std::string bases = db.Scalar("SELECT group_concat(azon || '=' || egysegarhuf, ';') FROM "
                                            "(SELECT azon, egysegarhuf FROM alkatreszek ORDER BY azon)");
        const auto file = db.dir().file("p.prc");
        try {
            ExportPriceFile(db.ds().dsCom, file.string());
            EXPECT_FALSE(c.refused) << "exported";
        } catch (const PriceExportRefused& e) {
            EXPECT_TRUE(c.refused) << "refused";
            EXPECT_EQ(e.PartName(), c.name);
            EXPECT_FALSE(std::filesystem::exists(file));
            continue;
        }
        db.Exec("UPDATE alkatreszek SET egysegarhuf = 1, egysegar = 1");
        const PriceImportResult r = ImportPriceList(db.ds().dsTrs, PriceList::FromIni(IniFile(file)), "x");
        EXPECT_EQ(db.Scalar("SELECT group_concat(azon || '=' || egysegarhuf, ';') FROM (SELECT azon, "
                            "egysegarhuf FROM alkatreszek ORDER BY azon)"),
                  bases);
        EXPECT_EQ(r.partsFound, r.partsInCatalogue);
    }
}

// A catalogue part an outside tool stored under a number beyond 32 bits takes its own price: cut to 32
// bits, its key would be part 1's and write the price there.
TEST(PriceFiles, APartKeyBeyond32BitsNamesNoOtherPart) {
    PricesDb db("installed_hu");
    db.Exec(
        "INSERT INTO alkatreszek SELECT 4294967297, 'Nagy', alkatresztipuskod, meretkod, egysegar, cikkszam, "
        "dimenziok, bovitettkod, egysegarhuf, ujegysar, suly, generalas_modja FROM alkatreszek WHERE azon = "
        "1");
    const std::string first = db.Scalar("SELECT nev FROM alkatreszek WHERE azon = 1");
    Import(db, "[Prices]\n" + first + "=100\nNagy=500\n");
    EXPECT_EQ(db.Scalar("SELECT egysegarhuf FROM alkatreszek WHERE azon = 1"), "100.0");
    EXPECT_EQ(db.Scalar("SELECT egysegarhuf FROM alkatreszek WHERE azon = 4294967297"), "500.0");
}

TEST(PriceFiles, APartMissingFromTheFileOrWithABadValueGetsZero) {
    PricesDb db("installed_ro");
    const PriceImportResult r = Import(db, "[Prices]\nElement de manta din beton ușor NV14=12 345.678\n"
                                           "Element de manta din beton ușor NV16=abc\n");
    EXPECT_EQ(db.Scalar("SELECT egysegarhuf || '|' || egysegar FROM alkatreszek WHERE azon=1"),
              "12345.68|151.95"); // 12345.68 / 81.25 = 151.946...
    EXPECT_EQ(db.Scalar("SELECT egysegarhuf || '|' || egysegar FROM alkatreszek WHERE azon=5"), "0.0|0.0");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM alkatreszek WHERE egysegarhuf = 0 AND egysegar = 0"),
              std::to_string(r.partsInCatalogue - 1));
    EXPECT_EQ(r.partsFound, 2u);
    EXPECT_EQ(r.partsZero, r.partsInCatalogue - 1);
}

// A value no price can be made of (its base or unit price beyond any usable amount) counts like a value
// that is no number: the part gets 0 and is counted; the other parts take their values.
TEST(PriceFiles, AValueBeyondAnyUsableAmountGivesThePartZero) {
    struct Case {
        const char* fixture;
        const char* part1;
        const char* part5;
        const char* value;
        const char* stored; // base|unit of part 1
        bool counted;
    };
    const Case cases[] = {
        {"installed_hu", "Könnyűbeton köpenyelem NV14", "Könnyűbeton köpenyelem NV16", "1e308", "0.0|0.0",
         true},
        {"installed_ro", "Element de manta din beton ușor NV14", "Element de manta din beton ușor NV16",
         "1e308", "0.0|0.0", true},
        {"installed_hu", "Könnyűbeton köpenyelem NV14", "Könnyűbeton köpenyelem NV16", "1e200", "0.0|0.0",
         true},
        {"installed_hu", "Könnyűbeton köpenyelem NV14", "Könnyűbeton köpenyelem NV16", "4.7e16", "0.0|0.0",
         true},
        // Still a price: a base whose unit price is the largest a unit price takes, in whole forints.
        {"installed_hu", "Könnyűbeton köpenyelem NV14", "Könnyűbeton köpenyelem NV16", "10000000",
         "10000000.0|10000000.0", false},
    };
    for (const Case& c : cases) {
        PricesDb db(c.fixture);
        const std::string file =
            std::string("[Prices]\n") + c.part1 + "=" + c.value + "\n" + c.part5 + "=7000\n";
        const PriceImportResult r = Import(db, file);
        EXPECT_EQ(db.Scalar("SELECT egysegarhuf || '|' || egysegar FROM alkatreszek WHERE azon=1"), c.stored)
            << c.fixture << " " << c.value;
        EXPECT_EQ(db.Scalar("SELECT egysegarhuf FROM alkatreszek WHERE azon=5"), "7000.0") << c.value;
        EXPECT_EQ(r.partsFound, 2u) << c.value;
        EXPECT_EQ(r.partsZero, r.partsInCatalogue - (c.counted ? 1 : 2)) << c.fixture << " " << c.value;
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM alkatreszek WHERE abs(egysegar) > 1e17"), "0") << c.value;
    }
}

TEST(PriceFiles, RefusedImportsChangeNothing) {
    struct Case {
        const char* setup;
        const char* file;
        PriceImportRefusal reason;
    };
    const Case cases[] = {
        {"", "[Prices]\nNo such part=100\nOther=5\n", PriceImportRefusal::NoCataloguePart},
        {"", "[Prices]\n", PriceImportRefusal::NoCataloguePart},
        {"UPDATE info SET valutaertek=0", "[Prices]\nElement de manta din beton ușor NV14=1\n",
         PriceImportRefusal::RateNotUsable},
        {"UPDATE info SET valutaertek=-81.25", "[Prices]\nElement de manta din beton ușor NV14=1\n",
         PriceImportRefusal::RateNotUsable},
        {"UPDATE info SET valutaertek=NULL", "[Prices]\nElement de manta din beton ușor NV14=1\n",
         PriceImportRefusal::RateNotUsable},
        // Stored as 0 at a rate's 4 decimals.
        {"UPDATE info SET valutaertek=0.00004", "[Prices]\nElement de manta din beton ușor NV14=1\n",
         PriceImportRefusal::RateNotUsable},
        // Older data beyond the bounds the settings now keep to.
        {"UPDATE info SET valutaertek=1e300", "[Prices]\nElement de manta din beton ușor NV14=1\n",
         PriceImportRefusal::RateAboveBound},
        {"UPDATE info SET valutaertek=1000000.0001", "[Prices]\nElement de manta din beton ușor NV14=1\n",
         PriceImportRefusal::RateAboveBound},
        {"UPDATE info SET tizedesjegyek=3", "[Prices]\nElement de manta din beton ușor NV14=1\n",
         PriceImportRefusal::DecimalsOutOfRange},
        {"UPDATE info SET haszon=1000.01", "[Prices]\nElement de manta din beton ușor NV14=1\n",
         PriceImportRefusal::ProfitOutOfRange},
        // A valid base price whose unit price would be beyond the largest one: at the rate 1 a base of
        // 10 000 000.01 (a hundredth above), 4.5e16 (still kept in hundredths), and at the smallest rate
        // a base of 1 000.01.
        {"UPDATE info SET valutaertek=1", "[Prices]\nElement de manta din beton ușor NV14=10000000.01\n",
         PriceImportRefusal::UnitPriceAboveBound},
        {"UPDATE info SET valutaertek=1", "[Prices]\nElement de manta din beton ușor NV14=4.5e16\n",
         PriceImportRefusal::UnitPriceAboveBound},
        {"UPDATE info SET valutaertek=0.0001", "[Prices]\nElement de manta din beton ușor NV14=1000.01\n",
         PriceImportRefusal::UnitPriceAboveBound},
    };
    for (const Case& c : cases) {
        PricesDb db("installed_ro");
        if (*c.setup)
            db.Exec(c.setup);
        const auto before = db.Prices();
        try {
            Import(db, c.file);
            ADD_FAILURE() << "imported: " << c.file;
        } catch (const PriceImportRefused& e) {
            EXPECT_EQ(e.Reason(), c.reason) << c.file;
        }
        EXPECT_EQ(db.Prices(), before) << c.file;
        EXPECT_EQ(db.Scalar("SELECT utolsoarfrissites FROM info"), "01.03.2024");
        EXPECT_FALSE(db.ds().dsTrs.InTransaction()) << "a transaction was left open";
    }
}

TEST(PriceFiles, ADatabaseFailureRollsTheWholeImportBack) {
    PricesDb db("installed_hu");
    const auto file = db.dir().file("p.prc");
    ExportPriceFile(db.ds().dsCom, file.string());
    db.Exec("UPDATE alkatreszek SET egysegarhuf = egysegarhuf * 2");
    const auto before = db.Prices();
    db.Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON alkatreszek WHEN new.azon = 400 BEGIN SELECT RAISE(ABORT, "
        "'refused'); END");
    EXPECT_THROW(ImportPriceList(db.ds().dsTrs, PriceList::FromIni(IniFile(file)), "x"), DatabaseError);
    EXPECT_EQ(db.Prices(), before);
    EXPECT_EQ(db.Scalar("SELECT utolsoarfrissites FROM info"), "2024.03.01");
}

} // namespace

namespace {

// Another copy of the program saving on its own connection: the write lock taken at once, or waited for.
class OtherCopySave {
public:
    explicit OtherCopySave(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherCopySave() {
        if (waiting_.joinable())
            waiting_.join();
        sqlite3_close(db_);
    }
    OtherCopySave(const OtherCopySave&) = delete;
    OtherCopySave& operator=(const OtherCopySave&) = delete;

    // Starts the save while the import is under way: when the lock is free the save takes it and writes
    // before the import does, and its COMMIT waits for the import's reads on a thread of its own; when the
    // import holds it, the whole save waits for it there.
    void Start() {
        sqlite3_busy_timeout(db_, 0);
        const bool locked = Exec("BEGIN IMMEDIATE") == SQLITE_OK;
        if (locked)
            result_ = Exec("UPDATE info SET afa = 99");
        sqlite3_busy_timeout(db_, Dataset::kDefaultBusyTimeoutMs);
        waiting_ = std::thread([this, locked] {
            if (!locked && (result_ = Exec("BEGIN IMMEDIATE")) == SQLITE_OK)
                result_ = Exec("UPDATE info SET afa = 99");
            if (result_ == SQLITE_OK)
                result_ = Exec("COMMIT");
        });
    }
    // The save's outcome once it has finished.
    int Finish() {
        if (waiting_.joinable())
            waiting_.join();
        return result_;
    }

private:
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3* db_ = nullptr;
    int result_ = SQLITE_OK;
    std::thread waiting_;
};

// The import reads the settings and the catalogue before it writes: another copy saving meanwhile must be
// waited for, not make the import fail with a busy database.
TEST(PriceFiles, AnImportRacingAnotherCopysSaveWaitsForIt) {
    PricesDb db("installed_hu");
    const auto file = db.dir().file("p.prc");
    ExportPriceFile(db.ds().dsCom, file.string());
    db.Exec("UPDATE alkatreszek SET egysegarhuf = egysegarhuf * 2");
    const auto exported = db.Prices();
    OtherCopySave other(db.file().string());
    bool started = false;
    db.ds().dsTrs.TraceStatements([&](std::string_view sql) {
        if (!started && sql.find("SELECT") != std::string_view::npos) {
            started = true;
            other.Start();
        }
    });
    EXPECT_NO_THROW(ImportPriceList(db.ds().dsTrs, PriceList::FromIni(IniFile(file)), "2024.05.06"));
    EXPECT_TRUE(started);
    EXPECT_EQ(other.Finish(), SQLITE_OK);
    EXPECT_NE(db.Prices(), exported);
    EXPECT_EQ(db.Scalar("SELECT utolsoarfrissites FROM info"), "2024.05.06");
    EXPECT_EQ(db.Scalar("SELECT afa FROM info"), "99.0");
}

} // namespace
