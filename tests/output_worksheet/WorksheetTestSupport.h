#pragma once
// Helpers of the worksheet tests: golden bytes written as commented hex, record dumps for failure messages,
// the cells of a file, and a copy of the Romanian database fixture with a chimney's part rows.
#include "common/db/Datasets.h"
#include "output/worksheet/WorksheetGrid.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fluvora::test {

// Hex byte pairs separated by blanks; '#' starts a comment up to the end of the line.
std::string BytesOfHexText(std::string_view text);

// One line per record: offset, type, data length and the data as hex. Bytes after the last whole record
// are shown as a tail, so a dump of any bytes is readable.
std::string RecordDump(std::string_view bytes);

// The cell records of a worksheet file by (row, column): type and the whole record (header included).
struct CellRecord {
    std::uint16_t type = 0;
    std::uint16_t xf = 0;
    std::string record;
};
std::map<std::pair<int, int>, CellRecord> CellsOf(std::string_view bytes);
// The text of a LABEL record (Windows-1250 bytes as they stand).
std::string LabelText(const CellRecord& cell);
// The value of an RK record whose integer flag is set, and of a NUMBER record.
std::int32_t RkInteger(const CellRecord& cell);
double NumberValue(const CellRecord& cell);

// Little-endian bytes of a number, for expected records.
std::string Le16(std::uint16_t v);
std::string Le32(std::uint32_t v);
std::string LeDouble(double v);

// The five columns and the look of the golden part list.
WorksheetGrid PartListGrid();

// A copy of build/fixtures/db/installed_ro.sdb with its datasets, and outside access to judge it.
class ExportDb {
public:
    ExportDb();
    Datasets& ds() { return datasets_; }
    const TempDir& dir() const { return dir_; }
    std::string Scalar(const std::string& sql) const;
    void Exec(const std::string& sql) const;

    // Adds a catalogue part and a part row of the chimney (the price NULL when `price` is empty).
    void AddPartRow(std::int32_t chimneyId, std::int32_t partId, const std::string& name, int quantity,
                    const std::string& price) const;
    // Today as the database engine counts it for info.mainap.
    std::int64_t TodayDayNumber() const;

private:
    TempDir dir_;
    std::filesystem::path file_;
    Datasets datasets_;
};

// Registers the built-in texts once.
void RegisterTexts();

} // namespace fluvora::test
