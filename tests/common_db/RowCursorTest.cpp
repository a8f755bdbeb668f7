// The row cursor: a query stepped one row at a time on a dataset's connection, read like the dataset.
#include "DbFixture.h"

#include "common/db/Dataset.h"
#include "common/db/RowCursor.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fluvora::test {
namespace {

const char kRows[] =
    "CREATE TABLE t (azon INTEGER PRIMARY KEY, nev VARCHAR(20), ar FLOAT, db INTEGER, szoveg VARCHAR(9));"
    "INSERT INTO t VALUES (1, 'cső', 2.5, NULL, '12');"
    "INSERT INTO t VALUES (2, 'könyök', 0.1 + 0.2, -3, ' 7 ');"
    "INSERT INTO t VALUES (3, NULL, NULL, 9, 'sok')";

TEST(RowCursor, StepsRowsAndReadsColumnsByName) {
    DbFile db(kRows);
    Dataset ds("dsCpy");
    ds.SetFileName(db.path());
    RowCursor rows(ds, "SELECT * FROM t ORDER BY azon");
    EXPECT_EQ(ds.SQL(), "SELECT * FROM t ORDER BY azon");
    ASSERT_EQ(rows.ColumnCount(), 5u);
    EXPECT_EQ(rows.ColumnName(1), "nev");
    const std::size_t nev = rows.ColumnIndex("NEV"); // ASCII case ignored
    const std::size_t ar = rows.ColumnIndex("Ar");
    const std::size_t count = rows.ColumnIndex("db");
    const std::size_t text = rows.ColumnIndex("szoveg");
    EXPECT_FALSE(rows.FindColumn("nincs"));

    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(rows.Text(nev), "cső");
    EXPECT_EQ(rows.AsFloat(ar), 2.5);
    EXPECT_EQ(rows.AsInteger(ar), 3);    // a real read as integer is rounded half up
    EXPECT_EQ(rows.AsInteger(count), 0); // NULL
    EXPECT_EQ(rows.AsInteger(text), 12); // a number in a text column
    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(rows.AsFloat(ar), 0.1 + 0.2); // a stored real as stored, not through 15 digits
    EXPECT_EQ(rows.AsInteger(count), -3);
    EXPECT_EQ(rows.AsFloat(text), 7.0);
    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(rows.Text(nev), ""); // NULL
    EXPECT_EQ(rows.AsFloat(ar), 0.0);
    EXPECT_THROW(rows.AsInteger(text), FieldConversionError);
    EXPECT_FALSE(rows.Next());
    EXPECT_FALSE(rows.Next());
    EXPECT_EQ(rows.Text(nev), ""); // no current row
    EXPECT_EQ(ds.ReturnCode(), SQLITE_DONE);
}

TEST(RowCursor, FailuresRaiseWithTheDatasetsNameAndKeepTheCode) {
    DbFile db(kRows);
    Dataset ds("dsCpy");
    ds.SetFileName(db.path());
    try {
        RowCursor rows(ds, "SELECT * FROM nincs");
        FAIL() << "prepared";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "dsCpy : SQLITE_ERROR - no such table: nincs");
    }
    EXPECT_EQ(ds.ReturnCode(), SQLITE_ERROR);
    RowCursor rows(ds, "SELECT azon FROM t");
    try {
        rows.ColumnIndex("nev");
        FAIL() << "found";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field not found : \"nev\"");
    }
    // A failure while stepping: the row read fails the cursor, not the program.
    RowCursor failing(ds, "SELECT abs(-9223372036854775807 - 1)");
    EXPECT_THROW(failing.Next(), DatabaseError);
    EXPECT_EQ(ds.ReturnCode(), SQLITE_ERROR);
}

TEST(RowCursor, AStatementOfNothingHasNoRows) {
    DbFile db(kRows);
    Dataset ds("dsCpy");
    ds.SetFileName(db.path());
    RowCursor rows(ds, "  -- nothing");
    EXPECT_EQ(rows.ColumnCount(), 0u);
    EXPECT_FALSE(rows.Next());
}

} // namespace
} // namespace fluvora::test
