// An import killed at any point (the process ends without a chance to roll back) leaves a sound database
// that holds either all of the old user data or all of the new.
#include "ImportTestDb.h"

#include "browser/import/UserDataImport.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "support/SqlFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

void Import(const fs::path& target, const fs::path& source) {
    Datasets datasets;
    datasets.SetFileName(target.string());
    ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, source.string(), true);
}

TEST(KilledImport, LeavesTheOldOrTheNewUserData) {
    RegisterCommonTexts(Resources());
    TempDir dir;
    // A source large enough that a kill lands inside the copy.
    const fs::path source = CopyFixture(dir, "installed_hu_userdata", "source.sdb");
    SqlExec(source.string(),
            "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO vevok (azon, nev, telefon) SELECT i, 'Vevő ''' || i, '+36 ' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) "
            "SELECT i, 'Ajánlat ' || i, 1, i, 'HUF', 0, 1 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
            "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
            "mennyiseg, "
            "egysegar, nettoertek, kurto, modositva) SELECT i, 'BKU', i % 500, 1, 17, i % 9, 5200, 5200 * "
            "(i % 9), "
            "0, 'F' FROM n");
    const fs::path original = CopyFixture(dir, "installed_hu", "original.sdb");
    SqlExec(original.string(), "INSERT INTO vevok (azon, nev) VALUES (1, 'Régi vevő');"
                               "INSERT INTO ajanlatok (azon, nev) VALUES (1, 'Régi ajánlat')");
    const std::string oldData = UserDataFingerprint(original);

    // The new state, and how long an import takes here.
    const fs::path target = dir.file("target.sdb");
    fs::copy_file(original, target);
    const auto start = std::chrono::steady_clock::now();
    Import(target, source);
    const auto took =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count();
    const std::string newData = UserDataFingerprint(target);
    ASSERT_NE(oldData, newData);

    std::mt19937 random(20240315);
    std::uniform_int_distribution<long> delay(0, took + took / 5);
    int olds = 0;
    int news = 0;
    int interrupted = 0;
    for (int run = 0; run < 100; ++run) {
        fs::copy_file(original, target, fs::copy_options::overwrite_existing);
        fs::remove(dir.file("target.sdb-journal"));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                Import(target, source);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "run " << run;
        // A journal left behind: the run was killed inside its transaction.
        std::error_code ec;
        if (fs::file_size(dir.file("target.sdb-journal"), ec) > 0 && !ec)
            ++interrupted;
        // The first connection that may write rolls back what the killed run left in its journal.
        SqlExec(target.string(), "SELECT count(*) FROM sqlite_master");
        EXPECT_EQ(SqlScalar(target.string(), "PRAGMA integrity_check"), "ok") << "run " << run;
        const std::string data = UserDataFingerprint(target);
        if (data == oldData)
            ++olds;
        else if (data == newData)
            ++news;
        else
            ADD_FAILURE() << "run " << run << " left a mixture";
    }
    EXPECT_EQ(olds + news, 100);
    EXPECT_GT(interrupted, 0) << "no run was killed inside the copy";
    RecordProperty("old", olds);
    RecordProperty("new", news);
    RecordProperty("interrupted", interrupted);
}

} // namespace
} // namespace fluvora::test
