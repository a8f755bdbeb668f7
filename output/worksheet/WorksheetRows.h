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
