// The start-up sequence up to the shown window (offscreen) on the demo database, against the same start on a
// database of years of use: 100,000 offers with 5 chimneys each. Goal: the large start takes at most 3x the
// demo start of the same run, and the process's peak memory during the large starts stays under 100 MiB.
// Each iteration times the start alone: the close step and the tear-down run with the clock stopped, and
// only one context lives at a time. A third benchmark times what the large start leaves for later: the
// first expansion of the offers root, which reads the 100,000 offer nodes.
#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "common/qt/FakeUiServices.h"

#include "bench/support/LargeOfferFolder.h"
#include "bench/support/PeakMemory.h"
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace fluvora;

namespace {

using fluvora::bench::PeakKiB;
using fluvora::bench::ResetPeak;

fs::path Folder(const std::string& name, int offers) {
    return fluvora::bench::LargeOfferFolder(name, fs::path(FLUVORA_BINARY_DIR) / "dravolit.sdb", offers);
}

// Runs a start to the shown window; inside it, work(window) runs with the clock as it was left by the
// caller. The close step and the tear-down always run with the clock stopped.
template <typename Work>
int Start(benchmark::State& state, FakeUiServices& ui, Work work) {
    int status = 0;
    {
        AppContext context(ui);
        status = context.Run({}, [&] {
            work(*context.MainWindow());
            state.PauseTiming();
            return 0;
        });
    }
    return status;
}

void StartUp(benchmark::State& state, const fs::path& dir) {
    fs::current_path(dir);
    FakeUiServices ui;
    {
        AppContext warm(ui); // the first run makes the country copy; measured runs are ordinary starts
        warm.Run({}, [] { return 0; });
    }
    ResetPeak();
    for (auto _ : state) {
        const int status = Start(state, ui, [](TfMain&) {});
        state.ResumeTiming();
        if (status != 0 || !ui.messages.empty())
            state.SkipWithError("start failed");
    }
    state.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024.0;
}

void ExpandOffers(benchmark::State& state, const fs::path& dir) {
    fs::current_path(dir);
    FakeUiServices ui;
    {
        AppContext warm(ui);
        warm.Run({}, [] { return 0; });
    }
    ResetPeak();
    int nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int status = Start(state, ui, [&](TfMain& w) {
            QTreeWidgetItem* offers = w.Browser().tnOffers;
            state.ResumeTiming();
            w.tvNav->expandItem(offers);
            nodes = offers->childCount();
        });
        state.ResumeTiming();
        if (status != 0 || !ui.messages.empty())
            state.SkipWithError("start failed");
    }
    state.counters["offer_nodes"] = nodes;
    state.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024.0;
}

constexpr int kLargeOffers = 100000;

void BM_StartupDemoDatabase(benchmark::State& state) {
    StartUp(state, Folder("demo", 0));
}
void BM_StartupLargeDatabase(benchmark::State& state) {
    StartUp(state, Folder("large", kLargeOffers));
}
void BM_FirstOffersExpansionLargeDatabase(benchmark::State& state) {
    ExpandOffers(state, Folder("large", kLargeOffers));
}

} // namespace

BENCHMARK(BM_StartupDemoDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupLargeDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOffersExpansionLargeDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);
