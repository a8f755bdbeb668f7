#pragma once
#include "common/db/Dataset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace fluvora {

// A query read one row at a time on a dataset's connection, for results too large to hold in memory
// (Dataset::Open loads every row). The statement becomes the dataset's SQL text, is prepared on
// construction and finalised when the cursor goes. Columns are found by name as the dataset finds its
// fields and read with the same conversions. Failures raise DatabaseError "%s : %s" (the dataset's name and
// return text) and leave the code in the dataset's ReturnCode.
class RowCursor {
public:
    RowCursor(Dataset& ds, std::string sql);
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // Steps to the next row: true while there is one, false after the last.
    bool Next();

    // The columns as the statement was prepared (with the schema as the connection last read it).
    std::size_t ColumnCount() const { return columns_.size(); }
    const std::string& ColumnName(std::size_t column) const { return columns_.at(column); }
    // The column of that name (ASCII case ignored), or nothing.
    std::optional<std::size_t> FindColumn(std::string_view name) const;
    // As FindColumn; raises "Field not found : "name"" when there is none.
    std::size_t ColumnIndex(std::string_view name) const;

    // The current row's value: its text ("" for NULL), valid until the next step.
    std::string_view Text(std::size_t column) const;
    // As the dataset's fields read them, except that a value stored as a number is taken as stored rather
    // than through its text (which for a real number keeps only 15 digits).
    std::int64_t AsInteger(std::size_t column) const;
    double AsFloat(std::size_t column) const;
    // How the current row holds the value (Null off a row).
    ValueType Type(std::size_t column) const;

private:
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* stmt) const noexcept;
    };
    Dataset& ds_;
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> stmt_;
    std::vector<std::string> columns_;
    bool onRow_ = false;
};

} // namespace fluvora
