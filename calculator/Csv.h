#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::calc {

// One CSV table of the catalogue files: a header row of column names and the data rows.
// An unquoted empty field is NULL (no value); a quoted empty field ("") is the empty text.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::optional<std::string>>> rows;

    // Index of a column, names compared without regard to ASCII case; -1 when missing.
    int column(std::string_view name) const;
    // The value of a column in a row, or "" for NULL. Throws std::runtime_error for a missing column.
    std::string text(std::size_t row, std::string_view name) const;
};

// Parses comma-separated text (RFC 4180 quoting, LF or CR LF line ends, a final line end optional).
// Throws std::runtime_error naming the line for an unterminated quote or a row of the wrong width.
CsvTable ParseCsv(std::string_view text, std::string_view sourceName);

} // namespace fluvora::calc
