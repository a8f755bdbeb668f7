/*
 * Test fixture: the constructor copies the named fixture database into a fresh temporary folder,
 * points the datasets at the copy and registers the common texts. Scalar, Exec and Prices then
 * read and write that copy through their own SQLite connections, separate from the session. This
 * lets tests judge what the session actually stored.
 */
#include "PricesDb.h"

#include "support/SqlFile.h"

#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace fluvora::test {

// file_ is built from dir_, which is declared first. copy_file with no options fails if the target
// exists, and the fresh folder keeps it absent.
PricesDb::PricesDb(const std::string& fixture)
    : file_(dir_.file("dravolit.sdb")), session_(app_, datasets_, ui_) {
    std::filesystem::copy_file(BinaryDir() / "fixtures" / "db" / (fixture + ".sdb"), file_);
    datasets_.SetFileName(file_.string());
    RegisterCommonTexts(Resources());
}

std::string PricesDb::Scalar(const std::string& sql) const {
    return SqlScalar(file_.string(), sql);
}

void PricesDb::Exec(const std::string& sql) const {
    SqlExec(file_.string(), sql);
}

std::map<int, std::string> PricesDb::Prices() const {
    return PartPrices(file_.string());
}

std::map<int, std::string> PartPrices(const std::string& file) {
    sqlite3* raw = nullptr;
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed before
    // throwing.
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        throw std::runtime_error("cannot open " + file);
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt* st = nullptr;
    // If either price column is NULL the concatenation is NULL, and the loop records "<null>".
    if (sqlite3_prepare_v2(db.get(), "SELECT azon, egysegarhuf || '|' || egysegar FROM alkatreszek", -1, &st,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.get()));
    std::map<int, std::string> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(st, 1);
        out[sqlite3_column_int(st, 0)] = text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    // The statement is finalized here, before unique_ptr closes the connection on return.
    sqlite3_finalize(st);
    return out;
}

} // namespace fluvora::test
