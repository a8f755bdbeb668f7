#pragma once
// The rows of one grid load, held compactly: every shown cell's text back to back, the hidden keys
// beside them. Read row by row from the dataset layer (one copy of the text), so a grid of hundreds of
// thousands of rows costs little more than stepping the statement.
#include "common/core/NumberLocale.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

class Dataset;

struct MoneyFormat {
    int decimals = 0;
    NumberLocale locale;
};

// What a grid load runs: the statement, whether its first column is the hidden key, and the money format
// of its floating-point columns (none: SQLite's own text).
struct GridQuery {
    std::string sql;
    bool hasKey = false;
    std::optional<MoneyFormat> money;
};

class GridTable {
public:
    // Runs the statement on the dataset (its SQL text is set to it, so the error policy shows it) and
    // replaces the rows by the result's. With hasKey the first result column is the row's key (read as
    // integer) and is not shown. With money, every column declared as a floating-point number is written
    // with the decimals and the locale's separators. Failures raise DatabaseError with the dataset's return
    // state set.
    //
    // The previous rows are let go once the statement has started (its first step succeeded), so a reload
    // never holds two results at once; releasing is called just before (the grid's model announces its
    // reset there). A statement that cannot be prepared or started leaves the rows untouched. Should a later
    // row fail, the previous statement is run again, so the table still holds the previous rows (as they
    // now read), and the failure is raised; when that run fails too, the table is left empty.
    void Load(Dataset& ds, const GridQuery& query, const std::function<void()>& releasing = {});
    void Load(Dataset& ds, const std::string& sql, bool hasKey, const std::optional<MoneyFormat>& money) {
        Load(ds, GridQuery{sql, hasKey, money});
    }

    int RowCount() const { return static_cast<int>(rows_); }
    int ColumnCount() const { return columns_; }
    bool HasKey() const { return hasKey_; }
    std::string_view Cell(int row, int column) const;
    // The row's key; 0 for a table without keys or a row out of range.
    std::int32_t Key(int row) const;
    // First row holding the key, -1 when none.
    int RowOfKey(std::int32_t key) const;
    // Rows of a column whose text is among the longest (by bytes): the candidates for the column width.
    std::vector<int> LongestCells(int column, std::size_t atMost) const;
    void Clear();

private:
    friend class GridTableBuilder;

    int columns_ = 0;
    bool hasKey_ = false;
    std::size_t rows_ = 0;
    std::string text_;
    std::vector<std::uint32_t> ends_; // ends_[r * columns + c]: where cell (r, c) ends in text_
    std::vector<std::int32_t> keys_;
    std::optional<GridQuery> query_; // the statement the rows came from
};

} // namespace fluvora
