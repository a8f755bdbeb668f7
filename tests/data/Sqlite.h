#pragma once
// Small raw-SQLite helpers for the database tests (the dataset layer is tested elsewhere).
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fluvora::test {

using SqlRow = std::vector<std::optional<std::string>>;

class SqliteDb {
public:
    explicit SqliteDb(const std::filesystem::path& file, bool writable = false);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* handle() const { return db_; }
    // All rows of a query as text (NULL stays empty); throws std::runtime_error on any SQLite error.
    std::vector<SqlRow> Rows(const std::string& sql) const;
    // The first column of the first row; throws when there is no row.
    std::string Scalar(const std::string& sql) const;
    void Exec(const std::string& sql) const;
    // Column names of a table or view in their physical order, in upper case.
    std::vector<std::string> Columns(const std::string& table) const;

private:
    sqlite3* db_ = nullptr;
};

// The source and build folders of this test binary (compiled in, so they do not depend on the
// environment), and build/fixtures/db/<name>.sdb.
std::filesystem::path DataSourceDir();
std::filesystem::path DataBinaryDir();
std::filesystem::path DbFixture(const std::string& name);

} // namespace fluvora::test
