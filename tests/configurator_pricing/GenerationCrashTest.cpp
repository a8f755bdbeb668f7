// A generating process killed at random points: the database stays whole and the chimney keeps either its
// old or its new generated rows, never a mixture.
#include "PricingDb.h"

#include "configurator/pricing/PartsGeneration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fluvora::test {
namespace {

// Runs in the child until it is killed: generation after generation, alternating two part lists, on its
// own connections.
[[noreturn]] void GenerateForever(const std::filesystem::path& file, PricingDb& db, std::int32_t chimney,
                                  const std::string& answerA, const std::string& answerB) {
    Datasets datasets;
    datasets.SetFileName(file.string());
    PricingContext ctx{datasets, db.info, db.locale, false, db.offerId};
    CannedCalculator a(answerA);
    CannedCalculator b(answerB);
    ChimneyRecord record;
    record.Flue[0].TypeCode = "QRV";
    try {
        for (;;) {
            GenerateChimneysParts(ctx, chimney, record, b, nullptr);
            GenerateChimneysParts(ctx, chimney, record, a, nullptr);
        }
    } catch (...) {
        _exit(3);
    }
}

TEST(GenerationCrash, KilledAtRandomPointsLeavesTheOldOrTheNewRows) {
    PricingDb db;
    db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
    for (const char* type : {"TA", "TB", "TC", "TD", "TE", "TF"}) {
        db.AddPart(type, "14", 10, 10);
    }
    const std::int32_t chimney = 5;
    db.AddPartRow(chimney, "HAND", 1, 1, 1, "T", db.offerId);
    const std::string answerA = CannedAnswer("", {{"TA", "14", "1"}, {"TB", "14", "2"}, {"TC", "14", "3"}});
    std::vector<CannedPart> many;
    for (int i = 0; i < 40; ++i) {
        many.push_back({i % 2 ? "TD" : "TE", "14", std::to_string(i + 1), "1"});
    }
    const std::string answerB = CannedAnswer("", many);
    CannedCalculator calculator(answerB);
    GenerateChimneysParts(db.ctx(), chimney, ChimneyRecord{}, calculator, nullptr);
    const std::vector<std::string> rowsB = db.PartRows(chimney);
    calculator.answer = answerA;
    GenerateChimneysParts(db.ctx(), chimney, ChimneyRecord{}, calculator, nullptr);
    const std::vector<std::string> rowsA = db.PartRows(chimney);
    ASSERT_EQ(rowsA.size(), 4u);
    ASSERT_EQ(rowsB.size(), 41u);

    std::mt19937 random(20240301);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int sawA = 0;
    int sawB = 0;
    int interrupted = 0; // killed inside a transaction: a journal was left behind
    for (int run = 0; run < 200; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            GenerateForever(db.file(), db, chimney, answerA, answerB);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status << ", run " << run;
        std::filesystem::path journal = db.file();
        journal += "-journal";
        if (std::filesystem::exists(journal) && std::filesystem::file_size(journal) > 0) {
            ++interrupted;
        }
        // The first connection that writes rolls back what the killed process left half done.
        ASSERT_EQ(SqliteDb(db.file(), true).Scalar("PRAGMA integrity_check"), "ok") << run;
        const std::vector<std::string> rows = db.PartRows(chimney);
        if (rows == rowsA) {
            ++sawA;
        } else if (rows == rowsB) {
            ++sawB;
        } else {
            FAIL() << "run " << run << ": " << rows.size() << " rows, neither the old nor the new set";
        }
    }
    // The kills landed at different points of the work.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
    EXPECT_GT(interrupted, 0);
}

} // namespace
} // namespace fluvora::test
