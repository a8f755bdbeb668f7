// The SQL fragments that turn codes and flags into captions: exact texts, quoting, short lists.
#include "browser/GridSql.h"
#include "BrowserRig.h"
#include "common/core/ResourceStrings.h"
#include "common/db/SqlCaptionColumns.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fluvora::test {
namespace {

// Runs "SELECT <fragment> FROM (SELECT <value> AS <column>)" on an in-memory database; "<error>" when the
// SQL is not valid, "<null>" for NULL.
std::string Eval(const std::string& fragment, const std::string& column, const std::string& value) {
    // Each call opens its own in-memory database, so no table or state carries over from one case
    // to the next.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // The fragment reads the column from a one-row subquery: fragment "(SELECT 'No' WHERE f='F'
    // UNION SELECT 'Yes' WHERE f='T') b_f", column "f" and value "'F'" give a single row whose
    // text is "No".
    const std::string sql = "SELECT " + fragment + " FROM (SELECT " + value + " AS " + column + ")";
    sqlite3_stmt* stmt = nullptr;
    // "<error>" stays when preparing fails or the statement gives no row; the && means step runs
    // only after a successful prepare.
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(stmt, 0);
        // sqlite3_column_text gives null for a NULL result, which is what a caption subquery with
        // no matching branch returns.
        out = t ? reinterpret_cast<const char*>(t) : "<null>";
    }
    // sqlite3_finalize accepts a null statement, so this cleanup also runs when preparing failed.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

TEST(GridSql, LookupFragmentsHaveTheirExactTexts) {
    // The texts are compared byte for byte, so spacing, letter case and trailing spaces are all
    // part of each expected result.
    EXPECT_EQ(SqlLookupNameColumn("eladoazon", "eladok"),
              "(SELECT nev FROM eladok WHERE eladoazon=eladok.azon) l_eladoazon");
    EXPECT_EQ(SqlLookupColumn("kemenyazon", "v_kemenyek", "meret1"),
              "(SELECT meret1 FROM v_kemenyek WHERE kemenyazon=v_kemenyek.azon) s_meret1");
    EXPECT_EQ(SqlTwoTableLookupColumn("NEV", "KEMENYTIPUSOK", "V_KEMENYEK", "AZON", "KEMENYAZON", "KOD",
                                      "KEMENYTIPUSKOD1", "KEMENYTIPUSKOD1"),
              "(SELECT SS.NEV FROM KEMENYTIPUSOK SS, V_KEMENYEK KK WHERE KK.AZON=KEMENYAZON AND "
              "SS.KOD=KK.KEMENYTIPUSKOD1) KEMENYTIPUSKOD1 ");
    EXPECT_EQ(SqlChimneyTypeNameColumn("kemenytipuskod1"),
              "(SELECT nev from KEMENYTIPUSOK KK WHERE KK.KOD=kemenytipuskod1) S_kemenytipuskod1");
    EXPECT_EQ(SqlPartNameColumn(),
              "(select a.nev  || ' - ' || t.lnev from alkatreszek a, alkatresztipusok t where "
              "a.alkatresztipuskod=t.kod and a.azon=alkatreszek.azon) ");
}

TEST(GridSql, CaptionFragmentsQuoteEveryText) {
    // Every caption becomes a single-quoted SQL literal with its inner quotes doubled: "Don't" is
    // written as 'Don''t'.
    EXPECT_EQ(SqlBooleanColumn("ALAPERT", "No,Yes"),
              "(SELECT 'No' WHERE ALAPERT='F' UNION SELECT 'Yes' WHERE ALAPERT='T') b_ALAPERT");
    EXPECT_EQ(SqlBooleanColumn("x", "Don't,Do"),
              "(SELECT 'Don''t' WHERE x='F' UNION SELECT 'Do' WHERE x='T') b_x");
    EXPECT_EQ(
        SqlEnumColumn("betonfedlap", "None,Faced,Brick's", 3),
        "(SELECT 'None' WHERE betonfedlap=0 UNION SELECT 'Faced' WHERE betonfedlap=1 UNION SELECT 'Brick''s' "
        "WHERE betonfedlap=2) v_betonfedlap");
    // With the count 2, only the first two name=value items become branches and EVUSZ=Spark is
    // dropped.
    EXPECT_EQ(SqlNameValueEnumColumn("esovedo1", "EV=Base,EVU=O'Univ,EVUSZ=Spark", 2),
              "(SELECT 'Base' WHERE esovedo1='EV' UNION SELECT 'O''Univ' WHERE esovedo1='EVU') v_esovedo1");
    // Codes are quoted as well; items without '=' are skipped; a quoted item keeps its comma.
    EXPECT_EQ(SqlCodeCaptionColumn("A'B=x,junk,\"ETA=WZO Complete, Cleaner Door\""),
              "(SELECT 'x' WHERE kod='A''B' UNION SELECT 'WZO Complete, Cleaner Door' WHERE kod='ETA') nev");
    EXPECT_EQ(SqlCodeCaptionColumnAs("H=Hagyományos", "normatipus"),
              "(SELECT 'Hagyományos' WHERE normatipus='H') nev");
}

// These cases run each fragment through SQLite, which checks both that it is valid SQL and which
// caption it gives; a value that matches no branch reads as "<null>".
TEST(GridSql, CaptionFragmentsGiveTheCaptionOrNull) {
    struct Case {
        std::string fragment, column, value, expected;
    };
    const Case cases[] = {
        {SqlBooleanColumn("f", "No,Yes"), "f", "'F'", "No"},
        {SqlBooleanColumn("f", "No,Yes"), "f", "'T'", "Yes"},
        {SqlBooleanColumn("f", "No,Yes"), "f", "'x'", "<null>"},
        {SqlBooleanColumn("f", "No,Yes"), "f", "NULL", "<null>"},
        {SqlBooleanColumn("f", "O'Neil"), "f", "'T'", ""}, // a one-item list: the missing caption is empty
        {SqlEnumColumn("c", "None,Faced,Brick's", 3), "c", "2", "Brick's"},
        {SqlEnumColumn("c", "None,Faced,Brick's", 3), "c", "7", "<null>"},
        {SqlEnumColumn("c", "None", 3), "c", "0", "None"}, // short list: valid SQL
        {SqlEnumColumn("c", "", 0), "c", "0", "<null>"},   // empty list: valid SQL
        {SqlNameValueEnumColumn("c", "EV=Base,EVU=Univ", 3), "c", "'EVU'", "Univ"},
        {SqlCodeCaptionColumnAs("X'Y=Quote's", "c"), "c", "'X''Y'", "Quote's"},
        {SqlCodeCaptionColumnAs("", "c"), "c", "'A'", "<null>"},
        {SqlCodeCaptionColumnAs("A=1,nothing", "c"), "c", "'A'", "1"}, // last item without '=': still valid
    };
    // The fragment itself is streamed on failure, so the failing SQL shows in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.fragment, c.column, c.value), c.expected) << c.fragment;
}

// The offer statement gets the vendor and customer filter only when QuickMode is on and neither
// quick id is -1.
TEST(GridSql, OffersStatementFiltersOnlyWithBothQuickIds) {
    GridStatementInput in;
    in.QuickMode = true;
    in.QuickVendorId = 4;
    in.QuickCustomerId = 9;
    EXPECT_NE(GridStatement(dtOffers, in).find("WHERE ELADOAZON= 4 AND VEVOAZON = 9 ORDER BY azon DESC"),
              std::string::npos);
    in.QuickCustomerId = -1;
    // A customer id of -1 drops the whole filter, even though the vendor id is still set.
    EXPECT_EQ(GridStatement(dtOffers, in).find("ELADOAZON= "), std::string::npos);
    in.QuickCustomerId = 9;
    in.QuickMode = false;
    EXPECT_EQ(GridStatement(dtOffers, in).find("ELADOAZON= "), std::string::npos);
    // A kind with no grid gives an empty statement.
    EXPECT_EQ(GridStatement(dtNone, in), "");
}

} // namespace
} // namespace fluvora::test
