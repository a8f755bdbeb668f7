#include "common/db/PreparedStatement.h"

#include "common/db/DatabaseError.h"
#include "common/db/Dataset.h"

#include <sqlite3.h>

namespace fluvora {

void PreparedStatement::Finalizer::operator()(sqlite3_stmt* stmt) const noexcept {
    sqlite3_finalize(stmt);
}

PreparedStatement::PreparedStatement(Dataset& ds, std::string sql) : ds_(ds) {
    ds_.SetSQL(std::move(sql));
    sqlite3* db = ds_.Connection();
    sqlite3_stmt* raw = nullptr;
    const std::string& text = ds_.SQL();
    const int rc = sqlite3_prepare_v3(db, text.c_str(), static_cast<int>(text.size() + 1),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt_.reset(raw);
    if (rc != SQLITE_OK)
        ds_.RaiseReturn(rc);
    if (!stmt_)
        throw DatabaseError(0, ds_.Name() + " : no statement in \"" + text + "\"");
}

PreparedStatement::~PreparedStatement() = default;

void PreparedStatement::Check(int rc) {
    if (rc != SQLITE_OK)
        ds_.RaiseReturn(rc);
}

void PreparedStatement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_.get(), index, value));
}

void PreparedStatement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_.get(), index, value));
}

void PreparedStatement::Bind(int index, std::string_view text) {
    Check(
        sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

void PreparedStatement::BindNull(int index) {
    Check(sqlite3_bind_null(stmt_.get(), index));
}

void PreparedStatement::Execute() {
    int rc;
    while ((rc = sqlite3_step(stmt_.get())) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt_.get());
    if (rc != SQLITE_DONE)
        ds_.RaiseReturn(rc);
    ds_.SetReturn(rc);
    sqlite3_clear_bindings(stmt_.get());
}

std::optional<std::vector<std::string>> PreparedStatement::FirstRow() {
    sqlite3_stmt* stmt = stmt_.get();
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        sqlite3_reset(stmt);
        ds_.RaiseReturn(rc);
    }
    std::optional<std::vector<std::string>> row;
    if (rc == SQLITE_ROW) {
        const int columns = sqlite3_column_count(stmt);
        row.emplace();
        row->reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row->emplace_back(text
                                  ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)))
                                  : std::string());
        }
    }
    sqlite3_reset(stmt);
    ds_.SetReturn(rc);
    return row;
}

} // namespace fluvora
