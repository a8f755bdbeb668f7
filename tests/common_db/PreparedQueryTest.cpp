// A prepared statement run as a small query many times: its first row, and that it holds no lock between
// runs.
#include "common/db/DatabaseError.h"
#include "common/db/Dataset.h"
#include "common/db/PreparedStatement.h"

#include "DbFixture.h"

#include <gtest/gtest.h>

using namespace fluvora;
using fluvora::test::DbFile;

namespace {

// Rows 1 and 2 share kemeny 5; row 2 has a code containing an apostrophe and NULL weight and note,
// and row 3 is the only row with kemeny 6.
const char* const kSchema =
    "CREATE TABLE sor (azon INTEGER PRIMARY KEY, kemeny INTEGER, kod VARCHAR(10), db INTEGER, "
    "  suly FLOAT, megj VARCHAR(20));"
    "INSERT INTO sor VALUES (1, 5, 'FCD', 2, 1.5, 'első');"
    "INSERT INTO sor VALUES (2, 5, 'O''X', 3, NULL, NULL);"
    "INSERT INTO sor VALUES (3, 6, 'FCD', 7, 2.25, 'x');";

} // namespace

TEST(PreparedQuery, FirstRowOfEachRunWithItsBoundValues) {
    DbFile db(kSchema);
    Dataset ds("dsWrk2");
    ds.SetFileName(db.path());
    // The aggregates return exactly one row even when nothing matches, so FirstRow has a value for
    // every case below.
    PreparedStatement q(ds, "SELECT SUM(db), SUM(suly), MIN(megj) FROM sor WHERE kemeny=?1 AND kod in (?2)");
    struct Case {
        std::int64_t chimney;
        const char* code;
        std::vector<std::string> row;
    };
    const std::vector<Case> cases = {
        {5, "FCD", {"2", "1.5", "első"}},
        {5, "O'X", {"3", "", ""}},
        {6, "FCD", {"7", "2.25", "x"}},
        {7, "FCD", {"", "", ""}},
    };
    for (const Case& c : cases) {
        q.Bind(1, c.chimney);
        q.Bind(2, std::string_view(c.code));
        const auto row = q.FirstRow();
        ASSERT_TRUE(row.has_value()) << c.chimney << c.code;
        EXPECT_EQ(*row, c.row) << c.chimney << c.code;
    }
    // Without aggregates, kemeny 9 gives no row and FirstRow is empty, while kemeny 5 gives rows 1
    // and 2 of which only azon 1 is returned.
    PreparedStatement none(ds, "SELECT azon FROM sor WHERE kemeny=?1 ORDER BY azon");
    none.Bind(1, std::int64_t{9});
    EXPECT_FALSE(none.FirstRow().has_value());
    none.Bind(1, std::int64_t{5});
    EXPECT_EQ(none.FirstRow(), (std::vector<std::string>{"1"})) << "only the first of two rows";
}

// After reading the first of several rows the statement is reset: another connection can write at once.
TEST(PreparedQuery, HoldsNoLockBetweenRuns) {
    DbFile db(kSchema);
    Dataset reader("dsWrk2");
    reader.SetFileName(db.path());
    PreparedStatement q(reader, "SELECT azon FROM sor ORDER BY azon");
    ASSERT_TRUE(q.FirstRow().has_value());
    Dataset writer("dsTrs");
    writer.SetFileName(db.path());
    // With no busy wait, the delete would fail at once if the reader still held its lock.
    writer.SetSQL("PRAGMA busy_timeout=0");
    writer.Execute();
    writer.SetSQL("DELETE FROM sor WHERE azon=3");
    EXPECT_NO_THROW(writer.Execute());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM sor"), "2");
}

TEST(PreparedQuery, AFailingRunRaisesWithItsCode) {
    DbFile db(kSchema);
    Dataset ds("dsWrk2");
    ds.SetFileName(db.path());
    PreparedStatement q(ds, "SELECT abs(?1)");
    // abs of INT64_MIN has no 64-bit result, so this fails while running rather than while
    // compiling, and the message names the dataset.
    q.Bind(1, std::int64_t{INT64_MIN});
    try {
        q.FirstRow();
        ADD_FAILURE() << "abs of the smallest integer overflows";
    } catch (const DatabaseError& e) {
        EXPECT_NE(ds.ReturnCode(), 0);
        EXPECT_NE(std::string(e.what()).find("dsWrk2"), std::string::npos) << e.what();
    }
    // Binding again and running shows the failure did not leave the statement unusable.
    q.Bind(1, std::int64_t{-4});
    EXPECT_EQ(q.FirstRow(), (std::vector<std::string>{"4"})) << "the statement runs again after a failure";
}
