// Importing the user data of another database (100,000 offers, 300,000 chimneys, 3,000,000 part rows at
// scale 100) against the floor: the same five tables copied by the database engine itself with ATTACH and
// INSERT INTO ... SELECT in one transaction. Run one scale per process, and the import alone to read its
// own peak memory:
//   bench_browser_import --benchmark_filter=/100/     (or /10/ for a tenth of the rows)
//   bench_browser_import --benchmark_filter=BM_ImportUserData/100/
#include "browser/import/UserDataImport.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"

#include "bench/support/BenchMain.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/RunFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fluvora {
namespace {

using fluvora::bench::PeakKiB;
using fluvora::bench::ResetPeak;

namespace fs = std::filesystem;

// A statement string may hold several statements. On failure, SQLite's message (or an empty one
// when none is given) is freed and thrown, so a broken build or copy stops the benchmark and is
// never timed.
void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "";
        sqlite3_free(err);
        throw std::runtime_error(m);
    }
}

fs::path Fixture() {
    return fs::path(FLUVORA_BINARY_DIR) / "fixtures/db/installed_hu.sdb";
}

// Yields i = 1 to count, so Series(3) gives 1, 2, 3. A count of 0 still yields the single row 1,
// because the seed SELECT always runs.
std::string Series(long count) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(count) + ") ";
}

// A source of the program with `scale` percent of the benchmark's rows; built once a run.
fs::path Source(long scale) {
    // Built once per scale and then reused, so both benchmarks at the same scale read the same
    // source file.
    const fs::path file = bench::RunFolder() / ("source_" + std::to_string(scale) + ".sdb");
    if (fs::exists(file))
        return file;
    // The file is built under a temporary name and renamed only after COMMIT. A build that throws
    // therefore never leaves a file under the final name for the existence check to reuse.
    const fs::path building = bench::RunFolder() / "building.sdb";
    fs::copy_file(Fixture(), building, fs::copy_options::overwrite_existing);
    const long offers = 1000 * scale;
    sqlite3* db = nullptr;
    sqlite3_open(building.c_str(), &db);
    Exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    // 50 * scale customers, which is 5,000 at scale 100.
    Exec(db, Series(50 * scale) +
                 "INSERT INTO vevok SELECT i, 'Vevő ''' || i || ''' Kft.', '+36 1 ' || i, '+36 30 ' || i, "
                 "'vevo' || i || '@example.hu', 1000 + i % 9000, 'Székesfehérvár', 'Fő utca ' || i, "
                 "'Megjegyzés ' || i FROM n");
    // Each offer points at seller 1 or 2 and at customer 1 + i % (50 * scale). Every customer id
    // therefore stays within the customers just inserted.
    Exec(db, Series(offers) +
                 "INSERT INTO ajanlatok SELECT i, 'Ajánlat ' || i || ' - Családi ház', 1 + i % 2, 1 + i % " +
                 std::to_string(50 * scale) +
                 ", '2024.03.05', '30 napig', 'április', 'Nagy Péter', 'átutalás', i % 4, '6722', 'Szeged', "
                 "'Tisza krt. 10.', 'Eredeti ajánlat', 'EUR', 2, 392.45 FROM n");
    // Three chimneys per offer: chimney i belongs to 1 + (i - 1) / 3, so chimneys 1 to 3 go to
    // offer 1 and 4 to 6 to offer 2.
    Exec(
        db,
        Series(3 * offers) +
            "INSERT INTO ajanlatkemenyei SELECT i, 'QRV14 - 8 m. ' || i, 1 + (i - 1) / 3, 8.33, 10, 1, "
            "214550.5, 214550.5, 0, '0', 0, '0', '0', 1, 1, 4500, 1, 1200, 2, 2, 'F', 'T', 1, 1, 0, 0, 0, 0, "
            "0, 0, 0, 0, 0, 0, 'EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0', "
            "'EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0', 1, 'F', 'EV', ' ', "
            "'F', 'G', 'G', 'F' FROM n");
    // 30 rows per offer. The first computed id advances every 30 rows and the second every 10, so
    // rows 1 to 30 share 1 and split into 1, 2, 3 in tens, matching the three chimney ids of offer
    // 1. At scale 100 this gives 3,000,000 rows.
    Exec(db, Series(30 * offers) + "INSERT INTO kemenyalkatreszei SELECT i, 'BKU', 1 + (i - 1) / 30, 1 + (i "
                                   "- 1) / 10, 17 + i % 200, "
                                   "1 + i % 24, 5200.25, 5200.25 * (1 + i % 24), i % 3, 'F' FROM n");
    Exec(db, "COMMIT");
    sqlite3_close(db);
    fs::rename(building, file);
    return file;
}

// A leftover rollback journal of an earlier target is deleted before the fixture overwrites the
// target, so the fresh copy is never opened together with a stale journal.
fs::path FreshTarget() {
    const fs::path target = bench::RunFolder() / "target.sdb";
    fs::remove(bench::RunFolder() / "target.sdb-journal");
    fs::copy_file(Fixture(), target, fs::copy_options::overwrite_existing);
    return target;
}

// part_rows is computed as 30 * 1000 * scale, the count that Source inserts, rather than counted.
// No ResetPeak precedes PeakKiB here, so peak_MiB covers everything the process did before it, the
// source build included.
void Counters(benchmark::State& state, long scale) {
    state.counters["part_rows"] = static_cast<double>(30000 * scale);
    state.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024.0;
}

void BM_AttachInsertSelect(benchmark::State& state) {
    const long scale = state.range(0);
    const fs::path source = Source(scale);
    // Making the fresh target is untimed. Only opening, attaching, copying and committing are
    // timed.
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path target = FreshTarget();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        Exec(db, "ATTACH '" + source.string() + "' AS src");
        Exec(db, "BEGIN TRANSACTION");
        // Each table is emptied before the copy, so the target ends up holding exactly the
        // source's rows. eladok gets no rows from Source, so its rows come from the fixture the
        // source was copied from.
        for (const char* table : {"vevok", "eladok", "ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei"})
            Exec(db, std::string("DELETE FROM ") + table + "; INSERT INTO " + table + " SELECT * FROM src." +
                         table);
        Exec(db, "COMMIT");
        Exec(db, "DETACH src");
        sqlite3_close(db);
    }
    Counters(state, scale);
}

// The Datasets are set up with the clock stopped, so each iteration times only the import call.
void BM_ImportUserData(benchmark::State& state) {
    const long scale = state.range(0);
    const fs::path source = Source(scale);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path target = FreshTarget();
        Datasets datasets;
        datasets.SetFileName(target.string());
        state.ResumeTiming();
        ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, source.string(), true);
    }
    Counters(state, scale);
}

// Each repetition is one full copy (Iterations(1)), repeated three times per scale.
BENCHMARK(BM_AttachInsertSelect)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_ImportUserData)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
} // namespace fluvora

// Common texts are registered before any benchmark runs.
int fluvora::bench::RunBenchmarks(int argc, char** argv) {
    RegisterCommonTexts(Resources());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
