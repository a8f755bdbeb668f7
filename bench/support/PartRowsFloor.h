#pragma once
// The floor of the benchmarks that write chimney part rows: the rows a finished run wrote, read back once,
// then written again by bare prepared statements (a delete and one insert per row) in one transaction.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace fluvora::bench {

struct PartRow {
    std::string kod;
    sqlite3_int64 offer, chimney, part, quantity, flue;
    double price, net;
};

// The part rows that `where` (a condition on kemenyalkatreszei, or "1") selects, in key order.
inline std::vector<PartRow> ReadPartRows(sqlite3* db, const std::string& where) {
    std::vector<PartRow> rows;
    sqlite3_stmt* read = nullptr;
    const std::string sql = "SELECT kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, mennyiseg, kurto, "
                            "egysegar, nettoertek FROM kemenyalkatreszei WHERE " +
                            where + " ORDER BY azon";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        const auto* kod = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        rows.push_back(PartRow{kod ? kod : "", sqlite3_column_int64(read, 1), sqlite3_column_int64(read, 2),
                               sqlite3_column_int64(read, 3), sqlite3_column_int64(read, 4),
                               sqlite3_column_int64(read, 5), sqlite3_column_double(read, 6),
                               sqlite3_column_double(read, 7)});
    }
    sqlite3_finalize(read);
    return rows;
}

// The delete and the insert, prepared once on `db`.
class BarePartRowWriter {
public:
    BarePartRowWriter(sqlite3* db, const std::string& deleteSql) : db_(db) {
        sqlite3_prepare_v2(db, deleteSql.c_str(), -1, &delete_, nullptr);
        sqlite3_prepare_v2(
            db,
            "INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
            "mennyiseg, egysegar, nettoertek, kurto, modositva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'F')",
            -1, &insert_, nullptr);
    }
    ~BarePartRowWriter() {
        sqlite3_finalize(delete_);
        sqlite3_finalize(insert_);
    }
    BarePartRowWriter(const BarePartRowWriter&) = delete;
    BarePartRowWriter& operator=(const BarePartRowWriter&) = delete;

    // One transaction: the delete, then every row. False when it did not commit.
    bool Write(const std::vector<PartRow>& rows) {
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_step(delete_);
        sqlite3_reset(delete_);
        for (const PartRow& r : rows) {
            sqlite3_bind_text(insert_, 1, r.kod.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert_, 2, r.offer);
            sqlite3_bind_int64(insert_, 3, r.chimney);
            sqlite3_bind_int64(insert_, 4, r.part);
            sqlite3_bind_int64(insert_, 5, r.quantity);
            sqlite3_bind_double(insert_, 6, r.price);
            sqlite3_bind_double(insert_, 7, r.net);
            sqlite3_bind_int64(insert_, 8, r.flue);
            sqlite3_step(insert_);
            sqlite3_reset(insert_);
        }
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

} // namespace fluvora::bench
