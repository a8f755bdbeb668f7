/*
 * Parses CSV text in one pass, character by character. A few flags track whether the current field
 * is quoted, inside open quotes, or started. Finished fields collect into records, and each field
 * stays an optional string so that NULL and "" differ. The first record becomes the header, and
 * every later record must match its width. CsvTable::text later finds a column by a case-blind
 * linear search on each call. Errors carry the source name and a line number.
 */
#include "calculator/Csv.h"

#include <stdexcept>

namespace fluvora::calc {
namespace {

// Only ASCII a to z are folded, so "kod" matches "KOD", while non-ASCII UTF-8 bytes must match
// exactly.
bool SameAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') {
            x = static_cast<char>(x - 'a' + 'A');
        }
        if (y >= 'a' && y <= 'z') {
            y = static_cast<char>(y - 'a' + 'A');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void Fail(std::string_view source, std::size_t line, std::string_view what) {
    throw std::runtime_error(std::string(source) + ":" + std::to_string(line) + ": " + std::string(what));
}

} // namespace

// With duplicate header names, the first one wins.
int CsvTable::column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (SameAsciiNoCase(header[i], name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string CsvTable::text(std::size_t row, std::string_view name) const {
    const int c = column(name);
    if (c < 0) {
        throw std::runtime_error("no column " + std::string(name));
    }
    // at() throws std::out_of_range for a row index past the data.
    const auto& v = rows.at(row).at(static_cast<std::size_t>(c));
    return v ? *v : std::string();
}

CsvTable ParseCsv(std::string_view text, std::string_view sourceName) {
    std::vector<std::vector<std::optional<std::string>>> records;
    std::vector<std::optional<std::string>> record;
    std::string field;
    bool quoted = false;   // the current field was quoted
    bool inQuotes = false; // inside an open quote
    bool fieldStarted = false;
    // Counts physical lines, including line ends inside quoted fields, so a parse error names the
    // line where it is found.
    std::size_t line = 1;
    std::size_t i = 0;
    // A leading UTF-8 byte order mark is skipped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        i = 3;
    }
    auto endField = [&] {
        // An unquoted empty field is NULL, while "" is the empty text.
        if (quoted || !field.empty()) {
            record.emplace_back(field);
        } else {
            record.emplace_back(std::nullopt);
        }
        field.clear();
        quoted = false;
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        records.push_back(std::move(record));
        record.clear();
    };
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (inQuotes) {
            if (ch == '"') {
                // A doubled quote inside quotes yields one quote, so "a""b" reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (ch == '\n') {
                    ++line;
                }
                field.push_back(ch);
            }
            continue;
        }
        if (ch == '"') {
            // A quote after unquoted text, as in ab"c, is refused.
            if (fieldStarted && !quoted) {
                Fail(sourceName, line, "quote inside an unquoted field");
            }
            if (quoted) {
                Fail(sourceName, line, "text after a closing quote");
            }
            quoted = true;
            inQuotes = true;
            fieldStarted = true;
        } else if (ch == ',') {
            endField();
        } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // CR LF: the LF ends the record.
        } else if (ch == '\n') {
            endRecord();
            ++line;
        } else {
            if (quoted) {
                Fail(sourceName, line, "text after a closing quote");
            }
            field.push_back(ch);
            fieldStarted = true;
        }
    }
    if (inQuotes) {
        Fail(sourceName, line, "unterminated quote");
    }
    // A last line without a line end still forms a record, while a final LF adds no empty record.
    if (fieldStarted || !record.empty()) {
        endRecord();
    }
    CsvTable table;
    // Empty text, or a byte order mark alone, fails here.
    if (records.empty()) {
        Fail(sourceName, 1, "no header row");
    }
    for (auto& name : records.front()) {
        // A NULL header name becomes "".
        table.header.push_back(name.value_or(std::string()));
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        // r + 1 is the record's number counting the header as 1; a blank line in the middle is a
        // one-field record and fails here unless the header has one column.
        if (records[r].size() != table.header.size()) {
            Fail(sourceName, r + 1,
                 "row has " + std::to_string(records[r].size()) + " fields, header has " +
                     std::to_string(table.header.size()));
        }
        table.rows.push_back(std::move(records[r]));
    }
    return table;
}

} // namespace fluvora::calc
