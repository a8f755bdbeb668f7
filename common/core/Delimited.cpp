/*
 * Splits delimiter-separated text into unquoted fields, and converts between such text and a
 * name=value grid. GridToDelimited quotes any item that holds the delimiter, so SplitDelimited
 * reads it back as one field. Grid values can also be normalised to non-negative whole-number
 * text, and slashes turned into backslashes.
 */
#include "common/core/Delimited.h"

#include "common/core/NumberText.h"
#include "common/core/Quoting.h"

#include <algorithm>

namespace fluvora {

void SplitDelimited(std::string_view text, char delimiter, std::vector<std::string>& list) {
    list.clear();
    // A '"' delimiter would clash with quoting, so the list stays empty.
    if (delimiter == '"')
        return;
    std::string field;
    bool atFieldStart = true;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A quote opens a quoted field only as the field's first character. It is kept in the
        // field so that UnquoteWith can remove it.
        if (atFieldStart && c == '"') {
            quoted = true;
            atFieldStart = false;
            field.push_back(c);
            continue;
        }
        atFieldStart = false;
        if (quoted) {
            field.push_back(c);
            // Inside quotes the delimiter is plain text: in "a,b",c the first field holds a,b. A
            // quote closes the field only before a delimiter or at the end of the text.
            if (c == '"' && (i + 1 == text.size() || text[i + 1] == delimiter))
                quoted = false;
            continue;
        }
        if (c == delimiter) {
            list.push_back(UnquoteWith(field, "\""));
            field.clear();
            atFieldStart = true;
            continue;
        }
        field.push_back(c);
    }
    // The last field is always pushed, so a trailing delimiter gives a trailing empty field.
    list.push_back(UnquoteWith(field, "\""));
}

std::vector<std::string> SplitDelimited(std::string_view text, char delimiter) {
    std::vector<std::string> list;
    SplitDelimited(text, delimiter, list);
    return list;
}

std::string GridToDelimited(const NameValueGrid& grid, char delimiter) {
    // '=' is excluded as well because it separates a name from its value.
    if (delimiter == '"' || delimiter == '=')
        return {};
    std::string out;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (i > 0)
            out.push_back(delimiter);
        const std::string item = grid[i].name + "=" + grid[i].value;
        out += item.find(delimiter) == std::string::npos ? item : QuoteWith(item, "\"");
    }
    return out;
}

void DelimitedToGrid(std::string_view text, char delimiter, NameValueGrid& grid) {
    // The single empty row is what a rejected delimiter leaves behind.
    grid.assign(1, NameValueRow{});
    if (delimiter == '"' || delimiter == '=')
        return;
    const std::vector<std::string> fields = SplitDelimited(text, delimiter);
    grid.assign(fields.size(), NameValueRow{});
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Only the first '=' splits the field: "a=b=c" gives name "a" and value "b=c".
        const std::size_t eq = fields[i].find('=');
        if (eq != std::string::npos)
            grid[i] = NameValueRow{fields[i].substr(0, eq), fields[i].substr(eq + 1)};
    }
}

void NormalizeGridCounts(NameValueGrid& grid, const NumberLocale& loc) {
    for (NameValueRow& row : grid)
        row.value = IntToStrZeroPad(StrToIntNonNeg(row.value, loc), 0);
}

std::string ToBackslashPath(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

} // namespace fluvora
