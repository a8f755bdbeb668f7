// The start-up sequence up to the shown window (offscreen), on the demo database and on one with
// 10,000 offers and 50,000 offer chimneys.
#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "common/qt/FakeUiServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace fluvora;

namespace {

// Starts from an empty folder each time, so rows inserted by an earlier run never add up. The
// folder gets a copy of the demo database and a settings file with the country HU, and then gets
// `offers` extra offers with five chimneys each. With offers = 0 the loop does not run and the
// copy stays as shipped.
fs::path Folder(const std::string& name, int offers) {
    fs::path dir = fs::temp_directory_path() / ("fluvora_bench_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(FLUVORA_BINARY_DIR) / "dravolit.sdb", dir / "dravolit.sdb");
    std::ofstream(dir / "settings.cfg") << "[Settings]\nLanguage=\nCountry=HU\n";
    sqlite3* db = nullptr;
    sqlite3_open((dir / "dravolit.sdb").c_str(), &db);
    // One transaction around every insert, so the 10,000 offers and 50,000 chimneys are written in
    // a single commit rather than one per statement.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int o = 1; o <= offers; ++o) {
        std::string sql = "INSERT INTO ajanlatok (azon, nev) VALUES (" + std::to_string(o) + ", 'Offer " +
                          std::to_string(o) + "');";
        // Chimney ids are o * 5 + c. Offer 1 gets 5 to 9 and offer 2 gets 10 to 14, so the ids
        // never collide across offers.
        for (int c = 0; c < 5; ++c)
            sql += "INSERT INTO ajanlatkemenyei (azon, ajanlatazon, nev) VALUES (" +
                   std::to_string(o * 5 + c) + ", " + std::to_string(o) + ", 'Chimney');";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return dir;
}

// Every start reads the prepared folder, because the working directory is switched to it before
// any AppContext exists.
void StartUp(benchmark::State& state, const fs::path& dir) {
    fs::current_path(dir);
    FakeUiServices ui;
    AppContext warm(ui); // the first run makes the country copy; measured runs are ordinary starts
    warm.Run({}, [] { return 0; });
    for (auto _ : state) {
        AppContext context(ui);
        // The clock stops when Run reaches the callback, so Run's work after that point is not
        // timed. The clock restarts once Run returns, so the check and the destruction of context
        // at the end of the loop body are timed.
        int status = context.Run({}, [&] {
            state.PauseTiming();
            return 0;
        });
        state.ResumeTiming();
        // The same ui serves the warm run and every iteration, so a message left by any earlier
        // start fails each later iteration as well.
        if (status != 0 || !ui.messages.empty())
            state.SkipWithError("start failed");
    }
}

} // namespace

static void BM_StartupDemoDatabase(benchmark::State& state) {
    StartUp(state, Folder("demo", 0));
}
static void BM_StartupLargeDatabase(benchmark::State& state) {
    StartUp(state, Folder("large", 10000));
}
BENCHMARK(BM_StartupDemoDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupLargeDatabase)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Both variables are set before QApplication is constructed, which lets the run work without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR",
            QByteArray::fromStdString(fs::temp_directory_path().string() + "/fluvora_bench_rt"));
    fs::create_directories(fs::temp_directory_path() / "fluvora_bench_rt");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
