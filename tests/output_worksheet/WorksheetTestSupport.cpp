/*
 * Turns hand-written hex text into bytes, then walks records that each start with a little-endian
 * 16-bit type and a 16-bit data length. It can dump those records, collect the cell records by row
 * and column, and read values back out of LABEL, RK and NUMBER cells. It also builds the
 * little-endian bytes that expected records are made of. PartListGrid gives the five-column layout
 * behind the golden comparisons. ExportDb copies a database fixture into a temporary directory,
 * points its Datasets at the copy, registers the built-in texts and runs SQL on the copy by path.
 */
#include "WorksheetTestSupport.h"

#include "common/core/CommonTexts.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "support/SqlFile.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace fluvora::test {

namespace {

// Gives the value 0 to 15 of a hex digit in either case, and -1 for any other character, which
// BytesOfHexText turns into an error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Writes each byte as two uppercase digits, with one blank between bytes and none at either end,
// so bytes 0x0A 0xFF give "0A FF"; empty input writes nothing.
void AppendHex(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Going through unsigned char keeps b >> 4 in 0..15 for bytes above 0x7F instead of a
        // sign-extended negative index.
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (i)
            out += ' ';
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
}

// Little-endian: s[at] is the low byte, so bytes 04 02 give 0x0204; the caller must make sure both
// bytes exist.
std::uint16_t U16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      (static_cast<unsigned char>(s[at + 1]) << 8));
}

} // namespace

// Pairs digits high nibble first and skips blanks, tabs and carriage returns anywhere, even
// between the two digits of one byte; '#' drops the rest of the line and a line feed ends the
// comment. For example "0 4 # x\n02" gives 0x04 0x02.
std::string BytesOfHexText(std::string_view text) {
    std::string out;
    // -1 means no high nibble is waiting for its partner.
    int high = -1;
    bool comment = false;
    for (char c : text) {
        if (c == '\n') {
            comment = false;
            continue;
        }
        if (comment || c == ' ' || c == '\t' || c == '\r')
            continue;
        if (c == '#') {
            comment = true;
            continue;
        }
        const int d = HexDigit(c);
        if (d < 0)
            throw std::runtime_error(std::string("not a hex digit: ") + c);
        if (high < 0) {
            high = d;
        } else {
            out.push_back(static_cast<char>(high * 16 + d));
            high = -1;
        }
    }
    // Without this check, a lone last digit would be dropped silently.
    if (high >= 0)
        throw std::runtime_error("odd number of hex digits");
    return out;
}

// A record is a 4-byte header (type, then data length) and that many data bytes; each line shows
// the offset, the two type bytes as stored (0x0204 shows as "04 02"), the length in decimal and
// the data.
std::string RecordDump(std::string_view bytes) {
    std::string out;
    std::size_t pos = 0;
    // Written as size - pos so the subtraction cannot wrap: pos only advances past a record whose
    // length was checked to fit, so pos never exceeds size.
    while (bytes.size() - pos >= 4) {
        const std::size_t length = U16(bytes, pos + 2);
        if (bytes.size() - pos - 4 < length)
            break;
        out += std::to_string(pos) + ": ";
        AppendHex(out, bytes.substr(pos, 2));
        out += " | " + std::to_string(length) + " | ";
        AppendHex(out, bytes.substr(pos + 4, length));
        out += '\n';
        pos += 4 + length;
    }
    // Bytes that form no whole record, such as a header whose length runs past the end, are shown
    // raw instead of being lost.
    if (pos < bytes.size()) {
        out += std::to_string(pos) + ": tail ";
        AppendHex(out, bytes.substr(pos));
        out += '\n';
    }
    return out;
}

// Walks records as RecordDump does and keeps BLANK, LABEL, NUMBER and RK records keyed by (row,
// column) from their first two data words; a later record for the same cell replaces the earlier
// one.
std::map<std::pair<int, int>, CellRecord> CellsOf(std::string_view bytes) {
    std::map<std::pair<int, int>, CellRecord> cells;
    std::size_t pos = 0;
    while (bytes.size() - pos >= 4) {
        const std::uint16_t type = U16(bytes, pos);
        const std::size_t length = U16(bytes, pos + 2);
        if (bytes.size() - pos - 4 < length)
            break;
        // length >= 6 keeps the reads of row, column and XF at pos + 4, 6 and 8 inside the record.
        if ((type == 0x0204 || type == 0x0201 || type == 0x027E || type == 0x0203) && length >= 6) {
            CellRecord cell;
            cell.type = type;
            cell.xf = U16(bytes, pos + 8);
            // The record is kept with its 4-byte header, so offsets into it are data offsets plus
            // 4.
            cell.record = std::string(bytes.substr(pos, 4 + length));
            cells[{U16(bytes, pos + 4), U16(bytes, pos + 6)}] = cell;
        }
        pos += 4 + length;
    }
    return cells;
}

// In the stored record the text length sits at offset 10 and the text starts at 12 (header 4, then
// row, column and XF). A size of at least 12 keeps both length bytes readable, and substr clamps a
// length that overruns the record.
std::string LabelText(const CellRecord& cell) {
    if (cell.type != 0x0204 || cell.record.size() < 12)
        return "<not a label>";
    return cell.record.substr(12, U16(cell.record, 10));
}

// Only the 14-byte RK record (header 4, cell 6, value 4) qualifies; anything else gives -1, which
// a raw value of 0xFFFFFFFE also gives. The arithmetic shift drops the two flag bits and keeps the
// sign, so raw 30 gives 7.
std::int32_t RkInteger(const CellRecord& cell) {
    if (cell.type != 0x027E || cell.record.size() != 14)
        return -1;
    std::uint32_t raw = 0;
    std::memcpy(&raw, cell.record.data() + 10, 4);
    return static_cast<std::int32_t>(raw) >> 2;
}

// Only the 18-byte NUMBER record qualifies, else -1. The eight value bytes are folded in from the
// last one to the first, so the byte at offset 10 ends up lowest, whatever the host's byte order.
double NumberValue(const CellRecord& cell) {
    if (cell.type != 0x0203 || cell.record.size() != 18)
        return -1;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(cell.record[10 + static_cast<std::size_t>(i)]);
    return std::bit_cast<double>(bits);
}

// Low byte first: 0x0204 gives 04 02.
std::string Le16(std::uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// Low half first, so 0x12345678 gives 78 56 34 12.
std::string Le32(std::uint32_t v) {
    return Le16(static_cast<std::uint16_t>(v & 0xFFFF)) + Le16(static_cast<std::uint16_t>(v >> 16));
}

// The double's bit pattern, low 32 bits first, which is the order NumberValue reads back.
std::string LeDouble(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return Le32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)) +
           Le32(static_cast<std::uint32_t>(bits >> 32));
}

// Three wide, left-aligned text columns and two narrow, right-aligned Integer columns, plus fixed
// fonts and colours; all of it feeds the bytes compared with the golden file.
WorksheetGrid PartListGrid() {
    WorksheetGrid grid;
    const auto text = WorksheetCellKind::Label;
    const auto whole = WorksheetCellKind::Integer;
    const auto left = WorksheetAlignment::Left;
    const auto right = WorksheetAlignment::Right;
    grid.columns = {{"COD_ARTICOL", 300, left, text},
                    {"CANTITATE", 300, left, text},
                    {"PRET", 300, left, text},
                    {"DATA_LIVRARE", 100, right, whole},
                    {"DATA_CLIENT", 100, right, whole}};
    grid.dataFont = {"Verdana", 9, wfsItalic};
    grid.titleFont = {"Tahoma", 8, wfsBold};
    grid.titleFontColour = {0x11, 0x22, 0x33};
    grid.fixedColour = {0xF0, 0xF0, 0xF0};
    grid.dataFontColour = {0x01, 0x02, 0x03};
    grid.backgroundColour = {0xFF, 0xFF, 0xFE};
    grid.windowFrameColour = {0x64, 0x64, 0x64};
    grid.windowColour = {0xFF, 0xFF, 0xFF};
    return grid;
}

// file_ can be built from dir_ because dir_ is declared first. The fixture is copied before the
// datasets are pointed at it, and copy_file throws if the target already exists.
ExportDb::ExportDb() : file_(dir_.file("dravolit.sdb")) {
    std::filesystem::copy_file(BinaryDir() / "fixtures" / "db" / "installed_ro.sdb", file_);
    datasets_.SetFileName(file_.string());
    RegisterTexts();
}

// Works on the copied file by path rather than through datasets_, so a test can read what is
// actually on disk.
std::string ExportDb::Scalar(const std::string& sql) const {
    return SqlScalar(file_.string(), sql);
}

void ExportDb::Exec(const std::string& sql) const {
    SqlExec(file_.string(), sql);
}

// The catalogue row always gets unit price 1. Only the name is quoted; quantity and price are
// pasted into the SQL as they stand, so price must be an SQL literal such as 58.05, and an empty
// string stores NULL.
void ExportDb::AddPartRow(std::int32_t chimneyId, std::int32_t partId, const std::string& name, int quantity,
                          const std::string& price) const {
    const std::string id = std::to_string(partId);
    Exec("INSERT INTO alkatreszek (azon, NEV, EGYSEGAR) VALUES (" + id + ", " + QuoteWith(name, "'") +
         ", 1);");
    Exec("INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, alkatreszazon, mennyiseg, egysegar) VALUES (" +
         std::to_string(chimneyId) + ", " + id + ", " + std::to_string(quantity) + ", " +
         (price.empty() ? std::string("NULL") : price) + ");");
}

std::int64_t ExportDb::TodayDayNumber() const {
    // Whole days from 1899-12-30 by the engine's clock, the worksheet's day origin; the cast
    // truncates the time of day, so any moment of 2024-01-15 gives 45306.
    return std::stoll(Scalar("SELECT cast(julianday('now') - julianday('1899-12-30') as integer)"));
}

// Fills the shared resource store with the common texts; ExportDb's constructor and each writer
// test call it.
void RegisterTexts() {
    RegisterCommonTexts(Resources());
}

} // namespace fluvora::test
