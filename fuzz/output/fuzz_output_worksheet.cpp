// Feeds the worksheet writer arbitrary cell texts and numbers in columns of every kind and alignment, and
// arbitrary font names and sizes. Every file it writes must read back through the project's record walker
// without a fault, with one cell record per column of the title row and of every data row.
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "output/worksheet/BiffRecordWalker.h"
#include "output/worksheet/ExportGridToXls.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace fluvora;

// Layout of an input: a byte for the column count (1 to 8), a byte per column for its kind and alignment,
// a byte for the data font's size, then the cells separated by NUL bytes, row after row; a cell of the
// single byte 01 is NULL. The first cell also names the data font.
struct Input {
    WorksheetGrid grid;
    std::vector<ValueRows::Row> rows;
};

Input Parse(std::string_view data) {
    Input in;
    const std::size_t columns = data.empty() ? 1 : 1 + static_cast<unsigned char>(data[0]) % 8;
    data.remove_prefix(data.empty() ? 0 : 1);
    for (std::size_t c = 0; c < columns; ++c) {
        const unsigned char b = data.empty() ? 0 : static_cast<unsigned char>(data[0]);
        data.remove_prefix(data.empty() ? 0 : 1);
        WorksheetColumn column;
        column.title = "C" + std::to_string(c);
        column.kind = static_cast<WorksheetCellKind>(b % 4);
        column.alignment = static_cast<WorksheetAlignment>((b / 4) % 3);
        column.widthPixels = static_cast<int>(b) * 40 - 400; // negative and beyond the 2-byte width too
        in.grid.columns.push_back(column);
    }
    if (!data.empty()) {
        in.grid.dataFont.pointSize = static_cast<signed char>(data[0]) * 4;
        data.remove_prefix(1);
    }
    ValueRows::Row row;
    bool first = true;
    while (!data.empty()) {
        const std::size_t end = data.find('\0');
        const std::string_view cell = data.substr(0, end);
        if (first) {
            in.grid.dataFont.name = std::string(cell);
            in.grid.titleFont.name = std::string(cell.substr(0, 3));
            first = false;
        }
        if (cell == "\x01")
            row.push_back(std::nullopt);
        else
            row.push_back(std::string(cell));
        if (row.size() == columns) {
            in.rows.push_back(std::move(row));
            row.clear();
        }
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    }
    if (!row.empty())
        in.rows.push_back(std::move(row)); // a short last row: its missing columns read as NULL
    return in;
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "worksheet fault: %s\n", why.c_str());
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterCommonTexts(Resources());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t rowCount = in.rows.size();
    ValueRows rows(std::move(in.rows));
    WorksheetBytesResult result;
    try {
        result = WorksheetBytes(in.grid, rows);
    } catch (const WorksheetTooLarge&) {
        if (rowCount + 1 <= kWorksheetMaxRows)
            Fail("refused a sheet that fits");
        return 0;
    }
    if (result.dataRows != rowCount)
        Fail("wrote " + std::to_string(result.dataRows) + " of " + std::to_string(rowCount) + " rows");
    const std::vector<std::string> faults = CheckWorksheetRecords(result.bytes);
    if (!faults.empty())
        Fail(faults.front());
    std::size_t cells = 0;
    for (const BiffRecord& r : WalkBiffRecords(result.bytes).records)
        cells += (r.type == 0x0204 || r.type == 0x0201 || r.type == 0x027E || r.type == 0x0203) ? 1 : 0;
    if (cells != (rowCount + 1) * in.grid.columns.size())
        Fail(std::to_string(cells) + " cell records");
    return 0;
}
