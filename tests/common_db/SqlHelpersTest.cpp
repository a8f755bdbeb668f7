/*
 * Exercises the small database routines around a Datasets bundle, each test on a fresh database
 * file built from a script. The transaction routines and TransactionGuard work on one dataset's
 * connection, keep its SQL text and return code for the error policy, and leave no transaction
 * open after a failure. The lookup and list routines build a SELECT, read from it and always leave
 * their dataset closed, even when they throw. The quick-order sequence, the default vendor and SQL
 * text quoting are checked against fixed rows, and the quick-order stamp also under set time
 * zones.
 */
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/DefaultVendor.h"
#include "common/db/Lookups.h"
#include "common/db/QuickOrderId.h"
#include "common/db/SqlText.h"
#include "common/db/Transactions.h"

#include "DbFixture.h"
#include "support/LocaleScope.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <stdexcept>

using namespace fluvora;
using fluvora::test::DbFile;

namespace {

// Two customers with ids 3 and 4 for the lookups, and a name/value list whose sorrend order
// differs from its insert order, with one NULL value.
const char* const kSchema = "CREATE TABLE vevok (azon INTEGER PRIMARY KEY, nev VARCHAR(40), ar FLOAT);"
                            "INSERT INTO vevok VALUES (3, 'Kovács', 2.5), (4, 'Szabó', 10);"
                            "CREATE TABLE lista (Name VARCHAR, Value VARCHAR, sorrend INTEGER);"
                            "INSERT INTO lista VALUES ('b', '2', 2), ('a', 'x=y', 1), ('c', NULL, 3);";

// Each Db owns a new database file, and every dataset of the bundle is pointed at that file, so
// tests never share rows.
struct Db {
    DbFile file;
    Datasets sets;
    // Tests that need other tables pass their own script instead of kSchema.
    explicit Db(const char* script = kSchema) : file(script) { sets.SetFileName(file.path()); }
};

} // namespace

// The transaction routines restore the dataset's SQL text afterwards, so a later re-run or error
// report still sees the caller's statement; COMMIT and ROLLBACK with no open transaction raise and
// leave SQLITE_ERROR.
TEST(Transactions, RoutinesKeepTheSqlTextAlsoWhenTheyFail) {
    Db db;
    Dataset& ds = db.sets.dsTrs;
    ds.SetSQL("SELECT nev FROM vevok");
    StartTransaction(ds);
    EXPECT_EQ(ds.SQL(), "SELECT nev FROM vevok");
    RollbackTransaction(ds);
    EXPECT_EQ(ds.SQL(), "SELECT nev FROM vevok");
    EXPECT_THROW(CommitTransaction(ds), DatabaseError); // no transaction is active
    EXPECT_EQ(ds.SQL(), "SELECT nev FROM vevok");
    EXPECT_EQ(ds.ReturnCode(), SQLITE_ERROR);
    EXPECT_THROW(RollbackTransaction(ds), DatabaseError);
    EXPECT_EQ(ds.SQL(), "SELECT nev FROM vevok");
}

// dsTrs and dsCom are separate connections, so the uncommitted insert is counted only after the
// commit: 2 rows before, 3 after.
TEST(Transactions, CommitKeepsAndRollbackDropsTheWork) {
    Db db;
    Dataset& ds = db.sets.dsTrs;
    StartTransaction(ds);
    ds.SetSQL("INSERT INTO vevok (nev) VALUES ('Nagy')");
    ds.Execute();
    // A transaction covers only its own connection: the other datasets do not see the row yet.
    EXPECT_EQ(LookupAggregate(db.sets.dsCom, "vevok", "count(*)", ""), 2);
    CommitTransaction(ds);
    EXPECT_EQ(LookupAggregate(db.sets.dsCom, "vevok", "count(*)", ""), 3);

    StartTransaction(ds);
    ds.SetSQL("DELETE FROM vevok");
    ds.Execute();
    RollbackTransaction(ds);
    EXPECT_EQ(db.file.Scalar("SELECT count(*) FROM vevok"), "3");
}

// An uncommitted guard rolls back on scope exit: the 'b' insert vanishes after the constraint
// failure and the 'c' insert after a non-database exception, while a committed guard keeps 'd'.
TEST(Transactions, GuardRollsBackUnlessCommittedAndKeepsTheFailureVisible) {
    Db db("CREATE TABLE t (id INTEGER PRIMARY KEY, kod VARCHAR UNIQUE); INSERT INTO t VALUES (1, 'a');");
    Dataset& ds = db.sets.dsTrs;
    try {
        TransactionGuard unit(ds);
        ds.SetSQL("INSERT INTO t (kod) VALUES ('b')");
        ds.Execute();
        ds.SetSQL("INSERT INTO t (kod) VALUES ('a')");
        ds.Execute(); // constraint violation
        unit.Commit();
        ADD_FAILURE() << "no error raised";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
    }
    // Only the original 'a' is left, so the successful 'b' insert went with the rollback.
    EXPECT_EQ(db.file.Scalar("SELECT group_concat(kod) FROM t"), "a");
    // The error policy still sees the failed statement, not the successful ROLLBACK.
    EXPECT_EQ(ds.ReturnCode(), SQLITE_CONSTRAINT);
    EXPECT_EQ(ds.SQL(), "INSERT INTO t (kod) VALUES ('a')");

    try {
        TransactionGuard unit(ds);
        ds.SetSQL("INSERT INTO t (kod) VALUES ('c')");
        ds.Execute();
        throw std::runtime_error("conversion failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(db.file.Scalar("SELECT group_concat(kod) FROM t"), "a");

    {
        TransactionGuard unit(ds);
        ds.SetSQL("INSERT INTO t (kod) VALUES ('d')");
        ds.Execute();
        unit.Commit();
    }
    EXPECT_EQ(db.file.Scalar("SELECT group_concat(kod) FROM t"), "a,d");

    // The transaction already ended when the failure came: the refused ROLLBACK does not hide the failure.
    try {
        TransactionGuard unit(ds);
        ds.SetSQL("ROLLBACK");
        ds.Execute();
        ds.SetSQL("INSERT INTO t (kod) VALUES ('a')");
        ds.Execute();
        ADD_FAILURE() << "no error raised";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
    }
    EXPECT_EQ(ds.ReturnCode(), SQLITE_CONSTRAINT);
    EXPECT_EQ(ds.ReturnText(), "SQLITE_CONSTRAINT - UNIQUE constraint failed: t.kod");
    // No transaction is left open: another connection can write.
    db.sets.dsCom.SetSQL("INSERT INTO t (kod) VALUES ('e')");
    EXPECT_NO_THROW(db.sets.dsCom.Execute());
}

// The id is read as its low 32 bits as a signed value, and a negative one becomes 0: 4294967303 is
// 2^32 + 7, so 7; 4294967295 leaves all 32 bits set, which is -1, so 0; 2147483648 is past the
// int32 maximum, so 0.
TEST(Transactions, LastInsertIdKeepsOnlyNonNegative32BitIds) {
    Db db("CREATE TABLE t (id INTEGER PRIMARY KEY, x VARCHAR);");
    Dataset& ds = db.sets.dsCom;
    struct Case {
        const char* id;
        std::int32_t expected;
    } cases[] = {
        {"7", 7}, {"2147483647", 2147483647}, {"2147483648", 0}, {"4294967303", 7}, {"4294967295", 0}};
    for (const auto& c : cases) {
        ds.SetSQL(std::string("INSERT INTO t (id, x) VALUES (") + c.id + ", 'r')");
        ds.Execute();
        EXPECT_EQ(LastInsertId(ds), c.expected) << c.id;
    }
    // Each connection has its own last id.
    EXPECT_EQ(LastInsertId(db.sets.dsWrk), 0);
}

// A lookup appends its condition after the table and a space, so an empty condition leaves a
// trailing space in the SQL and takes the first row; a missing row gives "", 0.0 or 0.
TEST(Lookups, RowsAndEmptyResults) {
    Db db;
    Dataset& ds = db.sets.dsWrk;
    EXPECT_EQ(LookupText(ds, "vevok", "nev", "WHERE azon=3"), "Kovács");
    EXPECT_DOUBLE_EQ(LookupFloat(ds, "vevok", "ar", "WHERE azon=3"), 2.5);
    EXPECT_EQ(LookupInteger(ds, "vevok", "azon", "WHERE nev='Szabó'"), 4);
    EXPECT_EQ(LookupText(ds, "vevok", "nev", ""), "Kovács"); // first row
    EXPECT_EQ(ds.SQL(), "SELECT nev FROM vevok ");
    EXPECT_FALSE(ds.Active());

    EXPECT_EQ(LookupText(ds, "vevok", "nev", "WHERE azon=99"), "");
    EXPECT_EQ(LookupFloat(ds, "vevok", "ar", "WHERE azon=99"), 0.0);
    EXPECT_EQ(LookupInteger(ds, "vevok", "azon", "WHERE azon=99"), 0);
    EXPECT_FALSE(ds.Active());

    // The aggregate is selected under the alias eredm; a NULL result, an empty count and no row at
    // all all read as 0.
    EXPECT_EQ(LookupAggregate(ds, "vevok", "max(azon)", ""), 4);
    EXPECT_EQ(ds.SQL(), "SELECT max(azon) as eredm FROM vevok ");
    EXPECT_EQ(LookupAggregate(ds, "vevok", "max(azon)", "WHERE azon>99"), 0); // NULL
    EXPECT_EQ(LookupAggregate(ds, "vevok", "count(*)", "WHERE azon>99"), 0);
    EXPECT_EQ(LookupAggregate(ds, "vevok", "azon", "WHERE azon>99"), 0); // no row
    EXPECT_FALSE(ds.Active());
}

// The dataset is opened beforehand so that each failing lookup must close it: a missing table, a
// text value read as a float, and a field name that does not match the alias.
TEST(Lookups, DatasetIsClosedAfterAFailure) {
    Db db;
    Dataset& ds = db.sets.dsWrk;
    ds.SetSQL("SELECT nev FROM vevok");
    ds.Open();
    EXPECT_THROW(LookupText(ds, "nothere", "nev", ""), DatabaseError);
    EXPECT_FALSE(ds.Active());
    EXPECT_THROW(LookupFloat(ds, "vevok", "nev", ""), FieldConversionError);
    EXPECT_FALSE(ds.Active());
    EXPECT_THROW(LookupInteger(ds, "vevok", "azon AS x", ""), DatabaseError); // no field of that name
    EXPECT_FALSE(ds.Active());
}

// Under a decimal-comma locale a locale-aware format would print 2,5 and break the WHERE clause,
// so FormatSQL and the float lookup must use a point, and the process locale stays a comma
// afterwards.
TEST(Lookups, FormatSqlIgnoresTheProcessLocale) {
    Db db;
    fluvora::test::ProcessLocaleScope comma(
        {"hu_HU.UTF-8", "hu_HU.utf8", "de_DE.UTF-8", "de_DE.utf8", "ro_RO.UTF-8", "fr_FR.UTF-8"});
    ASSERT_TRUE(comma.active()) << "a decimal-comma locale is needed (package locales-all)";
    ASSERT_EQ(fluvora::test::ProcessLocaleScope::currentDecimalPoint(), ",");
    EXPECT_EQ(FormatSQL("%g", {2.5}), "2.5");
    EXPECT_EQ(LookupInteger(db.sets.dsWrk, "vevok", "azon", FormatSQL("WHERE ar=%g", {2.5})), 3);
    EXPECT_DOUBLE_EQ(LookupFloat(db.sets.dsWrk, "vevok", "ar", "WHERE azon=3"), 2.5);
    EXPECT_EQ(fluvora::test::ProcessLocaleScope::currentDecimalPoint(), ",");
}

// An empty text becomes the SQL keyword Null; otherwise every quote is doubled and the whole is
// quoted, so two quotes become four inside the outer pair, six in all.
TEST(SqlText, TextOrNull) {
    EXPECT_EQ(SqlTextOrNull(""), "Null");
    EXPECT_EQ(SqlTextOrNull("O'Brien"), "'O''Brien'");
    EXPECT_EQ(SqlTextOrNull("''"), "''''''");
}

// Entries are appended after what the list holds as Name=Value; a value with its own '=' is kept
// whole, and a NULL value gives an empty right side.
TEST(QueryLists, NameValuesAppendInQueryOrder) {
    Db db;
    std::vector<std::string> list = {"kept=1"};
    QueryToNameValues("SELECT Name, Value FROM lista ORDER BY sorrend", db.sets.dsWrk, list);
    EXPECT_EQ(list, (std::vector<std::string>{"kept=1", "a=x=y", "b=2", "c="}));
    EXPECT_FALSE(db.sets.dsWrk.Active());
    // An empty result appends nothing, so the list keeps its four entries.
    QueryToNameValues("SELECT Name, Value FROM lista WHERE 0", db.sets.dsWrk, list);
    EXPECT_EQ(list.size(), 4u);
    // A query without a Value column raises, and the dataset is still closed.
    EXPECT_THROW(QueryToNameValues("SELECT Name FROM lista", db.sets.dsWrk, list), DatabaseError);
    EXPECT_FALSE(db.sets.dsWrk.Active());
}

namespace {

// The version text the sequence appends; registered here when no unit of the program did.
void UseVersionText(const char* text) {
    // The static array outlives every test, so the registered unit never points at freed
    // definitions.
    static const ResourceDef kCommon[] = {{"scapversion", "v3.219"}};
    Resources().addUnit("common", kCommon);
    ASSERT_TRUE(Resources().set("common.scapversion", text));
}

} // namespace

// With no KAVEN_SEQUENCE table the id is "0" and the schema still holds its single table, so
// nothing was created.
TEST(QuickOrderId, WithoutTheTableItIsZeroAndNothingChanges) {
    UseVersionText("v9.9");
    Db db("CREATE TABLE x (a INTEGER);");
    EXPECT_EQ(NextQuickOrderId(db.sets.dsWrk3), "0");
    EXPECT_EQ(db.file.Scalar("SELECT count(*) FROM sqlite_master"), "1");
    EXPECT_FALSE(db.sets.dsWrk3.Active());
}

// A sequence table without the QUICK_ORDER_ID row gives only the version part, and the other row's
// SEQ stays 5.
TEST(QuickOrderId, WithoutItsRowOnlyTheVersionComes) {
    UseVersionText("v9.9");
    Db db("CREATE TABLE KAVEN_SEQUENCE (name VARCHAR, SEQ INTEGER, UPDATED DATETIME);"
          "INSERT INTO KAVEN_SEQUENCE VALUES ('OTHER', 5, NULL);");
    EXPECT_EQ(NextQuickOrderId(db.sets.dsWrk3), " Ver:v9.9");
    EXPECT_EQ(db.file.Scalar("SELECT SEQ FROM KAVEN_SEQUENCE"), "5");
}

// SEQ 41 is advanced before it is read: the first id starts with 42 and the second with 43,
// followed by the stamp and the version text.
TEST(QuickOrderId, AdvancesTheSequenceAndStampsTheTime) {
    UseVersionText("v3.219");
    Db db("CREATE TABLE KAVEN_SEQUENCE (name VARCHAR, SEQ INTEGER, UPDATED DATETIME);"
          "INSERT INTO KAVEN_SEQUENCE VALUES ('QUICK_ORDER_ID', 41, NULL);"
          "INSERT INTO KAVEN_SEQUENCE VALUES ('OTHER', 5, NULL);");
    const std::regex shape(R"(\d+, \d{4}-\d\d-\d\d \d\d:\d\d:\d\d Ver:v3\.219)");
    const std::string first = NextQuickOrderId(db.sets.dsWrk3);
    EXPECT_TRUE(std::regex_match(first, shape)) << first;
    EXPECT_EQ(first.substr(0, 4), "42, ");
    const std::string second = NextQuickOrderId(db.sets.dsWrk3);
    EXPECT_EQ(second.substr(0, 4), "43, ");
    // Stored for good (no transaction stays open) and the other rows untouched.
    EXPECT_EQ(db.file.Scalar("SELECT SEQ FROM KAVEN_SEQUENCE WHERE name='QUICK_ORDER_ID'"), "43");
    EXPECT_EQ(db.file.Scalar("SELECT SEQ FROM KAVEN_SEQUENCE WHERE name='OTHER'"), "5");
    EXPECT_FALSE(db.sets.dsWrk3.Active());
}

// The process's time zone for the duration of a test (TZ), restored afterwards.
class TimeZoneScope {
public:
    // The old TZ is saved only when it was set, so the destructor can unset it again instead of
    // leaving an empty value; tzset makes the C library reread the zone right away.
    explicit TimeZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneScope() {
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // Copying is deleted so that only one object restores the saved zone.
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    std::optional<std::string> previous_;
};

// The stamp printed on quick-offer documents is the machine's local time, summer time included, whatever
// the zone; its form stays the engine's date-time.
TEST(QuickOrderId, TheStampIsTheLocalTime) {
    UseVersionText("v3.219");
    struct Case {
        const char* zone;
        int minutesAheadOfUtc;
    } cases[] = {
        {"IST-5:30", 330},                 // no summer time
        {"EET-2EEST-3,J1/0,J365/24", 180}, // summer time all year round: always in force
        {"AST+4", -240},                   // behind UTC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const TimeZoneScope zone(c.zone);
        Db db("CREATE TABLE KAVEN_SEQUENCE (name VARCHAR, SEQ INTEGER, UPDATED DATETIME);"
              "INSERT INTO KAVEN_SEQUENCE VALUES ('QUICK_ORDER_ID', 1, NULL);");
        const std::string id = NextQuickOrderId(db.sets.dsWrk3);
        EXPECT_TRUE(std::regex_match(id, std::regex(R"(2, \d{4}-\d\d-\d\d \d\d:\d\d:\d\d Ver:v3\.219)")))
            << id;
        const int ahead =
            std::stoi(db.file.Scalar("SELECT CAST(round((julianday(UPDATED) - julianday('now')) * 1440) AS "
                                     "INTEGER) FROM KAVEN_SEQUENCE"));
        EXPECT_NEAR(ahead, c.minutesAheadOfUtc, 1);
    }
}

// A single vendor is the default even unmarked; among several, exactly one upper-case 'T' gives
// its id negated (5 becomes -5), and no mark or a lower-case 't' gives 0.
TEST(DefaultVendor, Cases) {
    struct Case {
        const char* rows;
        std::int64_t expected;
    } cases[] = {
        {"", 0},
        {"INSERT INTO ELADOK VALUES (12, 'F');", 12}, // the only vendor, even unmarked
        {"INSERT INTO ELADOK VALUES (2, 'F'), (5, 'F'), (9, NULL);", 0},
        {"INSERT INTO ELADOK VALUES (2, 'F'), (5, 'T'), (9, 'F');", -5},
        {"INSERT INTO ELADOK VALUES (2, 't'), (5, 'F');", 0}, // the mark is an upper-case T
    };
    for (const auto& c : cases) {
        Db db((std::string("CREATE TABLE eladok (azon INTEGER PRIMARY KEY, alapert VARCHAR(1));") + c.rows)
                  .c_str());
        EXPECT_EQ(DefaultVendorId(db.sets.dsWrk), c.expected) << c.rows;
        EXPECT_FALSE(db.sets.dsWrk.Active());
    }
}
