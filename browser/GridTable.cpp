#include "browser/GridTable.h"
#include "browser/GridFieldText.h"
#include "common/core/NumberText.h"
#include "common/db/DatabaseError.h"
#include "common/db/Dataset.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

namespace fluvora {

namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Holds the connection's own mutex for a whole load: every column read would otherwise take and release
// it, which costs more than the read itself. The mutex is recursive, so the calls inside still work.
class ConnectionLock {
public:
    explicit ConnectionLock(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(mutex_); }
    ~ConnectionLock() { sqlite3_mutex_leave(mutex_); }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

private:
    sqlite3_mutex* mutex_;
};

// Appends the field's text as SQLite gives it; numbers are written here when their text is certain. The
// column's value is read directly: the caller holds the connection's mutex, which makes it a protected
// value, and one call per field is cheaper than three.
void AppendFieldText(sqlite3_value* v, std::string& out) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER:
        AppendIntegerFieldText(sqlite3_value_int64(v), out);
        return;
    case SQLITE_FLOAT:
        if (AppendRealFieldText(sqlite3_value_double(v), out))
            return;
        break;
    default:
        break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (text)
        out.append(text, static_cast<std::size_t>(sqlite3_value_bytes(v)));
}

[[noreturn]] void Raise(Dataset& ds, sqlite3* db, int code) {
    std::string text = ReturnCodeName(code) + " - " + sqlite3_errmsg(db);
    ds.RestoreReturnState({code, text});
    throw DatabaseError(code, ds.Name() + " : " + text);
}

bool IsFloatDeclared(const char* decl) {
    if (decl == nullptr)
        return false;
    std::string d(decl);
    for (char& c : d)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::size_t paren = d.find('(');
    if (paren != std::string::npos)
        d.resize(paren);
    while (!d.empty() && d.back() == ' ')
        d.pop_back();
    return d == "FLOAT" || d == "NUMERIC" || d == "CURRENCY";
}

} // namespace

void GridTable::Load(Dataset& ds, const std::string& sql, bool hasKey,
                     const std::optional<MoneyFormat>& money) {
    ds.Close();
    ds.SetSQL(sql);
    sqlite3* db = ds.Connection();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK)
        Raise(ds, db, rc);

    GridTable t;
    t.hasKey_ = hasKey;
    const int resultColumns = stmt ? sqlite3_column_count(stmt.get()) : 0;
    const int first = hasKey && resultColumns > 0 ? 1 : 0;
    t.columns_ = resultColumns - first;
    std::vector<bool> asMoney(static_cast<std::size_t>(std::max(t.columns_, 0)), false);
    if (money)
        for (int c = 0; c < t.columns_; ++c)
            asMoney[static_cast<std::size_t>(c)] =
                IsFloatDeclared(sqlite3_column_decltype(stmt.get(), c + first));

    std::size_t rows = 0;
    if (stmt) {
        const ConnectionLock lock(db);
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            if (hasKey && resultColumns > 0)
                t.keys_.push_back(static_cast<std::int32_t>(sqlite3_column_int64(stmt.get(), 0)));
            for (int c = 0; c < t.columns_; ++c) {
                sqlite3_value* v = sqlite3_column_value(stmt.get(), c + first);
                if (asMoney[static_cast<std::size_t>(c)] && sqlite3_value_type(v) != SQLITE_NULL)
                    t.text_ += FormatDecimals(sqlite3_value_double(v), money->decimals, money->locale);
                else
                    AppendFieldText(v, t.text_);
                if (t.text_.size() > std::numeric_limits<std::uint32_t>::max())
                    throw DatabaseError(0, ds.Name() + " : the result is too large to show");
                t.ends_.push_back(static_cast<std::uint32_t>(t.text_.size()));
            }
            ++rows;
        }
        if (rc != SQLITE_DONE)
            Raise(ds, db, rc);
    } else {
        rc = SQLITE_OK;
    }
    ds.RestoreReturnState({rc, ReturnCodeName(rc) + " - " + sqlite3_errmsg(db)});
    t.keysOrRows_ = rows;
    // No shrink_to_fit: copying a large result once more would cost time and a second peak of memory.
    *this = std::move(t);
}

std::string_view GridTable::Cell(int row, int column) const {
    if (row < 0 || column < 0 || column >= columns_ || static_cast<std::size_t>(row) >= keysOrRows_)
        return {};
    const std::size_t k =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(text_).substr(begin, ends_[k] - begin);
}

std::int32_t GridTable::Key(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= keys_.size())
        return 0;
    return keys_[static_cast<std::size_t>(row)];
}

int GridTable::RowOfKey(std::int32_t key) const {
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    return it == keys_.end() ? -1 : static_cast<int>(it - keys_.begin());
}

std::vector<int> GridTable::LongestCells(int column, std::size_t atMost) const {
    std::vector<std::pair<std::size_t, int>> best; // (length, row), kept sorted longest first
    for (int r = 0; r < RowCount(); ++r) {
        const std::size_t len = Cell(r, column).size();
        if (best.size() == atMost && (best.empty() || len <= best.back().first))
            continue;
        auto pos =
            std::upper_bound(best.begin(), best.end(), len,
                             [](std::size_t l, const std::pair<std::size_t, int>& e) { return l > e.first; });
        best.insert(pos, {len, r});
        if (best.size() > atMost)
            best.pop_back();
    }
    std::vector<int> rows;
    for (const auto& e : best)
        rows.push_back(e.second);
    return rows;
}

void GridTable::Clear() {
    *this = GridTable();
}

} // namespace fluvora
