/*
 * Gives each dataset its own SQLite connection behind a query-and-cursor interface. Connection
 * opens the file on first use, and Open, ReadRows and Execute each prepare sql_, step it and
 * finalise it through a Statement, whether they return or throw. Open copies every cell as text
 * into one flat buffer indexed by row and column, which Field reads through Cell and CellIsNull
 * for the row that First and Next select. ReadRows instead hands live rows to a visitor while it
 * holds the connection's mutex. Close bumps generation_ so that older Fields throw, and SetReturn
 * keeps the code and text of the last prepare or step for ReturnCode, ReturnText and RaiseReturn.
 */
#include "common/db/Dataset.h"

#include "common/core/ResourceStrings.h"
#include "common/db/FieldConversion.h"

#include <sqlite3.h>

namespace fluvora {

namespace {

// Finalises the statement when the Statement leaves scope, including when RaiseReturn throws in
// the middle of a read.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Holds the connection's own mutex for a whole read: every column read would otherwise take and release it,
// which costs more than the read itself. The mutex is recursive, so the calls inside still work, and
// holding it makes the values read through sqlite3_column_value protected ones.
class ConnectionLock {
public:
    explicit ConnectionLock(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(mutex_); }
    ~ConnectionLock() { sqlite3_mutex_leave(mutex_); }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

private:
    sqlite3_mutex* mutex_;
};

} // namespace

// ---- ResultValue, ResultRow ----

ValueType ValueTypeOfCode(int sqliteTypeCode) {
    switch (sqliteTypeCode) {
    case SQLITE_INTEGER:
        return ValueType::Integer;
    case SQLITE_FLOAT:
        return ValueType::Float;
    case SQLITE_TEXT:
        return ValueType::Text;
    case SQLITE_BLOB:
        return ValueType::Blob;
    default:
        return ValueType::Null;
    }
}

ValueType ResultValue::Type() const {
    return ValueTypeOfCode(sqlite3_value_type(value_));
}

std::int64_t ResultValue::AsInteger() const {
    return sqlite3_value_int64(value_);
}

double ResultValue::AsFloat() const {
    return sqlite3_value_double(value_);
}

// A NULL value gives a null pointer and so an empty view; the byte count is taken after the text
// call, so it measures the converted text, which is SQLite's own rendering for a number.
std::string_view ResultValue::Text() const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value_));
    if (text == nullptr)
        return {};
    return std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value_)));
}

ResultValue ResultRow::Value(int column) const {
    // The value is valid only until the statement steps again, so it must not be kept past the
    // visitor's Row call.
    return ResultValue(sqlite3_column_value(stmt_, column));
}

FieldKind FieldKindOfDeclaredType(const char* declaredType) {
    if (!declaredType)
        return FieldKind::String;
    std::string_view t(declaredType);
    // Only the part before '(' counts, trimmed, and it must equal an entry whole: " int (11)"
    // becomes "int" and gives Integer, while "BIGINT" matches no entry and gives String.
    t = t.substr(0, t.find('('));
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ')
        t.remove_suffix(1);
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ')
        t.remove_prefix(1);
    struct Entry {
        std::string_view name;
        FieldKind kind;
    };
    static constexpr Entry kTable[] = {
        {"INTEGER", FieldKind::Integer},   {"INT", FieldKind::Integer},       {"VARCHAR", FieldKind::String},
        {"FLOAT", FieldKind::Float},       {"NUMERIC", FieldKind::Float},     {"BOOL", FieldKind::Bool},
        {"AUTOINC", FieldKind::AutoInc},   {"DATETIME", FieldKind::DateTime}, {"DATE", FieldKind::Date},
        {"LARGEINT", FieldKind::LargeInt}, {"TIME", FieldKind::Time},         {"TEXT", FieldKind::Text},
        {"CURRENCY", FieldKind::Currency}, {"WORD", FieldKind::Word},
    };
    for (const Entry& e : kTable)
        if (EqualsIgnoreAsciiCase(t, e.name))
            return e.kind;
    return FieldKind::String;
}

// ---- Field ----

void Field::CheckCurrent() const {
    // Open begins with Close and Close increments the dataset's generation, so a Field taken
    // before either throws on every use.
    if (ds_->generation_ != generation_ || index_ >= ds_->columns_.size())
        throw DatabaseError(0, "Field used after its dataset was closed or reopened");
}

const std::string& Field::Name() const {
    CheckCurrent();
    return ds_->columns_[index_].name;
}

FieldKind Field::Kind() const {
    CheckCurrent();
    return ds_->columns_[index_].kind;
}

std::string_view Field::TextView() const {
    CheckCurrent();
    return ds_->Cell(index_);
}

std::int64_t Field::AsInteger() const {
    return FieldTextAsInteger(TextView());
}

double Field::AsFloat() const {
    return FieldTextAsFloat(TextView());
}

bool Field::IsNull() const {
    CheckCurrent();
    return ds_->CellIsNull(index_);
}

// ---- Dataset ----

void Dataset::ConnectionCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close_v2(db);
}

Dataset::Dataset(std::string name)
    : name_(std::move(name)), returnText_(ReturnCodeName(SQLITE_OK) + " - " + sqlite3_errstr(SQLITE_OK)) {}

Dataset::~Dataset() = default;

void Dataset::SetFileName(std::string fileName) {
    // Only a different name drops the connection; the next Connection call reopens it on the new
    // file with the busy timeout and the trace.
    if (fileName != fileName_)
        db_.reset();
    fileName_ = std::move(fileName);
}

sqlite3* Dataset::Connection() {
    if (db_)
        return db_.get();
    sqlite3* raw = nullptr;
    // A connection serves one dataset of the one thread the program has: no locking on every call (which
    // costs a bulk copy an eighth of its time).
    const int rc =
        sqlite3_open_v2(fileName_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is wrapped before the result is checked because sqlite3_open_v2 can return a
    // handle even when it fails; its message is read first, and it is closed on the throw.
    std::unique_ptr<sqlite3, ConnectionCloser> db(raw);
    if (rc != SQLITE_OK) {
        returnCode_ = rc;
        // The text comes from the failed handle, not from SQLite's fixed text, so no pointer is
        // kept for SetReturn to compare with.
        returnMessage_ = nullptr;
        returnText_ = ReturnCodeName(rc) + " - " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        throw DatabaseError(rc, name_ + " : " + returnText_);
    }
    sqlite3_busy_timeout(db.get(), busyTimeoutMs_);
    if (trace_)
        HandTrace(db.get());
    db_ = std::move(db);
    return db_.get();
}

void Dataset::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (db_)
        sqlite3_busy_timeout(db_.get(), busyTimeoutMs_);
}

int Dataset::LimitValueLength(int bytes) {
    return sqlite3_limit(Connection(), SQLITE_LIMIT_LENGTH, bytes);
}

int Dataset::Changes() {
    return db_ ? sqlite3_changes(db_.get()) : 0;
}

void Dataset::SetReturn(int code) {
    const char* message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    // The same code with SQLite's fixed text for it (a bulk run's statements, one after another) gives the
    // text already there: it is not written again for every row.
    if (code == returnCode_ && message != nullptr && message == returnMessage_)
        return;
    returnCode_ = code;
    returnText_ = ReturnCodeName(code);
    returnText_ += " - ";
    returnText_ += message;
    // The pointer is kept only when it is errstr's static text for the code; a connection's own
    // message can change between errors, so it never allows the skip above.
    returnMessage_ = message == sqlite3_errstr(code) ? message : nullptr;
}

void Dataset::RaiseReturn(int code) {
    SetReturn(code);
    throw DatabaseError(code, name_ + " : " + returnText_);
}

void Dataset::RestoreReturnState(ReturnState state) {
    // A null message pointer makes the next SetReturn rewrite the text, even for the same code,
    // since the restored text may not be SQLite's fixed one.
    returnCode_ = state.code;
    returnText_ = std::move(state.text);
    returnMessage_ = nullptr;
}

std::string_view Dataset::Cell(std::size_t column) const {
    if (rowCount_ == 0)
        return {};
    // With 3 columns, row 1 column 2 has k = 1*3+2 = 5 and spans cells_ from cellEnds_[4] to
    // cellEnds_[5]; cell k 0 starts at 0.
    const std::size_t k = current_ * columns_.size() + column;
    const std::size_t begin = k == 0 ? 0 : cellEnds_[k - 1];
    return std::string_view(cells_.data() + begin, cellEnds_[k] - begin);
}

bool Dataset::CellIsNull(std::size_t column) const {
    return rowCount_ != 0 && cellNull_[current_ * columns_.size() + column];
}

void Dataset::Close() noexcept {
    active_ = false;
    columns_.clear();
    cells_.clear();
    cellEnds_.clear();
    cellNull_.clear();
    rowCount_ = 0;
    current_ = 0;
    eof_ = true;
    // Leaves the connection, SQL text and return state as they were.
    ++generation_;
}

void Dataset::Open() {
    // Closing first means that a failure at any later step leaves the dataset inactive, with no
    // columns or rows.
    Close();
    sqlite3* db = Connection();
    sqlite3_stmt* raw = nullptr;
    // The length counts the terminating nul, so SQLite can use the text without copying it; only
    // the first statement is prepared and the rest is ignored.
    int rc = sqlite3_prepare_v2(db, sql_.c_str(), static_cast<int>(sql_.size() + 1), &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK)
        RaiseReturn(rc);
    if (!stmt) { // nothing but blanks or comments
        SetReturn(SQLITE_OK);
        active_ = true;
        return;
    }

    const int columnCount = sqlite3_column_count(stmt.get());
    columns_.reserve(static_cast<std::size_t>(columnCount));
    for (int c = 0; c < columnCount; ++c) {
        const char* name = sqlite3_column_name(stmt.get(), c);
        columns_.push_back(
            Column{name ? name : "", FieldKindOfDeclaredType(sqlite3_column_decltype(stmt.get(), c))});
    }

    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        for (int c = 0; c < columnCount; ++c) {
            // Asked before the text: a zero-length blob also reads as a null text pointer.
            const bool isNull = sqlite3_column_type(stmt.get(), c) == SQLITE_NULL;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c));
            const int bytes = sqlite3_column_bytes(stmt.get(), c);
            if (text)
                cells_.append(text, static_cast<std::size_t>(bytes));
            // A NULL cell adds no bytes but still records an end, so its span is empty: after "ab"
            // and then NULL from an end of 0, cellEnds_ gains 2 and then 2.
            cellEnds_.push_back(cells_.size());
            cellNull_.push_back(isNull);
        }
        ++rowCount_;
    }
    // Drops the rows already copied before raising, so no partial result stays.
    if (rc != SQLITE_DONE) {
        Close();
        RaiseReturn(rc);
    }
    SetReturn(rc);
    active_ = true;
    eof_ = rowCount_ == 0;
}

void Dataset::ReadRows(RowVisitor& visitor) {
    // Drops any earlier result, so the dataset holds no rows during the read or after it.
    Close();
    sqlite3* db = Connection();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql_.c_str(), static_cast<int>(sql_.size() + 1), &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK)
        RaiseReturn(rc);
    std::vector<ResultColumn> columns;
    if (!stmt) { // nothing but blanks or comments
        SetReturn(SQLITE_OK);
        visitor.Start(columns);
        return;
    }
    const int columnCount = sqlite3_column_count(stmt.get());
    columns.reserve(static_cast<std::size_t>(columnCount));
    for (int c = 0; c < columnCount; ++c) {
        const char* name = sqlite3_column_name(stmt.get(), c);
        columns.push_back(
            ResultColumn{name ? name : "", FieldKindOfDeclaredType(sqlite3_column_decltype(stmt.get(), c))});
    }
    // Taken once the columns are gathered and held until the function returns or throws, across
    // every step and every visitor call.
    const ConnectionLock lock(db);
    const ResultRow row(stmt.get());
    // The first step runs before Start, so a busy or read failure raises before the visitor sees
    // the columns; an empty result still calls Start.
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        RaiseReturn(rc);
    visitor.Start(columns);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt.get()))
        visitor.Row(row);
    if (rc != SQLITE_DONE)
        RaiseReturn(rc);
    SetReturn(rc);
}

std::int64_t Dataset::LastInsertRowId() {
    return sqlite3_last_insert_rowid(Connection());
}

bool Dataset::InTransaction() {
    // Autocommit is off exactly while a BEGIN is pending on this connection; the call opens the
    // connection when it is needed.
    return sqlite3_get_autocommit(Connection()) == 0;
}

void Dataset::TraceStatements(std::function<void(std::string_view)> onStatement) {
    trace_ = std::move(onStatement);
    if (db_)
        HandTrace(db_.get());
}

void Dataset::HandTrace(sqlite3* db) {
    if (!trace_) {
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        return;
    }
    // The lambda captures nothing, so it converts to SQLite's C callback; for SQLITE_TRACE_STMT
    // the last argument is the statement's SQL text, and the context is this dataset, which owns
    // the connection.
    const auto hand = [](unsigned, void* context, void*, void* sql) -> int {
        if (sql != nullptr)
            static_cast<Dataset*>(context)->trace_(static_cast<const char*>(sql));
        return 0;
    };
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, hand, this);
}

void Dataset::Execute() {
    // Unlike Open, nothing is closed first, so the loaded rows and their Fields stay valid.
    sqlite3* db = Connection();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql_.c_str(), static_cast<int>(sql_.size() + 1), &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK)
        RaiseReturn(rc);
    if (!stmt) {
        SetReturn(SQLITE_OK);
        return;
    }
    // Only one step runs, and SQLITE_ROW counts as success, so a query computes its first row and
    // then discards it.
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        RaiseReturn(rc);
    SetReturn(rc);
}

Field Dataset::FieldByName(std::string_view name) const {
    // When a result repeats a column name, the first column with that name wins.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (EqualsIgnoreAsciiCase(columns_[i].name, name))
            return Field(*this, i, generation_);
    throw DatabaseError(0, "Field not found : \"" + std::string(name) + "\"");
}

Field Dataset::Fields(std::size_t index) const {
    if (index >= columns_.size())
        throw DatabaseError(0, "Field index out of range");
    return Field(*this, index, generation_);
}

void Dataset::First() {
    current_ = 0;
    eof_ = rowCount_ == 0;
}

void Dataset::Next() {
    if (eof_)
        return;
    // With 3 rows and row 2 current, Next sets Eof and keeps row 2 current; any later call does
    // nothing.
    if (current_ + 1 < rowCount_)
        ++current_;
    else
        eof_ = true;
}

} // namespace fluvora
