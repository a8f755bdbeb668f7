#pragma once
// How the user-data import copies a table from another database of the program: the INSERT each source
// row becomes, and which source column fills each of its values.
#include "common/db/RowCursor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace fluvora {

// The placeholder a value fills: %d (read as integer), %g (read as real, '.' as decimal separator) or %s
// (text, quoted with inner quotes doubled).
enum class SqlValueType { Integer, Real, Text };

// When a column is read from the source.
enum class ColumnNeed {
    Always,       // the source must have it
    FromVersion2, // read when the source's database version is 2 or more; older sources get `fixedSql`
    WhenPresent,  // read when the source has it; else `fixedSql` (a column of `appended`: left out)
};

struct MappedColumn {
    const char* name;
    SqlValueType type;
    ColumnNeed need = ColumnNeed::Always;
    const char* fixedSql = nullptr; // SQL text written when the column is not read
};

struct TableMapping {
    const char* table;
    // The INSERT with one placeholder per item of `columns`, in order.
    const char* statement;
    std::span<const MappedColumn> columns;
    // Columns of a current source that the statement above leaves to the table's defaults: added behind
    // the statement's own when the source has them, so a move between two current installations keeps them.
    std::span<const MappedColumn> appended;
};

// The five user tables in the order they are emptied and copied: customers, vendors, offers, offer's
// chimneys, chimney's parts.
std::span<const TableMapping> UserDataTables();

// A value of the source that the copy cannot write: no number where one is expected, or a text holding a
// NUL character (which would cut the statement short).
class SourceValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One table's INSERT fitted to a source: which source column fills each placeholder. Built from the
// columns of the source's "SELECT * FROM <table>".
class TableCopyStatement {
public:
    // The column of the mapping that the source lacks, or nothing when it has all it needs.
    static std::optional<std::string> MissingColumn(const TableMapping& mapping, const RowCursor& source,
                                                    std::int64_t sourceVersion);
    // Raises std::invalid_argument when MissingColumn names a column, std::logic_error when the mapping's
    // statement and columns disagree.
    TableCopyStatement(const TableMapping& mapping, const RowCursor& source, std::int64_t sourceVersion);

    // The INSERT up to and including "VALUES "; the statement of one row is Head() and its values.
    const std::string& Head() const { return head_; }
    // Appends the "(...)" of the cursor's current row. Raises SourceValueError ("table.column: ...").
    void AppendValues(const RowCursor& row, std::string& sql) const;

private:
    struct Slot {
        std::string before; // statement text in front of the value
        std::optional<std::size_t> column;
        SqlValueType type;
        std::string fixedSql;
        const char* name;
    };
    const char* table_;
    std::string head_;
    std::vector<Slot> slots_;
    std::string tail_;
};

} // namespace fluvora
