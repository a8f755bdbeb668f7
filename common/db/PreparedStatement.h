#pragma once
// One statement prepared once and run many times with bound values. The bulk units of work (a price
// import, parts generation, the user-data import, the basic-chimney batch) run the same statement for
// thousands of rows; formatting and compiling each row's text would cost more than the work itself. The
// statement text is the single-row statement with ?N in place of the values it would format in. The same
// serves a small query that a document runs once per chimney.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace fluvora {

class Dataset;

class PreparedStatement {
public:
    // Prepares on the dataset's connection. The dataset's SQL text becomes this statement's, and is set
    // again whenever this statement fails, so the database error policy shows the statement that failed; a
    // failure raises as Dataset::Execute does.
    PreparedStatement(Dataset& ds, std::string sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Values for ?1, ?2, ... of the next run (an index the statement lacks raises). Unbound parameters
    // are NULL.
    void Bind(int index, double value);
    void Bind(int index, std::int64_t value);
    void Bind(int index, std::int32_t value) { Bind(index, static_cast<std::int64_t>(value)); }
    void Bind(int index, std::string_view text);
    void BindNull(int index);

    // Runs the statement to its end with the bound values, then makes it ready for the next ones (Reset).
    // A failure raises DatabaseError with the code kept in the dataset's ReturnCode.
    void Execute();

    // A query, row by row: steps to the next row of the current run; false after the last one. A failure
    // resets the statement and raises as Execute does.
    bool Step();
    // Columns of the current row (0-based), read as a dataset's fields read them: the stored text ("" for
    // NULL), or that text as a number (FieldTextAsInteger, FieldTextAsFloat; text that is no number raises
    // FieldConversionError; a column the statement lacks raises DatabaseError). Numbers are taken straight
    // from the statement wherever that gives what the text would. A text stays valid until the next Step or
    // Reset, or until its column is read as a number.
    std::string_view ColumnText(int column);
    std::int64_t ColumnInteger(int column);
    double ColumnFloat(int column);
    // The index of the result column of that name (ASCII case ignored, as Dataset::FieldByName finds
    // fields); raises "Field not found : "name"" when there is none.
    int ColumnIndex(std::string_view name) const;

    // Ends the current run, also half way through a query's rows, and clears the bound values. A statement
    // left in the middle of a query keeps its connection's read lock, so every run ends with a Reset.
    void Reset() noexcept;

    // Runs the statement as a query with the bound values and returns its first row, each column as
    // SQLite's text of the value ("" for NULL), as Dataset::Open keeps rows; nothing when there is no row.
    // The statement is reset before this returns, so it holds no lock between runs; the bindings stay.
    std::optional<std::vector<std::string>> FirstRow();

private:
    [[noreturn]] void Raise(int rc);
    void CheckColumn(int column) const;
    void Check(int rc);
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const noexcept;
    };
    Dataset& ds_;
    std::string sql_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
    // The texts this statement writes itself for the current row (integers, whole reals), by column.
    std::vector<std::string> texts_;
    // The texts bound to the parameters, by parameter (?1 first); SQLite reads them where they are.
    std::vector<std::string> boundTexts_;
};

// Resets a prepared query when the scope ends, however it ends.
class StatementReset {
public:
    explicit StatementReset(PreparedStatement& statement) : statement_(statement) {}
    ~StatementReset() { statement_.Reset(); }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    PreparedStatement& statement_;
};

} // namespace fluvora
