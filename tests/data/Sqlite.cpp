/*
 * Wraps one SQLite connection for the tests. The constructor opens a file that must already exist,
 * read-only unless asked otherwise. Rows prepares and steps a statement and turns every value into
 * text or nullopt. Scalar and Columns are built on Rows, while Exec runs statement text whose
 * results are not needed. Every SQLite failure becomes std::runtime_error carrying SQLite's
 * message and the SQL text.
 */
#include "data/Sqlite.h"

#include <stdexcept>

namespace fluvora::test {

SqliteDb::SqliteDb(const std::filesystem::path& file, bool writable) {
    // Checking first gives an error that names the missing path, instead of a plain failure to
    // open.
    if (!std::filesystem::exists(file)) {
        throw std::runtime_error("missing database " + file.string());
    }
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot open " + file.string());
    }
}

SqliteDb::~SqliteDb() {
    sqlite3_close(db_);
}

std::vector<SqlRow> SqliteDb::Rows(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    }
    std::vector<SqlRow> rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        SqlRow row;
        // sqlite3_column_text converts any stored value to text, so the integer 5 arrives as "5".
        // NULL yields nullptr and becomes nullopt.
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = sqlite3_column_text(stmt, c);
            if (text == nullptr) {
                row.emplace_back(std::nullopt);
            } else {
                row.emplace_back(std::string(reinterpret_cast<const char*>(text)));
            }
        }
        rows.push_back(std::move(row));
    }
    // Finalizing before the result check frees the statement on the error path too.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    }
    return rows;
}

std::string SqliteDb::Scalar(const std::string& sql) const {
    const auto rows = Rows(sql);
    // The second test covers a statement that returns a row with no columns.
    if (rows.empty() || rows[0].empty()) {
        throw std::runtime_error("no row: " + sql);
    }
    // A NULL in the first cell comes back as an empty string.
    return rows[0][0].value_or("");
}

void SqliteDb::Exec(const std::string& sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite may leave message null, so "?" stands in for the text.
        std::string text = message != nullptr ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text + " in: " + sql);
    }
}

std::vector<std::string> SqliteDb::Columns(const std::string& table) const {
    std::vector<std::string> names;
    for (const auto& row : Rows("PRAGMA table_info(" + table + ")")) {
        // Names count without regard to case.
        std::string name = row.at(1).value_or("");
        // Only ASCII letters change, so "azon" becomes "AZON" and non-ASCII bytes stay as they
        // are.
        for (char& c : name) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        names.push_back(name);
    }
    return names;
}

std::filesystem::path DataSourceDir() {
    // The folder comes from a compile-time macro, not from the working directory.
    return FLUVORA_SOURCE_DIR;
}
std::filesystem::path DataBinaryDir() {
    return FLUVORA_BINARY_DIR;
}
std::filesystem::path DbFixture(const std::string& name) {
    return DataBinaryDir() / "fixtures" / "db" / (name + ".sdb");
}

} // namespace fluvora::test
