#pragma once
// The records the worksheet writer exports, one data row each: a dataset, or rows held in memory.
#include "common/db/Dataset.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

class WorksheetRows {
public:
    virtual ~WorksheetRows() = default;
    // Makes the first record current; false when there is none.
    virtual bool First() = 0;
    // Moves to the next record; false past the last one.
    virtual bool Next() = 0;
    // Column i of the current record as UTF-8 text; nullopt for NULL. Columns past the record's end read
    // as NULL.
    virtual std::optional<std::string_view> Value(std::size_t column) const = 0;
};

// The rows of an open dataset, column i taking field i. The walk leaves the dataset past its last row.
class DatasetRows : public WorksheetRows {
public:
    explicit DatasetRows(Dataset& ds) : ds_(ds) {}
    bool First() override;
    bool Next() override;
    std::optional<std::string_view> Value(std::size_t column) const override;

private:
    Dataset& ds_;
};

// Another source's rows, where the listed columns hold numbers the query turned into text (the database
// writes a whole real as "21.0"): each such text is written as the shortest text of its number, with '.'
// ("21", "58.05"), as the program shows stored numbers everywhere else. A text that is no number stays.
class NumberTextColumns : public WorksheetRows {
public:
    NumberTextColumns(WorksheetRows& rows, std::vector<std::size_t> columns)
        : rows_(rows), columns_(std::move(columns)) {}
    bool First() override { return rows_.First(); }
    bool Next() override { return rows_.Next(); }
    std::optional<std::string_view> Value(std::size_t column) const override;

private:
    WorksheetRows& rows_;
    std::vector<std::size_t> columns_;
    mutable std::string text_; // the last value written anew; valid until the next call
};

// Rows held in memory.
class ValueRows : public WorksheetRows {
public:
    using Row = std::vector<std::optional<std::string>>;
    explicit ValueRows(std::vector<Row> rows) : rows_(std::move(rows)) {}
    bool First() override;
    bool Next() override;
    std::optional<std::string_view> Value(std::size_t column) const override;

private:
    std::vector<Row> rows_;
    std::size_t current_ = 0;
};

} // namespace fluvora
