// Rows written several to a statement: the same rows land as written one by one, and a refused row fails
// with its own single-row statement.
#include "browser/import/InsertBatch.h"
#include "common/db/DatabaseError.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace fluvora::test {
namespace {

class InsertBatchTest : public ::testing::Test {
protected:
    // An empty file is opened by SQLite as an empty database, so the table can be created in it
    // directly.
    void SetUp() override {
        file = dir.write("t.sdb", "").string();
        SqlExec(file, "CREATE TABLE t (azon INTEGER PRIMARY KEY, nev VARCHAR(20))");
        ds.SetFileName(file);
    }
    // Rows are numbered from 1 to `rows`, each named n'i with the quote doubled for SQL. Flush
    // writes whatever the last RowDone left unsent.
    void Write(int rows, InsertBatch& batch) {
        for (int i = 1; i <= rows; ++i) {
            batch.NextRow() += "(" + std::to_string(i) + ", 'n''" + std::to_string(i) + "')";
            batch.RowDone();
        }
        batch.Flush();
    }
    TempDir dir;
    std::string file;
    Dataset ds{"dsTrs"};
};

TEST_F(InsertBatchTest, WritesEveryRowWhateverTheBatchBoundaries) {
    // The counts cover no rows, one row, and counts on either side of 200 and multiples of it. For
    // example, 1000 rows must give "1000 500500", since the keys sum to n(n+1)/2. ifnull turns the
    // NULL sum of no rows into 0.
    for (int rows : {0, 1, 199, 200, 201, 1000}) {
        SqlExec(file, "DELETE FROM t");
        InsertBatch batch(ds, "INSERT INTO t (azon, nev) VALUES ");
        Write(rows, batch);
        EXPECT_EQ(SqlScalar(file, "SELECT count(*) || ' ' || ifnull(sum(azon), 0) FROM t"),
                  std::to_string(rows) + " " + std::to_string(rows * (rows + 1) / 2))
            << rows;
        if (rows > 0) {
            // The last row's name comes back with a single quote, which shows the doubled quote
            // was read as SQL quoting.
            EXPECT_EQ(SqlScalar(file, "SELECT nev FROM t WHERE azon = " + std::to_string(rows)),
                      "n'" + std::to_string(rows));
        }
    }
}

TEST_F(InsertBatchTest, ARefusedRowFailsWithItsOwnStatementInsideTheTransaction) {
    // Key 350 already exists, so row 350 of the batch breaks the primary key.
    SqlExec(file, "INSERT INTO t VALUES (350, 'there already')");
    ds.SetSQL("BEGIN TRANSACTION");
    ds.Execute();
    InsertBatch batch(ds, "INSERT INTO t (azon, nev) VALUES ");
    try {
        Write(500, batch);
        FAIL() << "written";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
    }
    // The dataset's last statement is the single-row insert of row 350, and its return code is the
    // constraint error.
    EXPECT_EQ(ds.SQL(), "INSERT INTO t (azon, nev) VALUES (350, 'n''350')");
    EXPECT_EQ(ds.ReturnCode(), SQLITE_CONSTRAINT);
    // The transaction is still open: nothing was committed row by row.
    EXPECT_EQ(sqlite3_get_autocommit(ds.Connection()), 0);
    ds.SetSQL("ROLLBACK");
    ds.Execute();
    // After the rollback, only the row that was there before remains, so none of the rows written
    // before the failure was kept.
    EXPECT_EQ(SqlScalar(file, "SELECT count(*) FROM t"), "1");
}

} // namespace
} // namespace fluvora::test
