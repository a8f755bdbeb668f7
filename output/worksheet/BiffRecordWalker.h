#pragma once
// Reads a worksheet file back record by record, as an inside judge of what the writer produced: every
// record's type, its length and whether it stays within the file and within the sheet's dimensions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

struct BiffRecord {
    std::uint16_t type = 0;
    std::size_t offset = 0; // of the record's header in the file
    std::string_view data;
};

struct BiffWalk {
    std::vector<BiffRecord> records;
    std::string fault; // empty when every header and every record's data lies within the bytes
};

// Splits the bytes into records; stops at the first header or data that runs past the end.
BiffWalk WalkBiffRecords(std::string_view bytes);

// The faults of a worksheet as this program writes it (empty when it is sound): BOF first and EOF last with
// nothing after it; each record as long as its type requires (the FONT, FORMAT and LABEL texts as long as
// their own length fields say); a DIMENSIONS record before the first cell, and every cell's row and column
// inside it; cell XFs among those defined; no record type the writer never writes.
std::vector<std::string> CheckWorksheetRecords(std::string_view bytes);

// "0x" and four hexadecimal digits: record types in messages.
std::string HexWord(std::uint16_t v);

} // namespace fluvora
