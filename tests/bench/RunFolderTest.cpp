// A run of a benchmark program leaves nothing in the temporary folder, however it ends, and two runs at
// once keep apart. Each run here gets a fresh empty folder as its TMPDIR and working folder, and the test
// looks into it afterwards.
#include "ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using fluvora::test::BinaryDir;
using fluvora::test::ChildProcess;
using fluvora::test::TempDir;

namespace {

// Everything below `folder`, one path a line.
std::string Leftovers(const fs::path& folder) {
    std::string found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        found += fs::relative(entry.path(), folder).string() + "\n";
    return found;
}

bool HoldsAFile(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            return true;
    return false;
}

std::string Peer() {
    return (BinaryDir() / "tests/bench/run_folder_peer").string();
}

struct WayOut {
    const char* argument;
    int signal; // sent while the benchmark waits, instead of letting it go on
    const char* ending;
};

TEST(BenchmarkRun, EveryWayOutRemovesTheRunsFolder) {
    const WayOut ways[] = {
        {"end", 0, "exit 0"},          {"return", 0, "exit 3"},      {"exit", 0, "exit 4"},
        {"throw", 0, "exit 1"},        {"terminate", 0, "signal 6"}, {"end", SIGINT, "signal 2"},
        {"end", SIGTERM, "signal 15"}, {"end", SIGHUP, "signal 1"},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(std::string(way.argument) + " " + std::to_string(way.signal));
        const TempDir temp;
        ChildProcess run({Peer(), way.argument}, temp.path());
        const fs::path folder = run.ReadLine();
        EXPECT_EQ(folder.parent_path(), temp.path());
        EXPECT_TRUE(fs::exists(folder / "rows.sdb"));
        if (way.signal != 0)
            run.Signal(way.signal);
        else
            run.Tell("go");
        run.ReadRest();
        EXPECT_EQ(run.Wait(), way.ending);
        EXPECT_EQ(Leftovers(temp.path()), "");
    }
}

TEST(BenchmarkRun, TwoRunsAtOnceInOneTemporaryFolderKeepApart) {
    const TempDir temp;
    ChildProcess first({Peer(), "end"}, temp.path());
    ChildProcess second({Peer(), "end"}, temp.path());
    const fs::path firstFolder = first.ReadLine();
    const fs::path secondFolder = second.ReadLine();
    EXPECT_NE(firstFolder, secondFolder);
    first.Tell("go");
    first.ReadRest();
    EXPECT_EQ(first.Wait(), "exit 0");
    EXPECT_TRUE(fs::exists(secondFolder / "rows.sdb")) << "the first run's end took the second's file";
    second.Tell("go");
    second.ReadRest();
    EXPECT_EQ(second.Wait(), "exit 0");
    EXPECT_EQ(Leftovers(temp.path()), "");
}

// The benchmark programs themselves, each on a benchmark cheap enough for the test command that writes
// what its program writes. Left out for their run time: bench_browser_grid (its half-million-row database
// and two seconds a benchmark) and bench_browser_tree (the program over 100,000 offers); they place their
// files through the same run folder as bench_app_startup.
struct ShortRun {
    const char* program;
    const char* benchmark;
};

void PrintTo(const ShortRun& run, std::ostream* out) {
    *out << run.program << " " << run.benchmark;
}

class BenchmarkProgram : public testing::TestWithParam<ShortRun> {};

TEST_P(BenchmarkProgram, ShortRunLeavesNothing) {
    const TempDir temp;
    ChildProcess run({(BinaryDir() / "bench" / GetParam().program).string(),
                      std::string("--benchmark_filter=") + GetParam().benchmark, "--benchmark_min_time=0.01"},
                     temp.path());
    const std::string output = run.ReadRest();
    EXPECT_EQ(run.Wait(), "exit 0");
    EXPECT_NE(output.find(GetParam().benchmark), std::string::npos) << "the benchmark did not run:\n"
                                                                    << output;
    EXPECT_EQ(Leftovers(temp.path()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cheapest, BenchmarkProgram,
    testing::Values(ShortRun{"app/bench_app_startup", "BM_StartupDemoDatabase"},
                    ShortRun{"browser/bench_browser_import", "BM_AttachInsertSelect/10/"},
                    ShortRun{"common_db/bench_common_db_dataset", "BM_PlainStepLoop"},
                    ShortRun{"configurator/bench_configurator_batch", "BM_CollectAndBareInserts"},
                    ShortRun{"configurator/bench_configurator_cascade", "BM_BareStatements/demo"},
                    ShortRun{"configurator/bench_configurator_leftovers", "BM_StartClearsLeftovers/10/"},
                    ShortRun{"configurator/bench_configurator_price", "BM_PriceButton"},
                    ShortRun{"configurator/bench_configurator_price_import", "BM_ImportPriceFile"},
                    ShortRun{"configurator/bench_configurator_price_settings", "BM_FieldExit/338"},
                    ShortRun{"output/bench_output_documents", "BM_WriteOfferText"},
                    ShortRun{"output/bench_output_pdf_save", "BM_SavePdf150"},
                    ShortRun{"output/bench_output_table_printer", "BM_PaintOnePageAt150"},
                    ShortRun{"output/bench_output_worksheet", "BM_ExportButton"},
                    ShortRun{"pdf/bench_pdf_save", "BM_SaveTwentyA4Pages"},
                    ShortRun{"xml/bench_xml_parse", "BM_Fluvora/shape:0/MB:1"}),
    [](const testing::TestParamInfo<ShortRun>& run) {
        return fs::path(run.param.program).filename().string();
    });

// An interrupt while the program writes its database: the run's folder goes, and the program ends by the
// signal as it would without the clean-up.
TEST(BenchmarkRun, InterruptedProgramLeavesNothing) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const TempDir temp;
        ChildProcess run({(BinaryDir() / "bench/common_db/bench_common_db_dataset").string(),
                          "--benchmark_filter=BM_DatasetOpen", "--benchmark_min_time=30"},
                         temp.path());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!HoldsAFile(temp.path()) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(HoldsAFile(temp.path())) << "the program wrote nothing";
        run.Signal(signal);
        run.ReadRest();
        EXPECT_EQ(run.Wait(), "signal " + std::to_string(signal));
        EXPECT_EQ(Leftovers(temp.path()), "");
    }
}

} // namespace
