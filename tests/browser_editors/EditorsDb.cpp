#include "EditorsDb.h"

#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

namespace fluvora::test {

EditorsDb::EditorsDb(const std::string& fixture) : file_(dir_.file("dravolit.sdb")) {
    const auto source = BinaryDir() / "fixtures" / "db" / (fixture + ".sdb");
    std::filesystem::copy_file(source, file_);
    datasets_.SetFileName(file_.string());
    RegisterTexts();
}

std::string EditorsDb::Scalar(const std::string& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(stmt, 0);
            out = t ? reinterpret_cast<const char*>(t) : "<null>";
        } else {
            out = "<none>";
        }
    } else {
        out += std::string(": ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

void EditorsDb::Exec(const std::string& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(message);
}

void RegisterTexts() {
    RegisterCommonTexts(Resources());
}

} // namespace fluvora::test
