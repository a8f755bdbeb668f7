// Reading a statement row by row through a visitor: typed values, when the read starts, and failures
// before and after it started.
#include "common/db/Dataset.h"

#include "DbFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace fluvora;
using fluvora::test::DbFile;

namespace {

// Rows cover each stored type: NULL, integer, float, text and blob, plus an empty string; column x
// has no declared type, and 'O''Brien' is SQL's escaped quote.
const char* const kSchema = "CREATE TABLE t (azon INTEGER PRIMARY KEY, nev VARCHAR(20), ar FLOAT, x, b BLOB);"
                            "INSERT INTO t VALUES (1, 'cső', 2.5, NULL, x'4142');"
                            "INSERT INTO t VALUES (2, 'O''Brien', NULL, 7, NULL);"
                            "INSERT INTO t VALUES (3, '', -0.125, 'szöveg', NULL);";

// Records what it is handed, as text: "start:<names>" and one line per row.
class Recorder : public RowVisitor {
public:
    // The start line comes first, then one line per row, in the order the visitor was called.
    std::vector<std::string> seen;
    // Kept from Start so that Row knows how many values each row has.
    std::vector<ResultColumn> columns;
    // Runs before a row is recorded, so a test can throw from inside the read.
    std::function<void()> onRow;

    // Each name is followed by a comma, so a result with no columns records just "start:".
    void Start(const std::vector<ResultColumn>& c) override {
        columns = c;
        std::string names;
        for (const ResultColumn& col : c)
            names += col.name + ",";
        seen.push_back("start:" + names);
    }
    // Each value is written as a type letter (i, f, t, b) followed by its value, or as "null", and
    // ends with '|'.
    void Row(const ResultRow& row) override {
        if (onRow)
            onRow();
        std::string line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const ResultValue v = row.Value(static_cast<int>(c));
            switch (v.Type()) {
            case ValueType::Null:
                line += "null";
                break;
            case ValueType::Integer:
                line += "i" + std::to_string(v.AsInteger());
                break;
            case ValueType::Float:
                // Floats are shown through their text form, so 2.5 * 2 appears as "5.0".
                line += "f" + std::string(v.Text());
                break;
            case ValueType::Text:
                line += "t" + std::string(v.Text());
                break;
            case ValueType::Blob:
                // Blob bytes are appended as they are, through the same text accessor.
                line += "b" + std::string(v.Text());
                break;
            }
            line += "|";
        }
        seen.push_back(line);
    }
};

} // namespace

// DESC puts row 3 first; the computed column twice is ar * 2, so -0.125 gives -0.25 and the NULL
// price gives null.
TEST(DatasetReadRows, HandsEveryRowWithItsTypedValuesAfterTheStart) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    ds.SetSQL("SELECT azon, nev, ar, x, b, ar * 2 AS twice FROM t ORDER BY azon DESC");
    Recorder r;
    ds.ReadRows(r);
    const std::vector<std::string> expected = {
        "start:azon,nev,ar,x,b,twice,",
        "i3|t|f-0.125|tszöveg|null|f-0.25|",
        "i2|tO'Brien|null|i7|null|null|",
        "i1|tcső|f2.5|null|bAB|f5.0|",
    };
    EXPECT_EQ(r.seen, expected);
    // The untyped x, the BLOB column b and the computed twice all report the String kind.
    const FieldKind kinds[] = {FieldKind::Integer, FieldKind::String, FieldKind::Float,
                               FieldKind::String,  FieldKind::String, FieldKind::String};
    ASSERT_EQ(r.columns.size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(r.columns[i].kind, kinds[i]) << r.columns[i].name;
    // After the last row, the stored code is the one from the final step.
    EXPECT_EQ(ds.ReturnCode(), SQLITE_DONE);
    EXPECT_FALSE(ds.Active()); // nothing is kept
    // No rows are held after the read, unlike with Open.
    EXPECT_EQ(ds.RecordCount(), 0u);
}

// Start is called even when no row follows.
TEST(DatasetReadRows, EmptyResultsStillStart) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    struct Case {
        const char* sql;
        std::vector<std::string> seen;
    } cases[] = {
        {"SELECT azon, nev FROM t WHERE azon > 10", {"start:azon,nev,"}},
        {"  -- nothing\n ", {"start:"}},
    };
    for (const Case& c : cases) {
        Recorder r;
        ds.SetSQL(c.sql);
        ds.ReadRows(r);
        EXPECT_EQ(r.seen, c.seen) << c.sql;
    }
}

// Each case shows how far the visitor got before the DatabaseError, and that the dataset keeps the
// error's code.
TEST(DatasetReadRows, FailuresRaiseWithTheirCodeBeforeOrAfterTheStart) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    struct Case {
        const char* sql;
        std::size_t seenBeforeFailure; // the start line and the rows handed before the failure
        int code;
        const char* message;
    } cases[] = {
        {"SELECT nincs FROM t", 0, SQLITE_ERROR, "dsCom : SQLITE_ERROR - no such column: nincs"},
        // The first step fails: the read never starts.
        {"SELECT abs(-9223372036854775807 - 1) FROM t", 0, SQLITE_ERROR,
         "dsCom : SQLITE_ERROR - integer overflow"},
        // The third row fails: the start and two rows were handed.
        {"SELECT CASE WHEN azon = 3 THEN abs(-9223372036854775807 - 1) ELSE azon END FROM t ORDER BY azon", 3,
         SQLITE_ERROR, "dsCom : SQLITE_ERROR - integer overflow"},
    };
    for (const Case& c : cases) {
        Recorder r;
        ds.SetSQL(c.sql);
        try {
            ds.ReadRows(r);
            ADD_FAILURE() << c.sql << ": no error raised";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.code(), c.code) << c.sql;
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(r.seen.size(), c.seenBeforeFailure) << c.sql;
        // The failing code stays readable from the dataset after the exception.
        EXPECT_EQ(ds.ReturnCode(), c.code) << c.sql;
    }
}

TEST(DatasetReadRows, AVisitorsExceptionEndsTheReadAndFreesTheStatement) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    ds.SetSQL("SELECT azon FROM t");
    Recorder r;
    r.onRow = [] { throw std::runtime_error("stop"); };
    // The visitor's own exception passes out of ReadRows unchanged.
    EXPECT_THROW(ds.ReadRows(r), std::runtime_error);
    // A statement left open on the connection would lock the table against dropping it.
    ds.SetSQL("DROP TABLE t");
    EXPECT_NO_THROW(ds.Execute());
    // Counting through the fixture's own connection confirms that the drop really happened.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM sqlite_master WHERE name = 't'"), "0");
}

TEST(DatasetReadRows, LastInsertRowIdIsTheConnections) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    Dataset other("dsWrk");
    ds.SetFileName(db.path());
    other.SetFileName(db.path());
    // Before any insert, the connection reports 0.
    EXPECT_EQ(ds.LastInsertRowId(), 0);
    ds.SetSQL("INSERT INTO t (azon, nev) VALUES (40, 'új')");
    ds.Execute();
    // azon is an INTEGER PRIMARY KEY, so the explicit 40 becomes the rowid.
    EXPECT_EQ(ds.LastInsertRowId(), 40);
    // other has its own connection, which inserted nothing, so it still reports 0.
    EXPECT_EQ(other.LastInsertRowId(), 0);
}

// Only the statements that ds runs while tracing is on are recorded, in order.
TEST(DatasetTrace, HandsTheStatementsOfItsOwnConnectionUntilStopped) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    Dataset other("dsWrk");
    ds.SetFileName(db.path());
    other.SetFileName(db.path());
    std::vector<std::string> seen;
    ds.TraceStatements([&seen](std::string_view sql) { seen.emplace_back(sql); });
    ds.SetSQL("SELECT azon FROM t WHERE azon = 1");
    ds.Open();
    other.SetSQL("SELECT nev FROM t");
    // Run through the other connection, so it is not traced.
    other.Open();
    ds.SetSQL("UPDATE t SET nev = 'x' WHERE azon = 2");
    ds.Execute();
    // An empty callback stops tracing, so the "SELECT 1" that follows is not recorded.
    ds.TraceStatements({});
    ds.SetSQL("SELECT 1");
    ds.Open();
    EXPECT_EQ(seen, (std::vector<std::string>{"SELECT azon FROM t WHERE azon = 1",
                                              "UPDATE t SET nev = 'x' WHERE azon = 2"}));
}
