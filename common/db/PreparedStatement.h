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
    // Prepares on the dataset's connection. The dataset's SQL text becomes this statement's, so the
    // database error policy shows it; a failure raises as Dataset::Execute does.
    PreparedStatement(Dataset& ds, std::string sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Values for ?1, ?2, ... of the next run (an index the statement lacks raises).
    void Bind(int index, double value);
    void Bind(int index, std::int64_t value);
    void Bind(int index, std::int32_t value) { Bind(index, static_cast<std::int64_t>(value)); }
    void Bind(int index, std::string_view text);
    void BindNull(int index);

    // Runs the statement to its end with the bound values, then makes it ready for the next ones. A failure
    // raises DatabaseError with the code kept in the dataset's ReturnCode.
    void Execute();

    // Runs the statement as a query with the bound values and returns its first row, each column as
    // SQLite's text of the value ("" for NULL), as Dataset::Open keeps rows; nothing when there is no row.
    // The statement is reset before this returns, so it holds no lock between runs; the bindings stay.
    std::optional<std::vector<std::string>> FirstRow();

private:
    void Check(int rc);
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const noexcept;
    };
    Dataset& ds_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

} // namespace fluvora
