/*
 * Row sources for the worksheet writer: DatasetRows reads a dataset's records, NumberTextColumns
 * rewrites chosen columns of another source, and ValueRows walks rows held in memory. Value reads
 * the current row, so callers call First, then Next, and read values in between.
 */
#include "output/worksheet/WorksheetRows.h"

#include "common/core/NumberText.h"

#include <algorithm>

namespace fluvora {

bool DatasetRows::First() {
    // A closed dataset gives no rows rather than being opened.
    if (!ds_.Active())
        return false;
    ds_.First();
    return !ds_.Eof();
}

bool DatasetRows::Next() {
    ds_.Next();
    return !ds_.Eof();
}

std::optional<std::string_view> DatasetRows::Value(std::size_t column) const {
    if (column >= ds_.FieldCount())
        return std::nullopt;
    const Field field = ds_.Fields(column);
    if (field.IsNull())
        return std::nullopt;
    return field.TextView();
}

std::optional<std::string_view> NumberTextColumns::Value(std::size_t column) const {
    const std::optional<std::string_view> value = rows_.Value(column);
    // Nulls, values for which IsOwnStoredNumberText holds and columns not listed pass through
    // unchanged.
    if (!value || IsOwnStoredNumberText(*value) ||
        std::find(columns_.begin(), columns_.end(), column) == columns_.end())
        return value;
    text_ = StoredNumberText(*value, NumberLocale::sql());
    // StoredNumberText keeps a text that is no number (turning its '.' into the same '.'), but writes "0"
    // for an empty one: an empty text stays empty.
    if (value->empty())
        return value;
    return std::string_view(text_);
}

bool ValueRows::First() {
    current_ = 0;
    return !rows_.empty();
}

bool ValueRows::Next() {
    // Once past the end, Next stays there and keeps returning false.
    if (current_ < rows_.size())
        ++current_;
    return current_ < rows_.size();
}

std::optional<std::string_view> ValueRows::Value(std::size_t column) const {
    // A null entry, a short row or a position past the end gives no value, which the writer turns
    // into a blank.
    if (current_ >= rows_.size() || column >= rows_[current_].size() || !rows_[current_][column])
        return std::nullopt;
    return std::string_view(*rows_[current_][column]);
}

} // namespace fluvora
