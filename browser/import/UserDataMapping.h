#pragma once
// How the user-data import copies a table from another database of the program: the INSERT each source
// row becomes, and which source column fills each of its values.
#include "common/db/PreparedStatement.h"
#include "common/db/RowCursor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// What a placeholder of the mapping's statement stands for: %d a value read as integer, %g one read as a
// real number, %s one read as text. The copy binds each value in its place (?N), typed so. A Key (%d too)
// is a record's key or a reference to another record: a whole number as stored (an integer, or a real
// number or text that is one; NULL as 0), never rounded from a fraction nor read from a blob's bytes, which
// would name another record.
enum class SqlValueType { Integer, Real, Text, Key };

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

// A value of the source that the copy cannot write: no number where one is expected. Its message, in the
// program's language, names the table, the column and the value.
class SourceValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One table's INSERT fitted to a source: the mapping's statement with ?N in place of each value read from
// the source, the fixed text in place of each value that is not, and the appended columns the source has.
// Built from the columns of the source's "SELECT * FROM <table>".
class TableCopyStatement {
public:
    // The column of the mapping that the source lacks, or nothing when it has all it needs.
    static std::optional<std::string> MissingColumn(const TableMapping& mapping, const RowCursor& source,
                                                    std::int64_t sourceVersion);
    // Raises std::invalid_argument when MissingColumn names a column, std::logic_error when the mapping's
    // statement and columns disagree.
    TableCopyStatement(const TableMapping& mapping, const RowCursor& source, std::int64_t sourceVersion);

    // The statement to prepare on the target.
    const std::string& Sql() const { return sql_; }
    // The same copy of every row as one statement for a connection to the target that has the source
    // attached as `schema`: "INSERT INTO <table> (...) SELECT <values> FROM <schema>.<table> WHERE ...".
    // Each value is what Bind binds, converted by the engine where that is exact (an integer, a real
    // number, NULL, any text); any other value in a number column stops the statement with an error, so
    // that the caller copies row by row and reports it. The WHERE clause is always true but reads every
    // column the statement does not, as the row copy's "SELECT *" reads them all.
    std::string EngineSql(std::string_view schema) const;
    // Binds the values of the cursor's current row. Raises SourceValueError ("table.column: ...").
    void Bind(const RowCursor& row, PreparedStatement& insert) const;

private:
    struct Value {
        int parameter; // ?N
        std::size_t column;
        SqlValueType type;
        const char* name;
    };
    const char* table_;
    std::string sql_;
    std::vector<Value> values_;
    // The source's columns by position, and those no value reads.
    std::vector<std::string> sourceColumns_;
    std::vector<std::size_t> unread_;
};

} // namespace fluvora
