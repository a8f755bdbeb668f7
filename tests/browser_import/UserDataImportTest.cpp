// The import from another database of the program, without its dialogs: what lands in the target table by
// table, the currency rule of old sources, and every refusal leaving the target as it was.
#include "ImportTestDb.h"

#include "browser/import/ImportErrors.h"
#include "browser/import/UserDataImport.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/DatabaseError.h"
#include "common/db/Datasets.h"
#include "common/db/KeySequence.h"
#include "support/LocaleScope.h"
#include "support/SqlFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

// The target holds the source's rows as the import reads them (NULL as 0 or the empty text).
#define EXPECT_SAME_ROWS(target, source, sql) EXPECT_EQ(Rows(target, sql), RowsAsRead(source, sql)) << (sql)

class UserDataImport : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCommonTexts(Resources());
        Resources().resetToDefaults();
        target = CopyFixture(dir, "installed_hu", "dravolit.sdb");
        datasets.SetFileName(target.string());
    }
    fs::path Source(const std::string& fixture, const std::string& sql = "") {
        const fs::path file = CopyFixture(dir, fixture, fixture + "_source.sdb");
        if (!sql.empty())
            SqlExec(file.string(), sql);
        return file;
    }
    void Import(const fs::path& source, bool withOffers) {
        ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, source.string(), withOffers);
    }
    // The source is refused with `message` by both copies, the target's file left byte for byte as it was
    // and no transaction left open.
    void ExpectRefused(const fs::path& source, const std::string& message) {
        for (const UserDataCopy copy : {UserDataCopy::EngineFirst, UserDataCopy::RowByRow}) {
            SCOPED_TRACE(copy == UserDataCopy::EngineFirst ? "engine first" : "row by row");
            const std::string before = TempDir::read(target);
            try {
                ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, source.string(), true, copy);
                ADD_FAILURE() << "imported";
            } catch (const EUserDataImportError& e) {
                EXPECT_EQ(e.what(), message);
            }
            EXPECT_TRUE(TempDir::read(target) == before) << "the database changed";
            const int code = datasets.dsTrs.ReturnCode();
            EXPECT_TRUE(code == SQLITE_OK || code == SQLITE_DONE) << datasets.dsTrs.ReturnText();
            EXPECT_FALSE(datasets.dsTrs.InTransaction());
            EXPECT_EQ(datasets.dsCpy.FileName(), target.string());
        }
    }

    TempDir dir;
    fs::path target;
    Datasets datasets;
};

TEST_F(UserDataImport, ReplacesTheUserTablesKeepingKeysAndReferences) {
    // Rows of the target that the import must replace, pallets and discounts it must keep.
    SqlExec(target.string(),
            "INSERT INTO vevok (azon, nev) VALUES (99, 'Régi vevő');"
            "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon) VALUES (77, 'Régi', 1, 99);"
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (55, 'Régi kémény', 77);"
            "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatkemenyeazon) VALUES (33, 'BKU', 55);"
            "UPDATE palettak SET nev = nev || ' (saját)'");
    const std::string kept = Rows(target, "SELECT * FROM palettak").front() +
                             Rows(target, "SELECT count(*), sum(szazalek) FROM engedmenyek").front();
    const fs::path source = Source("installed_hu_userdata");
    Import(source, true);

    EXPECT_SAME_ROWS(target, source, "SELECT * FROM vevok ORDER BY azon");
    EXPECT_SAME_ROWS(
        target, source,
        "SELECT azon, nev, nev2, cim, telefonfax, email, honlap, ajanlat_erv FROM eladok ORDER BY azon");
    EXPECT_EQ(Rows(target, "SELECT DISTINCT alapert FROM eladok"), std::vector<std::string>{"F"});
    EXPECT_SAME_ROWS(target, source, "SELECT * FROM ajanlatok ORDER BY azon");
    ASSERT_EQ(SqlScalar(source.string(), "SELECT count(*) FROM ajanlatkemenyei WHERE fuvartipus IS NULL"),
              "1");
    EXPECT_SAME_ROWS(target, source, "SELECT * FROM ajanlatkemenyei ORDER BY azon");
    EXPECT_SAME_ROWS(target, source, "SELECT * FROM kemenyalkatreszei ORDER BY azon");
    EXPECT_EQ(Rows(target, "SELECT * FROM palettak").front() +
                  Rows(target, "SELECT count(*), sum(szazalek) FROM engedmenyek").front(),
              kept);
    EXPECT_EQ(SqlScalar(target.string(), "SELECT count(*) FROM vevok WHERE azon = 99"), "0");
    // The keys of the records replaced and those of the source are marked as issued: none is given to a new
    // record afterwards.
    EXPECT_EQ(
        SqlScalar(target.string(),
                  "SELECT group_concat(NAME || '=' || SEQ) FROM (SELECT * FROM KEY_SEQUENCE ORDER BY NAME)"),
        "ajanlatkemenyei=55,ajanlatok=77,eladok=2,engedmenyek=13,kemenyalkatreszei=33,palettak=3,vevok=99");
    // dsCpy is back on the program's own file.
    EXPECT_EQ(datasets.dsCpy.FileName(), target.string());
}

TEST_F(UserDataImport, WithoutTheOffersEmptiesTheOfferTablesAllTheSame) {
    SqlExec(target.string(),
            "INSERT INTO ajanlatok (azon, nev) VALUES (77, 'Régi');"
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (55, 'K', 77);"
            "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatkemenyeazon) VALUES (33, 'BKU', 55)");
    // The offer tables of the source are not even looked at.
    const fs::path source = Source("installed_hu_userdata", "DROP TABLE kemenyalkatreszei");
    Import(source, false);
    EXPECT_SAME_ROWS(target, source, "SELECT * FROM vevok ORDER BY azon");
    EXPECT_EQ(Rows(target, "SELECT azon FROM eladok ORDER BY azon"), (std::vector<std::string>{"1", "2"}));
    for (const char* table : {"ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei"})
        EXPECT_EQ(SqlScalar(target.string(), std::string("SELECT count(*) FROM ") + table), "0") << table;
}

TEST_F(UserDataImport, OffersOfASourceBelowVersion2AreTakenAsForints) {
    struct Case {
        const char* name;
        const char* fixture;
        const char* sql;
        std::vector<std::string> currencies;
    };
    const Case cases[] = {
        {"version 1 without currency columns", "userdata_version1", "", {"1|HUF|0|1.0", "2|HUF|0|392.45"}},
        {"version 1 with currency columns",
         "installed_hu_userdata",
         "UPDATE info SET adatbazisverzio = 1",
         {"1|HUF|0|1.0", "2|HUF|0|392.45"}},
        {"version 2",
         "installed_hu_userdata",
         "UPDATE info SET adatbazisverzio = 2",
         {"1|HUF|0|1.0", "2|EUR|2|392.45"}},
        {"version 3", "installed_hu_userdata", "", {"1|HUF|0|1.0", "2|EUR|2|392.45"}},
    };
    for (const Case& c : cases) {
        Import(Source(c.fixture, c.sql), true);
        EXPECT_EQ(
            Rows(target, "SELECT azon, penznem, tizedesjegyek, valutaertek FROM ajanlatok ORDER BY azon"),
            c.currencies)
            << c.name;
    }
}

TEST_F(UserDataImport, ARateWithAFractionSurvivesADecimalCommaLocale) {
    ProcessLocaleScope comma({"hu_HU.UTF-8", "hu_HU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"});
    ASSERT_TRUE(comma.active()) << "a decimal-comma locale is needed (package locales-all)";
    ASSERT_EQ(ProcessLocaleScope::currentDecimalPoint(), ",");
    Import(Source("installed_hu_userdata", "UPDATE ajanlatok SET valutaertek = 312.45 WHERE azon = 2"), true);
    EXPECT_EQ(SqlScalar(target.string(), "SELECT typeof(valutaertek) || ' ' || valutaertek FROM ajanlatok "
                                         "WHERE azon = 2"),
              "real 312.45");
}

TEST_F(UserDataImport, ASourceWithEmptyUserTablesLeavesTheTargetEmpty) {
    SqlExec(target.string(), "INSERT INTO vevok (azon, nev) VALUES (5, 'x')");
    Import(Source("installed_hu", "DELETE FROM eladok"), true);
    for (const char* table : {"vevok", "eladok", "ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei"})
        EXPECT_EQ(SqlScalar(target.string(), std::string("SELECT count(*) FROM ") + table), "0") << table;
}

// A move between two current installations: texts with quotes and accents and every optional column
// filled come out the same, as the database engine's own dump shows.
TEST_F(UserDataImport, RoundTripGivesIdenticalUserTables) {
    const bool haveSqlite3 = std::system("command -v sqlite3 >/dev/null 2>&1") == 0;
    if (!haveSqlite3) {
        if (std::getenv("CI") != nullptr)
            FAIL() << "sqlite3 is missing";
        GTEST_SKIP() << "sqlite3 is missing";
    }
    const fs::path source = Source(
        "installed_hu_userdata",
        "UPDATE vevok SET fax = 'Fax ''1''', megjegyzes = 'Ő''s \"idézet\" űrlap; -- nem megjegyzés'"
        " WHERE azon = 1;"
        "UPDATE vevok SET fax = 'f', megjegyzes = 'm' WHERE fax IS NULL OR megjegyzes IS NULL;"
        "UPDATE eladok SET alapert = 'F', ajanlat_erv = 'Érvényes 8 napig '') --';"
        "UPDATE ajanlatok SET nev = 'Ajánlat ''A''', utemezes = 'ü', kuldi = 'k', megjegyzesek = 'Çà''ñ'"
        " WHERE azon = 2;"
        "UPDATE ajanlatkemenyei SET fuvartipus = 1, fuvarfordulok = 2, fustcso1 = 3, fustcso2 = 4,"
        " konzollap = 'T', merevitoszett = 'T', tisztitoajtotipus1 = 'K', tisztitoajtotipus2 = 'Ő',"
        " zsaluzogyuru = 'T', esovedo2 = 'EVU', teljesitmeny = '24,5 kW', nev = 'QRV14 - 8 m. ''1''';"
        "UPDATE kemenyalkatreszei SET kod = 'B''K', modositva = 'T' WHERE azon = 1;"
        "UPDATE kemenyalkatreszei SET egysegar = 1234.56, nettoertek = 0.1 WHERE azon = 2");
    ASSERT_EQ(SqlScalar(source.string(), "SELECT count(*) FROM ajanlatok WHERE utemezes IS NULL"), "0");
    Import(source, true);
    auto dump = [](const fs::path& file, const char* table) {
        const std::string command = "sqlite3 '" + file.string() + "' '.dump " + table + "'";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n = 0;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    };
    for (const char* table : {"vevok", "eladok", "ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei"}) {
        const std::string expected = dump(source, table);
        ASSERT_NE(expected.find("INSERT INTO"), std::string::npos) << table;
        EXPECT_EQ(dump(target, table), expected) << table;
    }
}

// Every refusal: its message, no change to the target, dsCpy back on the program's file, and no failure
// code left on dsTrs for the error policy to end the program with.
TEST_F(UserDataImport, RefusalsChangeNothing) {
    SqlExec(target.string(), "INSERT INTO vevok (azon, nev) VALUES (99, 'Marad');"
                             "INSERT INTO ajanlatok (azon, nev) VALUES (77, 'Marad')");
    const std::string before = UserDataFingerprint(target);
    auto quoted = [](const fs::path& f) { return "\"" + f.string() + "\""; };
    struct Case {
        const char* name;
        std::function<fs::path()> source;
        bool withOffers;
        // The message after the quoted file name.
        std::string message;
    };
    const std::string corrupt = " is corrupt.";
    const Case cases[] = {
        {"missing file", [&] { return dir.file("nincs.sdb"); }, true, " not exists."},
        {"a folder", [&] { return dir.path(); }, true, " not exists."},
        {"the program's own file", [&] { return target; }, true,
         " is the program's own database. Choose another file to import from."},
        {"the program's own file by another name",
         [&] {
             fs::create_symlink(target, dir.file("link.sdb"));
             return dir.file("link.sdb");
         },
         true, " is the program's own database. Choose another file to import from."},
        {"wrong signature", [&] { return Source("installed_hu_badsignature"); }, true, corrupt},
        {"not a database", [&] { return dir.write("garbage.sdb", std::string(3000, 'x')); }, true, corrupt},
        {"empty file", [&] { return dir.write("empty.sdb", ""); }, true, corrupt},
        {"no info table", [&] { return Source("installed_hu_userdata", "DROP TABLE info"); }, true, corrupt},
        {"info without a row", [&] { return Source("installed_hu_userdata", "DELETE FROM info"); }, true,
         corrupt},
        {"version not a number",
         [&] { return Source("installed_hu_userdata", "UPDATE info SET adatbazisverzio = 'harom'"); }, true,
         corrupt},
        {"no customers table", [&] { return Source("installed_hu_userdata", "DROP TABLE vevok"); }, true,
         " cannot be imported: it has no table vevok."},
        {"customers as a view",
         [&] {
             return Source("installed_hu_userdata",
                           "ALTER TABLE vevok RENAME TO v0; CREATE VIEW vevok AS SELECT * FROM v0");
         },
         true, " cannot be imported: it has no table vevok."},
        {"customers as a virtual table",
         [&] {
             return Source(
                 "installed_hu_userdata",
                 "ALTER TABLE vevok RENAME TO v0; CREATE VIRTUAL TABLE vevok USING fts5(azon, nev, fax, "
                 "telefon, email, iranyitoszam, telepules, utca, megjegyzes)");
         },
         true, " cannot be imported: it has no table vevok."},
        {"no parts table, offers wanted",
         [&] { return Source("installed_hu_userdata", "DROP TABLE kemenyalkatreszei"); }, true,
         " cannot be imported: it has no table kemenyalkatreszei."},
        {"customer without fax",
         [&] { return Source("installed_hu_userdata", "ALTER TABLE vevok DROP COLUMN fax"); }, false,
         " cannot be imported: its table vevok has no column fax."},
        {"chimney without 90 degree adapters",
         [&] {
             return Source("installed_hu_userdata", "ALTER TABLE ajanlatkemenyei DROP COLUMN fustcso190");
         },
         true, " cannot be imported: its table ajanlatkemenyei has no column fustcso190."},
        {"version 2 without currency",
         [&] { return Source("userdata_version1", "UPDATE info SET adatbazisverzio = 2"); }, true,
         " cannot be imported: its table ajanlatok has no column penznem."},
        // Found while copying, after the tables were emptied: rolled back.
        {"a quantity that is no number",
         [&] {
             return Source("installed_hu_userdata",
                           "UPDATE kemenyalkatreszei SET mennyiseg = 'sok' WHERE azon = 9");
         },
         true,
         corrupt +
             "\nIn the table kemenyalkatreszei the column mennyiseg holds \"sok\", which is not a whole "
             "number."},
        {"a computed value beyond any text of the program",
         [&] {
             return Source("installed_hu_userdata",
                           "ALTER TABLE vevok ADD COLUMN nagy AS (zeroblob(2000000))");
         },
         true, corrupt + "\ndsCpy : SQLITE_TOOBIG - string or blob too big"},
    };
    for (const Case& c : cases) {
        const fs::path source = c.source();
        try {
            Import(source, c.withOffers);
            ADD_FAILURE() << c.name << ": imported";
        } catch (const EUserDataImportError& e) {
            EXPECT_EQ(e.what(), quoted(source) + c.message) << c.name;
        }
        EXPECT_EQ(UserDataFingerprint(target), before) << c.name;
        EXPECT_EQ(datasets.dsCpy.FileName(), target.string()) << c.name;
        const int code = datasets.dsTrs.ReturnCode();
        EXPECT_TRUE(code == SQLITE_OK || code == SQLITE_DONE)
            << c.name << ": " << datasets.dsTrs.ReturnText();
    }
}

// Rows the program's database refuses are the source's fault: the import says so, nothing changes, and no
// failure is left for the database error policy (which would end the program).
TEST_F(UserDataImport, RowsTheTargetRefusesAreReportedAndChangeNothing) {
    SqlExec(target.string(), "INSERT INTO vevok (azon, nev) VALUES (99, 'Marad')");
    struct Case {
        const char* name;
        const char* sourceSql;
        const char* targetSql;
        UserDataCopy copy;
        const char* reason;
    };
    // Without its key the source can hold customer 2 twice; the target cannot.
    const char* const keyTwice =
        "ALTER TABLE vevok RENAME TO v0;"
        "CREATE TABLE vevok AS SELECT * FROM v0 UNION ALL SELECT * FROM v0 WHERE azon = 2;"
        "DROP TABLE v0";
    const char* const trigger = "CREATE TRIGGER nem BEFORE INSERT ON kemenyalkatreszei WHEN NEW.azon = 7 "
                                "BEGIN SELECT RAISE(ABORT, 'nem'); END";
    const Case cases[] = {
        {"a key twice", keyTwice, "", UserDataCopy::EngineFirst,
         "SQLITE_CONSTRAINT - UNIQUE constraint failed: vevok.azon"},
        {"a key twice, row by row", keyTwice, "", UserDataCopy::RowByRow,
         "SQLITE_CONSTRAINT - UNIQUE constraint failed: vevok.azon"},
        {"a trigger that refuses", "", trigger, UserDataCopy::EngineFirst, "SQLITE_CONSTRAINT - nem"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path source =
            CopyFixture(dir, "installed_hu_userdata", "source" + std::to_string(++n) + ".sdb");
        SqlExec(source.string(), c.sourceSql);
        SqlExec(target.string(), std::string("DROP TRIGGER IF EXISTS nem;") + c.targetSql);
        const std::string before = UserDataFingerprint(target);
        try {
            ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, source.string(), true, c.copy);
            ADD_FAILURE() << c.name << ": imported";
        } catch (const EUserDataImportError& e) {
            EXPECT_EQ(e.what(), "\"" + source.string() +
                                    "\" cannot be imported: this database refuses its data. Nothing has "
                                    "changed.\n" +
                                    c.reason)
                << c.name;
        }
        EXPECT_EQ(UserDataFingerprint(target), before) << c.name;
        EXPECT_EQ(datasets.dsTrs.ReturnCode(), SQLITE_OK) << c.name << ": " << datasets.dsTrs.ReturnText();
        EXPECT_FALSE(datasets.dsTrs.InTransaction()) << c.name;
        EXPECT_EQ(datasets.dsCpy.FileName(), target.string()) << c.name;
    }
}

// A source another program holds locked is in use, not corrupt; once it is let go the same file imports.
TEST_F(UserDataImport, ASourceAnotherProgramHoldsIsInUse) {
    const std::string before = UserDataFingerprint(target);
    const fs::path source = Source("installed_hu_userdata");
    datasets.dsCpy.SetBusyTimeout(50);
    datasets.dsTrs.SetBusyTimeout(50);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(source.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        Import(source, true);
        ADD_FAILURE() << "imported";
    } catch (const EUserDataImportError& e) {
        EXPECT_EQ(e.what(), "The database file is in use by another program; try again later. (" +
                                source.string() + ")");
    }
    EXPECT_EQ(UserDataFingerprint(target), before);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Import(source, true);
    EXPECT_SAME_ROWS(target, source, "SELECT * FROM vevok ORDER BY azon");
}

// The program's database held by another program beyond the wait: the import fails once with the busy
// database, for the error policy to report as in use, instead of waiting again with the row copy.
TEST_F(UserDataImport, ATargetAnotherProgramHoldsIsWaitedForOnce) {
    const std::string before = UserDataFingerprint(target);
    const fs::path source = Source("installed_hu_userdata");
    datasets.dsTrs.SetBusyTimeout(50);
    int begins = 0;
    datasets.dsTrs.TraceStatements([&](std::string_view sql) { begins += sql.rfind("BEGIN", 0) == 0; });
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(target.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        Import(source, true);
        ADD_FAILURE() << "imported";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.InUseByAnother()) << e.what();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(DatabaseInUse(datasets.dsTrs.ReturnCode())) << datasets.dsTrs.ReturnText();
    EXPECT_EQ(UserDataFingerprint(target), before);
}

// The source's working chimneys (another copy priced there and filed nothing: chimney rows under a negative
// key or offer, part rows under a negative chimney) are nobody's saved data: neither copy brings one in,
// and the saved records beside them arrive whole. The running copy's own working rows in the program's
// database go as every part row goes in an import.
TEST_F(UserDataImport, RowsUnderANegativeKeyStayInTheSource) {
    const char* const working =
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (-1, 'Munka 1', -1), (-5000, 'Munka', "
        "-5000), (40, 'Ajánlat nélkül', -2);"
        "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
        "mennyiseg, "
        "egysegar, nettoertek, kurto, modositva) VALUES (500, 'BKU', 1, -1, 17, 999, 1, 999, 0, 'F'), (501, "
        "'BKU', -1, -2, 17, 999, 1, 999, 0, 'F'), (502, 'KE', 2, -2, 66, 5, 2, 10, 1, 'T'), (503, 'KE', 1, "
        "-5000, 66, 7, 2, 14, 0, 'T'), (504, 'KE', 1, -123456789, 66, 7, 2, 14, 0, 'T')";
    // The saved rows of the source: what an import must bring, and all it may bring.
    const fs::path saved = Source("installed_hu_userdata");
    const fs::path source = CopyFixture(dir, "installed_hu_userdata", "working.sdb");
    SqlExec(source.string(), working);
    const std::string chimneys = "SELECT * FROM ajanlatkemenyei ORDER BY azon";
    const std::string parts = "SELECT * FROM kemenyalkatreszei ORDER BY azon";
    for (const UserDataCopy copy : {UserDataCopy::EngineFirst, UserDataCopy::RowByRow}) {
        SCOPED_TRACE(copy == UserDataCopy::EngineFirst ? "engine first" : "row by row");
        // Copy B works under -2 in the program's database.
        SqlExec(
            target.string(),
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (-2, 'B', -2);"
            "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, mennyiseg) VALUES "
            "(900, 'BKU', -1, -2, 3)");
        ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, source.string(), true, copy);
        EXPECT_EQ(SqlScalar(target.string(), "SELECT count(*) FROM kemenyalkatreszei WHERE "
                                             "ajanlatkemenyeazon < 0 OR ajanlatazon < 0"),
                  "0");
        EXPECT_EQ(SqlScalar(target.string(),
                            "SELECT count(*) FROM ajanlatkemenyei WHERE azon < 0 OR ajanlatazon < 0"),
                  "0");
        EXPECT_SAME_ROWS(target, saved, chimneys);
        EXPECT_SAME_ROWS(target, saved, parts);
        EXPECT_SAME_ROWS(target, saved, "SELECT * FROM ajanlatok ORDER BY azon");
    }
}

// A chimney left out (under a negative offer) takes its part rows with it, whatever offer key they carry
// themselves: a row under -2 refused nothing, a row under -1 or a real offer came in below no chimney.
TEST_F(UserDataImport, ALeftOutChimneyTakesItsPartRowsWithIt) {
    const fs::path saved = Source("installed_hu_userdata");
    const fs::path source = CopyFixture(dir, "installed_hu_userdata", "leftout.sdb");
    SqlExec(source.string(),
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (7, 'Munka', -2);"
            "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
            "mennyiseg, egysegar, nettoertek, kurto, modositva) VALUES (600, 'BKU', -2, 7, 17, 3, 1, 3, 0, "
            "'F'), (601, 'KE', -1, 7, 66, 2, 2, 4, 1, 'T'), (602, 'KE', 1, 7, 66, 1, 2, 2, 0, 'T')");
    for (const UserDataCopy copy : {UserDataCopy::EngineFirst, UserDataCopy::RowByRow}) {
        SCOPED_TRACE(copy == UserDataCopy::EngineFirst ? "engine first" : "row by row");
        ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, source.string(), true, copy);
        EXPECT_SAME_ROWS(target, saved, "SELECT * FROM ajanlatkemenyei ORDER BY azon");
        EXPECT_SAME_ROWS(target, saved, "SELECT * FROM kemenyalkatreszei ORDER BY azon");
        EXPECT_SAME_ROWS(target, saved, "SELECT * FROM ajanlatok ORDER BY azon");
        EXPECT_SAME_ROWS(target, saved, "SELECT * FROM vevok ORDER BY azon");
    }
}

// A key or reference that is no whole number (a real number with a fraction, a blob, a text) would be
// rounded or read from its bytes into another record's key: refused as a text is, naming the table, the
// column and the value, with nothing changed. Whole numbers stored otherwise come in as those numbers.
TEST_F(UserDataImport, KeysAndReferencesThatAreNoWholeNumbersAreRefused) {
    struct Case {
        const char* name;
        const char* sql;
        const char* table;
        const char* column;
        const char* value;
    };
    const Case cases[] = {
        {"an offer's customer 1.5", "UPDATE ajanlatok SET vevoazon = 1.5 WHERE azon = 1", "ajanlatok",
         "vevoazon", "1.5"},
        {"an offer's customer 'abc'", "UPDATE ajanlatok SET vevoazon = 'abc' WHERE azon = 1", "ajanlatok",
         "vevoazon", "abc"},
        {"an offer's customer '1.5'", "UPDATE ajanlatok SET vevoazon = '1.5' WHERE azon = 1", "ajanlatok",
         "vevoazon", "1.5"},
        {"a chimney's offer as a blob", "UPDATE ajanlatkemenyei SET ajanlatazon = x'31' WHERE azon = 1",
         "ajanlatkemenyei", "ajanlatazon", "x'31'"},
        {"a part row's catalogue part 16.5",
         "UPDATE kemenyalkatreszei SET alkatreszazon = 16.5 WHERE azon = 2", "kemenyalkatreszei",
         "alkatreszazon", "16.5"},
        {"a customer key 2.5",
         "ALTER TABLE vevok RENAME TO v0; CREATE TABLE vevok (azon, nev, fax, telefon, email, iranyitoszam, "
         "telepules, utca, megjegyzes); INSERT INTO vevok SELECT * FROM v0; DROP TABLE v0;"
         "UPDATE vevok SET azon = 2.5 WHERE azon = 2",
         "vevok", "azon", "2.5"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path source =
            CopyFixture(dir, "installed_hu_userdata", "whole" + std::to_string(++n) + ".sdb");
        SqlExec(source.string(), c.sql);
        SCOPED_TRACE(c.name);
        ExpectRefused(source, "\"" + source.string() + "\" is corrupt.\nIn the table " + c.table +
                                  " the column " + c.column + " holds \"" + c.value +
                                  "\", which is not a whole number.");
    }

    // Whole numbers stored as a real number or a text (in a table whose columns keep what they are given)
    // are those numbers.
    const fs::path whole = Source(
        "installed_hu_userdata",
        "ALTER TABLE kemenyalkatreszei RENAME TO k0; CREATE TABLE kemenyalkatreszei (azon INTEGER PRIMARY "
        "KEY, "
        "kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, mennyiseg, egysegar, nettoertek, kurto, "
        "modositva); INSERT INTO kemenyalkatreszei SELECT * FROM k0; DROP TABLE k0;"
        "UPDATE kemenyalkatreszei SET ajanlatazon = 1.0, ajanlatkemenyeazon = '1', alkatreszazon = ' 17 ' "
        "WHERE azon = 2");
    Import(whole, true);
    EXPECT_EQ(Rows(target,
                   "SELECT typeof(ajanlatazon), ajanlatazon, ajanlatkemenyeazon, typeof(alkatreszazon), "
                   "alkatreszazon FROM kemenyalkatreszei WHERE azon = 2"),
              std::vector<std::string>{"integer|1|1|integer|17"});
}

// A key beyond what the program keeps a key in (32 bits, and it gives keys from 1 up) would be cut to
// another record's key by the grids, the tree and the editors, and marked as issued it would refuse every
// new record of its table. The import refuses such a source, naming the table, the key and its column,
// and changes nothing, whichever copy runs; a reference to no record (0 or -1, as the program writes one)
// is no such key.
TEST_F(UserDataImport, KeysTheProgramCannotKeepAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        const char* sql;
        const char* table;
        const char* key;
        const char* column;
    };
    const Case cases[] = {
        {"customer 4294967297", "INSERT INTO vevok (azon, nev) VALUES (4294967297, 'Cust BIG')", "vevok",
         "4294967297", "azon"},
        {"offer 4294967297",
         "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon) VALUES (4294967297, 'Offer BIG', 1, 1)",
         "ajanlatok", "4294967297", "azon"},
        {"customer 3000000000", "INSERT INTO vevok (azon, nev) VALUES (3000000000, 'Cust 3G')", "vevok",
         "3000000000", "azon"},
        {"chimney 9223372036854775807",
         "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (9223372036854775807, 'K', 1)",
         "ajanlatkemenyei", "9223372036854775807", "azon"},
        {"customer 0", "INSERT INTO vevok (azon, nev) VALUES (0, 'Nulla')", "vevok", "0", "azon"},
        {"vendor -3", "INSERT INTO eladok (azon, nev) VALUES (-3, 'Negatív')", "eladok", "-3", "azon"},
        {"offer -1", "INSERT INTO ajanlatok (azon, nev) VALUES (-1, 'Negatív')", "ajanlatok", "-1", "azon"},
        {"part row -4 of a saved chimney",
         "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon) VALUES (-4, 'KE', 1, 1)",
         "kemenyalkatreszei", "-4", "azon"},
        {"an offer's customer 3000000000", "UPDATE ajanlatok SET vevoazon = 3000000000 WHERE azon = 2",
         "ajanlatok", "3000000000", "vevoazon"},
        {"an offer's vendor 4294967297", "UPDATE ajanlatok SET eladoazon = 4294967297 WHERE azon = 1",
         "ajanlatok", "4294967297", "eladoazon"},
        {"an offer's customer -2", "UPDATE ajanlatok SET vevoazon = -2 WHERE azon = 1", "ajanlatok", "-2",
         "vevoazon"},
        {"a chimney's offer 2147483648", "UPDATE ajanlatkemenyei SET ajanlatazon = 2147483648",
         "ajanlatkemenyei", "2147483648", "ajanlatazon"},
        {"a chimney's pallet 4294967297", "UPDATE ajanlatkemenyei SET palettaazon = 4294967297",
         "ajanlatkemenyei", "4294967297", "palettaazon"},
        {"a part row's chimney 4294967297",
         "UPDATE kemenyalkatreszei SET ajanlatkemenyeazon = 4294967297 WHERE azon = 9", "kemenyalkatreszei",
         "4294967297", "ajanlatkemenyeazon"},
        {"a part row's catalogue part -4294967295",
         "UPDATE kemenyalkatreszei SET alkatreszazon = -4294967295 WHERE azon = 3", "kemenyalkatreszei",
         "-4294967295", "alkatreszazon"},
        // The last key the program gives is kept: the reference beyond range on its row is what is named.
        {"offer 2147483647 of customer 3000000000",
         "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon) VALUES (2147483647, 'Utolsó', 1, "
         "3000000000)",
         "ajanlatok", "3000000000", "vevoazon"},
        {"chimney 2147483647 of pallet -7",
         "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, palettaazon) VALUES (2147483647, 'K', 1, -7)",
         "ajanlatkemenyei", "-7", "palettaazon"},
        // A quantity as text that the engine leaves to the row copy: the row copy finds the key too.
        {"customer 4294967297 beside a quantity the row copy reads",
         "UPDATE kemenyalkatreszei SET mennyiseg = ' 5 ' WHERE azon = 2;"
         "INSERT INTO vevok (azon, nev) VALUES (4294967297, 'Cust BIG')",
         "vevok", "4294967297", "azon"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path source =
            CopyFixture(dir, "installed_hu_userdata", "keys" + std::to_string(++n) + ".sdb");
        SqlExec(source.string(), c.sql);
        SCOPED_TRACE(c.name);
        // A record's own key takes 1 to 2147483647; a reference to another record takes those or none (-1
        // or 0).
        const std::string expected =
            std::string(c.column) == "azon"
                ? " holds the key " + std::string(c.key) + " (column " + c.column +
                      "), which is not a key this program can keep (1 to 2147483647). "
                : " holds the reference " + std::string(c.key) + " (column " + c.column +
                      "), which is not a reference this program can keep (-1 or 0 for none, else 1 to "
                      "2147483647). ";
        ExpectRefused(source, "\"" + source.string() + "\" cannot be imported: its table " + c.table +
                                  expected + "Nothing has changed.");
    }

    // References to no record, and the largest key the program gives, come in as they are.
    const fs::path none =
        Source("installed_hu_userdata",
               "UPDATE ajanlatok SET vevoazon = -1, eladoazon = NULL WHERE azon = 1;"
               "UPDATE ajanlatok SET eladoazon = 0 WHERE azon = 2;"
               "INSERT INTO vevok (azon, nev) VALUES (2147483647, 'Utolsó');"
               "UPDATE ajanlatkemenyei SET ajanlatazon = 0, palettaazon = 0, kemenyazon = -1;"
               "UPDATE kemenyalkatreszei SET ajanlatazon = 0, alkatreszazon = -1 WHERE azon > 5");
    Import(none, true);
    EXPECT_SAME_ROWS(target, none, "SELECT * FROM vevok ORDER BY azon");
    EXPECT_SAME_ROWS(target, none, "SELECT * FROM ajanlatok ORDER BY azon");
    EXPECT_SAME_ROWS(target, none, "SELECT * FROM ajanlatkemenyei ORDER BY azon");
    EXPECT_SAME_ROWS(target, none, "SELECT * FROM kemenyalkatreszei ORDER BY azon");
}

// A number beyond the keys the program keeps, put into the program's database by an outside tool, is no
// key the program gave: the import that replaces its record does not mark it, so the table takes new
// records afterwards.
TEST_F(UserDataImport, AKeyBeyondTheRangeInTheProgramsDatabaseIsNotMarked) {
    SqlExec(target.string(), "INSERT INTO vevok (azon, nev) VALUES (3000000000, 'Kívülről')");
    Import(Source("installed_hu_userdata"), true);
    EXPECT_EQ(SqlScalar(target.string(), "SELECT SEQ FROM KEY_SEQUENCE WHERE NAME = 'vevok'"), "3");
    Dataset& ds = datasets.dsTrs;
    EXPECT_EQ(InsertRecord(ds, dtCustomers,
                           [](std::int32_t key) {
                               return "INSERT INTO vevok (azon, nev) VALUES (" + std::to_string(key) +
                                      ", 'Új')";
                           }),
              4);
}

// A text with a NUL character lands as the editors save such text: without the character, nothing cut.
TEST_F(UserDataImport, ATextWithANulCharacterLosesOnlyTheCharacter) {
    const fs::path source =
        Source("installed_hu_userdata",
               "UPDATE vevok SET nev = 'Kov' || char(0) || 'ács Bt.', megjegyzes = char(0) "
               "|| 'elöl' WHERE azon = 1;"
               "UPDATE ajanlatok SET nev = 'Aján' || char(0) || char(0) || 'lat' WHERE azon = 1");
    for (const UserDataCopy copy : {UserDataCopy::EngineFirst, UserDataCopy::RowByRow}) {
        ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, source.string(), true, copy);
        EXPECT_EQ(Rows(target, "SELECT nev, length(CAST(nev AS BLOB)), megjegyzes FROM vevok WHERE azon = 1"),
                  std::vector<std::string>{"Kovács Bt.|11|elöl"});
        EXPECT_EQ(Rows(target, "SELECT nev, length(CAST(nev AS BLOB)) FROM ajanlatok WHERE azon = 1"),
                  std::vector<std::string>{"Ajánlat|8"});
        EXPECT_EQ(SqlScalar(target.string(), "SELECT count(*) FROM vevok WHERE instr(nev, char(0)) > 0 OR "
                                             "instr(megjegyzes, char(0)) > 0"),
                  "0");
    }
}

TEST(UserDataImportVersion, IsReadFromTheSignedInfoRow) {
    RegisterCommonTexts(Resources());
    TempDir dir;
    const fs::path file = CopyFixture(dir, "installed_hu_userdata", "a.sdb");
    Dataset cpy("dsCpy");
    cpy.SetFileName(file.string());
    EXPECT_EQ(ReadSourceVersion(cpy, "a.sdb"), 3);
    SqlExec(file.string(), "UPDATE info SET programinfo = 'dravolit ', adatbazisverzio = 7");
    EXPECT_THROW(ReadSourceVersion(cpy, "a.sdb"), EUserDataImportError); // the signature is compared exactly
    SqlExec(file.string(), "UPDATE info SET programinfo = 'dravolit'");
    EXPECT_EQ(ReadSourceVersion(cpy, "a.sdb"), 7);
}

} // namespace
} // namespace fluvora::test
