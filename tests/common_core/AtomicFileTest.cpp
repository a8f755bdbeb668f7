/*
 * Tests writing a file through a temporary so the target is either fully replaced or left
 * untouched. WriteFileAtomically writes, and AtomicFile is used directly for a write that never
 * reaches Commit. A new file gets its bytes verbatim and mode 0644. A replaced file keeps its old
 * permissions. Refused, abandoned or failing writes leave the old content and no stray temporary,
 * and errors arrive as AtomicFileError carrying the errno and a fixed message.
 */
#include "common/core/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fluvora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Files other than the ones a test expects: a temporary left behind shows up here.
std::vector<std::string> FolderEntries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // The directory iterator's order is unspecified, so sorting lets a listing be compared with a
    // fixed expected vector.
    std::sort(names.begin(), names.end());
    return names;
}

unsigned Mode(const fs::path& file) {
    struct stat st {};
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    // Masking with 07777 keeps the permission bits, including setuid, setgid and sticky, and drops
    // the file-type bits.
    return st.st_mode & 07777;
}

TEST(AtomicFile, NewFileGetsTheUsualPermissionsAndItsBytes) {
    TempDir dir;
    const fs::path target = dir.file("new.prc");
    // The explicit length of 5 keeps the embedded NUL and the CR LF, so a write that stops at NUL
    // or translates line endings fails here.
    WriteFileAtomically(target.string(), std::string("a\0b\r\n", 5));
    EXPECT_EQ(TempDir::read(target), std::string("a\0b\r\n", 5));
    EXPECT_EQ(Mode(target), 0644u);
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"new.prc"});
}

TEST(AtomicFile, ReplacingKeepsTheOldPermissions) {
    TempDir dir;
    const fs::path target = dir.write("old.xls", "old bytes");
    // 0600 differs from the 0644 a new file gets, so a matching mode afterwards proves it was
    // carried over from the old file.
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    WriteFileAtomically(target.string(), "new");
    EXPECT_EQ(TempDir::read(target), "new");
    EXPECT_EQ(Mode(target), 0600u);
}

TEST(AtomicFile, AbandonedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const fs::path target = dir.write("offer.pdf", "old");
    {
        AtomicFile file(target.string());
        file.Write("half of the new");
        // The temporary exists during the write, so the empty listing afterwards proves the
        // destructor removed it.
        EXPECT_TRUE(fs::exists(file.TemporaryName()));
    } // destroyed without Commit, as when the writer throws half way
    EXPECT_EQ(TempDir::read(target), "old");
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"offer.pdf"});
}

TEST(AtomicFile, RefusedTargetsNameTheFileAndTheReason) {
    TempDir dir;
    fs::create_directory(dir.file("folder"));
    struct Case {
        fs::path target;
        int error;
    };
    // A missing parent folder fails with ENOENT and a folder as the target with EISDIR.
    const Case cases[] = {
        {dir.file("missing") / "x.txt", ENOENT},
        {dir.file("folder"), EISDIR},
    };
    for (const Case& c : cases) {
        try {
            WriteFileAtomically(c.target.string(), "x");
            ADD_FAILURE() << c.target << " was written";
        } catch (const AtomicFileError& e) {
            EXPECT_EQ(e.Error(), c.error) << c.target;
            EXPECT_EQ(std::string(e.what()),
                      "Cannot write file \"" + c.target.string() + "\": " + SystemErrorText(c.error));
        }
    }
    // Neither refused case may leave a temporary beside the folder.
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"folder"});
}

TEST(AtomicFile, ReadOnlyTargetIsNotReplaced) {
    // Root bypasses permission bits, so chmod 0444 would not stop the write.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    TempDir dir;
    const fs::path target = dir.write("settings.cfg", "kept");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    EXPECT_THROW(WriteFileAtomically(target.string(), "lost"), AtomicFileError);
    EXPECT_EQ(TempDir::read(target), "kept");
}

// A disk that fills up half way: the write fails, the old file stays whole, the temporary goes.
TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const fs::path target = dir.write("big.xls", "the old content");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored, it makes
    // the write fail with EFBIG instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, to 1000 bytes, below the 5000 written; a process may raise
    // it back to the hard limit later.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int error = 0;
    try {
        WriteFileAtomically(target.string(), std::string(5000, 'x'));
    } catch (const AtomicFileError& e) {
        error = e.Error();
    }
    // The limit and handler are restored before the checks so later tests run uncapped even if an
    // expectation fails.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(TempDir::read(target), "the old content");
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"big.xls"});
}

} // namespace
} // namespace fluvora
