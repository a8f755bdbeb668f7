// The statement each source row becomes: the texts of the mapping, quoting, the fixed values and the
// columns a newer source adds.
#include "browser/import/UserDataMapping.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace fluvora::test {
namespace {

const TableMapping& Mapping(const std::string& table) {
    for (const TableMapping& m : UserDataTables())
        if (table == m.table)
            return m;
    throw std::out_of_range(table);
}

class UserDataMappingTest : public ::testing::Test {
protected:
    void SetUp() override { file = dir.write("source.sdb", "").string(); }
    // The single-row statement of the first row of `table` read from a source built by `sql`.
    std::string Statement(const std::string& sql, const std::string& table, std::int64_t version = 3) {
        SqlExec(file, sql);
        Dataset ds("dsCpy"); // a connection that reads the schema as it is now
        ds.SetFileName(file);
        RowCursor row(ds, "SELECT * FROM " + table);
        const TableCopyStatement statement(Mapping(table), row, version);
        EXPECT_TRUE(row.Next());
        std::string text = statement.Head();
        statement.AppendValues(row, text);
        return text;
    }
    TempDir dir;
    std::string file;
};

TEST_F(UserDataMappingTest, CustomersWithEveryTextQuoted) {
    EXPECT_EQ(
        Statement(
            "CREATE TABLE vevok (azon INTEGER, nev, fax, telefon, email, iranyitoszam, telepules, utca, "
            "megjegyzes); INSERT INTO vevok VALUES (4, 'O''Brien', NULL, 't', 'e', '1', 'V', 'U', "
            "'a''); DROP TABLE vevok; --')",
            "vevok"),
        "INSERT INTO vevok (azon, nev, fax, telefon, email, iranyitoszam, telepules, utca, megjegyzes) "
        "VALUES "
        "(4, 'O''Brien', '', 't', 'e', '1', 'V', 'U', 'a''); DROP TABLE vevok; --')");
}

TEST_F(UserDataMappingTest, VendorsAreNeverTheDefaultAndKeepTheirOfferValidity) {
    const char* columns = "azon INTEGER, nev, nev2, cim, telefonfax, email, honlap, alapert";
    EXPECT_EQ(Statement(std::string("CREATE TABLE eladok (") + columns +
                            "); INSERT INTO eladok VALUES (3, 'n', 'n2', 'c', 't', 'e', 'h', 'T')",
                        "eladok"),
              "INSERT INTO eladok (azon, nev, nev2, cim, telefonfax, email, honlap, alapert ) VALUES (3, "
              "'n', 'n2', "
              "'c', 't', 'e', 'h', 'F' )");
    SqlExec(file, "DROP TABLE eladok");
    EXPECT_EQ(
        Statement(std::string("CREATE TABLE eladok (") + columns +
                      ", ajanlat_erv); INSERT INTO eladok VALUES (3, 'n', 'n2', 'c', 't', 'e', 'h', 'T', "
                      "'8 nap')",
                  "eladok"),
        "INSERT INTO eladok (azon, nev, nev2, cim, telefonfax, email, honlap, alapert, AJANLAT_ERV) VALUES "
        "(3, 'n', 'n2', 'c', 't', 'e', 'h', 'F', '8 nap')");
}

TEST_F(UserDataMappingTest, OffersTakeTheirCurrencyFromVersion2On) {
    SqlExec(file,
            "CREATE TABLE ajanlatok (azon INTEGER, nev, eladoazon INTEGER, vevoazon INTEGER, kelt, ervenyes, "
            "utemezes, kuldi, fizetes, qwzatmero INTEGER, iranyitoszam, telepules, utca, megjegyzesek, "
            "penznem, tizedesjegyek INTEGER, valutaertek FLOAT);"
            "INSERT INTO ajanlatok VALUES (2, 'A', 1, 5, '2024.03.12', '15', NULL, NULL, 'k', 1, '1117', "
            "'B', 'u', 'm', 'EUR', 2, 312.45)");
    const std::string head =
        "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, kelt, ervenyes, utemezes, "
        "kuldi, fizetes, qwzatmero, iranyitoszam, telepules, utca, megjegyzesek, penznem, "
        "tizedesjegyek, valutaertek) VALUES (2, 'A', 1, 5, '2024.03.12', '15', '', '', 'k', 1, "
        "'1117', 'B', 'u', 'm', ";
    EXPECT_EQ(Statement("", "ajanlatok", 1), head + "'HUF', 0, 312.45)");
    EXPECT_EQ(Statement("", "ajanlatok", 2), head + "'EUR', 2, 312.45)");
}

TEST_F(UserDataMappingTest, ChimneysGetTheBraceSetAndNewerColumnsWhenTheSourceHasThem) {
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
        "1, 'K ''1''', 2, 8.33, 10, 1, 214550.5, 214550.5, 0, '0', 0, '0', '0', 1, 1, 4500, "
        "NULL, 1200, NULL, 2, 'F', 'T', NULL, 1, 0, 0, 0, 0, NULL, 0, 0, 0, 0, 0, "
        "'EBGF8=0', 'EBGF8=1', 1, NULL, 'EV', ' '";
    const std::string head =
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
        "nettoertek, "
        "hatasos, teljesitmeny, tengerszint, palettaazon, palettamennyiseg, fuvartipus, CSOMAGOLAS_AR, "
        "fuvarfordulok, kemenyazon, tisztitoajto1, tisztitoajto2, fustcso1, fustcso2, bekotesek1, "
        "bekotesek2, "
        "fustcsogumi1, fustcsogumi2, betonfedlap, konzollap, hatasos2, teljesitmeny2, palettaegysegar, "
        "fustcso190, "
        "fustcso145, fustcso1csk, nvqbekotesek1, fustcso290, fustcso245, fustcso2csk, nvqbekotesek2, "
        "esovedo1, "
        "esovedo2, merevitoszett";
    const std::string written =
        "(1, 'K ''1''', 2, 8.33, 10, 1, 214550.5, 214550.5, 0, '0', '0', 1, 1, 0, 1200, "
        "0, 2, 'F', 'T', 0, 0, 0, 0, 'EBGF8=0', 'EBGF8=1' ,1, '', 0, '0', 4500, 1, 0, 0, "
        "0, 0, 0, 0, 0, 'EV', ' ', ";
    EXPECT_EQ(Statement("CREATE TABLE ajanlatkemenyei (" + columns +
                            "); INSERT INTO ajanlatkemenyei VALUES (" + values + ")",
                        "ajanlatkemenyei"),
              head + " ) VALUES " + written + "'F')");
    SqlExec(file, "DROP TABLE ajanlatkemenyei");
    EXPECT_EQ(Statement("CREATE TABLE ajanlatkemenyei (" + columns +
                            ", merevitoszett, tisztitoajtotipus1, tisztitoajtotipus2, zsaluzogyuru);"
                            "INSERT INTO ajanlatkemenyei VALUES (" +
                            values + ", 'T', 'K', 'G', 'T')",
                        "ajanlatkemenyei"),
              head + ", TISZTITOAJTOTIPUS1, TISZTITOAJTOTIPUS2, ZSALUZOGYURU) VALUES " + written +
                  "'T', 'K', 'G', 'T')");
}

TEST_F(UserDataMappingTest, PartCodesAndFlagsAreQuoted) {
    EXPECT_EQ(
        Statement(
            "CREATE TABLE kemenyalkatreszei (azon INTEGER, kod, ajanlatazon INTEGER, ajanlatkemenyeazon "
            "INTEGER, alkatreszazon INTEGER, mennyiseg INTEGER, egysegar FLOAT, nettoertek FLOAT, kurto "
            "INTEGER, modositva); INSERT INTO kemenyalkatreszei VALUES (9, 'B''K', 1, 1, -1, 24, "
            "5200.25, 124806, 2, 'T''')",
            "kemenyalkatreszei"),
        "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
        "mennyiseg, egysegar, nettoertek, kurto, modositva) VALUES (9, 'B''K', 1, 1, -1, 24, 5200.25, "
        "124806, 2, 'T''')");
}

TEST_F(UserDataMappingTest, ATableWithoutAColumnOfTheMappingIsNamed) {
    SqlExec(file,
            "CREATE TABLE vevok (azon, nev, telefon, email, iranyitoszam, telepules, utca, megjegyzes)");
    Dataset ds("dsCpy");
    ds.SetFileName(file);
    RowCursor row(ds, "SELECT * FROM vevok");
    EXPECT_EQ(TableCopyStatement::MissingColumn(Mapping("vevok"), row, 3), "fax");
    EXPECT_THROW(TableCopyStatement(Mapping("vevok"), row, 3), std::invalid_argument);
}

} // namespace
} // namespace fluvora::test
