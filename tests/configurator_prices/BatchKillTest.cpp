// The basic-chimney batch killed at random points (SIGKILL in a child process) leaves a sound database that
// holds either the offers from before or the whole new batch, never a part of it.
#include "PricesDb.h"

#include "common/db/Datasets.h"
#include "configurator/prices/BasicChimneyBatch.h"
#include "configurator/prices/BasicChimneyGenerator.h"
#include "configurator/pricing/ChimneyCalculator.h"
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

// Runs the batch from 2 m to 12 m with the real calculator in a child process; returns its pid. The child
// never returns into the test.
pid_t StartBatch(const std::string& file) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    int code = 0;
    try {
        Datasets datasets;
        datasets.SetFileName(file);
        AppState app;
        app.locale = NumberLocale::hungarian();
        app.info.DatabaseCountry = "HU";
        app.program.QuickMode = true;
        app.program.QuickOfferId = 0;
        ZentropeCalculator calculator;
        BasicChimneyGenerator generator(MakePricingContext(app, datasets, 0), app.ChimneyCodeNamePairs,
                                        calculator, nullptr);
        const BasicChimneyBatchResult r = RunBasicChimneyBatch(datasets.dsCpy, 2, 12, generator);
        code = r.failed == 0 ? 0 : 3;
    } catch (...) {
        code = 2;
    }
    ::_exit(code);
}

// What the offers, chimneys and part rows hold, or what is wrong with the database.
std::string Contents(const std::string& file) {
    // A read-write connection first: it rolls back the journal a killed batch left behind, as the program's
    // next start would.
    test::SqlExec(file, "SELECT count(*) FROM info");
    const std::string integrity = test::SqlScalar(file, "PRAGMA integrity_check");
    if (integrity != "ok")
        return "integrity: " + integrity;
    return test::SqlScalar(
        file,
        "SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT count(*) || ':' || "
        "coalesce(sum(egysegar), "
        "0) || ':' || coalesce(group_concat(magassag), '') FROM ajanlatkemenyei) || '|' || (SELECT count(*) "
        "|| ':' || coalesce(sum(egysegar * mennyiseg), 0) FROM kemenyalkatreszei) || '|' || (SELECT count(*) "
        "FROM ajanlatkemenyei ak WHERE NOT EXISTS (SELECT 1 FROM kemenyalkatreszei k WHERE "
        "k.ajanlatkemenyeazon = ak.azon))");
}

TEST(BasicChimneyBatchKilled, LeavesEitherTheOldOffersOrTheWholeNewBatch) {
    PricesDb base("installed_hu_userdata");
    const std::string old = Contents(base.file().string());
    const auto work = base.dir().file("work.sdb");

    // One whole batch: what the new contents are and how long the batch takes in a child.
    std::filesystem::copy_file(base.file(), work);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(StartBatch(work.string()), &status, 0);
    const auto duration = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string whole = Contents(work.string());
    ASSERT_NE(whole, old);
    ASSERT_EQ(whole.substr(0, 6), "0|124:") << whole; // 31 heights of the 4 basic chimneys
    ASSERT_EQ(whole.substr(whole.size() - 2), "|0") << whole;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();

    std::mt19937 random(20240612);
    std::uniform_int_distribution<long long> delay(0, micros * 6 / 5);
    int killedInside = 0;
    for (int run = 0; run < 100; ++run) {
        std::filesystem::remove(work);
        std::filesystem::remove(work.string() + "-journal");
        std::filesystem::copy_file(base.file(), work);
        const pid_t pid = StartBatch(work.string());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        const std::string contents = Contents(work.string());
        if (WIFSIGNALED(status)) {
            EXPECT_TRUE(contents == old || contents == whole) << "run " << run << ": " << contents;
            killedInside += contents == old;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "run " << run;
            EXPECT_EQ(contents, whole) << "run " << run;
        }
    }
    // The kills really interrupted batches, not only finished ones.
    EXPECT_GT(killedInside, 10);
}

} // namespace
