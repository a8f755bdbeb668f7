// Showing the offers grid over 100,000 offers and the parts grid over 500,000 parts, against stepping
// the same statement bare in the same run. Goals: a grid load costs at most 1.5x the bare step of its
// statement, and reloading a grid peaks no higher than its first show plus 10% (the counters
// first_show_peak_MiB and reload_peak_MiB, the process's peak resident memory during the first show and
// during the reloads that the benchmark times).
#include "browser/Browser.h"
#include "browser/GridSql.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/FakeUiServices.h"

#include "bench/support/BenchMain.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/RunFolder.h"
#include <QApplication>
#include <QStackedWidget>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fluvora {
namespace {

using fluvora::bench::PeakKiB;
using fluvora::bench::ResetPeak;

// The database every benchmark of the run reads, made before the first.
std::filesystem::path Database() {
    return bench::RunFolder() / "grid.sdb";
}

void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "";
        sqlite3_free(err);
        throw std::runtime_error(m);
    }
}

void PrepareDatabase() {
    std::filesystem::copy_file(std::filesystem::path(FLUVORA_BINARY_DIR) / "fixtures/db/installed_hu.sdb",
                               Database());
    sqlite3* db = nullptr;
    sqlite3_open(Database().c_str(), &db);
    Exec(db, "BEGIN");
    Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200) "
             "INSERT INTO vevok(nev, telefon) SELECT 'Vevő ' || i, '+36 1 ' || i FROM n");
    Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000) "
             "INSERT INTO ajanlatok(nev, eladoazon, vevoazon, kelt, ervenyes, penznem, tizedesjegyek) "
             "SELECT 'Ajánlat ' || i || ' - Családi ház', (SELECT min(azon) FROM eladok), "
             "(SELECT min(azon) FROM vevok) + i % 200, '2024.01.15', '30 nap', 'HUF', 0 FROM n");
    Exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<500000) "
         "INSERT INTO alkatreszek(nev, alkatresztipuskod, meretkod, egysegarhuf, egysegar, suly, cikkszam, "
         "dimenziok, bovitettkod) SELECT 'Alkatrész ' || i, 'BKU', i % 30, 1000 + i, (1000 + i) / 3.0, "
         "12.5, 'K' || (100000 + i), '36x36x33', 'BKU-' || i FROM n");
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

std::string Statement(TDataTable kind) {
    return GridStatement(kind, GridStatementInput{});
}

void BareStep(benchmark::State& state, TDataTable kind) {
    const std::string sql = Statement(kind);
    sqlite3* db = nullptr;
    sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::int64_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    state.counters["rows"] = static_cast<double>(rows);
}

void ShowGrid(benchmark::State& state, TDataTable kind) {
    Datasets datasets;
    datasets.SetFileName(Database().string());
    FakeUiServices ui;
    AppState app;
    app.locale = NumberLocale::hungarian();
    ProgramState& bs = app.program;
    QWidget window;
    window.resize(1000, 700);
    auto* tree = new QTreeWidget(&window);
    auto* nb = new QStackedWidget(&window);
    auto* grid = new TpGrid(nb);
    nb->addWidget(grid);
    nb->setGeometry(0, 0, 1000, 700);
    BrowserWidgets w;
    w.window = &window;
    w.tvNav = tree;
    w.nbUI = nb;
    w.pGrid = grid;
    TBrowser browser(Session(app, datasets, ui), std::move(w));
    window.show();
    QApplication::processEvents();
    ResetPeak();
    browser.SwitchGridTo(kind); // the first show
    QApplication::processEvents();
    const long firstShow = PeakKiB();
    ResetPeak();
    for (auto _ : state) {
        browser.SwitchGridTo(kind);    // a reload: the rows of the previous load are shown until it runs
        QApplication::processEvents(); // the visible rows are painted
    }
    const long reload = PeakKiB();
    state.counters["rows"] = bs.GridRowCount[kind];
    state.counters["first_show_peak_MiB"] = static_cast<double>(firstShow) / 1024.0;
    state.counters["reload_peak_MiB"] = static_cast<double>(reload) / 1024.0;
}

void BM_OffersBareStep(benchmark::State& s) {
    BareStep(s, dtOffers);
}
void BM_OffersGrid(benchmark::State& s) {
    ShowGrid(s, dtOffers);
}
void BM_PartsBareStep(benchmark::State& s) {
    BareStep(s, dtParts);
}
void BM_PartsGrid(benchmark::State& s) {
    ShowGrid(s, dtParts);
}

BENCHMARK(BM_OffersBareStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OffersGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PartsBareStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PartsGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace fluvora

int fluvora::bench::RunBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterCommonTexts(Resources());
    PrepareDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
