// Keys of the user tables are issued once: above the mark of the highest key issued and above every key
// present, recorded in the insert's own transaction, never again after the record is deleted, and never
// twice however a unit of work ends (a rollback, or a kill in the middle).
#include "common/db/KeySequence.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/Transactions.h"
#include "support/ShippedLanguage.h"

#include "DbFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

using namespace fluvora;
using fluvora::test::DbFile;

namespace {

const char* const kCustomers = "CREATE TABLE vevok (azon INTEGER PRIMARY KEY, nev VARCHAR(40));";
const char* const kKeySequence = "CREATE TABLE KEY_SEQUENCE (NAME VARCHAR(40) PRIMARY KEY, SEQ INTEGER);";
// The other six user tables, as far as keys go.
const char* const kOtherUserTables =
    "CREATE TABLE eladok (azon INTEGER PRIMARY KEY); CREATE TABLE palettak (azon INTEGER PRIMARY KEY);"
    "CREATE TABLE ajanlatok (azon INTEGER PRIMARY KEY); CREATE TABLE ajanlatkemenyei (azon INTEGER PRIMARY "
    "KEY);"
    "CREATE TABLE kemenyalkatreszei (azon INTEGER PRIMARY KEY); CREATE TABLE engedmenyek (azon INTEGER "
    "PRIMARY "
    "KEY);";

struct Db {
    explicit Db(const std::string& script = std::string(kCustomers) + kKeySequence) : file(script) {
        sets.SetFileName(file.path());
    }
    Dataset& ds() { return sets.dsCom; }
    std::string Mark() const { return file.Scalar("SELECT SEQ FROM KEY_SEQUENCE WHERE NAME='vevok'"); }
    std::int32_t Insert(const std::string& name = "x") {
        return InsertRecord(ds(), dtCustomers, [&](std::int32_t key) {
            return "INSERT INTO vevok (azon, nev) VALUES (" + std::to_string(key) + ", '" + name + "')";
        });
    }
    DbFile file;
    Datasets sets;
};

TEST(KeySequence, TheNextKeyLiesAboveTheMarkAndEveryKeyPresent) {
    struct Case {
        const char* what;
        const char* rows;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"an empty table without a mark", "", 1},
        {"rows, no mark (a file before the table)", "INSERT INTO vevok VALUES (3, 'a'), (7, 'b');", 8},
        {"the mark above the rows (the highest was deleted)",
         "INSERT INTO vevok VALUES (3, 'a'); INSERT INTO KEY_SEQUENCE VALUES ('vevok', 12);", 13},
        {"rows above the mark (an import's keys)",
         "INSERT INTO vevok VALUES (20, 'a'); INSERT INTO KEY_SEQUENCE VALUES ('vevok', 12);", 21},
        {"only negative keys (working rows)", "INSERT INTO vevok VALUES (-1, 'a'), (-2, 'b');", 1},
        {"another table's mark only", "INSERT INTO KEY_SEQUENCE VALUES ('eladok', 50);", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Db db;
        db.file.Run(c.rows);
        EXPECT_EQ(db.Insert(), c.expected);
        EXPECT_EQ(db.Mark(), std::to_string(c.expected));
        EXPECT_EQ(db.file.Scalar("SELECT nev FROM vevok WHERE azon=" + std::to_string(c.expected)), "x");
    }
}

TEST(KeySequence, ADeletedRecordsKeyIsNeverGivenAgain) {
    Db db;
    const std::int32_t first = db.Insert("first");
    const std::int32_t second = db.Insert("second");
    EXPECT_EQ(second, first + 1);
    db.file.Run("DELETE FROM vevok WHERE azon=" + std::to_string(second)); // another copy's delete
    const std::int32_t third = db.Insert("third");
    EXPECT_EQ(third, second + 1);
    db.file.Run("DELETE FROM vevok"); // every row gone (an import empties the table first)
    EXPECT_EQ(db.Insert("fourth"), third + 1);
}

TEST(KeySequence, ABlockOfKeysIsConsecutiveAndMarkedWhole) {
    Db db;
    db.file.Run("INSERT INTO vevok VALUES (4, 'a');");
    TransactionGuard transaction(db.ds());
    KeyIssuer keys(db.ds(), dtCustomers);
    EXPECT_EQ(keys.Issue(5), 5);
    EXPECT_EQ(keys.Issue(1), 10);
    EXPECT_EQ(keys.Highest(), 10);
    // A statement that numbered its rows itself records where it ended; a mark never goes down.
    keys.Record(40);
    keys.Record(30);
    EXPECT_EQ(keys.Highest(), 40);
    transaction.Commit();
    EXPECT_EQ(db.Mark(), "40");
}

TEST(KeySequence, AKeyIsIssuedOnlyInsideAWriteTransaction) {
    Db db;
    EXPECT_THROW(IssueKey(db.ds(), dtCustomers), std::logic_error);
    EXPECT_EQ(db.Mark(), "<none>");
}

// A database without the table (a hand-made file, or one the start could not bring up to date) refuses
// with its own message instead of giving keys again, and leaves no failed statement behind that the
// database error policy would end the program on.
TEST(KeySequence, ADatabaseWithoutTheTableRefusesEveryInsert) {
    RegisterCommonTexts(Resources());
    Db db(kCustomers);
    db.file.Run("INSERT INTO vevok VALUES (1, 'a');");
    EXPECT_FALSE(KeySequencePresent(db.ds()));
    try {
        db.Insert();
        ADD_FAILURE() << "a key was issued";
    } catch (const KeySequenceMissingError& e) {
        EXPECT_EQ(e.what(), ResStr("common", "serrnokeysequence"));
    }
    EXPECT_EQ(db.file.Scalar("SELECT count(*) FROM vevok"), "1");
    EXPECT_EQ(db.ds().ReturnCode() == 0 || db.ds().ReturnCode() == 101, true) << db.ds().ReturnText();
    EXPECT_FALSE(db.ds().InTransaction());
}

// A file made before the table gets it, with the schema's text and its keys marked as issued: the newest
// record it held, once deleted, does not give its key to the next. A second start leaves it alone.
TEST(KeySequence, AddedToAnOlderFileAsTheSchemaDeclaresIt) {
    Db db(std::string(kCustomers) + kOtherUserTables);
    db.file.Run("INSERT INTO vevok VALUES (5, 'a'); INSERT INTO ajanlatok VALUES (9);");
    AddKeySequence(db.ds());
    EXPECT_EQ(db.file.Scalar("SELECT sql FROM sqlite_master WHERE name='KEY_SEQUENCE'"),
              "CREATE TABLE KEY_SEQUENCE (NAME VARCHAR(40) PRIMARY KEY, SEQ INTEGER)");
    EXPECT_EQ(db.file.Scalar("SELECT group_concat(NAME || '=' || SEQ) FROM KEY_SEQUENCE"),
              "vevok=5,ajanlatok=9");
    db.file.Run("DELETE FROM vevok WHERE azon=5;");
    EXPECT_EQ(db.Insert(), 6);
    AddKeySequence(db.ds());
    EXPECT_EQ(db.Mark(), "6");
}

// Rows that came with keys of their own (the country copy, an import) have them marked in the same
// transaction; a mark above them stays, and a table without rows gets no mark.
TEST(KeySequence, KeysBroughtWithRowsAreMarkedAsIssued) {
    Db db(std::string(kCustomers) + kKeySequence + kOtherUserTables);
    db.file.Run(
        "INSERT INTO KEY_SEQUENCE VALUES ('vevok', 40), ('eladok', 2);"
        "INSERT INTO vevok VALUES (12, 'a'); INSERT INTO eladok VALUES (7); INSERT INTO palettak VALUES (3);"
        "INSERT INTO kemenyalkatreszei VALUES (-1), (-2);");
    EXPECT_THROW(MarkKeysPresent(db.ds()), std::logic_error);
    {
        TransactionGuard transaction(db.ds());
        MarkKeysPresent(db.ds());
        transaction.Commit();
    }
    EXPECT_EQ(
        db.file.Scalar("SELECT group_concat(NAME || '=' || SEQ) FROM (SELECT * FROM KEY_SEQUENCE ORDER BY "
                       "NAME)"),
        "eladok=7,palettak=3,vevok=40");
    db.file.Run("DELETE FROM palettak;");
    TransactionGuard transaction(db.ds());
    EXPECT_EQ(IssueKey(db.ds(), dtPalettes), 4);
}

TEST(KeySequence, NoKeyBeyondWhatTheProgramKeepsAKeyIn) {
    Db db;
    db.file.Run("INSERT INTO vevok VALUES (2147483646, 'a');");
    EXPECT_THROW(
        {
            TransactionGuard transaction(db.ds());
            KeyIssuer(db.ds(), dtCustomers).Issue(2);
        },
        KeyRangeError);
    EXPECT_EQ(db.Mark(), "<none>");
    EXPECT_EQ(db.Insert(), 2147483647);
    EXPECT_THROW(db.Insert(), KeyRangeError);
    EXPECT_EQ(db.Mark(), "2147483647");
    EXPECT_EQ(db.file.Scalar("SELECT count(*) FROM vevok"), "2");
}

// The refusal names the table as the user knows it, in the program's language, not by its name in the
// database.
TEST(KeySequence, TheTableOutOfKeysIsNamedByItsKind) {
    RegisterCommonTexts(Resources());
    const std::pair<const char*, const char*> languages[] = {
        {"English", "Every key of the table Customers has been given: no new record can be saved in it. "
                    "Nothing was saved."},
        {"Magyar", "A(z) Vevők tábla minden kulcsa elfogyott: új rekord nem menthető bele. Semmi sem került "
                   "mentésre."},
    };
    for (const auto& [language, message] : languages) {
        const test::ShippedLanguage texts(language);
        Db db;
        db.file.Run("INSERT INTO vevok VALUES (2147483647, 'a');");
        try {
            db.Insert();
            ADD_FAILURE() << language << ": saved";
        } catch (const KeyRangeError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// An INSERT that fails rolls the mark back with it: nothing of the unit stays, and the key was given to
// no record.
TEST(KeySequence, ARolledBackInsertLeavesTheMarkWithTheRows) {
    Db db;
    db.Insert("kept");
    db.file.Run("CREATE TRIGGER refuse BEFORE INSERT ON vevok WHEN NEW.nev='refused' BEGIN "
                "SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(db.Insert("refused"), DatabaseError);
    EXPECT_EQ(db.Mark(), "1");
    EXPECT_EQ(db.file.Scalar("SELECT group_concat(azon) FROM vevok"), "1");
    EXPECT_FALSE(db.ds().InTransaction());
    EXPECT_EQ(db.Insert("next"), 2);
}

// The points at which a kill can meet a unit of work: each step of the database engine's work on its files
// (a lock taken or let go, a write, a sync, a truncation, a file deleted). While it lives it is the
// process's default file layer: it counts the steps and kills the process (SIGKILL, no chance to roll back)
// right before the chosen one, so the same point is met on every run however busy the machine is.
class KillPoint {
public:
    // killAt 0: counts only.
    explicit KillPoint(long killAt) : real_(sqlite3_vfs_find(nullptr)), shim_(*real_), killAt_(killAt) {
        shim_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        shim_.zName = "killpoint";
        shim_.pNext = nullptr;
        shim_.pAppData = this;
        shim_.xOpen = Open;
        shim_.xDelete = Delete;
        sqlite3_vfs_register(&shim_, 1);
    }
    ~KillPoint() { sqlite3_vfs_unregister(&shim_); }
    KillPoint(const KillPoint&) = delete;
    KillPoint& operator=(const KillPoint&) = delete;

    long Steps() const { return steps_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        KillPoint* point;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static void Step(sqlite3_file* f) { reinterpret_cast<File*>(f)->point->Step(); }
    void Step() {
        if (++steps_ == killAt_)
            ::raise(SIGKILL);
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), out, n, at);
    }
    static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        Step(f);
        return Real(f)->pMethods->xWrite(Real(f), in, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        Step(f);
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        Step(f);
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) {
        Step(f);
        return Real(f)->pMethods->xLock(Real(f), level);
    }
    static int Unlock(sqlite3_file* f, int level) {
        Step(f);
        return Real(f)->pMethods->xUnlock(Real(f), level);
    }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    // Version 1: no shared memory and no mapping, which a database in rollback-journal mode does not use.
    static constexpr sqlite3_io_methods kMethods = {1,
                                                    Close,
                                                    Read,
                                                    Write,
                                                    Truncate,
                                                    Sync,
                                                    FileSize,
                                                    Lock,
                                                    Unlock,
                                                    CheckReservedLock,
                                                    FileControl,
                                                    SectorSize,
                                                    DeviceCharacteristics};

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* point = static_cast<KillPoint*>(vfs->pAppData);
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->point = point;
        const int rc = point->real_->xOpen(point->real_, name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods != nullptr ? &kMethods : nullptr;
        return rc;
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
        auto* point = static_cast<KillPoint*>(vfs->pAppData);
        point->Step();
        return point->real_->xDelete(point->real_, name, syncDirectory);
    }

    sqlite3_vfs* real_;
    sqlite3_vfs shim_;
    long killAt_;
    long steps_ = 0;
};

// A child inserts records and deletes every second one, as two copies of the program would, one unit of
// work after another, each record's key going into a log table with a unique key in the same transaction;
// it is killed at a point of its file work chosen at random (seeded) over its units. Whatever a kill
// interrupts, the file afterwards holds a mark at or above every key logged and every record is logged,
// and the next child, on the same file, never logs a key twice.
TEST(KeySequence, KillsInTheMiddleNeverGiveAKeyTwice) {
    DbFile file(std::string(kCustomers) + kKeySequence + "CREATE TABLE given (azon INTEGER UNIQUE);");
    constexpr int kUnits = 6; // units of work of each child
    const std::string counted = file.path() + ".steps";
    // Runs the child's units on the database `path`, killed before step `killAt` (0: never); a child that
    // ends writes the steps it took into `counted`. Returns its status.
    const auto child = [&](const std::string& path, long killAt) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const KillPoint kill(killAt);
            int code = 0;
            try {
                Datasets sets;
                sets.SetFileName(path);
                Dataset& ds = sets.dsCom;
                for (int i = 0; i < kUnits; ++i) {
                    TransactionGuard transaction(ds);
                    const std::int32_t key = IssueKey(ds, dtCustomers);
                    ds.SetSQL("INSERT INTO vevok (azon, nev) VALUES (" + std::to_string(key) + ", 'x')");
                    ds.Execute();
                    ds.SetSQL("INSERT INTO given (azon) VALUES (" + std::to_string(key) + ")");
                    ds.Execute();
                    if (i % 2 == 1) {
                        ds.SetSQL("DELETE FROM vevok WHERE azon=" + std::to_string(key));
                        ds.Execute();
                    }
                    transaction.Commit();
                }
            } catch (...) {
                code = 3; // a key given twice fails the log's unique key
            }
            if (std::FILE* out = std::fopen(counted.c_str(), "w")) {
                std::fprintf(out, "%ld", kill.Steps());
                std::fclose(out);
            }
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    };
    // How many steps the units take on the file as it stands: run on a copy of it, counted.
    const auto stepsOnCopy = [&]() -> long {
        const std::string copy = file.path() + ".copy";
        std::filesystem::copy_file(file.path(), copy, std::filesystem::copy_options::overwrite_existing);
        long steps = 0;
        std::FILE* in = nullptr;
        if (child(copy, 0) == 0 && (in = std::fopen(counted.c_str(), "r")) != nullptr) {
            if (std::fscanf(in, "%ld", &steps) != 1)
                steps = 0;
            std::fclose(in);
        }
        return steps;
    };

    std::mt19937 random(20261213);
    constexpr int kRounds = 60;
    int kills = 0;
    int inside = 0; // kills that left a journal: inside a unit's transaction
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const long steps = stepsOnCopy();
        ASSERT_GT(steps, kUnits * 4L);
        const int status = child(file.path(), std::uniform_int_distribution<long>(1, steps)(random));
        if (WIFSIGNALED(status))
            ++kills;
        else
            EXPECT_EQ(WEXITSTATUS(status), 0);
        if (std::filesystem::exists(file.path() + "-journal"))
            ++inside;
        // A read-write connection rolls back what the kill left half done, as the program's next start.
        file.Run("SELECT count(*) FROM vevok;");
        EXPECT_EQ(file.Scalar("SELECT count(*) FROM vevok WHERE azon NOT IN (SELECT azon FROM given)"), "0");
        EXPECT_EQ(file.Scalar("SELECT coalesce((SELECT SEQ FROM KEY_SEQUENCE WHERE NAME='vevok'), 0) >= "
                              "coalesce((SELECT max(azon) FROM given), 0)"),
                  "1");
    }
    const int given = std::stoi(file.Scalar("SELECT count(*) FROM given"));
    std::cout << kills << " kills, " << inside << " inside a transaction, " << given << " keys given\n";
    EXPECT_EQ(kills, kRounds); // every round is killed at its point
    EXPECT_GT(inside, kRounds / 2);
    EXPECT_GT(given, kRounds);
}

} // namespace
