#pragma once
// The rows of one grid load, held compactly: every shown cell's text back to back, the hidden keys
// beside them. Loaded straight from the statement on a dataset's connection (one copy of the text), so a
// grid of hundreds of thousands of rows costs little more than stepping the statement.
#include "common/core/NumberLocale.h"

#include <cstddef>
#include <cstdint>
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

class GridTable {
public:
    // Runs the statement on the dataset's connection (the dataset's SQL text is set to it, so the error
    // policy shows it) and loads every row. With hasKey the first result column is the row's key (read as
    // integer) and is not shown. With money, every column declared as a floating-point number is written
    // with the decimals and the locale's separators. Failures raise DatabaseError with the dataset's
    // return state set; the table is then unchanged.
    void Load(Dataset& ds, const std::string& sql, bool hasKey, const std::optional<MoneyFormat>& money);

    int RowCount() const { return static_cast<int>(keysOrRows_); }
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
    int columns_ = 0;
    bool hasKey_ = false;
    std::size_t keysOrRows_ = 0;
    std::string text_;
    std::vector<std::uint32_t> ends_; // ends_[r * columns + c]: where cell (r, c) ends in text_
    std::vector<std::int32_t> keys_;
};

} // namespace fluvora
