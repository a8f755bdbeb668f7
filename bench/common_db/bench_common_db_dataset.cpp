// Loading a 100,000-row query through Dataset::Open against a bare sqlite3_step loop that reads every
// column as text, over the same file and query in the same run. The layer should cost at most 1.5x.
#include "bench/support/BareStepLoop.h"
#include "bench/support/RunFolder.h"
#include "common/db/Dataset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRows = 100000;
const char* const kQuery =
    "SELECT azon, nev, egysegar, egysegarhuf, tipus, megjegyzes, suly FROM alkatreszek";

// A database file with the rows, made once for the whole run.
class BenchDatabase {
public:
    BenchDatabase() {
        path_ = (fluvora::bench::RunFolder() / "dataset.sdb").string();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot create the benchmark database");
        const char* script =
            "CREATE TABLE alkatreszek (azon INTEGER PRIMARY KEY, nev VARCHAR(60), egysegar FLOAT, "
            "egysegarhuf FLOAT, tipus VARCHAR(10), megjegyzes TEXT, suly NUMERIC);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO alkatreszek SELECT i, 'Kéménytest elem ' || i, round(i * 1.37, 2), i * 401.5, "
            "'T' || (i % 17), CASE WHEN i % 3 = 0 THEN NULL ELSE 'megjegyzés ' || (i % 1000) END, i % 250 "
            "FROM n;";
        char* err = nullptr;
        const int rc = sqlite3_exec(db, script, nullptr, nullptr, &err);
        sqlite3_free(err);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot fill the benchmark database");
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const BenchDatabase& Database() {
    static BenchDatabase db;
    return db;
}

void BM_PlainStepLoop(benchmark::State& state) {
    fluvora::bench::RunBareStepLoop(state, Database().path(), kQuery, kRows);
}

void BM_DatasetOpen(benchmark::State& state) {
    fluvora::Dataset ds("dsCom");
    ds.SetFileName(Database().path());
    ds.SetSQL(kQuery);
    ds.Open(); // the connection is opened on first use, outside the measured loop
    ds.Close();
    for (auto _ : state) {
        ds.Open();
        benchmark::DoNotOptimize(ds.RecordCount());
        ds.Close();
    }
    ds.Open();
    if (ds.RecordCount() != kRows)
        state.SkipWithError("unexpected row count");
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_PlainStepLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasetOpen)->Unit(benchmark::kMillisecond);
