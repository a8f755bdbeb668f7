#pragma once
#include "support/SqlFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace fluvora::test {

// A database file in a fresh folder, built from an SQL script with the SQLite C API, and a way to run more
// SQL on it from outside the dataset layer.
class DbFile {
public:
    explicit DbFile(const std::string& script) : path_(dir_.file("test.sdb").string()) { Run(script, true); }
    const std::string& path() const { return path_; }

    void Run(const std::string& sql, bool create = false) const {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, flags, nullptr), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    // The first column of the first row as text ("<none>" without rows, "<null>" for NULL).
    std::string Scalar(const std::string& sql) const { return SqlScalar(path_, sql); }

private:
    TempDir dir_;
    std::string path_;
};

} // namespace fluvora::test
