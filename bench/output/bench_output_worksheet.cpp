// Exporting a 16,000-row part list as the export button does once its file is chosen (the export query on
// dsExcelExport, its numbers' texts written as numbers, the worksheet built and written through a
// temporary file and a rename) against the work no export can do without, over the same file in the same
// run: reading the same query's rows with a bare sqlite3_step loop, then writing a file of the worksheet's
// size through the same temporary file and rename. The export should cost at most 1.5x that floor (CPU
// time). The bare loop alone, which writes no file, is kept beside it as the reading's share.
#include "bench/support/BareStepLoop.h"
#include "bench/support/RunFolder.h"
#include "common/core/AtomicFile.h"
#include "common/core/NumberLocale.h"
#include "common/db/Dataset.h"
#include "output/worksheet/ExcelExportQuery.h"
#include "output/worksheet/ExportGridToXls.h"
#include "output/worksheet/PartListExport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRows = 16000;
constexpr int kChimney = 1;

// A database with the tables and columns the query reads: 16,000 part rows of one chimney among the rows
// of 99 other chimneys, each row with its own catalogue part. Made once for the run.
class BenchDatabase {
public:
    BenchDatabase() {
        path_ = (fluvora::bench::RunFolder() / "worksheet.sdb").string();
        xls_ = (fluvora::bench::RunFolder() / "worksheet.xls").string();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot create the benchmark database");
        const char* script =
            "CREATE TABLE alkatreszek (azon INTEGER PRIMARY KEY, NEV VARCHAR(150), EGYSEGAR FLOAT);"
            "CREATE TABLE kemenyalkatreszei (azon INTEGER PRIMARY KEY, ajanlatkemenyeazon INTEGER, "
            "  alkatreszazon INTEGER, mennyiseg INTEGER, egysegar FLOAT);"
            "CREATE INDEX kemenyalkatreszei_kemeny ON kemenyalkatreszei (ajanlatkemenyeazon);"
            "CREATE TABLE info (MAINAP INTEGER);"
            "INSERT INTO info VALUES (45306);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32000) "
            "INSERT INTO alkatreszek SELECT i, 'Element de manta din beton ușor NV' || (i % 40) || ' nr. ' "
            "|| i, "
            "  round(i * 0.37, 2) FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32000) "
            "INSERT INTO kemenyalkatreszei SELECT i, CASE WHEN i % 2 = 0 THEN 1 ELSE 2 + i % 99 END, i, "
            "  1 + i % 7, CASE WHEN i % 50 = 0 THEN NULL ELSE round(i * 0.37, 2) END FROM n;";
        char* err = nullptr;
        const int rc = sqlite3_exec(db, script, nullptr, nullptr, &err);
        sqlite3_free(err);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot fill the benchmark database");
    }
    const std::string& path() const { return path_; }
    const std::string& xls() const { return xls_; }

private:
    std::string path_;
    std::string xls_;
};

const BenchDatabase& Database() {
    static BenchDatabase db;
    return db;
}

std::string Query() {
    return fluvora::ExcelExportSql("3", kChimney, fluvora::NumberLocale::hungarian());
}

void BM_BareStepLoop(benchmark::State& state) {
    fluvora::bench::RunBareStepLoop(state, Database().path(), Query(), kRows);
}
BENCHMARK(BM_BareStepLoop)->Unit(benchmark::kMillisecond);

// The floor: the bare loop, then the worksheet's bytes (made once, beforehand) written as the export writes
// its file.
void BM_ReadAndWriteFloor(benchmark::State& state) {
    std::string bytes;
    {
        fluvora::Dataset ds("dsExcelExport");
        ds.SetFileName(Database().path());
        ds.SetSQL(Query());
        ds.Open();
        const fluvora::WorksheetGrid grid = fluvora::WorksheetGridOf(ds);
        fluvora::DatasetRows source(ds);
        bytes = fluvora::WorksheetBytes(grid, source).bytes;
    }
    const std::string file = Database().xls() + ".floor";
    sqlite3* db = nullptr;
    sqlite3_open_v2(Database().path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const std::string sql = Query();
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = fluvora::bench::StepEveryRow(db, sql);
        fluvora::WriteFileAtomically(file, bytes);
    }
    sqlite3_close(db);
    if (rows != kRows)
        state.SkipWithError("unexpected row count");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadAndWriteFloor)->Unit(benchmark::kMillisecond);

// What the export button does after the dialogs, through the button's own function: the query, the
// worksheet with the number columns' texts written as numbers, the file. The desktop's colours are fixed
// ones here.
void BM_ExportButton(benchmark::State& state) {
    fluvora::Dataset ds("dsExcelExport");
    ds.SetFileName(Database().path());
    const auto dress = [](fluvora::WorksheetGrid& grid) { grid.fixedColour = {0xEF, 0xEF, 0xEF}; };
    std::size_t rows = 0;
    const fluvora::PartListExportInput input{"3", "12,5", kChimney, fluvora::NumberLocale::hungarian()};
    // The price decimals as the editor's check gives them; the check's reads are not the export's work.
    const fluvora::PartListExportCheck twoDecimals = [](fluvora::Dataset&) { return 2; };
    for (auto _ : state)
        rows = fluvora::ExportPartListWorksheet(ds, twoDecimals, input, dress, Database().xls()).dataRows;
    if (rows != kRows)
        state.SkipWithError("unexpected row count");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ExportButton)->Unit(benchmark::kMillisecond);

// The worksheet alone, from rows already loaded: the writer's own share.
void BM_WorksheetBytes(benchmark::State& state) {
    fluvora::Dataset ds("dsExcelExport");
    ds.SetFileName(Database().path());
    ds.SetSQL(Query());
    ds.Open();
    const fluvora::WorksheetGrid grid = fluvora::WorksheetGridOf(ds);
    for (auto _ : state) {
        fluvora::DatasetRows source(ds);
        benchmark::DoNotOptimize(fluvora::WorksheetBytes(grid, source).bytes.size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WorksheetBytes)->Unit(benchmark::kMillisecond);

} // namespace
