/*
 * Test helpers for the import tests, working on copies of the database fixtures. CopyFixture puts
 * a fresh copy of a fixture into a temporary folder, so imports never touch the fixture itself.
 * Every reading helper goes through ReadRows, which opens the file read-only with the SQLite C API
 * and writes each row as one line of text, its columns joined by '|'. Rows and RowsAsRead differ
 * only in how a NULL column is written. UserDataFingerprint joins the rows of seven tables into
 * one string, so a test can compare the data before and after an import.
 */
#include "ImportTestDb.h"

#include <sqlite3.h>

#include <stdexcept>

namespace fluvora::test {

// With overwrite_existing, the same name can be copied into the folder again and the old copy is
// replaced without an error.
std::filesystem::path CopyFixture(const TempDir& dir, const std::string& fixture, const std::string& name) {
    const std::filesystem::path target = dir.file(name);
    std::filesystem::copy_file(BinaryDir() / "fixtures" / "db" / (fixture + ".sdb"), target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}

namespace {

// With asRead, the text depends on the column's declared type, and only the exact spellings
// "INTEGER" and "FLOAT" are matched. A column declared VARCHAR(20), or an expression column that
// has no declared type (sqlite3_column_decltype returns NULL), gives the empty text.
std::string NullText(sqlite3_stmt* stmt, int column, bool asRead) {
    if (!asRead)
        return "<null>";
    const char* declared = sqlite3_column_decltype(stmt, column);
    const std::string type = declared ? declared : "";
    if (type == "INTEGER")
        return "0";
    if (type == "FLOAT")
        return "0.0";
    return "";
}

std::vector<std::string> ReadRows(const std::filesystem::path& file, const std::string& sql, bool asRead) {
    sqlite3* db = nullptr;
    // The file is opened read-only, so a query used to check the data cannot change it.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // If a query fails to prepare, the handle is closed before the throw, and the message includes
    // the SQL text.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(message + " in " + sql);
    }
    std::vector<std::string> rows;
    int rc = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (c > 0)
                row += '|';
            // sqlite3_column_text returns NULL only for an SQL NULL. The length comes from
            // sqlite3_column_bytes, so a text with an embedded NUL is kept whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row += text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)))
                        : NullText(stmt, c, asRead);
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    // The error message is copied before sqlite3_close, because the handle is no longer valid
    // after the close.
    const std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(message + " in " + sql);
    return rows;
}

} // namespace

std::vector<std::string> Rows(const std::filesystem::path& file, const std::string& sql) {
    return ReadRows(file, sql, false);
}

std::vector<std::string> RowsAsRead(const std::filesystem::path& file, const std::string& sql) {
    return ReadRows(file, sql, true);
}

// Each table adds a "name:" line followed by its rows in azon order. Two files with the same rows
// in a different physical order therefore give the same string. Every listed table needs an azon
// column, or Rows throws.
std::string UserDataFingerprint(const std::filesystem::path& file) {
    std::string out;
    for (const char* table : {"vevok", "eladok", "ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei",
                              "palettak", "engedmenyek"}) {
        out += table;
        out += ":\n";
        for (const std::string& row : Rows(file, std::string("SELECT * FROM ") + table + " ORDER BY azon"))
            out += row + "\n";
    }
    return out;
}

} // namespace fluvora::test
