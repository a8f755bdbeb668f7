/*
 * Tests Dataset, the named wrapper around one SQLite connection and one SQL text. Each test points
 * a dataset at a fixture file with SetFileName, sets the SQL, then either calls Execute or calls
 * Open, which loads every row into memory. After Open, Next, First and Eof move over the rows, and
 * Field handles from FieldByName read whichever row is current. A failure raises DatabaseError;
 * the dataset also keeps the code and text for ReturnCode and ReturnText. Datasets bundles seven
 * named datasets, each with its own connection.
 */
#include "common/db/Datasets.h"

#include "DbFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <thread>

#include <chrono>

using namespace fluvora;
using fluvora::test::DbFile;

namespace {

// The declared types are chosen to cover the field kinds; nincs has no type, and egyedi's UNIQUE
// column lets a constraint fail on demand.
const char* const kSchema =
    "CREATE TABLE reszek (azon INTEGER PRIMARY KEY, nev VARCHAR(40), ar FLOAT, "
    "  db NUMERIC, jel BOOL, megj TEXT, mikor DATETIME, egyeb REAL, nincs);"
    "INSERT INTO reszek VALUES (1, 'cső', 2.5, 3, 'T', NULL, '2024-01-02 03:04:05', 1e3, 'x');"
    "INSERT INTO reszek VALUES (2, 'könyök', 10, 4, 'F', 'megjegyzés', NULL, -0.5, '12');"
    "INSERT INTO reszek VALUES (3, 'O''Brien', NULL, NULL, NULL, '', NULL, NULL, NULL);"
    "CREATE TABLE egyedi (id INTEGER PRIMARY KEY, kod VARCHAR UNIQUE);";

} // namespace

// Matching ignores case ("int", "date"), and a length suffix is allowed ("VARCHAR(40)"); REAL,
// BIGINT, null and empty text all fall back to String.
TEST(Dataset, FieldKindsFromDeclaredTypes) {
    struct Case {
        const char* declared;
        FieldKind kind;
    } cases[] = {
        {"INTEGER", FieldKind::Integer},   {"int", FieldKind::Integer},   {"VARCHAR(40)", FieldKind::String},
        {"FLOAT", FieldKind::Float},       {"NUMERIC", FieldKind::Float}, {nullptr, FieldKind::String},
        {"", FieldKind::String},           {"BOOL", FieldKind::Bool},     {"AUTOINC", FieldKind::AutoInc},
        {"DATETIME", FieldKind::DateTime}, {"date", FieldKind::Date},     {"LARGEINT", FieldKind::LargeInt},
        {"TIME", FieldKind::Time},         {"TEXT", FieldKind::Text},     {"CURRENCY", FieldKind::Currency},
        {"WORD", FieldKind::Word},         {"REAL", FieldKind::String},   {"BIGINT", FieldKind::String},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldKindOfDeclaredType(c.declared), c.kind) << (c.declared ? c.declared : "(null)");

    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    // Kinds come from the source columns' declared types, so REAL egyeb, untyped nincs and the
    // window-function count all read as String.
    ds.SetSQL("SELECT azon, nev, ar, db, jel, megj, mikor, egyeb, nincs, count(*) OVER () AS n FROM reszek");
    ds.Open();
    const FieldKind expected[] = {
        FieldKind::Integer, FieldKind::String,   FieldKind::Float,  FieldKind::Float,  FieldKind::Bool,
        FieldKind::Text,    FieldKind::DateTime, FieldKind::String, FieldKind::String, FieldKind::String};
    ASSERT_EQ(ds.FieldCount(), std::size(expected));
    for (std::size_t i = 0; i < ds.FieldCount(); ++i)
        EXPECT_EQ(ds.Fields(i).Kind(), expected[i]) << ds.Fields(i).Name();
}

// Open keeps every row, so RecordCount is known and ReturnCode already holds the final step's
// SQLITE_DONE.
TEST(Dataset, OpenLoadsEveryRowAsTextAndWalksThem) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    ds.SetSQL("SELECT azon, nev, ar, egyeb, megj FROM reszek ORDER BY azon");
    ds.Open();
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 3u);
    EXPECT_EQ(ds.ReturnCode(), SQLITE_DONE);

    const Field id = ds.FieldByName("AZON"); // ASCII case ignored
    const Field name = ds.FieldByName("Nev");
    const Field price = ds.FieldByName("ar");
    const Field other = ds.FieldByName("egyeb");
    const Field note = ds.FieldByName("megj");

    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(id.AsInteger(), 1);
    EXPECT_EQ(name.AsText(), "cső");
    // The float 2.5 reads back as the text "2.5", with no trailing zeros.
    EXPECT_EQ(price.AsText(), "2.5");
    EXPECT_DOUBLE_EQ(price.AsFloat(), 2.5);
    EXPECT_EQ(price.AsInteger(), 3); // a real read as integer is rounded half up
    // The REAL value 1e3 reads as "1000.0".
    EXPECT_EQ(other.AsText(), "1000.0");
    EXPECT_EQ(other.AsInteger(), 1000);
    EXPECT_EQ(note.AsText(), ""); // NULL

    ds.Next();
    EXPECT_EQ(name.AsText(), "könyök");
    EXPECT_EQ(price.AsInteger(), 10);
    EXPECT_EQ(other.AsInteger(), 0); // -0.5 rounds half up to 0
    ds.Next();
    // Still on row 3: Eof becomes true only after stepping past the last row.
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(name.AsText(), "O'Brien");
    EXPECT_EQ(price.AsFloat(), 0.0); // NULL reads as 0
    ds.Next();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(id.AsInteger(), 3); // the last row stays current
    // A further Next past the end leaves Eof set and does not fail.
    ds.Next();
    EXPECT_TRUE(ds.Eof());

    ds.Close();
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 0u);
    EXPECT_THROW(name.AsText(), DatabaseError); // the field went with the rows
}

TEST(Dataset, NullIsToldApartFromTheEmptyTextAndFirstWalksAgain) {
    DbFile db(kSchema);
    Dataset ds("dsExcelExport");
    ds.SetFileName(db.path());
    ds.SetSQL("SELECT megj, ar, nincs, x'' AS b FROM reszek ORDER BY azon");
    ds.Open();
    const Field note = ds.FieldByName("megj");
    const Field price = ds.FieldByName("ar");
    const Field blob = ds.FieldByName("b");
    // rows: (NULL, 2.5), ('megjegyzés', 10), ('', NULL); the zero-length blob is never NULL
    const bool noteNull[] = {true, false, false};
    const bool priceNull[] = {false, false, true};
    // Two passes show that First rewinds to row 1 and that IsNull follows the current row each
    // time.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < 3; ++row) {
            ASSERT_FALSE(ds.Eof());
            EXPECT_EQ(note.IsNull(), noteNull[row]) << "pass " << pass << " row " << row;
            EXPECT_EQ(price.IsNull(), priceNull[row]) << "pass " << pass << " row " << row;
            EXPECT_FALSE(blob.IsNull()) << "pass " << pass << " row " << row;
            ds.Next();
        }
        EXPECT_TRUE(ds.Eof());
        ds.First();
    }
    // After the rewind, row 1 is current: its NULL reads as empty text, but IsNull still tells it
    // apart from a stored ''.
    EXPECT_EQ(note.AsText(), "");
    EXPECT_TRUE(note.IsNull());

    // Opening new SQL on the same dataset replaces the earlier rows.
    ds.SetSQL("SELECT nev FROM reszek WHERE azon = -1");
    ds.Open();
    ds.First();
    EXPECT_TRUE(ds.Eof());
    EXPECT_FALSE(ds.FieldByName("nev").IsNull()); // no rows: nothing to be NULL
}

TEST(Dataset, StringFieldsParseTheirTextWhenReadAsNumbers) {
    DbFile db(kSchema);
    Dataset ds("dsWrk");
    ds.SetFileName(db.path());
    // These cover surrounding spaces, a plus sign, an exponent, empty text, letters, a decimal
    // comma, and a number too large for a 64-bit integer.
    ds.SetSQL("SELECT '42' AS a, ' -7 ' AS b, '+3' AS c, '1.25e2' AS d, 'abc' AS e, '2,5' AS f, '' AS g, "
              "'99999999999999999999' AS h");
    ds.Open();
    EXPECT_EQ(ds.FieldByName("a").AsInteger(), 42);
    EXPECT_EQ(ds.FieldByName("b").AsInteger(), -7);
    EXPECT_EQ(ds.FieldByName("c").AsInteger(), 3);
    EXPECT_DOUBLE_EQ(ds.FieldByName("d").AsFloat(), 125.0);
    // Empty text reads as 0 instead of failing.
    EXPECT_EQ(ds.FieldByName("g").AsInteger(), 0);
    EXPECT_EQ(ds.FieldByName("g").AsFloat(), 0.0);
    EXPECT_THROW(ds.FieldByName("e").AsInteger(), FieldConversionError);
    EXPECT_THROW(ds.FieldByName("f").AsFloat(), FieldConversionError); // SQL numbers use '.', never ','
    // Twenty digits exceed the 64-bit range, so the parse fails rather than wrapping around.
    EXPECT_THROW(ds.FieldByName("h").AsInteger(), FieldConversionError);
    try {
        ds.FieldByName("e").AsFloat();
        ADD_FAILURE();
    } catch (const FieldConversionError& e) {
        // The message quotes the text that was rejected.
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

// With no rows, fields read as empty text and 0, unlike after Close, where reading a field raises.
TEST(Dataset, EmptyResultHasFieldsThatReadEmpty) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    ds.SetSQL("SELECT nev, ar FROM reszek WHERE azon = -1");
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 0u);
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName("nev").AsText(), "");
    EXPECT_EQ(ds.FieldByName("ar").AsInteger(), 0);
    EXPECT_EQ(ds.FieldByName("ar").AsFloat(), 0.0);
}

TEST(Dataset, ErrorTexts) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());

    ds.SetSQL("SELECT nev FROM nothere");
    try {
        ds.Open();
        ADD_FAILURE() << "no error raised";
    } catch (const DatabaseError& e) {
        // The message is the dataset's name, then the code's name, then SQLite's own message.
        EXPECT_STREQ(e.what(), "dsCom : SQLITE_ERROR - no such table: nothere");
        EXPECT_EQ(e.code(), SQLITE_ERROR);
    }
    EXPECT_EQ(ds.ReturnCode(), SQLITE_ERROR);
    // ReturnText carries the same text without the dataset's name in front.
    EXPECT_EQ(ds.ReturnText(), "SQLITE_ERROR - no such table: nothere");
    EXPECT_EQ(ds.SQL(), "SELECT nev FROM nothere");
    // A failed Open leaves the dataset inactive, while keeping the SQL it tried.
    EXPECT_FALSE(ds.Active());

    ds.SetSQL("SELECT nev FROM reszek");
    ds.Open();
    // On success, the text pairs SQLITE_DONE with SQLite's standard string for that code.
    EXPECT_EQ(ds.ReturnText(), std::string("SQLITE_DONE - ") + sqlite3_errstr(SQLITE_DONE));
    try {
        ds.FieldByName("nope");
        ADD_FAILURE() << "no error raised";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field not found : \"nope\"");
    }
}

TEST(Dataset, EachStatementLeavesItsOwnReturnText) {
    // Successes one after another, two different errors of one code, and a saved state put back.
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    const std::string done = std::string("SQLITE_DONE - ") + sqlite3_errstr(SQLITE_DONE);
    // Swallows any error so that each step returns whatever ReturnText holds afterwards.
    const auto run = [&ds](const char* sql) {
        ds.SetSQL(sql);
        try {
            ds.Execute();
        } catch (const DatabaseError&) {
        }
        return ds.ReturnText();
    };
    // Two rounds show that no earlier error text lingers once a later statement succeeds.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(run("UPDATE reszek SET nev = nev"), done);
        EXPECT_EQ(run("UPDATE reszek SET nev = nev"), done);
        EXPECT_EQ(run("DELETE FROM egyik"), "SQLITE_ERROR - no such table: egyik");
        // Same code as the line before but a different message, so the text is refreshed even when
        // the code is unchanged.
        EXPECT_EQ(run("DELETE FROM masik"), "SQLITE_ERROR - no such table: masik");
        const Dataset::ReturnState failed = ds.SaveReturnState();
        EXPECT_EQ(run("UPDATE reszek SET nev = nev"), done);
        // Puts back the code and text saved after the failure, hiding the success in between.
        ds.RestoreReturnState(failed);
        EXPECT_EQ(ds.ReturnText(), "SQLITE_ERROR - no such table: masik");
        EXPECT_EQ(run("UPDATE reszek SET nev = nev"), done);
    }
}

TEST(Dataset, ReturnCodeNames) {
    struct Case {
        int code;
        const char* name;
    } cases[] = {{0, "SQLITE_OK"},
                 {1, "SQLITE_ERROR"},
                 {5, "SQLITE_BUSY"},
                 {14, "SQLITE_CANTOPEN"},
                 {19, "SQLITE_CONSTRAINT"},
                 {26, "SQLITE_NOTADB"},
                 {100, "SQLITE_ROW"},
                 {101, "SQLITE_DONE"},
                 {102, "Unknow Return Value"},
                 {-1, "Unknow Return Value"},
                 {2067, "Unknow Return Value"}};
    // Only exact codes get a name: 2067, whose low byte is 19, does not fall back to
    // SQLITE_CONSTRAINT.
    for (const auto& c : cases)
        EXPECT_EQ(ReturnCodeName(c.code), c.name) << c.code;
}

TEST(Dataset, ErrorsOfALockAnotherConnectionHoldsReadAsInUse) {
    // BUSY, LOCKED and their extended codes count as in use; SQLITE_IOERR_LOCK is an I/O error
    // despite its name.
    const std::pair<int, bool> cases[] = {
        {SQLITE_BUSY, true},          {SQLITE_LOCKED, true},
        {SQLITE_BUSY_SNAPSHOT, true}, {SQLITE_LOCKED_SHAREDCACHE, true},
        {SQLITE_CORRUPT, false},      {SQLITE_NOTADB, false},
        {SQLITE_IOERR_LOCK, false},   {0, false},
    };
    for (const auto& [code, inUse] : cases)
        EXPECT_EQ(DatabaseError(code, "x").InUseByAnother(), inUse) << code;
}

TEST(Dataset, ExecuteRunsOnlyTheFirstStatement) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    ds.SetSQL("INSERT INTO egyedi (kod) VALUES ('a'); INSERT INTO egyedi (kod) VALUES ('b')");
    ds.Execute();
    EXPECT_EQ(ds.ReturnCode(), SQLITE_DONE);
    // group_concat returns only "a", so the text after the first ';' was never run.
    EXPECT_EQ(db.Scalar("SELECT group_concat(kod) FROM egyedi"), "a");
}

TEST(Dataset, StepFailuresRaiseAndKeepTheirCode) {
    DbFile db(kSchema);
    Datasets sets;
    sets.SetFileName(db.path());
    Dataset& ds = sets.dsTrs;

    struct Case {
        const char* sql;
        int code;
        const char* message;
    } cases[] = {
        {"INSERT INTO egyedi (kod) VALUES ('dup')", SQLITE_CONSTRAINT,
         "dsTrs : SQLITE_CONSTRAINT - UNIQUE constraint failed: egyedi.kod"},
        {"COMMIT", SQLITE_ERROR, "dsTrs : SQLITE_ERROR - cannot commit - no transaction is active"},
        {"SELECT abs(-9223372036854775807 - 1)", SQLITE_ERROR, "dsTrs : SQLITE_ERROR - integer overflow"},
    };
    // Seeds the value 'dup' so that the first case breaks the UNIQUE constraint.
    db.Run("INSERT INTO egyedi (kod) VALUES ('dup')");
    for (const auto& c : cases) {
        ds.SetSQL(c.sql);
        try {
            // Each case fails while its statement is stepped, not while it is prepared.
            ds.Execute();
            ADD_FAILURE() << c.sql << ": no error raised";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.code(), c.code) << c.sql;
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(ds.ReturnCode(), c.code) << c.sql;
        // The failing SQL stays in place after the error.
        EXPECT_EQ(ds.SQL(), c.sql);
    }

    // The same failure while loading rows raises too, and leaves no half-loaded rows.
    ds.SetSQL("SELECT azon FROM reszek UNION ALL SELECT abs(-9223372036854775807 - 1)");
    EXPECT_THROW(ds.Open(), DatabaseError);
    EXPECT_EQ(ds.ReturnCode(), SQLITE_ERROR);
    EXPECT_FALSE(ds.Active());
    // No partly loaded rows remain after the failure.
    EXPECT_EQ(ds.RecordCount(), 0u);
}

TEST(Dataset, BusyFileRaisesWithTheBusyCode) {
    DbFile db(kSchema);
    Datasets sets;
    sets.SetFileName(db.path());
    sets.dsCom.SetBusyTimeout(50); // the lock below is never given up, so waiting longer shows nothing more
    // dsTrs has its own connection and holds the write lock for the rest of the test.
    sets.dsTrs.SetSQL("BEGIN IMMEDIATE");
    sets.dsTrs.Execute();
    sets.dsCom.SetSQL("INSERT INTO egyedi (kod) VALUES ('x')");
    try {
        sets.dsCom.Execute();
        ADD_FAILURE() << "no error raised";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), SQLITE_BUSY);
    }
    EXPECT_EQ(sets.dsCom.ReturnCode(), SQLITE_BUSY);
    // The text is SQLite's message for the busy code.
    EXPECT_EQ(sets.dsCom.ReturnText(), "SQLITE_BUSY - database is locked");
}

// Another copy of the program writing the same file holds its lock for a moment: a statement waits for it
// instead of failing (and ending the program through the error policy).
TEST(Dataset, ALockHeldForAMomentIsWaitedFor) {
    DbFile db(kSchema);
    sqlite3* other = nullptr;
    // A raw connection, separate from any dataset, takes the exclusive lock.
    ASSERT_EQ(sqlite3_open_v2(db.path().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Releases the lock after 1.5 seconds, within the dataset's default busy timeout.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    ds.SetSQL("INSERT INTO egyedi (kod) VALUES ('waited')");
    EXPECT_NO_THROW(ds.Execute());
    // Join before closing, so the thread's COMMIT runs on a connection that is still open.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM egyedi WHERE kod='waited'"), "1");
    // The default wait is at least twice the 1.5-second hold used above.
    EXPECT_GE(Dataset::kDefaultBusyTimeoutMs, 3000);
}

TEST(Dataset, ConnectionNeverCreatesTheFile) {
    fluvora::test::TempDir dir;
    Dataset ds("dsCom");
    ds.SetFileName(dir.file("missing.sdb").string());
    ds.SetSQL("SELECT 1");
    try {
        ds.Open();
        ADD_FAILURE() << "no error raised";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), SQLITE_CANTOPEN);
        EXPECT_STREQ(e.what(), "dsCom : SQLITE_CANTOPEN - unable to open database file");
    }
    // The failed open left no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.sdb")));
}

TEST(Dataset, SevenSeparateConnectionsAndRepointing) {
    DbFile first(kSchema);
    DbFile second("CREATE TABLE other (x INTEGER); INSERT INTO other VALUES (5);");
    Datasets sets;
    sets.SetFileName(first.path());
    const Dataset* all[] = {&sets.dsCom,  &sets.dsWrk,  &sets.dsTrs,        &sets.dsCpy,
                            &sets.dsWrk2, &sets.dsWrk3, &sets.dsExcelExport};
    const char* names[] = {"dsCom", "dsWrk", "dsTrs", "dsCpy", "dsWrk2", "dsWrk3", "dsExcelExport"};
    for (std::size_t i = 0; i < std::size(all); ++i) {
        EXPECT_EQ(all[i]->Name(), names[i]);
        EXPECT_EQ(all[i]->FileName(), first.path());
    }
    // A transaction is per connection: seven open at once prove seven connections.
    Dataset* each[] = {&sets.dsCom,  &sets.dsWrk,  &sets.dsTrs,        &sets.dsCpy,
                       &sets.dsWrk2, &sets.dsWrk3, &sets.dsExcelExport};
    // Seven BEGINs at once succeed only if each dataset has its own connection.
    for (Dataset* ds : each) {
        ds->SetSQL("BEGIN");
        EXPECT_NO_THROW(ds->Execute()) << ds->Name();
    }
    for (Dataset* ds : each) {
        ds->SetSQL("ROLLBACK");
        ds->Execute();
    }

    sets.dsCpy.SetSQL("SELECT x FROM other");
    // The first file has no table other, so this query fails until dsCpy is pointed at the second
    // file.
    EXPECT_THROW(sets.dsCpy.Open(), DatabaseError);
    // Only dsCpy is pointed elsewhere; the bundle's other datasets keep the first file.
    sets.dsCpy.SetFileName(second.path());
    sets.dsCpy.Open();
    EXPECT_EQ(sets.dsCpy.FieldByName("x").AsInteger(), 5);
}

TEST(Dataset, AValueLengthLimitRefusesLongerValuesAndCanBePutBack) {
    DbFile db(kSchema);
    Dataset ds("dsCom");
    ds.SetFileName(db.path());
    ds.SetSQL("SELECT length(zeroblob(5000)) AS n");
    // Returns the limit it replaces, which is larger than 4096.
    const int own = ds.LimitValueLength(4096);
    EXPECT_GT(own, 4096);
    // The value of zeroblob(5000) is longer than 4096 bytes, so the query fails.
    EXPECT_THROW(ds.Open(), DatabaseError);
    // Putting back the old limit returns the 4096 that was in force.
    EXPECT_EQ(ds.LimitValueLength(own), 4096);
    ds.Open();
    EXPECT_EQ(ds.FieldByName("n").AsInteger(), 5000);
}
