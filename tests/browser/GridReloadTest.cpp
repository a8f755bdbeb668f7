// Reloading the grid's rows: the previous rows go only once the new statement runs, and a statement that
// fails (at once or on a later row) leaves the previous rows in the grid.
#include "browser/GridModel.h"
#include "common/db/Dataset.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace fluvora::test {
namespace {

const char* const kFails = "abs(-9223372036854775807 - 1)"; // an overflow SQLite raises as an error

struct GridRig {
    TempDir dir;
    std::string file = dir.file("grid.sdb").string();
    Dataset ds{"dsCom"};
    GridModel model;

    GridRig() {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_close(db);
        SqlExec(
            file,
            "CREATE TABLE t (azon INTEGER PRIMARY KEY, nev VARCHAR(20), ar FLOAT);"
            "INSERT INTO t VALUES (1, 'egy', 1.5), (2, 'kettő', NULL), (3, 'három', 3.25), (4, 'négy', 4);");
        ds.SetFileName(file);
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        const GridTable& t = model.Table();
        for (int r = 0; r < t.RowCount(); ++r) {
            std::string line = std::to_string(t.Key(r)) + ":";
            for (int c = 0; c < t.ColumnCount(); ++c)
                line += std::string(t.Cell(r, c)) + "|";
            rows.push_back(line);
        }
        return rows;
    }
};

const GridQuery kNames{"SELECT azon, nev, ar FROM t ORDER BY azon", true, std::nullopt};

TEST(GridReload, ANewStatementReplacesTheRowsWithOneReset) {
    GridRig rig;
    rig.model.Load(rig.ds, kNames);
    QSignalSpy resets(&rig.model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy done(&rig.model, &QAbstractItemModel::modelReset);
    rig.model.Load(rig.ds,
                   GridQuery{"SELECT nev FROM t WHERE azon > 2 ORDER BY azon DESC", false, std::nullopt});
    EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"0:négy|", "0:három|"}));
    EXPECT_EQ(rig.model.rowCount(), 2);
    EXPECT_EQ(rig.model.columnCount(), 1);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(done.count(), 1);
}

TEST(GridReload, AFailingStatementLeavesThePreviousRows) {
    const std::vector<std::string> shown = {"1:egy|1.5|", "2:kettő||", "3:három|3.25|", "4:négy|4|"};
    struct Case {
        const char* what;
        std::string sql;
        int resets; // a statement that never starts does not touch the rows at all
    } cases[] = {
        {"cannot be prepared", "SELECT azon, nincs FROM t", 0},
        {"fails on its first row", std::string("SELECT azon, ") + kFails + " FROM t", 0},
        {"fails on its third row",
         std::string("SELECT azon, CASE WHEN azon = 3 THEN ") + kFails + " ELSE nev END FROM t ORDER BY azon",
         1},
    };
    for (const Case& c : cases) {
        GridRig rig;
        rig.model.Load(rig.ds, kNames);
        QSignalSpy resets(&rig.model, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy done(&rig.model, &QAbstractItemModel::modelReset);
        EXPECT_THROW(rig.model.Load(rig.ds, GridQuery{c.sql, true, std::nullopt}), DatabaseError) << c.what;
        EXPECT_EQ(rig.Rows(), shown) << c.what;
        EXPECT_EQ(rig.model.rowCount(), 4) << c.what;
        EXPECT_EQ(resets.count(), c.resets) << c.what;
        EXPECT_EQ(done.count(), c.resets) << c.what; // every announced reset is ended
        // The error policy sees the failing statement and its code, not the run that restored the rows.
        EXPECT_EQ(rig.ds.SQL(), c.sql) << c.what;
        EXPECT_EQ(rig.ds.ReturnCode(), 1) << c.what;
    }
}

TEST(GridReload, RowsThatCannotBeReadAgainLeaveAnEmptyGrid) {
    GridRig rig;
    // A failure on a later row of the very first load: there is nothing to go back to.
    EXPECT_THROW(rig.model.Load(rig.ds, GridQuery{std::string("SELECT azon, CASE WHEN azon = 2 THEN ") +
                                                      kFails + " ELSE nev END FROM t ORDER BY azon",
                                                  true, std::nullopt}),
                 DatabaseError);
    EXPECT_EQ(rig.model.rowCount(), 0);

    // The previous statement's table is gone by the time a later row of the new one fails.
    SqlExec(rig.file, "CREATE TABLE t2 (azon INTEGER PRIMARY KEY, nev); INSERT INTO t2 VALUES (9, 'x');");
    rig.model.Load(rig.ds, GridQuery{"SELECT azon, nev FROM t2", true, std::nullopt});
    ASSERT_EQ(rig.model.rowCount(), 1);
    SqlExec(rig.file, "DROP TABLE t2");
    EXPECT_THROW(rig.model.Load(rig.ds, GridQuery{std::string("SELECT azon, CASE WHEN azon = 2 THEN ") +
                                                      kFails + " ELSE nev END FROM t ORDER BY azon",
                                                  true, std::nullopt}),
                 DatabaseError);
    EXPECT_EQ(rig.model.rowCount(), 0);
    EXPECT_EQ(rig.model.columnCount(), 0);
}

} // namespace
} // namespace fluvora::test
