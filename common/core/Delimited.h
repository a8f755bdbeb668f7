#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/core/NumberLocale.h"

namespace fluvora {

// Fields of a delimited text. A field that starts with '"' is quoted: inside it the delimiter has no effect,
// and a '"' ends it only when the delimiter or the end of the text follows. Each field is unquoted
// (UnquoteWith '"'). The text after the last delimiter is always a field, so "" gives one empty field.
// A delimiter that is '"' gives no field at all. The list is cleared first.
void SplitDelimited(std::string_view text, char delimiter, std::vector<std::string>& list);
std::vector<std::string> SplitDelimited(std::string_view text, char delimiter);

// One row of a two-column name=value grid (the uptake-rubber grids: rubber code, count). The widget
// adapter copies its cells into and out of this model.
struct NameValueRow {
    std::string name;
    std::string value;
    friend bool operator==(const NameValueRow&, const NameValueRow&) = default;
};
using NameValueGrid = std::vector<NameValueRow>;

// name=value of every row joined by the delimiter; an item holding the delimiter is quoted (QuoteWith '"').
// A delimiter that is '"' or '=' gives "".
std::string GridToDelimited(const NameValueGrid& grid, char delimiter);
// The grid becomes one empty row; unless the delimiter is '"' or '=', it then gets one row per field of the
// text, filled from fields holding '=' (name before the first '=', value after it); other rows stay empty.
void DelimitedToGrid(std::string_view text, char delimiter, NameValueGrid& grid);
// Every value rewritten as the decimal text of StrToIntNonNeg (blanks, letters, negatives become "0").
void NormalizeGridCounts(NameValueGrid& grid, const NumberLocale& loc);

// Every '/' replaced by '\'.
std::string ToBackslashPath(std::string_view text);

} // namespace fluvora
