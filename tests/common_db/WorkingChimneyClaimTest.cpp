// Each copy of the program on one database file holds a number of its own in the file's copies lock, and
// with it a working-chimney key of its own; the rows of a copy that ended can be told from a running copy's.
#include "common/db/WorkingChimneyClaim.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace fluvora;
using fluvora::test::TempDir;

namespace {

TEST(WorkingChimneyClaim, EveryRunningCopyHasAKeyOfItsOwnAndAnEndedCopysKeyIsFreeAgain) {
    TempDir dir;
    const std::string db = dir.file("dravolit.sdb").string();
    auto first = std::make_unique<WorkingChimneyClaim>(WorkingChimneyClaim::Claim(db));
    const WorkingChimneyClaim second = WorkingChimneyClaim::Claim(db);
    ASSERT_TRUE(first->Held());
    ASSERT_TRUE(second.Held());
    EXPECT_EQ(first->Key(), -1);
    EXPECT_EQ(second.Key(), -2);

    bool cleared = false;
    EXPECT_FALSE(second.ClearAbandoned(-1, [&] { cleared = true; })) << "the first copy still runs";
    EXPECT_FALSE(second.ClearAbandoned(-2, [&] { cleared = true; })) << "its own";
    EXPECT_FALSE(second.ClearAbandoned(7, [&] { cleared = true; })) << "a saved chimney";
    EXPECT_FALSE(cleared);

    first.reset(); // the first copy ends
    // While its rows are cleared, a copy that starts cannot take its number.
    int startedMeanwhile = 0;
    EXPECT_TRUE(second.ClearAbandoned(-1, [&] { startedMeanwhile = WorkingChimneyClaim::Claim(db).Key(); }));
    EXPECT_EQ(startedMeanwhile, -3);
    EXPECT_EQ(WorkingChimneyClaim::Claim(db).Key(), -1);
}

TEST(WorkingChimneyClaim, AKilledCopysNumberIsFreeAndARunningOnesIsNot) {
    TempDir dir;
    const std::string db = dir.file("dravolit.sdb").string();
    const WorkingChimneyClaim mine = WorkingChimneyClaim::Claim(db);
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program on the same file: it claims, says its key, waits, and is killed.
        const WorkingChimneyClaim other = WorkingChimneyClaim::Claim(db);
        const char key = static_cast<char>(-other.Key());
        (void)!write(fromChild[1], &key, 1);
        char wait = 0;
        (void)!read(toChild[0], &wait, 1);
        _exit(0);
    }
    char key = 0;
    ASSERT_EQ(read(fromChild[0], &key, 1), 1);
    EXPECT_EQ(key, 2);
    EXPECT_FALSE(mine.ClearAbandoned(-2, [] {}));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(mine.ClearAbandoned(-2, [] {}));
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        close(fd);
}

TEST(WorkingChimneyClaim, AFolderWithoutRoomForTheLockWorksAsTheFirstCopyAndClearsNoOtherKey) {
    TempDir dir;
    const WorkingChimneyClaim claim = WorkingChimneyClaim::Claim(dir.file("missing/dravolit.sdb").string());
    EXPECT_FALSE(claim.Held());
    EXPECT_EQ(claim.Key(), -1);
    bool cleared = false;
    EXPECT_FALSE(claim.ClearAbandoned(-2, [&] { cleared = true; }));
    EXPECT_FALSE(cleared);
}

} // namespace
