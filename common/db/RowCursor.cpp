/*
 * Steps a SQLite statement one row at a time on a dataset's connection. The constructor prepares
 * the text and records the column names. Next advances, and after the last row it finalises the
 * statement so its read lock goes. The readers check onRow_, take numbers straight from the
 * statement when they are stored as such, and otherwise convert the text as dataset fields do.
 * Failures go through the dataset's RaiseReturn, and successes record their code with SetReturn.
 */
#include "common/db/RowCursor.h"

#include "common/core/ResourceStrings.h"
#include "common/db/FieldConversion.h"

#include <sqlite3.h>

namespace fluvora {

void RowCursor::StatementFinalizer::operator()(sqlite3_stmt* stmt) const noexcept {
    sqlite3_finalize(stmt);
}

RowCursor::RowCursor(Dataset& ds, std::string sql) : ds_(ds) {
    ds_.SetSQL(std::move(sql));
    sqlite3* db = ds_.Connection();
    const std::string& text = ds_.SQL();
    sqlite3_stmt* raw = nullptr;
    // The length includes the terminating zero, which SQLite may use to skip copying the text.
    const int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size() + 1), &raw, nullptr);
    // The handle is owned before the check, so a statement returned alongside an error is still
    // finalised when RaiseReturn throws.
    stmt_.reset(raw);
    if (rc != SQLITE_OK)
        ds_.RaiseReturn(rc);
    ds_.SetReturn(rc);
    if (!stmt_)
        return; // nothing but blanks or comments: no columns, no rows
    const int count = sqlite3_column_count(stmt_.get());
    columns_.reserve(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
        const char* name = sqlite3_column_name(stmt_.get(), c);
        columns_.emplace_back(name ? name : "");
    }
}

RowCursor::~RowCursor() = default;

bool RowCursor::Next() {
    // Cleared first, so a finished or failed step leaves every reader off a row.
    onRow_ = false;
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) {
        onRow_ = true;
        return true;
    }
    if (rc != SQLITE_DONE)
        ds_.RaiseReturn(rc);
    ds_.SetReturn(rc);
    stmt_.reset(); // done: the read lock goes with the statement
    return false;
}

std::optional<std::size_t> RowCursor::FindColumn(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (EqualsIgnoreAsciiCase(columns_[i], name))
            return i;
    return std::nullopt;
}

std::size_t RowCursor::ColumnIndex(std::string_view name) const {
    if (const std::optional<std::size_t> i = FindColumn(name))
        return *i;
    throw DatabaseError(0, "Field not found : \"" + std::string(name) + "\"");
}

std::string_view RowCursor::Text(std::size_t column) const {
    if (!onRow_ || column >= columns_.size())
        return {};
    const int c = static_cast<int>(column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), c));
    if (text == nullptr)
        return {};
    // The length comes from column_bytes after column_text, so a text with embedded zero bytes
    // keeps its full length.
    return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), c)));
}

std::int64_t RowCursor::AsInteger(std::size_t column) const {
    if (onRow_ && column < columns_.size() &&
        sqlite3_column_type(stmt_.get(), static_cast<int>(column)) == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt_.get(), static_cast<int>(column));
    // A value not stored as an integer, such as a real or a text, is converted from its text as a
    // dataset field would be, with the same errors.
    return FieldTextAsInteger(Text(column));
}

ValueType RowCursor::Type(std::size_t column) const {
    if (!onRow_ || column >= columns_.size())
        return ValueType::Null;
    return ValueTypeOfCode(sqlite3_column_type(stmt_.get(), static_cast<int>(column)));
}

double RowCursor::AsFloat(std::size_t column) const {
    if (onRow_ && column < columns_.size()) {
        const int c = static_cast<int>(column);
        switch (sqlite3_column_type(stmt_.get(), c)) {
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_.get(), c);
        case SQLITE_INTEGER:
            // An integer converts to double exactly up to 2^53. Only text, blob or NULL reach the
            // text path below.
            return static_cast<double>(sqlite3_column_int64(stmt_.get(), c));
        default:
            break;
        }
    }
    return FieldTextAsFloat(Text(column));
}

} // namespace fluvora
