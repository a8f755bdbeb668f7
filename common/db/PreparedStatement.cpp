#include "common/db/PreparedStatement.h"

#include "common/core/ResourceStrings.h"
#include "common/db/DatabaseError.h"
#include "common/db/Dataset.h"
#include "common/db/FieldConversion.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>

namespace fluvora {

void PreparedStatement::Finalizer::operator()(sqlite3_stmt* stmt) const noexcept {
    sqlite3_finalize(stmt);
}

PreparedStatement::PreparedStatement(Dataset& ds, std::string sql) : ds_(ds), sql_(std::move(sql)) {
    ds_.SetSQL(sql_);
    sqlite3* db = ds_.Connection();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql_.c_str(), static_cast<int>(sql_.size() + 1),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt_.reset(raw);
    if (rc != SQLITE_OK)
        ds_.RaiseReturn(rc);
    if (!stmt_)
        throw DatabaseError(0, ds_.Name() + " : no statement in \"" + sql_ + "\"");
    // One text per column from the start: the texts handed out stay where they are.
    texts_.resize(static_cast<std::size_t>(sqlite3_column_count(stmt_.get())));
    boundTexts_.resize(static_cast<std::size_t>(sqlite3_bind_parameter_count(stmt_.get())));
}

PreparedStatement::~PreparedStatement() = default;

void PreparedStatement::Raise(int rc) {
    // Other work may have run on the dataset since this statement was prepared.
    ds_.SetSQL(sql_);
    ds_.RaiseReturn(rc);
}

void PreparedStatement::Check(int rc) {
    if (rc != SQLITE_OK)
        Raise(rc);
}

void PreparedStatement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_.get(), index, value));
}

void PreparedStatement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_.get(), index, value));
}

void PreparedStatement::Bind(int index, std::string_view text) {
    // The text is copied into this parameter's own buffer, which keeps its room from run to run, and bound
    // from there: SQLite copying it would allocate anew for every run, as a Reset frees its copy.
    // No text at all (a null view) binds NULL, and an index the statement lacks raises, as SQLite has it.
    if (text.data() == nullptr || index < 1 || static_cast<std::size_t>(index) > boundTexts_.size()) {
        Check(sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return;
    }
    std::string& bound = boundTexts_[static_cast<std::size_t>(index) - 1];
    bound.assign(text);
    Check(sqlite3_bind_text(stmt_.get(), index, bound.data(), static_cast<int>(bound.size()), SQLITE_STATIC));
}

void PreparedStatement::BindNull(int index) {
    Check(sqlite3_bind_null(stmt_.get(), index));
}

void PreparedStatement::Execute() {
    int rc;
    while ((rc = sqlite3_step(stmt_.get())) == SQLITE_ROW) {
    }
    Reset();
    if (rc != SQLITE_DONE)
        Raise(rc);
    ds_.SetReturn(rc);
}

bool PreparedStatement::Step() {
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        Reset();
        Raise(rc);
    }
    ds_.SetReturn(rc);
    return false;
}

void PreparedStatement::CheckColumn(int column) const {
    // The columns counted when the statement was prepared (one text each): no call for every value read.
    if (column < 0 || static_cast<std::size_t>(column) >= texts_.size())
        throw DatabaseError(0, "Field index out of range");
}

int PreparedStatement::ColumnIndex(std::string_view name) const {
    const int count = sqlite3_column_count(stmt_.get());
    for (int c = 0; c < count; ++c) {
        const char* column = sqlite3_column_name(stmt_.get(), c);
        if (column && EqualsIgnoreAsciiCase(column, name))
            return c;
    }
    throw DatabaseError(0, "Field not found : \"" + std::string(name) + "\"");
}

namespace {

// True when the shortest text that reads back as `value` has at most 15 significant digits. Such a value
// is what a dataset's field reads from the stored text (written with 15 significant digits), so it can be
// taken as it is stored; any other value goes through that text.
bool ReadsBackFromFifteenDigits(double value) {
    if (!std::isfinite(value))
        return false;
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc())
        return false;
    int digits = 0;
    for (const char* p = buf; p != end && *p != 'e'; ++p)
        digits += *p >= '0' && *p <= '9';
    return digits <= 15;
}

// A whole number below 10^15 in size: its stored text (15 significant digits) is its digits and ".0", and
// its 15-digit text reads back as it is.
bool IsSmallWhole(double value) {
    return std::fabs(value) < 1e15 && std::trunc(value) == value;
}

} // namespace

std::string_view PreparedStatement::ColumnText(int column) {
    CheckColumn(column);
    // An integer's text is its decimal digits, and a whole real's those digits with ".0" (a negative zero
    // without its sign): written here, without the statement converting its value.
    const int type = sqlite3_column_type(stmt_.get(), column);
    double real = 0;
    if (type == SQLITE_INTEGER ||
        (type == SQLITE_FLOAT && IsSmallWhole(real = sqlite3_column_double(stmt_.get(), column)))) {
        const std::int64_t whole = type == SQLITE_INTEGER ? sqlite3_column_int64(stmt_.get(), column)
                                                          : static_cast<std::int64_t>(real);
        char buf[24];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, whole);
        (void)ec;
        std::string& text = texts_[static_cast<std::size_t>(column)];
        text.assign(buf, end);
        if (type == SQLITE_FLOAT)
            text.append(".0");
        return text;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
    if (!text)
        return {};
    return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column)));
}

// A stored integer reads the same straight from the statement as through its text (which holds all its
// digits), and so does a real whose shortest text has at most 15 significant digits. Any other real goes
// through the stored text as a field's does. The type is asked before any reading converts the value.
std::int64_t PreparedStatement::ColumnInteger(int column) {
    CheckColumn(column);
    if (sqlite3_column_type(stmt_.get(), column) == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt_.get(), column);
    return FieldTextAsInteger(ColumnText(column));
}

double PreparedStatement::ColumnFloat(int column) {
    CheckColumn(column);
    const int type = sqlite3_column_type(stmt_.get(), column);
    if (type == SQLITE_INTEGER)
        return static_cast<double>(sqlite3_column_int64(stmt_.get(), column));
    if (type == SQLITE_FLOAT) {
        const double value = sqlite3_column_double(stmt_.get(), column);
        if (value == 0)
            return 0.0; // the stored text of a negative zero has no sign
        if (IsSmallWhole(value) || ReadsBackFromFifteenDigits(value))
            return value;
    }
    return FieldTextAsFloat(ColumnText(column));
}

void PreparedStatement::Reset() noexcept {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

std::optional<std::vector<std::string>> PreparedStatement::FirstRow() {
    sqlite3_stmt* stmt = stmt_.get();
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        sqlite3_reset(stmt);
        Raise(rc);
    }
    std::optional<std::vector<std::string>> row;
    if (rc == SQLITE_ROW) {
        const int columns = sqlite3_column_count(stmt);
        row.emplace();
        row->reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row->emplace_back(text
                                  ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)))
                                  : std::string());
        }
    }
    sqlite3_reset(stmt);
    ds_.SetReturn(rc);
    return row;
}

} // namespace fluvora
