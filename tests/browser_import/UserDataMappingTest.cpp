// The statement each source table becomes and the values bound to it: the mapping's texts with ?N for
// the values read, the fixed values, and the columns a newer source adds.
#include "ImportTestDb.h"

#include "browser/import/UserDataMapping.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/PreparedStatement.h"
#include "support/ShippedLanguage.h"
#include "support/SqlFile.h"

#include <gtest/gtest.h>

#include <string>

namespace fluvora::test {
namespace {

// Finds a table's mapping by a linear scan of UserDataTables(), comparing names exactly. A name
// with no mapping throws std::out_of_range carrying that name, so a misspelt table ends the test
// instead of copying with another mapping.
const TableMapping& Mapping(const std::string& table) {
    for (const TableMapping& m : UserDataTables())
        if (table == m.table)
            return m;
    throw std::out_of_range(table);
}

// Each test gets its own temporary directory, so the source and target files never carry tables or
// rows from another test.
class UserDataMappingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before any copy, because the refusal test compares the exact text of a
        // SourceValueError in English and in Hungarian.
        RegisterCommonTexts(Resources()); // the refusals' texts, as the program's start registers them
        // The source starts as an empty file with no tables. Each test creates the tables it
        // copies from, with the columns of the source version it stands for.
        source = dir.write("source.sdb", "").string();
        // The target is a copy of the installed Hungarian database, so it has the current schema
        // and its column defaults. Those defaults fill the columns a statement leaves out; the
        // chimney test reads G, G and F from them.
        target = CopyFixture(dir, "installed_hu", "target.sdb").string();
        // The installed vendors are removed so that reading eladok afterwards shows only the rows
        // the vendor test copied.
        SqlExec(target, "DELETE FROM eladok");
    }
    // The statement of `table` fitted to a source built by `sql`; every source row is written with it.
    std::string Copy(const std::string& sql, const std::string& table, std::int64_t version = 3) {
        // The offers test passes an empty text here, since it creates its table beforehand and
        // copies the same source twice.
        SqlExec(source, sql);
        Dataset cpy("dsCpy"); // connections that read the schema as it is now
        cpy.SetFileName(source);
        Dataset trs("dsTrs");
        trs.SetFileName(target);
        // The cursor reads every column, so the statement is fitted to exactly the columns this
        // source has; the same cursor then yields the rows.
        RowCursor rows(cpy, "SELECT * FROM " + table);
        // version picks between the statements for older and newer sources. Version 1 writes fixed
        // currency values for offers, where version 2 binds the values read.
        const TableCopyStatement statement(Mapping(table), rows, version);
        PreparedStatement insert(trs, statement.Sql());
        // Each row is bound and then executed. A value that Bind refuses throws SourceValueError
        // out of Copy before that row is executed, and the refusal test catches it.
        while (rows.Next()) {
            statement.Bind(rows, insert);
            insert.Execute();
        }
        // The text is returned as built, so tests compare its exact spacing, such as the blank
        // before the closing bracket of the vendor statement.
        return statement.Sql();
    }
    // Rows come back as column values joined by |, with NULL shown as <null>, as the vendor test's
    // empty offer validity shows.
    std::vector<std::string> Target(const std::string& sql) const { return Rows(target, sql); }

    TempDir dir;
    std::string source;
    std::string target;
};

// The name holds a quote, and the note holds a quote followed by a DROP statement. Both arrive in
// the target unchanged, because every value travels through a ?N placeholder and none is spliced
// into the SQL.
TEST_F(UserDataMappingTest, CustomersAreBoundTextsThatNoValueCanBreak) {
    EXPECT_EQ(
        Copy("CREATE TABLE vevok (azon INTEGER, nev, fax, telefon, email, iranyitoszam, telepules, utca, "
             "megjegyzes); INSERT INTO vevok VALUES (4, 'O''Brien', NULL, 't', 'e', 1117, 'V', 'U', "
             "'a''); DROP TABLE vevok; --')",
             "vevok"),
        "INSERT INTO vevok (azon, nev, fax, telefon, email, iranyitoszam, telepules, utca, megjegyzes) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    // NULL read as the empty text, a number read as its text.
    EXPECT_EQ(Target("SELECT *, typeof(iranyitoszam) FROM vevok"),
              std::vector<std::string>{"4|O'Brien||t|e|1117|V|U|a'); DROP TABLE vevok; --|text"});
}

// alapert is written as the literal 'F' whatever the source holds ('T' here). A source without
// ajanlat_erv leaves that target column NULL.
TEST_F(UserDataMappingTest, VendorsAreNeverTheDefaultAndKeepTheirOfferValidity) {
    const std::string columns = "azon INTEGER, nev, nev2, cim, telefonfax, email, honlap, alapert";
    EXPECT_EQ(
        Copy("CREATE TABLE eladok (" + columns +
                 "); INSERT INTO eladok VALUES (3, 'n', 'n2', 'c', 't', 'e', "
                 "'h', 'T')",
             "eladok"),
        "INSERT INTO eladok (azon, nev, nev2, cim, telefonfax, email, honlap, alapert ) VALUES (?1, ?2, ?3, "
        "?4, ?5, ?6, ?7, 'F' )");
    EXPECT_EQ(Target("SELECT * FROM eladok"), std::vector<std::string>{"3|n|n2|c|t|e|h|F|<null>"});
    // The source table is dropped so it can be created again with the newer column. The target is
    // emptied so its read shows only the second copy.
    SqlExec(source, "DROP TABLE eladok");
    SqlExec(target, "DELETE FROM eladok");
    // With ajanlat_erv present, the statement appends AJANLAT_ERV as ?8. The literal 'F' takes no
    // parameter, so the numbering runs on from ?7.
    EXPECT_EQ(
        Copy("CREATE TABLE eladok (" + columns +
                 ", ajanlat_erv); INSERT INTO eladok VALUES (3, 'n', 'n2', "
                 "'c', 't', 'e', 'h', 'T', '8 nap')",
             "eladok"),
        "INSERT INTO eladok (azon, nev, nev2, cim, telefonfax, email, honlap, alapert, AJANLAT_ERV) VALUES "
        "(?1, ?2, ?3, ?4, ?5, ?6, ?7, 'F', ?8)");
    EXPECT_EQ(Target("SELECT * FROM eladok"), std::vector<std::string>{"3|n|n2|c|t|e|h|F|8 nap"});
}

// The same source row is copied as version 1 and as version 2. Version 1 writes 'HUF' and 0 as
// literals and binds valutaertek as ?15, so EUR and 2 are dropped. Version 2 binds all three as
// ?15 to ?17.
TEST_F(UserDataMappingTest, OffersTakeTheirCurrencyFromVersion2On) {
    SqlExec(source,
            "CREATE TABLE ajanlatok (azon INTEGER, nev, eladoazon INTEGER, vevoazon INTEGER, kelt, "
            "ervenyes, utemezes, kuldi, fizetes, qwzatmero INTEGER, iranyitoszam, telepules, utca, "
            "megjegyzesek, penznem, tizedesjegyek INTEGER, valutaertek FLOAT);"
            "INSERT INTO ajanlatok VALUES (2, 'A', 1, 5, '2024.03.12', '15', NULL, NULL, 'k', 1, '1117', "
            "'B', 'u', 'm', 'EUR', 2, 312.45)");
    const std::string head =
        "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, kelt, ervenyes, utemezes, "
        "kuldi, fizetes, qwzatmero, iranyitoszam, telepules, utca, megjegyzesek, penznem, "
        "tizedesjegyek, valutaertek) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
        "?12, ?13, ?14, ";
    const std::string row = "2|A|1|5|2024.03.12|15|||k|1|1117|B|u|m|";
    EXPECT_EQ(Copy("", "ajanlatok", 1), head + "'HUF', 0, ?15)");
    EXPECT_EQ(Target("SELECT * FROM ajanlatok"), std::vector<std::string>{row + "HUF|0|312.45"});
    // Only the target is emptied; the second copy reads the same source row.
    SqlExec(target, "DELETE FROM ajanlatok");
    EXPECT_EQ(Copy("", "ajanlatok", 2), head + "?15, ?16, ?17)");
    EXPECT_EQ(Target("SELECT * FROM ajanlatok"), std::vector<std::string>{row + "EUR|2|312.45"});
}

TEST_F(UserDataMappingTest, ChimneysGetTheBraceSetAndNewerColumnsWhenTheSourceHasThem) {
    // Forty columns of an older source, in the source's own order. The statement lists them in the
    // mapping's order, so hatasos2, the source's eleventh column, is bound as ?28.
    const std::string columns =
        "azon INTEGER, nev, ajanlatazon INTEGER, magassag FLOAT, engedmeny FLOAT, mennyiseg INTEGER, "
        "egysegar FLOAT, "
        "nettoertek FLOAT, hatasos FLOAT, teljesitmeny, hatasos2 FLOAT, teljesitmeny2, tengerszint, "
        "palettaazon "
        "INTEGER, palettamennyiseg INTEGER, palettaegysegar FLOAT, fuvartipus INTEGER, csomagolas_ar FLOAT, "
        "fuvarfordulok INTEGER, kemenyazon INTEGER, tisztitoajto1, tisztitoajto2, fustcso1 INTEGER, "
        "fustcso190 "
        "INTEGER, fustcso145 INTEGER, fustcso1csk INTEGER, bekotesek1 INTEGER, nvqbekotesek1 INTEGER, "
        "fustcso2 "
        "INTEGER, fustcso290 INTEGER, fustcso245 INTEGER, fustcso2csk INTEGER, bekotesek2 INTEGER, "
        "nvqbekotesek2 "
        "INTEGER, fustcsogumi1, fustcsogumi2, betonfedlap INTEGER, konzollap, esovedo1, esovedo2";
    const std::string values =
        "1, 'K ''1''', 2, 8.33, 10, 1, 214550.5, 214550.5, 0, '0', 0, '0', '0', 1, 1, "
        "4500, NULL, 1200, NULL, 2, 'F', 'T', NULL, 1, 0, 0, 0, 0, NULL, 0, 0, 0, 0, 0, "
        "'EBGF8=0', 'EBGF8=1', 1, NULL, 'EV', ' '";
    const std::string names =
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
        "nettoertek, hatasos, teljesitmeny, tengerszint, palettaazon, palettamennyiseg, fuvartipus, "
        "CSOMAGOLAS_AR, fuvarfordulok, kemenyazon, tisztitoajto1, tisztitoajto2, fustcso1, fustcso2, "
        "bekotesek1, "
        "bekotesek2, fustcsogumi1, fustcsogumi2, betonfedlap, konzollap, hatasos2, teljesitmeny2, "
        "palettaegysegar, fustcso190, fustcso145, fustcso1csk, nvqbekotesek1, fustcso290, fustcso245, "
        "fustcso2csk, nvqbekotesek2, esovedo1, esovedo2, merevitoszett";
    const std::string parameters =
        "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, "
        "?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25 ,?26, ?27, ?28, ?29, ?30, ?31, ?32, "
        "?33, ?34, ?35, ?36, ?37, ?38, ?39, ?40, ";
    // Reads nev with its quotes, three integer columns that are NULL in the source, konzollap (a
    // NULL read as empty text), merevitoszett and the three columns the older source lacks.
    const std::string read = "SELECT nev, fuvartipus, fuvarfordulok, fustcso1, konzollap, merevitoszett, "
                             "tisztitoajtotipus1, tisztitoajtotipus2, zsaluzogyuru FROM ajanlatkemenyei";
    // An older source has no merevitoszett, so the statement writes the literal 'F' for it and
    // names none of the three later columns.
    EXPECT_EQ(Copy("CREATE TABLE ajanlatkemenyei (" + columns + "); INSERT INTO ajanlatkemenyei VALUES (" +
                       values + ")",
                   "ajanlatkemenyei"),
              names + " ) VALUES " + parameters + "'F')");
    // NULL integers as 0, the older source's chimney without brace set, the table's defaults for the rest.
    EXPECT_EQ(Target(read), std::vector<std::string>{"K '1'|0|0|0||F|G|G|F"});
    SqlExec(source, "DROP TABLE ajanlatkemenyei");
    SqlExec(target, "DELETE FROM ajanlatkemenyei");
    // A source with the four newer columns binds them as ?41 to ?44. The values read ('T', 'K',
    // 'Ő', 'T') then replace the literal and the defaults.
    EXPECT_EQ(Copy("CREATE TABLE ajanlatkemenyei (" + columns +
                       ", merevitoszett, tisztitoajtotipus1, tisztitoajtotipus2, zsaluzogyuru);"
                       "INSERT INTO ajanlatkemenyei VALUES (" +
                       values + ", 'T', 'K', 'Ő', 'T')",
                   "ajanlatkemenyei"),
              names + ", TISZTITOAJTOTIPUS1, TISZTITOAJTOTIPUS2, ZSALUZOGYURU) VALUES " + parameters +
                  "?41, ?42, ?43, ?44)");
    EXPECT_EQ(Target(read), std::vector<std::string>{"K '1'|0|0|0||T|K|Ő|T"});
}

// kurto rounds 2.5 up to 3 and -2.5 up to -2, the larger whole number, not away from zero. Row 9's
// nettoertek is compared with the same sum 0.1 + 0.2, so any change to the real on its way through
// would turn that row's 1 into 0.
TEST_F(UserDataMappingTest, PartsKeepTheirCodesAndValuesAsRead) {
    EXPECT_EQ(
        Copy("CREATE TABLE kemenyalkatreszei (azon INTEGER, kod, ajanlatazon INTEGER, ajanlatkemenyeazon "
             "INTEGER, alkatreszazon INTEGER, mennyiseg, egysegar FLOAT, nettoertek FLOAT, kurto INTEGER, "
             "modositva); INSERT INTO kemenyalkatreszei VALUES (9, 'B''K', 1, 1, -1, '24', 5200.25, "
             "0.1 + 0.2, 2.5, 'T''');"
             "INSERT INTO kemenyalkatreszei VALUES (10, 'BKU', 1, 1, 17, 1, 1, 1, -2.5, 'F')",
             "kemenyalkatreszei"),
        "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
        "mennyiseg, egysegar, nettoertek, kurto, modositva) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
        "?10)");
    // A number in a text column read as integer; a real read as integer rounded half up; a real kept whole.
    EXPECT_EQ(
        Target("SELECT azon, kod, typeof(mennyiseg), mennyiseg, kurto, modositva, nettoertek = 0.1 + 0.2 "
               "FROM kemenyalkatreszei ORDER BY azon"),
        (std::vector<std::string>{"9|B'K|integer|24|3|T'|1", "10|BKU|integer|1|-2|F|0"}));
}

// In the program's language, with the table, the column and the value named.
TEST_F(UserDataMappingTest, AValueThatIsNoNumberNamesItsColumn) {
    // Each case names the language to show, the table to create with one bad value, and the full
    // message expected.
    const struct {
        const char* language;
        const char* table;
        const char* sql;
        const char* message;
    } cases[] = {
        {"English", "vevok",
         "CREATE TABLE vevok (azon, nev, fax, telefon, email, iranyitoszam, telepules, utca, megjegyzes);"
         "INSERT INTO vevok (azon) VALUES ('hét')",
         "In the table vevok the column azon holds \"hét\", which is not a whole number."},
        {"Magyar", "ajanlatok",
         "CREATE TABLE ajanlatok (azon, nev, eladoazon, vevoazon, kelt, ervenyes, utemezes, kuldi, fizetes, "
         "qwzatmero, iranyitoszam, telepules, utca, megjegyzesek, penznem, tizedesjegyek, valutaertek);"
         "INSERT INTO ajanlatok (azon, qwzatmero) VALUES (1, 'abc')",
         "A(z) ajanlatok tábla qwzatmero oszlopában \"abc\" áll, ami nem egész szám."},
        {"Magyar", "ajanlatok",
         "CREATE TABLE ajanlatok (azon, nev, eladoazon, vevoazon, kelt, ervenyes, utemezes, kuldi, fizetes, "
         "qwzatmero, iranyitoszam, telepules, utca, megjegyzesek, penznem, tizedesjegyek, valutaertek);"
         "INSERT INTO ajanlatok (azon, valutaertek) VALUES (1, '312,45 Ft')",
         "A(z) ajanlatok tábla valutaertek oszlopában \"312,45 Ft\" áll, ami nem szám."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The language object lives through this case's iteration, so the refusal is produced
        // while it is in place.
        const ShippedLanguage texts(c.language);
        SqlExec(source, std::string("DROP TABLE IF EXISTS ") + c.table);
        try {
            // Copy must throw; if it returns, the bad value was written, and that is recorded as a
            // failure. Only SourceValueError is caught, so any other exception fails the test.
            Copy(c.sql, c.table);
            ADD_FAILURE() << "copied";
        } catch (const SourceValueError& e) {
            // Integer columns (azon, qwzatmero) are refused as not a whole number, and the real
            // column valutaertek as not a number. A comma decimal with a currency suffix counts as
            // no number.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The source lacks fax, one of the customer mapping's columns. MissingColumn names it, and
// building the statement from that source throws std::invalid_argument instead of producing SQL.
TEST_F(UserDataMappingTest, ATableWithoutAColumnOfTheMappingIsNamed) {
    SqlExec(source,
            "CREATE TABLE vevok (azon, nev, telefon, email, iranyitoszam, telepules, utca, megjegyzes)");
    Dataset cpy("dsCpy");
    cpy.SetFileName(source);
    RowCursor rows(cpy, "SELECT * FROM vevok");
    EXPECT_EQ(TableCopyStatement::MissingColumn(Mapping("vevok"), rows, 3), "fax");
    EXPECT_THROW(TableCopyStatement(Mapping("vevok"), rows, 3), std::invalid_argument);
}

} // namespace
} // namespace fluvora::test
