// A start's clearing of the working chimneys that ended copies left behind: N ended copies' keys, each with
// its chimney row and 20 part rows, beside the saved data of the installed HU fixture. Measured in the same
// run: the start's clearing as the program does it (ClearLeftoverWorkingChimneys), and the same rows
// cleared key by key, each key in a transaction of its own. Goal: a start stays fast whatever was left.
#include "bench/support/RunFolder.h"
#include "common/db/Dataset.h"
#include "common/db/WorkingChimneyClaim.h"
#include "configurator/options/WorkingChimney.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace fluvora;

constexpr int kPartRowsPerKey = 20;

// A copy of the installed HU fixture in the run's folder.
class LeftoversFile {
public:
    LeftoversFile() : file_((fluvora::bench::RunFolder() / "leftovers.sdb").string()) {
        std::filesystem::copy_file(FLUVORA_FIXTURE_DB, file_, std::filesystem::copy_options::overwrite_existing);
    }
    ~LeftoversFile() { std::filesystem::remove(file_); }
    const std::string& file() const { return file_; }

    // The rows of the ended copies -2 .. -(keys + 1), as their Price and printing leave them.
    void LeaveRows(int keys) const {
        const std::string last = std::to_string(keys + 1);
        Run("BEGIN;"
            "WITH RECURSIVE k(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM k WHERE n < " +
            last +
            ") INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) SELECT -n, 'working', -n FROM k;"
            "WITH RECURSIVE k(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM k WHERE n < " +
            last +
            "), r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < " + std::to_string(kPartRowsPerKey) +
            ") INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, ajanlatazon, mennyiseg, modositva) "
            "SELECT -n, -n, i, CASE WHEN i = 1 THEN 'T' ELSE 'F' END FROM k, r;"
            "COMMIT");
    }
    // Working rows left: none once the clearing ran.
    int WorkingRows() const {
        sqlite3* db = Open();
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT (SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon<0) + "
                           "(SELECT count(*) FROM ajanlatkemenyei WHERE azon<0)",
                           -1, &count, nullptr);
        const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        sqlite3_close(db);
        return rows;
    }

private:
    sqlite3* Open() const {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("cannot open the benchmark database");
        }
        return db;
    }
    void Run(const std::string& sql) const {
        sqlite3* db = Open();
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot leave the working rows");
    }

    std::string file_;
};

// Runs `clear` over N ended copies' rows per iteration; the rows are left anew outside the timing.
template <typename Clear>
void ClearEndedCopies(benchmark::State& state, Clear&& clear) {
    const LeftoversFile file;
    const int keys = static_cast<int>(state.range(0));
    Dataset ds("dsWrk");
    ds.SetFileName(file.file());
    // This copy: number 1, held for the run, as a start holds it.
    const WorkingChimneyClaim claim = WorkingChimneyClaim::Claim(file.file());
    for (auto _ : state) {
        state.PauseTiming();
        file.LeaveRows(keys);
        state.ResumeTiming();
        clear(ds, claim, keys);
        state.PauseTiming();
        const bool cleared = file.WorkingRows() == 0;
        state.ResumeTiming();
        if (!cleared) {
            state.SkipWithError("working rows were left");
            break;
        }
    }
    state.counters["keys"] = keys;
}

void BM_StartClearsLeftovers(benchmark::State& state) {
    ClearEndedCopies(state, [](Dataset& ds, const WorkingChimneyClaim& claim, int) {
        ClearLeftoverWorkingChimneys(ds, claim);
    });
}

void BM_EachKeyInATransactionOfItsOwn(benchmark::State& state) {
    ClearEndedCopies(state, [](Dataset& ds, const WorkingChimneyClaim&, int keys) {
        for (int n = 2; n <= keys + 1; ++n)
            ClearWorkingChimney(ds, -n);
    });
}

} // namespace

BENCHMARK(BM_StartClearsLeftovers)->Arg(10)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EachKeyInATransactionOfItsOwn)
    ->Arg(10)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
