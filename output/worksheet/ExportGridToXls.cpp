/*
 * Turns a grid description and a row source into a single-sheet BIFF worksheet held in memory,
 * then writes it to the file in one atomic step. SheetWriter appends records to a BiffBuffer in a
 * fixed order that WorksheetBytes drives: Header, TitleRow, one DataRow per record, then End,
 * which patches the row count into DIMENSIONS at the offset Header noted and hands the bytes over.
 * Each data cell becomes a BLANK, RK, NUMBER or LABEL record, chosen by its column's kind and by
 * whether its text reads as that kind. Counts of cut texts and replaced characters build up in the
 * shared WorksheetBytesResult as labels are written.
 */
#include "output/worksheet/ExportGridToXls.h"

#include "common/core/AtomicFile.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "output/worksheet/BiffBuffer.h"
#include "output/worksheet/WorksheetDayNumber.h"
#include "output/worksheet/WorksheetText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace fluvora {

namespace {

// Record type numbers, written at the head of each BIFF record; these are the only record types
// this writer emits.
enum : std::uint16_t {
    rtBlank = 0x0201,
    rtBof = 0x0409,
    rtCodePage = 0x0042,
    rtColInfo = 0x007D,
    rtDimensions = 0x0200,
    rtEof = 0x000A,
    rtFont = 0x0231,
    rtFormat = 0x041E,
    rtGuts = 0x0080,
    rtLabel = 0x0204,
    rtNumber = 0x0203,
    rtPalette = 0x0092,
    rtRk = 0x027E,
    rtXf = 0x0443,
};

// The code page the CODEPAGE record declares, by which readers interpret the byte texts of labels,
// font names and formats.
constexpr std::uint16_t kWindows1250 = 1250;
// Palette indices of the colours the fonts name.
constexpr std::uint8_t kTitleFontColourIndex = 8;
// These indices follow from Palette's order: the title font colour is written first and the data
// font colour third of the entries from index 8, so reordering Palette means changing these.
constexpr std::uint8_t kDataFontColourIndex = 10;
// The XFs that cells use.
constexpr std::uint16_t kTitleXf = 22;
// An index into kXfs, given to every column by its COLINFO record, as kTitleXf is given to every
// title cell.
constexpr std::uint16_t kDefaultColumnXf = 15;
// The RK integer range: 30 bits with the sign.
constexpr std::int64_t kRkMin = -(std::int64_t{1} << 29);
constexpr std::int64_t kRkMax = (std::int64_t{1} << 29) - 1;

// The 12 data bytes of the 34 XF records, in file order.
using XfData = std::array<std::uint8_t, 12>;
// Three shared rows of the table below, differing only in their first byte.
constexpr XfData kStyleFont0{0x00, 0x00, 0xF5, 0xFF, 0x20, 0xF4, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00};
constexpr XfData kStyleFont1{0x01, 0x00, 0xF5, 0xFF, 0x20, 0xF4, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00};
constexpr XfData kStyleFont2{0x02, 0x00, 0xF5, 0xFF, 0x20, 0xF4, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00};
// Header writes these in this order, so a cell's XF number is its index here; DataXf and the XF
// constants rely on that, and inserting an entry shifts every later index.
constexpr std::array<XfData, 34> kXfs{{
    {0x00, 0x00, 0xF5, 0xFF, 0x20, 0x00, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00}, // 0
    kStyleFont1,                                                              // 1
    kStyleFont1,                                                              // 2
    kStyleFont2,                                                              // 3
    kStyleFont2,                                                              // 4
    kStyleFont0,                                                              // 5
    kStyleFont0,                                                              // 6
    kStyleFont0,                                                              // 7
    kStyleFont0,                                                              // 8
    kStyleFont0,                                                              // 9
    kStyleFont0,                                                              // 10
    kStyleFont0,                                                              // 11
    kStyleFont0,                                                              // 12
    kStyleFont0,                                                              // 13
    kStyleFont0,                                                              // 14
    {0x00, 0x00, 0x01, 0x00, 0x20, 0x00, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00}, // 15 default cell XF
    {0x01, 0x21, 0xF5, 0xFF, 0x20, 0xF8, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00}, // 16
    {0x01, 0x1F, 0xF5, 0xFF, 0x20, 0xF8, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00}, // 17
    {0x01, 0x20, 0xF5, 0xFF, 0x20, 0xF8, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00}, // 18
    {0x01, 0x1E, 0xF5, 0xFF, 0x20, 0xF8, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00}, // 19
    {0x01, 0x0D, 0xF5, 0xFF, 0x20, 0xF8, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00}, // 20
    {0x05, 0x00, 0x01, 0x00, 0x21, 0x78, 0x41, 0x03, 0xA1, 0xA1, 0xA1, 0xA1}, // 21
    {0x06, 0x00, 0x01, 0x00, 0x22, 0x78, 0x41, 0x02, 0x71, 0x71, 0x71, 0x71}, // 22 titles
    {0x07, 0x00, 0x01, 0x00, 0x21, 0x78, 0xC1, 0x02, 0x00, 0x00, 0x00, 0x00}, // 23
    {0x05, 0x00, 0x01, 0x00, 0x22, 0x78, 0xC1, 0x02, 0xB9, 0xB9, 0xB9, 0xB9}, // 24 data, centre
    {0x05, 0x00, 0x01, 0x00, 0x21, 0x78, 0xC1, 0x02, 0xB9, 0xB9, 0xB9, 0xB9}, // 25 data, left
    {0x05, 0x00, 0x01, 0x00, 0x23, 0x78, 0xC1, 0x02, 0xB9, 0xB9, 0xB9, 0xB9}, // 26 data, right
    {0x05, 0x01, 0x01, 0x00, 0x22, 0x78, 0xC1, 0x02, 0xB9, 0xB9, 0xB9, 0xB9}, // 27 date, centre
    {0x05, 0x01, 0x01, 0x00, 0x21, 0x78, 0xC1, 0x02, 0xB9, 0xB9, 0xB9, 0xB9}, // 28 date, left
    {0x05, 0x01, 0x01, 0x00, 0x23, 0x78, 0xC1, 0x02, 0xB9, 0xB9, 0xB9, 0xB9}, // 29 date, right
    {0x05, 0x00, 0x01, 0x00, 0x22, 0x78, 0xC1, 0x02, 0xB9, 0x00, 0xB9, 0x00}, // 30
    {0x08, 0x00, 0x01, 0x00, 0x22, 0x78, 0x41, 0x02, 0x71, 0x71, 0x71, 0x00}, // 31
    {0x09, 0x00, 0x01, 0x00, 0x21, 0x78, 0xC1, 0x02, 0xB9, 0xB9, 0xB9, 0xB9}, // 32
    {0x09, 0x00, 0x01, 0x00, 0x21, 0x78, 0xC1, 0x02, 0xB9, 0x00, 0xB9, 0x00}, // 33
}};

// The XF of a data cell by its column's alignment and whether it holds a date.
std::uint16_t DataXf(WorksheetAlignment alignment, bool date) {
    // The date variant is always the plain XF plus 3 (24/27, 25/28, 26/29); Centre, and any value
    // the switch does not name, falls through to the centred pair.
    switch (alignment) {
    case WorksheetAlignment::Left:
        return date ? 28 : 25;
    case WorksheetAlignment::Right:
        return date ? 29 : 26;
    case WorksheetAlignment::Centre:
        break;
    }
    return date ? 27 : 24;
}

// from_chars takes no leading '+', so it is stripped first; the whole text must be consumed, so "
// 12", "12 " and "1.5" fail, as do empty text, a lone "+" and values beyond int64.
bool ParseWhole(std::string_view s, std::int64_t& out) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// The same rules as ParseWhole for doubles; from_chars also accepts "inf" and "nan", which
// isfinite turns away, so every NUMBER record gets a finite value.
bool ParseReal(std::string_view s, double& out) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Writes one sheet into buffer_ in the order WorksheetBytes calls it: Header, TitleRow, DataRow
// per record, End. It holds the grid and the result by reference, so both must outlive it; result_
// gathers the label counts as cells are written and receives the bytes at End.
class SheetWriter {
public:
    SheetWriter(const WorksheetGrid& grid, WorksheetBytesResult& result) : grid_(grid), result_(result) {}

    // BOF has to open the stream; DIMENSIONS comes last so that its field offset is known to End.
    void Header() {
        Bof();
        CodePage();
        Guts();
        Palette();
        Fonts();
        Formats();
        for (const XfData& xf : kXfs)
            buffer_.Record(rtXf, std::string_view(reinterpret_cast<const char*>(xf.data()), xf.size()));
        ColInfos();
        Dimensions();
    }

    // Row 0 holds each column's title as a label in the title XF, whatever the column's kind.
    void TitleRow() {
        for (std::size_t c = 0; c < grid_.columns.size(); ++c)
            Label(0, c, kTitleXf, grid_.columns[c].title);
    }

    // The grid's column count, not the source's, sets how many cells a row gets; a column for
    // which Value gives no value is written as a blank.
    void DataRow(std::size_t row, const WorksheetRows& rows) {
        for (std::size_t c = 0; c < grid_.columns.size(); ++c)
            Cell(row, c, grid_.columns[c], rows.Value(c));
    }

    void End(std::size_t rowsWritten) {
        // rowsWritten counts the title row too: with 3 data rows WorksheetBytes passes 4, the
        // "last row + 1" of rows 0 to 3; dimensionsAt_ + 2 is that field, after the first-row
        // field.
        buffer_.PatchU16(dimensionsAt_ + 2, static_cast<std::uint16_t>(rowsWritten));
        buffer_.Record(rtEof, {});
        // The buffer is moved out, so End must be the writer's last call.
        result_.bytes = std::move(buffer_.Bytes());
    }

private:
    void Bof() {
        buffer_.BeginRecord(rtBof);
        buffer_.PutU16(0);      // version
        buffer_.PutU16(0x0010); // worksheet
        buffer_.PutU16(0);      // build
        buffer_.EndRecord();
    }

    void CodePage() {
        buffer_.BeginRecord(rtCodePage);
        buffer_.PutU16(kWindows1250);
        buffer_.EndRecord();
    }

    void Guts() { buffer_.Record(rtGuts, std::string_view("\0\0\0\0\0\0\0\0", 8)); }

    void Palette() {
        buffer_.BeginRecord(rtPalette);
        // Six colours for palette indices 8 to 13, in the order of the list below; each entry is
        // red, green, blue and a zero byte.
        buffer_.PutU16(6);
        for (const WorksheetRgb& c : {grid_.titleFontColour, grid_.fixedColour, grid_.dataFontColour,
                                      grid_.backgroundColour, grid_.windowFrameColour, grid_.windowColour}) {
            buffer_.PutU8(c.red);
            buffer_.PutU8(c.green);
            buffer_.PutU8(c.blue);
            buffer_.PutU8(0);
        }
        buffer_.EndRecord();
    }

    void Font(int pointSize, std::uint8_t style, std::uint16_t colour, std::string_view name) {
        // The name is a font family's, plain ASCII in practice; it is cut to the one-byte length.
        std::string encoded;
        AppendWorksheetText(encoded, name, 255);
        // The height goes in twentieths of a point; clamping to 1..409 points keeps it within two
        // bytes (409 * 20 = 8180), and a 10-point font gives 200.
        const int twips = std::clamp(pointSize, 1, 409) * 20;
        buffer_.BeginRecord(rtFont);
        buffer_.PutU16(static_cast<std::uint16_t>(twips));
        // Only the four WorksheetFontStyle flags are kept.
        buffer_.PutU8(style & 0x0F);
        buffer_.PutU8(0);
        buffer_.PutU16(colour);
        // The length byte counts the encoded bytes, which AppendWorksheetText was limited to 255.
        buffer_.PutU8(static_cast<std::uint8_t>(encoded.size()));
        buffer_.PutBytes(encoded);
        buffer_.EndRecord();
    }

    void Fonts() {
        // Six fonts in a fixed order: four default Arial fonts, then the data font in the data
        // colour and the title font in the title colour.
        for (int i = 0; i < 4; ++i)
            Font(10, 0, 0x7FFF, "Arial");
        Font(grid_.dataFont.pointSize, grid_.dataFont.style, kDataFontColourIndex, grid_.dataFont.name);
        Font(grid_.titleFont.pointSize, grid_.titleFont.style, kTitleFontColourIndex, grid_.titleFont.name);
    }

    void FormatRecord(std::string_view text) {
        buffer_.BeginRecord(rtFormat);
        buffer_.PutU16(0);
        // A one-byte length: only the short fixed texts of Formats pass through here.
        buffer_.PutU8(static_cast<std::uint8_t>(text.size()));
        buffer_.PutBytes(text);
        buffer_.EndRecord();
    }

    void Formats() {
        // The order of these records fixes each format's index.
        FormatRecord("General");
        FormatRecord("dd/mm/yyyy");
    }

    void ColInfos() {
        for (std::size_t c = 0; c < grid_.columns.size(); ++c) {
            // Width in 1/256 of a character: 36 per pixel, kept within the two bytes.
            const long width = std::clamp(static_cast<long>(grid_.columns[c].widthPixels) * 36, 0L, 0xFFFFL);
            buffer_.BeginRecord(rtColInfo);
            // First and last column of the range are the same, so there is one record per column.
            buffer_.PutU16(static_cast<std::uint16_t>(c));
            buffer_.PutU16(static_cast<std::uint16_t>(c));
            buffer_.PutU16(static_cast<std::uint16_t>(width));
            buffer_.PutU16(kDefaultColumnXf);
            buffer_.PutU16(0);
            buffer_.PutU16(0);
            buffer_.EndRecord();
        }
    }

    void Dimensions() {
        buffer_.BeginRecord(rtDimensions);
        // The offset is taken after BeginRecord, so it points at the first field, which End counts
        // from.
        dimensionsAt_ = buffer_.Size();
        buffer_.PutU16(0); // first row
        buffer_.PutU16(0); // last row + 1, filled in at the end
        buffer_.PutU16(0); // first column
        buffer_.PutU16(static_cast<std::uint16_t>(grid_.columns.size()));
        buffer_.PutU16(0);
        buffer_.EndRecord();
    }

    // Type, length (filled in by EndRecord), row, column and XF in one piece: cells are most of the file.
    void CellHeader(std::uint16_t type, std::size_t row, std::size_t column, std::uint16_t xf) {
        buffer_.BeginRecord(type);
        // Little-endian row, column and XF; row and column are cut to 16 bits, a range the limits
        // checked in WorksheetBytes keep them within.
        const char fields[6] = {static_cast<char>(row & 0xFF),    static_cast<char>((row >> 8) & 0xFF),
                                static_cast<char>(column & 0xFF), static_cast<char>((column >> 8) & 0xFF),
                                static_cast<char>(xf & 0xFF),     static_cast<char>(xf >> 8)};
        buffer_.PutBytes(std::string_view(fields, sizeof fields));
    }

    void Label(std::size_t row, std::size_t column, std::uint16_t xf, std::string_view text) {
        CellHeader(rtLabel, row, column, xf);
        // The character count is known only once the text is encoded, so a zero is written first
        // and patched; it counts characters, not the bytes appended.
        const std::size_t lengthAt = buffer_.Size();
        buffer_.PutU16(0);
        const WorksheetTextResult r = AppendWorksheetText(buffer_.Bytes(), text, kWorksheetMaxTextCharacters);
        buffer_.PatchU16(lengthAt, static_cast<std::uint16_t>(r.characters));
        buffer_.EndRecord();
        // Title cells count here as well as data cells.
        result_.cutTexts += r.cut ? 1 : 0;
        result_.replacedCharacters += r.replaced;
    }

    void Blank(std::size_t row, std::size_t column, std::uint16_t xf) {
        CellHeader(rtBlank, row, column, xf);
        buffer_.EndRecord();
    }

    void Rk(std::size_t row, std::size_t column, std::uint16_t xf, std::int64_t value) {
        CellHeader(rtRk, row, column, xf);
        // RK integer form: the value shifted left two bits with the low bits set to 2, so 5
        // becomes 22 and -1 becomes 0xFFFFFFFE; Cell's kRkMin..kRkMax check keeps the shift inside
        // 32 bits.
        buffer_.PutU32(static_cast<std::uint32_t>(value * 4 + 2));
        buffer_.EndRecord();
    }

    void Number(std::size_t row, std::size_t column, std::uint16_t xf, double value) {
        CellHeader(rtNumber, row, column, xf);
        buffer_.PutF64(value);
        buffer_.EndRecord();
    }

    void Cell(std::size_t row, std::size_t column, const WorksheetColumn& col,
              std::optional<std::string_view> value) {
        const bool date = col.kind == WorksheetCellKind::Date;
        const std::uint16_t plainXf = DataXf(col.alignment, false);
        // A missing value becomes a blank in the column's own XF, the date XF for date columns.
        if (!value) {
            Blank(row, column, DataXf(col.alignment, date));
            return;
        }
        std::int64_t whole = 0;
        double real = 0;
        switch (col.kind) {
        case WorksheetCellKind::Label:
            break;
        case WorksheetCellKind::Integer:
            // A whole number within 30 signed bits goes as the compact RK record.
            if (ParseWhole(*value, whole) && whole >= kRkMin && whole <= kRkMax) {
                Rk(row, column, plainXf, whole);
                return;
            }
            // Beyond the RK range, or a real number in an integer column: still a number.
            if (ParseReal(*value, real)) {
                Number(row, column, plainXf, real);
                return;
            }
            break;
        case WorksheetCellKind::Number:
            if (ParseReal(*value, real)) {
                Number(row, column, plainXf, real);
                return;
            }
            break;
        case WorksheetCellKind::Date:
            // A date column takes a number as a day number already made, or date text read by
            // DayNumberOfDateText; either is shown in the date XF, and text that fails both falls
            // back to a plain label.
            if (ParseReal(*value, real) || DayNumberOfDateText(*value, real)) {
                Number(row, column, DataXf(col.alignment, true), real);
                return;
            }
            break;
        }
        // Text, and a value that does not read as its column's kind: shown as it stands.
        Label(row, column, plainXf, *value);
    }

    const WorksheetGrid& grid_;
    WorksheetBytesResult& result_;
    BiffBuffer buffer_;
    // The offset of the DIMENSIONS fields in buffer_, set in Header and read by End.
    std::size_t dimensionsAt_ = 0;
};

} // namespace

// The message names the largest data row count, 16383 because row 0 holds the titles, and the
// column limit 256, formatted with a default NumberLocale.
WorksheetTooLarge::WorksheetTooLarge()
    : std::runtime_error(
          fluvora::Format(ResStr("common", "serrworksheettoolarge"),
                          {static_cast<int>(kWorksheetMaxRows - 1), static_cast<int>(kWorksheetMaxColumns)},
                          NumberLocale{})) {}

// Columns are checked before anything is built; rows are counted as they are read, so an oversized
// source throws only when its 16384th record arrives, after the earlier rows were built in memory.
WorksheetBytesResult WorksheetBytes(const WorksheetGrid& grid, WorksheetRows& rows) {
    if (grid.columns.size() > kWorksheetMaxColumns)
        throw WorksheetTooLarge();
    WorksheetBytesResult result;
    SheetWriter writer(grid, result);
    writer.Header();
    writer.TitleRow();
    std::size_t row = 1;
    // First and Next both report whether a record is current; an empty source still gives a sheet
    // holding only the title row.
    for (bool more = rows.First(); more; more = rows.Next()) {
        if (row == kWorksheetMaxRows)
            throw WorksheetTooLarge();
        writer.DataRow(row, rows);
        ++row;
    }
    // row counts the title row too, so the data rows are one less, while End gets the full count
    // for DIMENSIONS.
    result.dataRows = row - 1;
    writer.End(row);
    return result;
}

WorksheetExportResult ExportGridToXls(const WorksheetGrid& grid, WorksheetRows& rows,
                                      const std::string& fileName) {
    // Built whole before the file is touched: a failure on the way leaves the old file as it was.
    const WorksheetBytesResult sheet = WorksheetBytes(grid, rows);
    WriteFileAtomically(fileName, sheet.bytes);
    // The bytes go no further than the file: the caller gets only the counts.
    return WorksheetExportResult{sheet.dataRows, sheet.cutTexts, sheet.replacedCharacters};
}

} // namespace fluvora
