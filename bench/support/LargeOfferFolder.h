#pragma once
// A program folder over a database of years of use, as the benchmarks that start the program make it: the
// first-run database with a number of offers named "Offer <id>" and five chimneys each.
#include "bench/support/RunFolder.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace fluvora::bench {

inline void ExecOrThrow(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err != nullptr ? err : "";
        sqlite3_free(err);
        throw std::runtime_error(message);
    }
}

// A fresh folder `<name>` in the run's folder holding a copy of `database` with `offers` offers (ids 1 to
// offers, none for 0) and chimneys 5 to offers * 5 + 4 (chimney i of offer i / 5), and a Hungarian settings
// file.
inline std::filesystem::path LargeOfferFolder(const std::string& name, const std::filesystem::path& database,
                                              int offers) {
    namespace fs = std::filesystem;
    const fs::path dir = RunFolder() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(database, dir / "dravolit.sdb");
    std::ofstream(dir / "settings.cfg") << "[Settings]\nLanguage=\nCountry=HU\n";
    if (offers <= 0)
        return dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir / "dravolit.sdb").c_str(), &db);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, sqlite3_close); // closed however it ends
    const std::string n = std::to_string(offers);
    ExecOrThrow(db, "BEGIN");
    ExecOrThrow(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                        ") INSERT INTO ajanlatok (azon, nev) SELECT i, 'Offer ' || i FROM n");
    ExecOrThrow(db, "WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                        std::to_string(offers * 5 + 4) +
                        ") INSERT INTO ajanlatkemenyei (azon, ajanlatazon, nev) SELECT i, i / 5, 'Chimney ' "
                        "|| i FROM n");
    ExecOrThrow(db, "COMMIT");
    return dir;
}

} // namespace fluvora::bench
