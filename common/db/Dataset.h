#pragma once
#include "common/db/DatabaseError.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace fluvora {

// How a column converts, from its declared type in the database. Expressions and aggregates have no
// declared type and give a string field; so does a declared type not in this list.
enum class FieldKind {
    String,
    Integer,
    Float,
    Bool,
    AutoInc,
    DateTime,
    Date,
    LargeInt,
    Time,
    Text,
    Currency,
    Word
};

// INTEGER/INT, VARCHAR, FLOAT/NUMERIC, BOOL, AUTOINC, DATETIME, DATE, LARGEINT, TIME, TEXT, CURRENCY, WORD
// (ASCII case ignored, a size in parentheses ignored); null, empty or anything else gives String.
FieldKind FieldKindOfDeclaredType(const char* declaredType);

class Dataset;

// The storage class SQLite gives one value of a result row.
enum class ValueType { Integer, Float, Text, Blob, Null };
// The type of one of SQLite's fundamental datatype codes (SQLITE_INTEGER ...); Null for any other.
ValueType ValueTypeOfCode(int sqliteTypeCode);

// One value of the row a RowVisitor is handed; valid only during that call.
class ResultValue {
public:
    ValueType Type() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    // SQLite's text of the value (its own conversion for a number; empty for NULL).
    std::string_view Text() const;

private:
    friend class ResultRow;
    explicit ResultValue(sqlite3_value* value) : value_(value) {}
    sqlite3_value* value_;
};

// The current row of a statement read by Dataset::ReadRows.
class ResultRow {
public:
    // The value of a result column (0-based, below the column count handed to Start).
    ResultValue Value(int column) const;

private:
    friend class Dataset;
    explicit ResultRow(sqlite3_stmt* stmt) : stmt_(stmt) {}
    sqlite3_stmt* stmt_;
};

// A result column: its name and how its declared type converts.
struct ResultColumn {
    std::string name;
    FieldKind kind;
};

// Receives a statement's rows one at a time, for loads too large to keep twice.
class RowVisitor {
public:
    virtual ~RowVisitor() = default;
    // Called once, after the statement's first step has succeeded (before its first row, or with an empty
    // result at its end): a failure to prepare or to start the statement raises before this call.
    virtual void Start(const std::vector<ResultColumn>& columns) = 0;
    // Called for every row, in the statement's order.
    virtual void Row(const ResultRow& row) = 0;
};

// One column of an open dataset; reads the current row. Obtained from Dataset::FieldByName and valid until
// the dataset is opened again or closed.
class Field {
public:
    const std::string& Name() const;
    FieldKind Kind() const;
    // The stored text ("" for NULL, and for every field while the result has no rows).
    std::string AsText() const { return std::string(TextView()); }
    std::string_view TextView() const;
    // True when the stored value is NULL (AsText gives "" then, as it does for an empty text); false while
    // the result has no rows.
    bool IsNull() const;
    // The text read as a number: "" gives 0; a real number read as integer is rounded half up. Text that is
    // no number raises FieldConversionError.
    std::int64_t AsInteger() const;
    double AsFloat() const;

private:
    friend class Dataset;
    Field(const Dataset& ds, std::size_t index, std::uint64_t generation)
        : ds_(&ds), index_(index), generation_(generation) {}
    void CheckCurrent() const;
    const Dataset* ds_;
    std::size_t index_;
    std::uint64_t generation_;
};

// A named dataset over its own SQLite connection to a database file, opened on first use (read-write,
// never creating the file). A lock held by another copy of the program on the same file is waited for up
// to the busy timeout before a statement counts as failed. Open runs the SQL text as a query and keeps every
// row in memory as text; Execute runs the first statement of the SQL text. Every statement is finalised
// as soon as it has run. Failures raise DatabaseError; the result code of the last prepare or step stays
// in ReturnCode for the database error policy.
class Dataset {
public:
    explicit Dataset(std::string name);
    ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const std::string& Name() const { return name_; }

    const std::string& FileName() const { return fileName_; }
    // Points the dataset at another file; its connection (if any) is closed and reopened on next use.
    void SetFileName(std::string fileName);

    const std::string& SQL() const { return sql_; }
    void SetSQL(std::string sql) { sql_ = std::move(sql); }

    // Runs the SQL text as a query and loads all its rows; the first row is current. Raises "%s : %s"
    // (name, return text) when the statement cannot be prepared or a row cannot be read.
    void Open();
    // Drops the rows and fields.
    void Close() noexcept;
    bool Active() const { return active_; }

    // Prepares the SQL text, steps its first statement once and finalises it. Raises "%s : %s" on a prepare
    // or step failure (constraint, busy, COMMIT outside a transaction...), keeping the code in ReturnCode.
    // The rows of an earlier Open stay as they were.
    void Execute();

    // Runs the SQL text as a query like Open, but hands each row to the visitor instead of keeping it; the
    // dataset holds no rows afterwards. Failures raise like Open; an exception of the visitor ends the read
    // and propagates. SQL text of nothing but blanks or comments starts with no columns and has no rows.
    void ReadRows(RowVisitor& visitor);

    // The row id of the last INSERT on this dataset's connection (0 when there was none).
    std::int64_t LastInsertRowId();

    // The field of that column (ASCII case ignored); raises "Field not found : "name"" when there is none.
    Field FieldByName(std::string_view name) const;
    std::size_t FieldCount() const { return columns_.size(); }
    Field Fields(std::size_t index) const;

    std::size_t RecordCount() const { return rowCount_; }
    // True when there is no current row: an empty result, or Next moved past the last row.
    bool Eof() const { return eof_; }
    // Makes the first row current again (Eof only for an empty result).
    void First();
    // Moves to the next row; past the last row Eof becomes true and the last row stays current.
    void Next();

    // Rows the last INSERT, UPDATE or DELETE of this connection changed.
    int Changes();
    // The longest text or blob a statement of this connection may produce (connecting first); a file whose
    // schema computes huge values is then refused by the engine instead of filling the memory. Returns the
    // limit it replaces, so a caller can put it back.
    int LimitValueLength(int bytes);

    // SQLite result code of the last prepare or step (0 OK, 100 row, 101 done).
    int ReturnCode() const { return returnCode_; }
    // The code's name, " - " and the connection's message at that moment.
    const std::string& ReturnText() const { return returnText_; }

    // The return state, so a rollback after a failure can leave the failure visible to the error policy.
    struct ReturnState {
        int code = 0;
        std::string text;
    };
    ReturnState SaveReturnState() const { return ReturnState{returnCode_, returnText_}; }
    void RestoreReturnState(ReturnState state);

    // True while a transaction is open on this dataset's connection (BEGIN without COMMIT or ROLLBACK).
    bool InTransaction();

    // Hands the text of every statement the connection starts to the function, for measuring what a piece
    // of work runs; an empty function stops it. A connection the dataset opens later (on another file, or
    // once it is given its file) is traced too.
    void TraceStatements(std::function<void(std::string_view)> onStatement);

    // How long a statement waits for a lock another connection holds before it fails with SQLITE_BUSY:
    // long enough for another copy's save, first-run copy or price import to finish.
    static constexpr int kDefaultBusyTimeoutMs = 8000;
    void SetBusyTimeout(int milliseconds);

private:
    // The connection, opened on first use (raises when the file cannot be opened).
    sqlite3* Connection();
    // The trace function (or none) set on a connection.
    void HandTrace(sqlite3* db);

    friend class Field;
    friend class PreparedStatement;
    friend class RowCursor;
    struct Column {
        std::string name;
        FieldKind kind;
    };
    struct ConnectionCloser {
        void operator()(sqlite3* db) const noexcept;
    };

    void SetReturn(int code);
    [[noreturn]] void RaiseReturn(int code);
    std::string_view Cell(std::size_t column) const;
    bool CellIsNull(std::size_t column) const;

    std::string name_;
    std::string fileName_;
    std::string sql_;
    std::unique_ptr<sqlite3, ConnectionCloser> db_;
    std::function<void(std::string_view)> trace_;

    bool active_ = false;
    std::vector<Column> columns_;
    // Every cell of every row back to back; cellEnds_[r * columns + c] is where cell (r, c) ends.
    std::string cells_;
    std::vector<std::size_t> cellEnds_;
    // cellNull_[r * columns + c]: cell (r, c) is NULL.
    std::vector<bool> cellNull_;
    std::size_t rowCount_ = 0;
    std::size_t current_ = 0;
    bool eof_ = true;
    std::uint64_t generation_ = 0;

    int returnCode_ = 0;
    std::string returnText_;
    // SQLite's fixed text for returnCode_ when returnText_ was written from it, else null.
    const char* returnMessage_ = nullptr;
    int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
};

// Closes a dataset when the scope ends, however it ends.
class DatasetCloser {
public:
    explicit DatasetCloser(Dataset& ds) : ds_(ds) {}
    ~DatasetCloser() { ds_.Close(); }
    DatasetCloser(const DatasetCloser&) = delete;
    DatasetCloser& operator=(const DatasetCloser&) = delete;

private:
    Dataset& ds_;
};

} // namespace fluvora
