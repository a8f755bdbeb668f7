// The import copies inside the database engine where it can and row by row where it must: whichever copy
// runs, the target ends up holding the same values of the same types, and a refusal carries the same
// message and leaves the same failure for the error policy, as with the row copy alone.
#include "ImportTestDb.h"

#include "browser/import/ImportErrors.h"
#include "browser/import/UserDataImport.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/DatabaseError.h"
#include "common/db/Datasets.h"
#include "support/SqlFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

// Every value of the five user tables with its storage class (blobs in hex), in key order, and the keys
// marked as issued.
std::string TypedUserData(const fs::path& file) {
    // Builds one string from every row of the target so that two imports can be compared as a
    // whole. The string holds each value's storage class, so an integer 5 and a real 5.0 differ,
    // as would a text '5'.
    sqlite3* db = nullptr;
    // Opened read-only, so reading the fingerprint cannot write to the database it describes.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string out;
    // KEY_SEQUENCE is read along with the five user tables, so both copies must also leave the
    // same keys marked as issued.
    for (const char* table :
         {"vevok", "eladok", "ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei", "KEY_SEQUENCE"}) {
        out.append(table).append(":\n");
        sqlite3_stmt* stmt = nullptr;
        // ORDER BY rowid gives a fixed row order. Where azon is INTEGER PRIMARY KEY that is key
        // order. If a table cannot be read, the handle is closed and the call throws, so a test
        // fails instead of comparing two empty strings.
        if (sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table + " ORDER BY rowid").c_str(), -1,
                               &stmt, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error(std::string("cannot read ") + table);
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // One character is chosen by the value's type code (1 to 5), so values that print
                // alike but are stored differently still differ in the fingerprint.
                static const char kTypes[] = "?ifbtn"; // by SQLite's type code 1 to 5
                out += kTypes[sqlite3_column_type(stmt, c)];
                // A blob is written as two lowercase hex digits per byte, high half first: byte
                // 0x4f gives "4f". Any other type goes through sqlite3_column_text, which returns
                // a null pointer for NULL, so a NULL adds only its type character.
                if (sqlite3_column_type(stmt, c) == SQLITE_BLOB) {
                    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
                    for (int i = 0; i < sqlite3_column_bytes(stmt, c); ++i)
                        out += "0123456789abcdef"[bytes[i] >> 4], out += "0123456789abcdef"[bytes[i] & 15];
                } else if (const auto* text = sqlite3_column_text(stmt, c)) {
                    // The length comes from the byte count rather than from the first NUL, so a
                    // text that keeps a NUL character shows everything after it. The "zero bytes"
                    // case depends on this.
                    out.append(reinterpret_cast<const char*>(text),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                }
                // '|' ends each value and '\n' ends each row, so a value cannot run into the next
                // one.
                out += '|';
            }
            out += '\n';
        }
        // Each statement is finalized before the next table is prepared, and the connection is
        // closed after the last one.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// How one import ended and what it left.
struct Outcome {
    // Compared between the engine copy and the row copy, so the exception's kind is part of the
    // text.
    std::string result; // "imported", or the exception's kind and message
    // trsCode, trsSql and trsText are what dsTrs holds after the import. This is what the error
    // policy would see.
    int trsCode = 0;
    std::string trsSql;
    std::string trsText;
    // The TypedUserData fingerprint of the target after the import, whether it succeeded or was
    // refused.
    std::string data;
    // rowCopy and engineCopy are worked out from the statements traced on dsTrs, not reported by
    // the import.
    bool rowCopy = false;    // an INSERT with bound values ran
    bool engineCopy = false; // an INSERT ... SELECT from the attached source ran
};

// A target as a user has it, the same before every import.
fs::path Target(const TempDir& dir, const std::string& name, const std::string& sql) {
    // Both targets of a case are built by this call in the same way, so any difference lies in the
    // copy. The old customer 99 and offer 77 must be gone after a successful import. sql runs on
    // the target, for example to add a trigger.
    const fs::path target = CopyFixture(dir, "installed_hu", name);
    SqlExec(target.string(), "INSERT INTO vevok (azon, nev) VALUES (99, 'Régi vevő');"
                             "INSERT INTO ajanlatok (azon, nev) VALUES (77, 'Régi ajánlat');" +
                                 sql);
    return target;
}

// Runs one import with the chosen copy strategy and records its outcome, the state of dsTrs and
// the target's contents.
Outcome Import(const fs::path& target, const fs::path& source, bool withOffers, UserDataCopy copy) {
    Outcome o;
    Datasets datasets;
    datasets.SetFileName(target.string());
    std::vector<std::string> statements;
    // Every statement run on dsTrs is kept, so the copy that ran can be found by searching the
    // statement text.
    datasets.dsTrs.TraceStatements([&](std::string_view sql) { statements.emplace_back(sql); });
    try {
        ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, source.string(), withOffers, copy);
        o.result = "imported";
    } catch (const EUserDataImportError& e) {
        o.result = std::string("refused: ") + e.what();
    } catch (const DatabaseError& e) {
        o.result = "database error " + std::to_string(e.code()) + ": " + e.what();
    }
    // Read after the catch, so a refusal's code, SQL and text are captured as the import left
    // them.
    o.trsCode = datasets.dsTrs.ReturnCode();
    o.trsSql = datasets.dsTrs.SQL();
    o.trsText = datasets.dsTrs.ReturnText();
    // True if any traced statement contains the fragment.
    const auto ran = [&](const char* part) {
        return std::any_of(statements.begin(), statements.end(),
                           [&](const std::string& s) { return s.find(part) != std::string::npos; });
    };
    // "VALUES (?1" marks an INSERT with bound parameters, which is the row copy. "FROM
    // userdata_source." marks an INSERT ... SELECT from the attached source, which is the engine
    // copy.
    o.rowCopy = ran("VALUES (?1");
    o.engineCopy = ran("FROM userdata_source.");
    o.data = TypedUserData(target);
    return o;
}

// SetUp registers the common texts and resets the resources to their defaults, so messages compare
// against the default wording in every test.
class UserDataEngineCopy : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCommonTexts(Resources());
        Resources().resetToDefaults();
    }
    TempDir dir;
};

// How an import of a case ends: imported by the engine alone, imported by the row copy, imported either
// way, or refused.
enum class Way { Engine, Rows, Either, Refused };

// A source of the program that keeps its texts in UTF-16: one row in each user table.
fs::path Utf16Source(const TempDir& dir, const std::string& name) {
    // An empty file is created first, and the SQL then makes it a database.
    const fs::path file = dir.write(name, "");
    SqlExec(
        file.string(),
        "PRAGMA encoding = 'UTF-16le';"
        "CREATE TABLE info (programinfo, adatbazisverzio); INSERT INTO info VALUES ('dravolit', 3);"
        "CREATE TABLE vevok (azon INTEGER PRIMARY KEY, nev, fax, telefon, email, iranyitoszam, telepules, "
        "utca, megjegyzes);"
        "INSERT INTO vevok VALUES (1, 'Kovács és Társa', NULL, '+36 1', 'a@b.hu', 1117, 'Győr', "
        "'Kárász u. 3.', 'Ő ű ț ș');"
        "CREATE TABLE eladok (azon INTEGER PRIMARY KEY, nev, nev2, cim, telefonfax, email, honlap, alapert, "
        "ajanlat_erv);"
        "INSERT INTO eladok VALUES (1, 'Eladó', NULL, 'Fő u. 1.', '', '', '', 'T', '30 nap');"
        "CREATE TABLE ajanlatok (azon INTEGER PRIMARY KEY, nev, eladoazon INTEGER, vevoazon INTEGER, kelt, "
        "ervenyes, utemezes, kuldi, fizetes, qwzatmero INTEGER, iranyitoszam, telepules, utca, "
        "megjegyzesek, penznem, tizedesjegyek INTEGER, valutaertek FLOAT);"
        "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) "
        "VALUES (1, 'Ajánlat ''A''', 1, 1, 'EUR', 2, 392.45);"
        "CREATE TABLE ajanlatkemenyei (azon INTEGER PRIMARY KEY, nev, ajanlatazon INTEGER, magassag FLOAT, "
        "engedmeny FLOAT, mennyiseg INTEGER, egysegar FLOAT, nettoertek FLOAT, hatasos FLOAT, teljesitmeny, "
        "tengerszint, palettaazon INTEGER, palettamennyiseg INTEGER, fuvartipus INTEGER, csomagolas_ar "
        "FLOAT, fuvarfordulok INTEGER, kemenyazon INTEGER, tisztitoajto1, tisztitoajto2, fustcso1 INTEGER, "
        "fustcso2 INTEGER, bekotesek1 INTEGER, bekotesek2 INTEGER, fustcsogumi1, fustcsogumi2, betonfedlap "
        "INTEGER, konzollap, hatasos2 FLOAT, teljesitmeny2, palettaegysegar FLOAT, fustcso190 INTEGER, "
        "fustcso145 INTEGER, fustcso1csk INTEGER, nvqbekotesek1 INTEGER, fustcso290 INTEGER, fustcso245 "
        "INTEGER, fustcso2csk INTEGER, nvqbekotesek2 INTEGER, esovedo1, esovedo2, merevitoszett);"
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, mennyiseg, esovedo1) "
        "VALUES (1, 'Kémény 8 m', 1, 8.33, 2, 'EVÜ');"
        "CREATE TABLE kemenyalkatreszei (azon INTEGER PRIMARY KEY, kod, ajanlatazon INTEGER, "
        "ajanlatkemenyeazon INTEGER, alkatreszazon INTEGER, mennyiseg INTEGER, egysegar FLOAT, nettoertek "
        "FLOAT, kurto INTEGER, modositva);"
        "INSERT INTO kemenyalkatreszei VALUES (1, 'BKU', 1, 1, 17, 24, 5200, 124800, 0, 'F')");
    return file;
}

TEST_F(UserDataEngineCopy, EndsAsTheRowCopyEnds) {
    // Tables whose columns have no type keep every value as it was written.
    const std::string untypedParts =
        "ALTER TABLE kemenyalkatreszei RENAME TO k0;"
        "CREATE TABLE kemenyalkatreszei (azon INTEGER PRIMARY KEY, kod, ajanlatazon, ajanlatkemenyeazon, "
        "alkatreszazon, mennyiseg, egysegar, nettoertek, kurto, modositva);"
        "INSERT INTO kemenyalkatreszei SELECT * FROM k0; DROP TABLE k0;";
    // With no declared types the columns have no affinity, so a number, a blob or a text keeps the
    // storage class it was written with. Both copies must then carry that value as it stands.
    const std::string untypedCustomers =
        "ALTER TABLE vevok RENAME TO v0;"
        "CREATE TABLE vevok (azon INTEGER PRIMARY KEY, nev, fax, telefon, email, iranyitoszam, telepules, "
        "utca, megjegyzes);"
        "INSERT INTO vevok SELECT * FROM v0; DROP TABLE v0;";
    // fixture and sql build the source, and utf16 replaces the fixture with Utf16Source. targetSql
    // runs on both targets. way is how the row copy ends and, with EngineFirst, which statements
    // must have run.
    struct Case {
        const char* name;
        const char* fixture;
        std::string sql;
        bool withOffers;
        Way way;
        const char* targetSql = "";
        bool utf16 = false;
    };
    const Case cases[] = {
        {"the program's own data", "installed_hu_userdata", "", true, Way::Engine},
        {"customers and vendors only", "installed_hu_userdata", "", false, Way::Engine},
        {"a version 1 source", "userdata_version1", "", true, Way::Engine},
        {"a version 1 source with currency columns", "installed_hu_userdata",
         "UPDATE info SET adatbazisverzio = 1", true, Way::Engine},
        {"NULL wherever a user can leave a field empty", "installed_hu_userdata",
         "UPDATE vevok SET nev = NULL, fax = NULL, iranyitoszam = NULL;"
         "UPDATE ajanlatok SET eladoazon = NULL, qwzatmero = NULL, penznem = NULL, tizedesjegyek = NULL, "
         "valutaertek = NULL;"
         "UPDATE ajanlatkemenyei SET magassag = NULL, mennyiseg = NULL, fuvartipus = NULL, konzollap = NULL, "
         "merevitoszett = NULL, tisztitoajtotipus1 = NULL;"
         "UPDATE kemenyalkatreszei SET kod = NULL, mennyiseg = NULL, egysegar = NULL, kurto = NULL, "
         "modositva = NULL WHERE azon = 2",
         true, Way::Engine},
        {"numbers and blobs in text columns", "installed_hu_userdata",
         untypedCustomers +
             "UPDATE vevok SET fax = 1117, telefon = 12.5, email = 1e300, iranyitoszam = -0.0, "
             "telepules = x'4fc5913aff', utca = 'ab', megjegyzes = 0.1 + 0.2 WHERE azon = 1",
         true, Way::Engine},
        // The engine cannot leave a NUL character out of a text; the row copy does.
        {"zero bytes in text columns", "installed_hu_userdata",
         untypedCustomers + "UPDATE vevok SET telepules = x'4fc5913a00ff', utca = 'a' || char(0) || 'b' "
                            "WHERE azon = 1",
         true, Way::Rows},
        {"integers in real columns, extreme numbers", "installed_hu_userdata",
         untypedParts +
             "UPDATE kemenyalkatreszei SET egysegar = 5200, nettoertek = 9223372036854775807, "
             "mennyiseg = -9223372036854775808 WHERE azon = 1;"
             "UPDATE kemenyalkatreszei SET egysegar = 9e999, nettoertek = -9e999, kurto = 0 WHERE azon = 2;"
             "UPDATE ajanlatok SET valutaertek = 1e-320 WHERE azon = 2",
         true, Way::Engine},
        {"a source written ahead of its log", "installed_hu_userdata", "PRAGMA journal_mode = WAL", true,
         Way::Engine},
        {"a real number in an integer column", "installed_hu_userdata",
         "UPDATE kemenyalkatreszei SET mennyiseg = 2.5 WHERE azon = 3", true, Way::Rows},
        {"numbers as text in number columns", "installed_hu_userdata",
         untypedParts + "UPDATE kemenyalkatreszei SET mennyiseg = ' 12 ', egysegar = '1e3', "
                        "kurto = '+1' WHERE azon = 4",
         true, Way::Rows},
        {"a value that is no number", "installed_hu_userdata",
         "UPDATE kemenyalkatreszei SET mennyiseg = 'sok' WHERE azon = 9", true, Way::Refused},
        {"a blob in a real column", "installed_hu_userdata",
         untypedParts + "UPDATE kemenyalkatreszei SET nettoertek = x'31' WHERE azon = 5", true, Way::Rows},
        {"a column the copy does not take, computed beyond the cap", "installed_hu_userdata",
         "ALTER TABLE vevok ADD COLUMN nagy AS (zeroblob(2000000))", true, Way::Refused},
        {"a column the copy does not take, stored beyond the cap", "installed_hu_userdata",
         "ALTER TABLE eladok ADD COLUMN nagy; UPDATE eladok SET nagy = randomblob(1100000) WHERE azon = 2",
         true, Way::Refused},
        {"a column the copy does not take, under the cap", "installed_hu_userdata",
         "ALTER TABLE eladok ADD COLUMN kicsi; UPDATE eladok SET kicsi = randomblob(900000) WHERE azon = 2",
         true, Way::Engine},
        {"a row over the cap of values under it", "installed_hu_userdata",
         "UPDATE vevok SET nev = printf('%.700000c', 'a'), megjegyzes = printf('%.700000c', 'b') "
         "WHERE azon = 3",
         true, Way::Rows},
        {"a key twice", "installed_hu_userdata",
         "ALTER TABLE vevok RENAME TO v0;"
         "CREATE TABLE vevok AS SELECT * FROM v0 UNION ALL SELECT * FROM v0 WHERE azon = 2; DROP TABLE v0",
         true, Way::Refused},
        {"a source in UTF-16", "", "", true, Way::Either, "", true},
        {"a trigger of the target refuses the parts", "installed_hu_userdata", "", true, Way::Refused,
         "CREATE TRIGGER nem BEFORE INSERT ON kemenyalkatreszei WHEN NEW.azon = 7 "
         "BEGIN SELECT RAISE(ABORT, 'nem'); END"},
    };
    // The case number goes into each file name, so every case gets a fresh source and two fresh
    // targets in the shared directory.
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = std::to_string(++n);
        const fs::path source = c.utf16 ? Utf16Source(dir, "source" + id + ".sdb")
                                        : CopyFixture(dir, c.fixture, "source" + id + ".sdb");
        if (!c.sql.empty())
            SqlExec(source.string(), c.sql);
        // The same source is imported into two identical targets, once with EngineFirst and once
        // with RowByRow.
        const Outcome engine = Import(Target(dir, "engine" + id + ".sdb", c.targetSql), source, c.withOffers,
                                      UserDataCopy::EngineFirst);
        const Outcome rows = Import(Target(dir, "rows" + id + ".sdb", c.targetSql), source, c.withOffers,
                                    UserDataCopy::RowByRow);
        // The result, the data and dsTrs's code and text must match whichever copy ran.
        EXPECT_EQ(engine.result, rows.result) << c.name;
        EXPECT_EQ(engine.data, rows.data) << c.name;
        EXPECT_EQ(engine.trsCode, rows.trsCode) << c.name;
        EXPECT_EQ(engine.trsText, rows.trsText) << c.name;
        // The last SQL is compared only after a refusal. On success the two copies run different
        // statements, so their last statements may differ.
        if (rows.result != "imported") {
            EXPECT_EQ(engine.trsSql, rows.trsSql) << c.name; // what the error policy shows
        }
        // RowByRow must never send an INSERT ... SELECT from the attached source.
        EXPECT_FALSE(rows.engineCopy) << c.name;
        // A copy the engine could do is done there alone; one it could not, the row copy did.
        EXPECT_EQ(rows.result == "imported", c.way != Way::Refused) << c.name << ": " << rows.result;
        // Engine requires the engine statement and no bound-value insert. Rows requires a
        // bound-value insert even under EngineFirst, as for "zero bytes in text columns". Either
        // and Refused check only the matches above.
        if (c.way == Way::Engine) {
            EXPECT_TRUE(engine.engineCopy && !engine.rowCopy) << c.name << ": " << engine.result;
        } else if (c.way == Way::Rows) {
            EXPECT_TRUE(engine.rowCopy) << c.name;
        }
    }
}

// The rows land with what the import reads, in the engine's copy too: checked from outside, not against
// the row copy.
TEST_F(UserDataEngineCopy, CopiesValuesAsTheImportReadsThem) {
    const fs::path source = CopyFixture(dir, "installed_hu_userdata", "source.sdb");
    // These give the source NULLs in a text, an integer and a real column, a text holding a quote,
    // and a real with a fraction.
    SqlExec(source.string(), "UPDATE vevok SET fax = NULL WHERE azon = 1;"
                             "UPDATE ajanlatkemenyei SET fuvartipus = NULL, hatasos = NULL;"
                             "UPDATE kemenyalkatreszei SET kod = 'B''K', egysegar = 1234.56 WHERE azon = 1");
    const fs::path target = Target(dir, "target.sdb", "");
    const Outcome o = Import(target, source, true, UserDataCopy::EngineFirst);
    ASSERT_EQ(o.result, "imported");
    // This confirms that the engine copy alone produced the values checked below. Otherwise they
    // would be the row copy's.
    ASSERT_TRUE(o.engineCopy && !o.rowCopy);
    // A NULL text lands as the empty text, so the concatenation reads "text:" with nothing after
    // the colon.
    EXPECT_EQ(SqlScalar(target.string(), "SELECT typeof(fax) || ':' || fax FROM vevok WHERE azon = 1"),
              "text:");
    // A NULL integer lands as integer 0 and a NULL real as real 0.0, each keeping its column's
    // type.
    EXPECT_EQ(SqlScalar(target.string(), "SELECT typeof(fuvartipus) || ':' || fuvartipus || ' ' || "
                                         "typeof(hatasos) || ':' || hatasos FROM ajanlatkemenyei"),
              "integer:0 real:0.0");
    // The doubled quote in the source's SQL is one quote in the value, and it arrives unchanged.
    EXPECT_EQ(
        SqlScalar(target.string(), "SELECT kod || ' ' || egysegar FROM kemenyalkatreszei WHERE azon = 1"),
        "B'K 1234.56");
    // Every vendor of this two-vendor source lands with alapert 'F'.
    EXPECT_EQ(SqlScalar(target.string(), "SELECT group_concat(alapert) FROM eladok"), "F,F");
    // The target's own customer 99 is gone: the table was replaced, not merged.
    EXPECT_EQ(SqlScalar(target.string(), "SELECT count(*) FROM vevok WHERE azon = 99"), "0");
    // The source is let go: it can be removed and written at once.
    SqlExec(source.string(), "DELETE FROM vevok");
}

} // namespace
} // namespace fluvora::test
