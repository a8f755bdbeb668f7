// Each copy of the program on one database file holds a number of its own on that file, and with it a
// working-chimney key of its own; the rows of a copy that ended can be told from a running copy's.
#include "common/db/WorkingChimneyClaim.h"

#include "support/OtherUser.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

using namespace fluvora;
using fluvora::test::TempDir;

namespace {

namespace fs = std::filesystem;

using Keys = std::vector<std::int32_t>;

// A database file of one table in a folder of its own.
struct Database {
    TempDir dir;
    std::string file = dir.write("dravolit.sdb", "").string();
    Database() { test::SqlExec(file, "CREATE TABLE t (x INTEGER)"); }
};

// The keys of `keys` that `claim` finds abandoned (no running copy holds their numbers).
Keys Abandoned(const WorkingChimneyClaim& claim, const Keys& keys) {
    Keys found;
    claim.ClearAbandoned(keys, [&](const Keys& abandoned) { found = abandoned; });
    return found;
}

TEST(WorkingChimneyClaim, EveryRunningCopyHasAKeyOfItsOwnAndAnEndedCopysKeyIsFreeAgain) {
    const Database db;
    auto first = std::make_unique<WorkingChimneyClaim>(WorkingChimneyClaim::Claim(db.file));
    const WorkingChimneyClaim second = WorkingChimneyClaim::Claim(db.file);
    ASSERT_TRUE(first->Held());
    ASSERT_TRUE(second.Held());
    EXPECT_EQ(first->Key(), -1);
    EXPECT_EQ(second.Key(), -2);
    EXPECT_EQ(second.Refusal(), "");

    // The first copy runs, -2 is the claim's own, 7 a saved chimney, -5000 a key no claim gives.
    EXPECT_EQ(Abandoned(second, {-1, -2, 7, -5000}), Keys{});

    first.reset(); // the first copy ends
    // While its rows are cleared, a copy that starts cannot take its number; afterwards one can.
    int startedMeanwhile = 0;
    second.ClearAbandoned({-1, -1, -3}, [&](const Keys& abandoned) {
        EXPECT_EQ(abandoned, (Keys{-3, -1}));
        startedMeanwhile = WorkingChimneyClaim::Claim(db.file).Key();
    });
    EXPECT_EQ(startedMeanwhile, -4);
    EXPECT_EQ(WorkingChimneyClaim::Claim(db.file).Key(), -1);
}

TEST(WorkingChimneyClaim, AKilledCopysNumberIsFreeAndARunningOnesIsNot) {
    const Database db;
    const WorkingChimneyClaim mine = WorkingChimneyClaim::Claim(db.file);
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program on the same file: it claims, says its key, waits, and is killed.
        const WorkingChimneyClaim other = WorkingChimneyClaim::Claim(db.file);
        const char key = static_cast<char>(-other.Key());
        (void)!write(fromChild[1], &key, 1);
        char wait = 0;
        (void)!read(toChild[0], &wait, 1);
        _exit(0);
    }
    char key = 0;
    ASSERT_EQ(read(fromChild[0], &key, 1), 1);
    EXPECT_EQ(key, 2);
    EXPECT_EQ(Abandoned(mine, {-2}), Keys{});
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(Abandoned(mine, {-2}), Keys{-2});
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        close(fd);
}

// The numbers live on the database file itself: whatever becomes of a file beside it (the copies file of
// earlier versions, deleted or made a folder by a clean-up or a sync tool) changes no number, and a user
// other than the one who started the first copy claims one of his own wherever he may write the database.
TEST(WorkingChimneyClaim, NothingBesideTheDatabaseFileChangesANumber) {
    const Database db;
    ::chmod(db.dir.path().c_str(), 0777);
    ::chmod(db.file.c_str(), 0666); // the shared file of an office
    const fs::path beside = db.file + ".copies";
    const mode_t umaskBefore = ::umask(022);
    const WorkingChimneyClaim first = WorkingChimneyClaim::Claim(db.file);
    const WorkingChimneyClaim second = WorkingChimneyClaim::Claim(db.file);
    ::umask(umaskBefore);
    ASSERT_EQ(first.Key(), -1);
    ASSERT_EQ(second.Key(), -2);

    // A user other than the first copy's.
    const int othersNumber = test::RunUnprivileged([&] {
        const WorkingChimneyClaim other = WorkingChimneyClaim::Claim(db.file);
        return other.Held() ? -other.Key() : 100;
    });
    EXPECT_EQ(othersNumber, 3);

    fs::remove(beside);
    const WorkingChimneyClaim afterDelete = WorkingChimneyClaim::Claim(db.file);
    EXPECT_EQ(afterDelete.Key(), -3);
    EXPECT_EQ(Abandoned(afterDelete, {-1, -2}), Keys{});

    fs::create_directory(beside);
    const WorkingChimneyClaim besideAFolder = WorkingChimneyClaim::Claim(db.file);
    EXPECT_EQ(besideAFolder.Key(), -4);
    EXPECT_EQ(Abandoned(besideAFolder, {-1, -2, -3}), Keys{});
}

// Where no number can be claimed the copy is told why, works under a key no claim gives, and finds no
// other copy's key abandoned; two such copies hardly ever draw the same key.
TEST(WorkingChimneyClaim, ACopyThatCannotClaimANumberWorksApartAndClearsNoOtherKey) {
    const Database db;
    const WorkingChimneyClaim running = WorkingChimneyClaim::Claim(db.file);
    struct Case {
        const char* name;
        std::string file;
        ByteLockCall lock;
        std::string refusal;
    };
    const Case cases[] = {
        {"the file system refuses locks", db.file, [](int, std::int64_t, short) { return ENOLCK; },
         std::strerror(ENOLCK)},
        {"the database file cannot be opened", db.dir.file("missing/dravolit.sdb").string(), SystemByteLock,
         std::strerror(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkingChimneyClaim claim = WorkingChimneyClaim::Claim(c.file, c.lock);
        const WorkingChimneyClaim another = WorkingChimneyClaim::Claim(c.file, c.lock);
        EXPECT_FALSE(claim.Held());
        EXPECT_EQ(claim.Refusal(), c.refusal);
        EXPECT_LT(claim.Key(), -kMostCopies);
        EXPECT_NE(claim.Key(), another.Key());
        EXPECT_EQ(Abandoned(claim, {-1, -2, another.Key()}), Keys{});
    }
    // A running copy finds no key of an unclaimed copy abandoned either.
    const WorkingChimneyClaim unclaimed =
        WorkingChimneyClaim::Claim(db.file, [](int, std::int64_t, short) { return ENOLCK; });
    EXPECT_EQ(Abandoned(running, {unclaimed.Key(), -2}), Keys{-2});
}

// Every number held: the next copy is told so and claims none.
TEST(WorkingChimneyClaim, EveryNumberHeldLeavesTheNextCopyUnclaimed) {
    const Database db;
    const int fd = ::open(db.file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock all {};
    all.l_type = F_WRLCK;
    all.l_whence = SEEK_SET;
    all.l_start = kCopyNumbersOffset + 1;
    all.l_len = kMostCopies;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &all), 0);
    const WorkingChimneyClaim claim = WorkingChimneyClaim::Claim(db.file);
    EXPECT_FALSE(claim.Held());
    EXPECT_EQ(claim.Refusal(), std::strerror(EUSERS));
    EXPECT_LT(claim.Key(), -kMostCopies);
    ::close(fd);
}

// Whether another process meets a lock on the engine's lock bytes (from 1 GiB on: the pending, the reserved
// and the shared bytes) when it asks for a write lock there. It looks from a child process: closing its
// descriptor in this process would itself release the engine's locks, and another connection of this
// process is no judge, as the engine keeps the locks of one process's connections to one file in memory too
// and refuses the second connection from there even after the kernel dropped the file's locks.
bool EngineLockHeld(const std::string& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(file.c_str(), O_RDWR);
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 0x40000000;
        probe.l_len = 512;
        ::_exit(fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 ? (probe.l_type != F_UNLCK ? 1 : 0) : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// The engine locks the same file with locks of another kind, owned by the process, which closing any
// descriptor of the file releases. A claim opened, its number taken, an ended copy's number held and given
// back, while the engine's write transaction is open on a connection of this process: the transaction's
// lock stays, and another connection still meets it.
TEST(WorkingChimneyClaim, LeavesTheEnginesLocksOnTheFileInForce) {
    const Database db;
    sqlite3* writer = nullptr;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.file.c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_open_v2(db.file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE; INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(EngineLockHeld(db.file));
    {
        const WorkingChimneyClaim claim = WorkingChimneyClaim::Claim(db.file);
        EXPECT_TRUE(claim.Held());
        EXPECT_EQ(Abandoned(claim, {-2}), Keys{-2});
        EXPECT_TRUE(EngineLockHeld(db.file));
        EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
        EXPECT_EQ(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_FALSE(EngineLockHeld(db.file));
        // The engine's locks leave the claim's number held.
        EXPECT_EQ(WorkingChimneyClaim::Claim(db.file).Key(), -2);
    }
    EXPECT_EQ(test::SqlScalar(db.file, "SELECT group_concat(x) FROM t"), "1");
    sqlite3_close(other);
    sqlite3_close(writer);
}

} // namespace
