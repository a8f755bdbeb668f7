// Importing a price file of 20,000 parts (reading the file, matching the names, one transaction of
// formatted UPDATE statements) against a bare prepared UPDATE loop in one transaction that writes the same
// values, over the same database file in the same run. Goal: the import costs at most 2x the bare loop.
#include "bench/support/RunFolder.h"
#include "common/config/IniFile.h"
#include "common/core/AtomicFile.h"
#include "common/db/Dataset.h"
#include "configurator/prices/PriceFile.h"
#include "configurator/prices/PriceFormula.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace fluvora;

// This one count sets the table's rows, the price file's lines, the expected partsFound and the
// items counted per iteration.
constexpr int kParts = 20000;
// These repeat the decimals, rate and profit written into the info row below, so the prices
// precomputed for the bare loop use the settings the database holds.
constexpr double kRate = 81.25, kProfit = 5;
constexpr int kDecimals = 2;

// The database (info row and 20,000 parts) and a price file naming every part, made once for the run.
class BenchFiles {
public:
    // The file lines and values_ are built in the same loop, so both name the same parts with the
    // same base prices.
    BenchFiles() {
        db_ = (bench::RunFolder() / "prices.sdb").string();
        prc_ = (bench::RunFolder() / "prices.prc").string();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(db_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot create the benchmark database");
        // The recursive CTE yields i = 1 .. kParts and inserts part i under the name 'Könnyűbeton
        // köpenyelem QRV' || i, e.g. "…QRV1", with both prices 0.
        const std::string script =
            "CREATE TABLE info (TIZEDESJEGYEK INTEGER, VALUTAERTEK FLOAT, HASZON FLOAT, UTOLSOARFRISSITES "
            "VARCHAR(30));"
            "INSERT INTO info VALUES (2, 81.25, 5, '');"
            "CREATE TABLE alkatreszek (azon INTEGER PRIMARY KEY, NEV VARCHAR(150), EGYSEGAR FLOAT, "
            "EGYSEGARHUF FLOAT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kParts) +
            ") INSERT INTO alkatreszek SELECT i, 'Könnyűbeton köpenyelem QRV' || i, 0, 0 FROM n;";
        // The handle is closed before rc is checked, so it is released on failure as well.
        const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot fill the benchmark database");
        // The price file is INI text: one [Prices] section with one name=price line per part,
        // named exactly as in alkatreszek.
        std::string text = "[Prices]\n";
        for (int i = 1; i <= kParts; ++i) {
            // Base prices rise with i: part 1 gets 1003.37 and part 20000 gets 68400.
            const double base = 1000 + i * 3.37;
            text += "Könnyűbeton köpenyelem QRV" + std::to_string(i) + "=" + PriceFileValueText(base) + "\n";
            // The bare loop binds these stored values directly, with no parsing or formula work of
            // its own.
            values_.push_back({i, base, NewUnitPrice(base, kRate, kProfit, kDecimals)});
        }
        WriteFileAtomically(prc_, text);
    }
    struct Row {
        int id;
        double base, price;
    };
    const std::string& Database() const { return db_; }
    const std::string& PriceFile() const { return prc_; }
    const std::vector<Row>& Values() const { return values_; }

private:
    std::string db_, prc_;
    std::vector<Row> values_;
};

// The function-local static is built on the first call and then shared by all three benchmarks, so
// every iteration and repetition uses the same two files.
const BenchFiles& Files() {
    static const BenchFiles files;
    return files;
}

void BM_ImportPriceFile(benchmark::State& state) {
    Dataset ds("dsTrs");
    ds.SetFileName(Files().Database());
    for (auto _ : state) {
        // Parsing is inside the timed loop, so the import's time includes reading the file, which
        // BM_ReadPriceFile measures on its own.
        const PriceList prices = PriceList::FromIni(IniFile(Files().PriceFile()));
        // The bare loop writes this same date into info.utolsoarfrissites.
        const PriceImportResult r = ImportPriceList(ds, prices, "2024.05.15");
        if (r.partsFound != static_cast<std::size_t>(kParts))
            state.SkipWithError("not every part was found");
        benchmark::DoNotOptimize(r);
    }
    // Counting kParts items per iteration lets the three benchmarks be compared per part.
    state.SetItemsProcessed(state.iterations() * kParts);
}

// This is the floor: one open connection, one transaction, and one prepared statement rebound for
// every row.
void BM_BarePreparedUpdate(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Files().Database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE alkatreszek SET egysegarhuf=?, egysegar=? WHERE azon=?", -1, &st,
                           nullptr);
        for (const BenchFiles::Row& row : Files().Values()) {
            sqlite3_bind_double(st, 1, row.base);
            sqlite3_bind_double(st, 2, row.price);
            sqlite3_bind_int(st, 3, row.id);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("update failed");
            // The reset lets the same statement run again with the next row's bindings.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "UPDATE info SET utolsoarfrissites='2024.05.15'", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kParts);
}

// The part of the import that reads the file and matches nothing yet, to show where the time goes.
void BM_ReadPriceFile(benchmark::State& state) {
    for (auto _ : state) {
        const PriceList prices = PriceList::FromIni(IniFile(Files().PriceFile()));
        benchmark::DoNotOptimize(prices.Size());
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}

// Each benchmark runs five times and only the aggregates across the repetitions are reported.
BENCHMARK(BM_ReadPriceFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportPriceFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BarePreparedUpdate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
