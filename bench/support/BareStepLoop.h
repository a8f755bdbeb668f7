#pragma once
// The floor of the benchmarks that read rows through the dataset layer: the same query stepped with the
// bare library, every column read as text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace fluvora::bench {

// Steps `sql` on `db` to its end, every column of every row read as text; returns the rows.
inline std::size_t StepEveryRow(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    std::size_t bytes = 0;
    std::size_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

// Runs `sql` on the database file once per iteration of `state`; skips with an error unless every run
// gives `expectedRows` rows.
inline void RunBareStepLoop(benchmark::State& state, const std::string& database, const std::string& sql,
                            std::size_t expectedRows) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = StepEveryRow(db, sql);
    sqlite3_close(db);
    if (rows != expectedRows)
        state.SkipWithError("unexpected row count");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(expectedRows));
}

} // namespace fluvora::bench
