/*
 * Builds throwaway SQLite database files for tests and reads values back from them.
 * BuildFirstRunDatabase deletes the file, then runs three scripts through ExecSql in order: the
 * schema from the source tree, the fixed seed rows, and the caller's optional SQL. Each helper
 * opens its own connection and closes it before returning or throwing, so no connection stays open
 * between calls. QueryText opens the file read-only for single values, and FileBytes returns the
 * raw bytes so a test can compare a file before and after a step.
 */
#include "TestDatabase.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fluvora::test {

namespace {
// Reads in binary so the bytes come back unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Several INSERTs give no column list, so they depend on the schema's column order. The same AZON
// 1 is used for both HU and RO rows, so ids only need to be unique within a country code. The
// KEMENYEK rows cover a NULL second type, an empty-string second type, a second type code 'ZZ'
// that KEMENYTIPUSOK_ALL lacks, and a valid pair.
const char* kRows = R"SQL(
INSERT INTO INFO_ALL (PROGRAMINFO, ADATBAZISVERZIO, ORSZAGKOD, AFA, TBGRESZLETEZES, FELSO_MARGO, BAL_MARGO,
  JOBB_MARGO, ALSO_MARGO, PENZNEM, TIZEDESJEGYEK, VALUTAERTEK, HASZON, DAILY_CURRENCY_RATE, CURRENCY_RATE_FROM,
  BASE_CURRENCY, UTOLSOARFRISSITES, JSZKOD, INITIALWARNING) VALUES
 ('dravolit', 3, 'HU', 27, 'F', 15, 20, 15, 15, 'HUF', 0, 1, 0, 'F', '', 'HUF', '2024.03.01', '', 'T'),
 ('dravolit', 3, 'RO', 19, 'F', 15, 20, 15, 15, 'RON', 2, 81.25, 0, 'T', '01.03.2024 08:00', 'HUF', '01.03.2024', '', 'T');
INSERT INTO ELADOK_ALL VALUES (1, 'Vendor HU', '', 'Budapest', '', '', '', 'T', '30 days', 'HU'),
 (2, 'Second HU', '', 'Pécs', '', '', '', 'F', '30 days', 'HU'), (1, 'Vendor RO', '', 'Cluj', '', '', '', 'T', '', 'RO');
INSERT INTO PALETTAK_ALL VALUES (1, 'EUR pallet', 4000, 500, 'HUF', 0, 'T', 25, 'HU'), (1, 'Palet', 20, 5, 'RON', 2, 'T', 25, 'RO');
INSERT INTO ALKATRESZEK_ALL (AZON, NEV, ALKATRESZTIPUSKOD, MERETKOD, EGYSEGAR, EGYSEGARHUF, ORSZAGKOD) VALUES
 (1, 'Block QV 36', 'BLK', '36', 4000, 4000, 'HU'), (2, 'Liner 18', 'LIN', '18', 9000, 9000, 'HU'),
 (3, 'Cover', 'COV', '36', 12000, 12000, 'HU'), (1, 'Bloc QV 36', 'BLK', '36', 49.23, 4000, 'RO');
INSERT INTO KEMENYTIPUSOK_ALL (KOD, NEV, DISP_SORREND, ORSZAGKOD) VALUES ('QV', 'QV', 1, 'HU'),
 ('NV', 'Classic', 2, 'HU'), ('QV', 'QV', 1, 'RO');
INSERT INTO KEMENYEK_ALL (AZON, KEMENYTIPUSKOD1, MERET1, KEMENYTIPUSKOD2, MERET2) VALUES
 (1, 'QV', '18', NULL, NULL), (2, 'NV', '20', '', ''), (3, 'QV', '18', 'ZZ', '14'), (4, 'QV', '18', 'NV', '20');
)SQL";
} // namespace

// sqlite3_exec runs every semicolon-separated statement and stops at the first failing one. The
// file is created if it does not exist.
void ExecSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed open can still hand back a handle, so it is closed before throwing.
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The error text is copied before sqlite3_free releases it and before the connection closes,
    // so the throw below uses no freed memory.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("SQL failed: " + message);
}

// Read-only, so a query can never create or change the file. A failed open or prepare, no row, or
// a NULL first column all give "". Any rows after the first are ignored.
std::string QueryText(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::string FileBytes(const std::filesystem::path& file) {
    return ReadFile(file);
}

// Removing first makes reruns start from an empty file; removing a missing file does not throw.
// extraSql runs after the seed rows, so it can alter or delete them.
void BuildFirstRunDatabase(const std::filesystem::path& file, const std::string& extraSql) {
    std::filesystem::remove(file);
    ExecSql(file, ReadFile(std::filesystem::path(FLUVORA_SOURCE_DIR) / "data/schema/schema.sql"));
    ExecSql(file, kRows);
    if (!extraSql.empty())
        ExecSql(file, extraSql);
}

} // namespace fluvora::test
