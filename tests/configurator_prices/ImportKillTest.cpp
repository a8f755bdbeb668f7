// A price import killed at random points (SIGKILL in a child process) leaves a sound database that holds
// either every old price or every new one, never a mixture.
#include "PricesDb.h"

#include "common/config/IniFile.h"
#include "common/db/Dataset.h"
#include "configurator/prices/PriceFile.h"
#include "support/SqlFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace fluvora;
using fluvora::test::PricesDb;

namespace {

// Imports in a child process; returns its pid. The child never returns into the test.
pid_t StartImport(const std::string& file, const PriceList& prices) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    int code = 0;
    try {
        Dataset ds("dsTrs");
        ds.SetFileName(file);
        ImportPriceList(ds, prices, "new");
    } catch (...) {
        code = 2;
    }
    ::_exit(code);
}

// "old", "new" or what is wrong with the database.
std::string State(const std::string& file) {
    // A read-write connection first: it rolls back the journal that a killed import left behind, as the
    // program's next start would.
    test::SqlExec(file, "SELECT count(*) FROM info");
    const std::string integrity = test::SqlScalar(file, "PRAGMA integrity_check");
    if (integrity != "ok")
        return "integrity: " + integrity;
    const std::string counts = test::SqlScalar(
        file,
        "SELECT sum(egysegarhuf = old + 1 AND egysegar = old + 1) || '|' || sum(egysegarhuf = old AND "
        "egysegar = old) || '|' || count(*) || '|' || (SELECT utolsoarfrissites FROM info) FROM alkatreszek "
        "JOIN before USING (azon)");
    const std::string total = test::SqlScalar(file, "SELECT count(*) FROM alkatreszek");
    if (counts == "0|" + total + "|" + total + "|2024.03.01")
        return "old";
    if (counts == total + "|0|" + total + "|new")
        return "new";
    return "mixed: " + counts;
}

TEST(PriceImportKilled, LeavesEitherTheOldOrTheNewPrices) {
    PricesDb base("installed_hu");
    // Enough parts that a kill lands inside the import's statements most of the time.
    base.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) INSERT INTO "
              "alkatreszek (nev, egysegar, egysegarhuf) SELECT 'Extra part ' || i, i, i FROM n");
    base.Exec("UPDATE alkatreszek SET egysegar = egysegarhuf");
    base.Exec("CREATE TABLE before AS SELECT azon, egysegarhuf AS old FROM alkatreszek");
    std::string text = "[Prices]\n";
    {
        Dataset ds("read");
        ds.SetFileName(base.file().string());
        ds.SetSQL("SELECT nev, egysegarhuf FROM alkatreszek");
        ds.Open();
        for (; !ds.Eof(); ds.Next())
            text += ds.FieldByName("nev").AsText() + "=" +
                    PriceFileValueText(ds.FieldByName("egysegarhuf").AsFloat() + 1) + "\n";
    }
    const PriceList prices = PriceList::FromIni(IniFile::FromText(text));
    const auto work = base.dir().file("work.sdb");

    // How long a whole import takes in a child, to spread the kills over it.
    std::filesystem::copy_file(base.file(), work);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(StartImport(work.string(), prices), &status, 0);
    const auto duration = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(State(work.string()), "new");
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();

    // Kills spread over the measured time; on a busy machine the imports run slower or faster than that
    // one measurement, so an import that finished before its kill shortens the spread. At least 100 runs,
    // and more until 20 kills have landed inside an import.
    std::mt19937 random(20240515);
    long long spread = micros * 6 / 5;
    int killedInside = 0;
    int run = 0;
    for (; run < 100 || (killedInside < 20 && run < 400); ++run) {
        std::filesystem::remove(work);
        std::filesystem::remove(work.string() + "-journal");
        std::filesystem::copy_file(base.file(), work);
        const pid_t pid = StartImport(work.string(), prices);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long long>(0, spread)(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        const std::string state = State(work.string());
        if (WIFSIGNALED(status)) {
            EXPECT_TRUE(state == "old" || state == "new") << "run " << run << ": " << state;
            killedInside += state == "old";
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "run " << run;
            EXPECT_EQ(state, "new") << "run " << run;
            spread = std::max<long long>(spread * 3 / 4, 1000);
        }
    }
    // The kills really interrupted imports, not only finished ones.
    EXPECT_GE(killedInside, 20) << "after " << run << " runs";
}

} // namespace
