#include "browser/GridTable.h"
#include "browser/GridFieldText.h"
#include "common/core/NumberText.h"
#include "common/core/RecordKeys.h"
#include "common/db/DatabaseError.h"
#include "common/db/Dataset.h"
#include "common/db/FieldConversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fluvora {

namespace {

// Appends the field's text as SQLite gives it, a real's as the shortest text of the number that text stands
// for (as every editor shows a stored number); numbers are written here when their text is certain.
void AppendFieldText(const ResultValue& v, std::string& out) {
    switch (v.Type()) {
    case ValueType::Null:
        return;
    case ValueType::Integer:
        AppendIntegerFieldText(v.AsInteger(), out);
        return;
    case ValueType::Float:
        if (!AppendRealFieldText(v.AsFloat(), out))
            out += StoredNumberText(v.Text(), NumberLocale::sql());
        return;
    default:
        break;
    }
    out.append(v.Text());
}

// The number a money cell shows: the one its field's text stands for, as the editors and the documents
// read it, so all of them round the same number to the currency's decimals.
double StoredReal(const ResultValue& v) {
    const double value = v.AsFloat();
    if (v.Type() != ValueType::Float || !std::isfinite(value))
        return value;
    std::string text;
    AppendFieldText(v, text);
    return FieldTextAsFloat(text);
}

} // namespace

// Fills a table from the rows of a read; the table is emptied (after `started`) when the statement has
// started, so the previous rows are gone before the new ones take memory.
class GridTableBuilder final : public RowVisitor {
public:
    GridTableBuilder(GridTable& table, const GridQuery& query, const std::string& datasetName,
                     std::function<void()> started)
        : table_(table), query_(query), datasetName_(datasetName), started_(std::move(started)) {}

    void Start(const std::vector<ResultColumn>& columns) override {
        if (started_)
            started_();
        table_.Clear();
        const int resultColumns = static_cast<int>(columns.size());
        first_ = query_.hasKey && resultColumns > 0 ? 1 : 0;
        table_.hasKey_ = query_.hasKey;
        table_.columns_ = resultColumns - first_;
        table_.query_ = query_;
        asMoney_.assign(static_cast<std::size_t>(table_.columns_), false);
        if (query_.money)
            for (int c = 0; c < table_.columns_; ++c) {
                const FieldKind kind = columns[static_cast<std::size_t>(c + first_)].kind;
                asMoney_[static_cast<std::size_t>(c)] =
                    kind == FieldKind::Float || kind == FieldKind::Currency;
            }
    }

    void Row(const ResultRow& row) override {
        if (first_ == 1) {
            // A key the program cannot hold names no record it can open; cut to 32 bits it would name
            // another one. Its row is left out.
            const std::optional<std::int32_t> key = HeldKey(row.Value(0).AsInteger());
            if (!key)
                return;
            table_.keys_.push_back(*key);
        }
        std::string& text = table_.text_;
        for (int c = 0; c < table_.columns_; ++c) {
            const ResultValue v = row.Value(c + first_);
            if (asMoney_[static_cast<std::size_t>(c)] && v.Type() != ValueType::Null)
                text += FormatDecimals(StoredReal(v), query_.money->decimals, query_.money->locale);
            else
                AppendFieldText(v, text);
            if (text.size() > std::numeric_limits<std::uint32_t>::max())
                throw DatabaseError(0, datasetName_ + " : the result is too large to show");
            table_.ends_.push_back(static_cast<std::uint32_t>(text.size()));
        }
        ++table_.rows_;
    }

private:
    GridTable& table_;
    const GridQuery& query_;
    const std::string& datasetName_;
    std::function<void()> started_;
    int first_ = 0;
    std::vector<bool> asMoney_;
};

void GridTable::Load(Dataset& ds, const GridQuery& query, const std::function<void()>& releasing) {
    const std::optional<GridQuery> previous = query_;
    bool started = false;
    GridTableBuilder builder(*this, query, ds.Name(), [&] {
        if (releasing)
            releasing();
        started = true;
    });
    ds.SetSQL(query.sql);
    try {
        ds.ReadRows(builder);
    } catch (...) {
        if (!started)
            throw;
        Clear();
        if (previous) {
            // The failure stays what the error policy sees: the failing statement and its return state.
            const Dataset::ReturnState failure = ds.SaveReturnState();
            try {
                GridTableBuilder again(*this, *previous, ds.Name(), {});
                ds.SetSQL(previous->sql);
                ds.ReadRows(again);
            } catch (...) {
                Clear();
            }
            ds.SetSQL(query.sql);
            ds.RestoreReturnState(failure);
        }
        throw;
    }
    // No shrink_to_fit: copying a large result once more would cost time and a second peak of memory.
}

std::string_view GridTable::Cell(int row, int column) const {
    if (row < 0 || column < 0 || column >= columns_ || static_cast<std::size_t>(row) >= rows_)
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
    // Swapping with empty containers hands their memory back (clear() would keep the capacity).
    *this = GridTable();
}

} // namespace fluvora
