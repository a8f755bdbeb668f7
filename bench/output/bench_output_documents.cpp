// Writing the price offer of 40 chimneys from the database and laying it out (document text, parse, layout
// at 600 dpi, pagination), against the table printer's layout of the same document text alone, in the same
// run. The writer's own share, building the text from the database, should stay at most a quarter of the
// whole.
#include "BenchOfferFolder.h"
#include "bench/support/BenchMain.h"
#include "common/core/CommonTexts.h"
#include "common/core/PrinterMetrics.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/state/AppState.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace fluvora;
constexpr int kChimneys = 40;
constexpr int kOffer = 1;

struct Rig {
    bench::BenchOfferFolder folder{{{kOffer, kChimneys}}};
    Datasets datasets;
    AppState app;
    FixedPrinterMetrics metrics = FixedPrinterMetrics::A4();
    QtTextMeasurer measurer;
    Rig() {
        RegisterCommonTexts(Resources());
        datasets.SetFileName(folder.database());
        app.locale = NumberLocale::hungarian();
        app.info.VatPercent = 27;
    }
    DocumentLines Write() {
        DocumentLines lines;
        PrintPriceoffer(DocumentSources{datasets, app, "2024. 03. 15."}, kOffer, true, lines);
        return lines;
    }
    int LayOut(const DocumentLines& lines) {
        TTablePrinter printer(metrics, measurer);
        printer.SetPageNoFmt("#p/#a");
        printer.SetTableDef(lines);
        return printer.PageCount();
    }
};

// Made in main after the application object and gone before it, as Qt's font objects need.
std::unique_ptr<Rig>& RigHolder() {
    static std::unique_ptr<Rig> rig;
    return rig;
}

Rig& TheRig() {
    return *RigHolder();
}

// The whole road of a printout: the text from the database, then parse, layout and pagination.
void BM_WriteAndLayOutOffer(benchmark::State& state) {
    Rig& rig = TheRig();
    int pages = 0;
    for (auto _ : state) {
        pages = rig.LayOut(rig.Write());
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WriteAndLayOutOffer)->Unit(benchmark::kMillisecond);

// The peer: the table printer's layout of the same document text alone.
void BM_LayOutOfferText(benchmark::State& state) {
    Rig& rig = TheRig();
    const DocumentLines lines = rig.Write();
    int pages = 0;
    for (auto _ : state) {
        pages = rig.LayOut(lines);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_LayOutOfferText)->Unit(benchmark::kMillisecond);

// The writer's own part, for the share.
void BM_WriteOfferText(benchmark::State& state) {
    Rig& rig = TheRig();
    for (auto _ : state) {
        DocumentLines lines = rig.Write();
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_WriteOfferText)->Unit(benchmark::kMillisecond);

} // namespace

int fluvora::bench::RunBenchmarks(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RigHolder() = std::make_unique<Rig>();
    benchmark::RunSpecifiedBenchmarks();
    RigHolder().reset();
    benchmark::Shutdown();
    return 0;
}
