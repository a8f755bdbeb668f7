/*
 * Tests PreparedStatement on a Dataset over a DbFile: binding values, running with Execute or
 * stepping row by row, reading columns as text, integer or real, resetting, and failing. Reads are
 * checked against a second dataset's Field reading the same row, so both must agree on every
 * conversion, including which ones throw FieldConversionError. A failure must leave the dataset
 * holding the error code and the failed statement's SQL, and the statement usable for its next
 * run. Reset, or a StatementReset guard, must end a half-read query so that another connection can
 * commit.
 */
#include "common/db/PreparedStatement.h"

#include "common/db/Dataset.h"
#include "common/db/Transactions.h"

#include "DbFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

using namespace fluvora;
using fluvora::test::DbFile;

namespace {

// The rows cover text, a negative real, NULLs, a text in the INTEGER column (row 5) and one above
// 2^53 (row 6), which the FLOAT column has to round and the INTEGER column keeps exactly.
const char* const kSchema =
    "CREATE TABLE reszek (azon INTEGER PRIMARY KEY, nev VARCHAR(40) UNIQUE, ar FLOAT, db INTEGER);"
    "INSERT INTO reszek VALUES (1, 'cső', 2.5, 3);"
    "INSERT INTO reszek VALUES (2, 'könyök', -0.5, NULL);"
    "INSERT INTO reszek VALUES (3, '12', 1e3, 7);"
    "INSERT INTO reszek VALUES (4, NULL, NULL, 0);"
    "INSERT INTO reszek VALUES (5, 'abc', 0.1, 'x');"
    "INSERT INTO reszek VALUES (6, 'nagy', 9007199254740993, 9007199254740993);";

TEST(PreparedStatement, ExecuteWritesTheBoundValuesOfEachRun) {
    DbFile db(kSchema);
    Dataset ds("dsTrs");
    ds.SetFileName(db.path());
    PreparedStatement insert(ds, "INSERT INTO reszek (azon, nev, ar, db) VALUES (?1, ?2, ?3, ?4)");
    EXPECT_EQ(ds.SQL(), "INSERT INTO reszek (azon, nev, ar, db) VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, std::int32_t{10});
    insert.Bind(2, std::string_view("O'Brien \"x\""));
    // The sum is not exactly 0.3, so the SQL check ar = 0.1 + 0.2 passes only if the double is
    // stored bit for bit.
    insert.Bind(3, 0.1 + 0.2);
    // 2^40 = 1099511627776 does not fit in 32 bits, so this goes through the 64-bit overload.
    insert.Bind(4, std::int64_t{1} << 40);
    insert.Execute();
    EXPECT_EQ(ds.ReturnCode(), SQLITE_DONE);
    // The next run starts from no values: what is not bound again is NULL.
    insert.Bind(1, std::int32_t{11});
    insert.Execute();

    EXPECT_EQ(db.Scalar("SELECT nev || '|' || (ar = 0.1 + 0.2) || '|' || db FROM reszek WHERE azon = 10"),
              "O'Brien \"x\"|1|1099511627776");
    EXPECT_EQ(db.Scalar("SELECT coalesce(nev, 'null') || coalesce(ar, 'null') || coalesce(db, 'null') FROM "
                        "reszek WHERE azon = 11"),
              "nullnullnull");
}

TEST(PreparedStatement, EachRunWritesTheTextsBoundForIt) {
    // Texts longer and shorter than the one before, bound again before a run, a text that is gone by the
    // time the statement runs, and a null view.
    DbFile db(kSchema);
    Dataset ds("dsTrs");
    ds.SetFileName(db.path());
    PreparedStatement insert(ds, "INSERT INTO reszek (azon, nev) VALUES (?1, ?2)");
    const std::string texts[] = {"egy", "egy nagyon hosszú szöveg, hosszabb, mint egy rövid", "két"};
    for (int i = 0; i < 3; ++i) {
        // Each round binds a throwaway view first and then rebinds ?2 to a string that is
        // destroyed before Execute; the expected rows still hold that string's text.
        insert.Bind(1, std::int32_t{20 + i});
        insert.Bind(2, std::string_view("eldobott"));
        {
            std::string temporary = texts[i];
            insert.Bind(2, temporary);
        }
        insert.Execute();
    }
    insert.Bind(1, std::int32_t{23});
    // A default-constructed view has no data and is written as NULL (row 23 reads "null").
    insert.Bind(2, std::string_view());
    insert.Execute();
    // The statement has only two parameters, so binding ?3 raises DatabaseError.
    EXPECT_THROW(insert.Bind(3, std::string_view("x")), DatabaseError);
    EXPECT_EQ(
        db.Scalar("SELECT group_concat(azon || '=' || coalesce(nev, 'null'), '|') FROM reszek WHERE azon "
                  ">= 20 ORDER BY azon"),
        "20=egy|21=egy nagyon hosszú szöveg, hosszabb, mint egy rövid|22=két|23=null");
}

TEST(PreparedStatement, QueryColumnsReadAsTheDatasetsFieldsRead) {
    DbFile db(kSchema);
    // reader reads each row through its Fields on its own connection, and query reads the same row
    // through a separate dataset, so the two readings can be compared column by column.
    Dataset reader("dsCom");
    reader.SetFileName(db.path());
    Dataset ds("dsWrk");
    ds.SetFileName(db.path());
    PreparedStatement query(ds, "SELECT nev, ar, db FROM reszek WHERE azon = ?1");
    for (int id = 1; id <= 6; ++id) {
        reader.SetSQL("SELECT nev, ar, db FROM reszek WHERE azon = " + std::to_string(id));
        reader.Open();
        query.Bind(1, id);
        ASSERT_TRUE(query.Step()) << id;
        for (int c = 0; c < 3; ++c) {
            const Field field = reader.Fields(static_cast<std::size_t>(c));
            const std::string what = std::to_string(id) + "/" + std::to_string(c);
            EXPECT_EQ(query.ColumnText(c), field.TextView()) << what;
            // Where the Field conversion throws, the column conversion must throw as well, e.g.
            // the text 'x' in row 5 read as a number.
            try {
                const std::int64_t expected = field.AsInteger();
                EXPECT_EQ(query.ColumnInteger(c), expected) << what;
            } catch (const FieldConversionError&) {
                EXPECT_THROW(query.ColumnInteger(c), FieldConversionError) << what;
            }
            try {
                const double expected = field.AsFloat();
                EXPECT_EQ(query.ColumnFloat(c), expected) << what;
            } catch (const FieldConversionError&) {
                EXPECT_THROW(query.ColumnFloat(c), FieldConversionError) << what;
            }
        }
        // Each id matches one row, so the second Step returns false with SQLITE_DONE, and Reset
        // must come before the next Bind.
        EXPECT_FALSE(query.Step()) << id;
        EXPECT_EQ(ds.ReturnCode(), SQLITE_DONE);
        query.Reset();
    }
    // A few of the readings spelled out: a real read as integer rounds half up, NULL is "" and 0.
    query.Bind(1, 1);
    ASSERT_TRUE(query.Step());
    EXPECT_EQ(query.ColumnText(1), "2.5");
    EXPECT_EQ(query.ColumnInteger(1), 3);
    query.Reset();
    query.Bind(1, 4);
    ASSERT_TRUE(query.Step());
    EXPECT_EQ(query.ColumnText(0), "");
    EXPECT_EQ(query.ColumnFloat(1), 0);
    // The query has three columns (0 to 2), so index 3 raises DatabaseError.
    EXPECT_THROW(query.ColumnText(3), DatabaseError);
    query.Reset();
    // No row: Step says so at once.
    query.Bind(1, 99);
    EXPECT_FALSE(query.Step());
    query.Reset();
}

TEST(PreparedStatement, NumbersReadAsTheStoredTextReadsForEveryKindOfValue) {
    // Reals with few and with 16 or 17 significant digits, tiny, huge and integral ones, and integers up to
    // the 64-bit limits: every column reads exactly as a dataset's field reads the same value.
    std::vector<double> reals = {0.0,
                                 -0.0,
                                 0.1 + 0.2,
                                 1.0 / 3,
                                 2.675,
                                 12345.68,
                                 9007199254740993.0,
                                 1e300,
                                 -1.7976931348623157e308,
                                 5e-324,
                                 123456789012345.6,
                                 0.30000000000000004,
                                 12500.0,
                                 -3.0,
                                 999999999999999.0,
                                 -999999999999999.0,
                                 1e15,
                                 -1e15,
                                 4503599627370496.0};
    // A fixed seed gives the same values on every run.
    std::mt19937_64 random(20240612);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t bits = random();
        double d = 0;
        // Random bit patterns reinterpreted as doubles; NaN and infinities are skipped because
        // they cannot be written as values.
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d))
            reals.push_back(d);
        reals.push_back(static_cast<double>(random() % 100000000) / 100); // prices with 2 decimals
        reals.push_back(static_cast<double>(random() % 1000000) / 7);     // 16-17 digit fractions
        // whole reals of every size up to 10^16, either sign
        reals.push_back(
            static_cast<double>(static_cast<std::int64_t>(random() % 10000000000000000) >> (random() % 54)) *
            (i % 2 ? -1 : 1));
    }
    const std::int64_t integers[] = {0,
                                     -1,
                                     42,
                                     std::numeric_limits<std::int64_t>::max(),
                                     std::numeric_limits<std::int64_t>::min(),
                                     9007199254740993};

    // Column u has no declared type, so it keeps each bound value as an integer or a real as
    // given, while r converts every value to a real.
    DbFile db("CREATE TABLE n (id INTEGER PRIMARY KEY, r FLOAT, u);");
    Dataset ds("dsTrs");
    ds.SetFileName(db.path());
    {
        // All inserts share one transaction rather than committing one by one.
        TransactionGuard transaction(ds);
        // ?1 appears twice, so a single binding fills both columns.
        PreparedStatement insert(ds, "INSERT INTO n (r, u) VALUES (?1, ?1)");
        for (const double r : reals) {
            insert.Bind(1, r);
            insert.Execute();
        }
        for (const std::int64_t v : integers) {
            insert.Bind(1, v);
            insert.Execute();
        }
        transaction.Commit();
    }
    Dataset reader("dsCom");
    reader.SetFileName(db.path());
    reader.SetSQL("SELECT r, u FROM n ORDER BY id");
    reader.Open();
    PreparedStatement query(ds, "SELECT r, u FROM n ORDER BY id");
    // The guard resets the query however the scope ends, including the early return of a failed
    // ASSERT.
    const StatementReset reset(query);
    std::size_t rows = 0;
    for (; !reader.Eof(); reader.Next(), ++rows) {
        ASSERT_TRUE(query.Step());
        for (int c = 0; c < 2; ++c) {
            const Field field = reader.Fields(static_cast<std::size_t>(c));
            const std::string text(field.TextView());
            // Numbers first, so no text conversion has touched the value yet. A text beyond the range of
            // a double (the largest real written with 15 digits) is no number for either.
            try {
                const double expected = field.AsFloat();
                // Comparing bit patterns tells 0.0 from -0.0 and catches any difference in the
                // last bit.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(query.ColumnFloat(c)),
                          std::bit_cast<std::uint64_t>(expected))
                    << text;
            } catch (const FieldConversionError&) {
                EXPECT_THROW(query.ColumnFloat(c), FieldConversionError) << text;
            }
            try {
                const std::int64_t expected = field.AsInteger();
                EXPECT_EQ(query.ColumnInteger(c), expected) << text;
            } catch (const FieldConversionError&) {
                EXPECT_THROW(query.ColumnInteger(c), FieldConversionError) << text;
            }
            EXPECT_EQ(query.ColumnText(c), text);
        }
    }
    // Both readers step in lockstep, so the row count shows that every inserted value was
    // compared.
    EXPECT_EQ(rows, reals.size() + std::size(integers));
    EXPECT_FALSE(query.Step());
}

TEST(PreparedStatement, TheTextsOfAllColumnsOfARowStayValidTogether) {
    // Integers (whose texts the statement writes itself), reals and texts, all read before any is looked at.
    DbFile db(kSchema);
    Dataset ds("dsWrk");
    ds.SetFileName(db.path());
    std::string sql = "SELECT ";
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // Columns cycle through integer, quoted text and real; for the text columns the expected
        // value drops the quotes.
        const std::string value = i % 3 == 0   ? std::to_string(i * 1000003)
                                  : i % 3 == 1 ? "'t" + std::to_string(i) + "'"
                                               : "2.5";
        sql += (i ? ", " : "") + value;
        expected.push_back(i % 3 == 1 ? "t" + std::to_string(i) : value);
    }
    for (int run = 0; run < 2; ++run) {
        PreparedStatement query(ds, sql);
        const StatementReset reset(query);
        ASSERT_TRUE(query.Step());
        // All forty views are taken before any is compared, so reading a later column must not
        // invalidate an earlier one's text.
        std::vector<std::string_view> texts;
        for (int c = 0; c < 40; ++c)
            texts.push_back(query.ColumnText(c));
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(texts[i], expected[i]) << i;
    }
}

TEST(PreparedStatement, ResetEndsAHalfReadQuerySoOtherConnectionsCanCommit) {
    DbFile db(kSchema);
    Dataset ds("dsWrk");
    ds.SetFileName(db.path());
    Dataset writer("dsTrs");
    writer.SetFileName(db.path());
    PreparedStatement query(ds, "SELECT azon FROM reszek ORDER BY azon");
    // The lock is held by this process: waiting for it would only make the test slow.
    writer.SetSQL("PRAGMA busy_timeout = 50");
    writer.Execute();

    const auto tryCommit = [&writer](const char* value) {
        TransactionGuard transaction(writer);
        writer.SetSQL(std::string("UPDATE reszek SET nev = '") + value + "' WHERE azon = 1");
        writer.Execute();
        transaction.Commit();
    };

    // After the first of several rows the query is still running and holds its read lock.
    ASSERT_TRUE(query.Step());
    // The open query holds its read lock: the writer cannot commit.
    EXPECT_THROW(tryCommit("a"), DatabaseError);
    query.Reset();
    EXPECT_NO_THROW(tryCommit("b"));

    // The guard resets however its scope ends.
    try {
        const StatementReset reset(query);
        ASSERT_TRUE(query.Step());
        // Throwing leaves the scope, so the guard's destructor does the reset before the next
        // commit.
        throw std::runtime_error("left half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_NO_THROW(tryCommit("c"));
    EXPECT_EQ(db.Scalar("SELECT nev FROM reszek WHERE azon = 1"), "c");
}

TEST(PreparedStatement, FailuresKeepTheCodeAndShowTheStatementThatFailed) {
    DbFile db(kSchema);
    Dataset ds("dsTrs");
    ds.SetFileName(db.path());
    const std::string sql = "INSERT INTO reszek (nev) VALUES (?1)";
    PreparedStatement insert(ds, sql);

    // Other work on the dataset in between changes its SQL text; the failure puts this statement back.
    ds.SetSQL("SELECT 1");
    ds.Open();
    ds.Close();
    insert.Bind(1, std::string_view("cső"));
    try {
        // Row 1 already has the name 'cső' and nev is UNIQUE, so the insert fails with
        // SQLITE_CONSTRAINT.
        insert.Execute();
        FAIL() << "a duplicate name was inserted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
        EXPECT_NE(std::string(e.what()).find("dsTrs : SQLITE_CONSTRAINT"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ds.ReturnCode(), SQLITE_CONSTRAINT);
    // Although the dataset ran SELECT 1 in between, it holds the insert's SQL again after the
    // failure.
    EXPECT_EQ(ds.SQL(), sql);

    // The statement works again after its failure.
    insert.Bind(1, std::string_view("új"));
    insert.Execute();
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM reszek WHERE nev = 'új'"), "1");

    // A parameter the statement lacks, and a statement that does not compile.
    EXPECT_THROW(insert.Bind(2, 1.0), DatabaseError);
    EXPECT_EQ(ds.ReturnCode(), SQLITE_RANGE);
    // The schema has no table nincs, so compiling fails with SQLITE_ERROR, and the dataset's SQL
    // holds the text that failed.
    EXPECT_THROW(PreparedStatement(ds, "INSERT INTO nincs VALUES (?1)"), DatabaseError);
    EXPECT_EQ(ds.ReturnCode(), SQLITE_ERROR);
    EXPECT_EQ(ds.SQL(), "INSERT INTO nincs VALUES (?1)");
}

TEST(PreparedStatement, AStepThatFailsRaisesAndLeavesTheStatementUsable) {
    DbFile db(kSchema);
    Dataset ds("dsWrk");
    ds.SetFileName(db.path());
    // abs() of the smallest 64-bit integer fails while the statement runs, not while it compiles.
    PreparedStatement query(ds, "SELECT abs(?1)");
    query.Bind(1, std::numeric_limits<std::int64_t>::min());
    try {
        query.Step();
        FAIL() << "the overflow was not reported";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), SQLITE_ERROR);
    }
    EXPECT_EQ(ds.ReturnCode(), SQLITE_ERROR);
    // The engine's own message is kept in ReturnText.
    EXPECT_NE(ds.ReturnText().find("integer overflow"), std::string::npos) << ds.ReturnText();
    query.Bind(1, std::int64_t{-5});
    ASSERT_TRUE(query.Step());
    EXPECT_EQ(query.ColumnInteger(0), 5);
    // Resets the statement after the row has been read.
    query.Reset();
}

} // namespace
