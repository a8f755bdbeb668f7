// The worksheet writer against the format's record table: a golden file written by hand from that table,
// the cell record of every kind of value, the limits of the format and the file's replacement.
#include "WorksheetTestSupport.h"

#include "output/worksheet/BiffRecordWalker.h"
#include "output/worksheet/ExportGridToXls.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fluvora;
using namespace fluvora::test;

namespace {

using Row = ValueRows::Row;

// Golden files are commented hex text in the source tree, turned into the exact bytes a writer
// must produce.
std::string Expected(const std::string& goldenName) {
    return BytesOfHexText(TempDir::read(SourceDir() / "tests" / "output_worksheet" / "golden" / goldenName));
}

// Compares bytes and, when they differ, shows both as record dumps and where they part.
::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual) {
    // at stops at the first differing byte, or at the shorter length when one input is a prefix of
    // the other.
    if (expected == actual)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    return ::testing::AssertionFailure() << "bytes differ from offset " << at << "\n--- expected\n"
                                         << RecordDump(expected) << "--- written\n"
                                         << RecordDump(actual);
}

// Row values as text for the five PartListGrid columns: Romanian and Hungarian letters, a NULL
// price in the second row and day numbers as text.
ValueRows TwoPartRows() {
    return ValueRows({
        Row{"Ușă de curățare NV14", "3", "58.05", "45306", "45306"},
        Row{"Füstcső könyök 45° NV14", "12", std::nullopt, "45306", "45306"},
    });
}

// Default fonts and colours, so only the column's kind and alignment change between cases.
WorksheetGrid OneColumn(WorksheetCellKind kind, WorksheetAlignment alignment) {
    WorksheetGrid grid;
    grid.columns = {{"X", 64, alignment, kind}};
    return grid;
}

// The record of cell (1, 0) of a one-column sheet with one value.
CellRecord OneCell(WorksheetCellKind kind, WorksheetAlignment alignment, std::optional<std::string> value) {
    // Row 0 holds the title, so the value lands in cell (1, 0); if no cell record is written
    // there, the empty CellRecord that comes back fails the comparison.
    ValueRows rows({Row{std::move(value)}});
    const std::string bytes = WorksheetBytes(OneColumn(kind, alignment), rows).bytes;
    const auto cells = CellsOf(bytes);
    const auto it = cells.find({1, 0});
    return it == cells.end() ? CellRecord{} : it->second;
}

// Every row is the one-column value "a", which is enough for tests that only count rows.
ValueRows ManyRows(std::size_t count) {
    std::vector<Row> rows(count, Row{"a"});
    return ValueRows(std::move(rows));
}

} // namespace

// Besides the bytes, the counters must report two rows and nothing cut or replaced, since every
// letter of TwoPartRows maps into the code page.
TEST(WorksheetWriter, TwoPartRowsMatchTheGoldenFile) {
    RegisterTexts();
    ValueRows rows = TwoPartRows();
    const WorksheetBytesResult result = WorksheetBytes(PartListGrid(), rows);
    EXPECT_TRUE(SameBytes(Expected("two_part_rows.hex"), result.bytes));
    EXPECT_EQ(result.dataRows, 2u);
    EXPECT_EQ(result.cutTexts, 0u);
    EXPECT_EQ(result.replacedCharacters, 0u);
}

// An export must write the golden bytes to disk, and two exports of the same rows must match byte
// for byte, so nothing in the output may vary between runs.
TEST(WorksheetWriter, TheFileHoldsTheSameBytesAndTwoExportsAreIdentical) {
    RegisterTexts();
    TempDir dir;
    ValueRows rows = TwoPartRows();
    ExportGridToXls(PartListGrid(), rows, dir.file("a.xls").string());
    ExportGridToXls(PartListGrid(), rows, dir.file("b.xls").string());
    const std::string a = TempDir::read(dir.file("a.xls"));
    EXPECT_TRUE(SameBytes(Expected("two_part_rows.hex"), a));
    EXPECT_TRUE(SameBytes(a, TempDir::read(dir.file("b.xls"))));
}

// A LABEL's data is row, column, XF, text length and the text, so its length field is text size +
// 8. In these cases, text and numeric values get XF 24, 25 and 26 for centre, left and right, and
// dates get 27, 28 and 29.
TEST(WorksheetWriter, EachValueGetsTheCellRecordOfItsKindAndAlignment) {
    RegisterTexts();
    using K = WorksheetCellKind;
    using A = WorksheetAlignment;
    const auto label = [](std::uint16_t xf, std::string_view text) {
        return Le16(0x0204) + Le16(static_cast<std::uint16_t>(text.size() + 8)) + Le16(1) + Le16(0) +
               Le16(xf) + Le16(static_cast<std::uint16_t>(text.size())) + std::string(text);
    };
    // A NULL value still gets a BLANK record carrying the column's XF.
    const auto blank = [](std::uint16_t xf) { return Le16(0x0201) + Le16(6) + Le16(1) + Le16(0) + Le16(xf); };
    // The raw RK value is the integer shifted left by two with flag 2 set: 7 gives 7 * 4 + 2 = 30,
    // and -1 gives 0xFFFFFFFE.
    const auto rk = [](std::uint16_t xf, std::uint32_t raw) {
        return Le16(0x027E) + Le16(10) + Le16(1) + Le16(0) + Le16(xf) + Le32(raw);
    };
    const auto number = [](std::uint16_t xf, double v) {
        return Le16(0x0203) + Le16(14) + Le16(1) + Le16(0) + Le16(xf) + LeDouble(v);
    };
    // Integers outside -2^29 .. 2^29 - 1, and fractions, become NUMBER records rather than
    // wrapping. A date column takes a plain day number as well as date text. A value that does not
    // parse for its kind, such as "2,5", "inf" or "15.01.2024", becomes a LABEL with the text XF
    // of the column's alignment.
    struct Case {
        K kind;
        A alignment;
        std::optional<std::string> value;
        std::string record;
    } cases[] = {
        {K::Label, A::Left, "abc", label(25, "abc")},
        {K::Label, A::Right, "abc", label(26, "abc")},
        {K::Label, A::Centre, "abc", label(24, "abc")},
        {K::Label, A::Left, "", label(25, "")},
        {K::Label, A::Left, "12", label(25, "12")}, // a text column keeps numbers as text
        {K::Label, A::Left, std::nullopt, blank(25)},
        {K::Date, A::Left, std::nullopt, blank(28)},
        {K::Date, A::Centre, std::nullopt, blank(27)},
        {K::Integer, A::Right, "7", rk(26, 30)},
        {K::Integer, A::Right, "0", rk(26, 2)},
        {K::Integer, A::Right, "-1", rk(26, 0xFFFFFFFE)},
        {K::Integer, A::Right, "536870911", rk(26, 0x7FFFFFFE)}, // 2^29 - 1, the largest RK integer
        {K::Integer, A::Right, "-536870912", rk(26, 0x80000002)},
        {K::Integer, A::Right, "536870912", number(26, 536870912.0)}, // beyond RK: a double, not a wrap
        {K::Integer, A::Right, "-536870913", number(26, -536870913.0)},
        {K::Integer, A::Right, "12.5", number(26, 12.5)},
        {K::Integer, A::Left, "abc", label(25, "abc")},
        {K::Number, A::Right, "2.5", number(26, 2.5)},
        {K::Number, A::Centre, "-0.125", number(24, -0.125)},
        {K::Number, A::Right, "1e3", number(26, 1000.0)},
        {K::Number, A::Right, "2,5", label(26, "2,5")},
        {K::Number, A::Right, "inf", label(26, "inf")},
        {K::Date, A::Left, "45306", number(28, 45306.0)},
        {K::Date, A::Right, "2024-01-15", number(29, 45306.0)},
        {K::Date, A::Centre, "2024-01-15 18:00:00", number(27, 45306.75)},
        {K::Date, A::Left, "06:00", number(28, 0.25)},
        {K::Date, A::Left, "15.01.2024", label(25, "15.01.2024")},
    };
    // value_or names the failing case in the message, with <null> for a NULL value.
    for (const Case& c : cases) {
        const CellRecord cell = OneCell(c.kind, c.alignment, c.value);
        EXPECT_TRUE(SameBytes(c.record, cell.record)) << "value " << c.value.value_or("<null>");
    }
}

// With no rows, the 58 records are the ones listed below, with DIMENSIONS at index 51 and the five
// title LABELs right after it.
TEST(WorksheetWriter, AnEmptyPartListHasTheHeaderTheTitlesAndEof) {
    RegisterTexts();
    ValueRows rows({});
    const WorksheetBytesResult result = WorksheetBytes(PartListGrid(), rows);
    EXPECT_EQ(result.dataRows, 0u);
    const BiffWalk walk = WalkBiffRecords(result.bytes);
    ASSERT_TRUE(walk.fault.empty()) << walk.fault;
    // BOF, CODEPAGE, GUTS, PALETTE, 6 FONT, 2 FORMAT, 34 XF, 5 COLINFO, DIMENSIONS, 5 LABEL, EOF
    ASSERT_EQ(walk.records.size(), 58u);
    const BiffRecord& dimensions = walk.records[51];
    ASSERT_EQ(dimensions.type, 0x0200);
    EXPECT_EQ(dimensions.data, BytesOfHexText("00 00 01 00 00 00 05 00 00 00"));
    for (std::size_t i = 52; i < 57; ++i)
        EXPECT_EQ(walk.records[i].type, 0x0204) << i;
    EXPECT_EQ(walk.records.back().type, 0x000A);
    EXPECT_TRUE(CheckWorksheetRecords(result.bytes).empty());
    // The header up to DIMENSIONS is the golden file's.
    const std::string golden = Expected("two_part_rows.hex");
    // The records before DIMENSIONS do not depend on the rows, so they must equal the start of the
    // golden file.
    EXPECT_EQ(result.bytes.substr(0, dimensions.offset), golden.substr(0, dimensions.offset));
}

// The cap is 255 bytes per cell, titles included. The 300 two-byte 'ő' become 255 bytes of 0xF5,
// so the cut counts file bytes, not UTF-8 bytes; a text of exactly 255 is not cut.
TEST(WorksheetWriter, LongTextsAreCutAtACharacterAndCounted) {
    RegisterTexts();
    std::string accented;
    for (int i = 0; i < 300; ++i)
        accented += "ő"; // two bytes in UTF-8, one in the file
    const std::string plain(300, 'x');
    const std::string fits(255, 'y');
    WorksheetGrid grid = OneColumn(WorksheetCellKind::Label, WorksheetAlignment::Left);
    grid.columns.front().title = plain;
    ValueRows rows({Row{accented}, Row{plain}, Row{fits}});
    const WorksheetBytesResult result = WorksheetBytes(grid, rows);
    EXPECT_EQ(result.cutTexts, 3u); // the title and the first two cells
    const auto cells = CellsOf(result.bytes);
    EXPECT_EQ(LabelText(cells.at({0, 0})), std::string(255, 'x'));
    EXPECT_EQ(LabelText(cells.at({1, 0})), std::string(255, '\xF5'));
    EXPECT_EQ(LabelText(cells.at({2, 0})), std::string(255, 'x'));
    EXPECT_EQ(LabelText(cells.at({3, 0})), fits);
    EXPECT_TRUE(CheckWorksheetRecords(result.bytes).empty());
}

// 漢 and 字 each become one '?', and the lone 0xC3 is one bad byte, so 3 in all; ő stays 0xF5.
TEST(WorksheetWriter, CharactersOutsideTheCodePageAreCountedAsReplaced) {
    RegisterTexts();
    WorksheetGrid grid = OneColumn(WorksheetCellKind::Label, WorksheetAlignment::Left);
    ValueRows rows({Row{"漢字 ő"}, Row{"\xC3"}});
    const WorksheetBytesResult result = WorksheetBytes(grid, rows);
    EXPECT_EQ(result.replacedCharacters, 3u);
    const auto cells = CellsOf(result.bytes);
    EXPECT_EQ(LabelText(cells.at({1, 0})), "?? \xF5");
    EXPECT_EQ(LabelText(cells.at({2, 0})), "?");
}

// The second DIMENSIONS word is the rows written including the title: 1 data row gives 2, 300 give
// 0x012D = 301, and 16383 give 0x4000 = 16384.
TEST(WorksheetWriter, DimensionsStateTheRowsWrittenUpToTheFormatsLimit) {
    RegisterTexts();
    const WorksheetGrid grid = OneColumn(WorksheetCellKind::Label, WorksheetAlignment::Left);
    struct Case {
        std::size_t dataRows;
        const char* dimensions;
    } cases[] = {
        {1, "00 00 02 00 00 00 01 00 00 00"},
        {300, "00 00 2D 01 00 00 01 00 00 00"},
        {16383, "00 00 00 40 00 00 01 00 00 00"}, // rows 0 to 16383: the whole sheet
    };
    for (const Case& c : cases) {
        ValueRows rows = ManyRows(c.dataRows);
        const WorksheetBytesResult result = WorksheetBytes(grid, rows);
        EXPECT_EQ(result.dataRows, c.dataRows);
        const BiffWalk walk = WalkBiffRecords(result.bytes);
        ASSERT_TRUE(walk.fault.empty());
        ASSERT_EQ(walk.records[47].type, 0x0200); // after the 46 fixed records and one COLINFO
        EXPECT_EQ(walk.records[47].data, BytesOfHexText(c.dimensions)) << c.dataRows;
        EXPECT_TRUE(CheckWorksheetRecords(result.bytes).empty()) << c.dataRows;
    }
}

// 16384 data rows plus the title, or 257 columns, throw WorksheetTooLarge, while 256 columns are
// accepted. Afterwards the directory must hold only the old file with its old text.
TEST(WorksheetWriter, DataBeyondTheSheetIsRefusedAndTheOldFileStays) {
    RegisterTexts();
    TempDir dir;
    const auto file = dir.write("parts.xls", "the old file");
    ValueRows tooMany = ManyRows(16384);
    try {
        ExportGridToXls(OneColumn(WorksheetCellKind::Label, WorksheetAlignment::Left), tooMany,
                        file.string());
        ADD_FAILURE() << "16384 data rows were written";
    } catch (const WorksheetTooLarge& e) {
        EXPECT_STREQ(e.what(),
                     "The part list does not fit on a worksheet, which holds at most 16383 rows and "
                     "256 columns. Nothing was exported.");
    }
    WorksheetGrid wide;
    wide.columns.resize(257);
    ValueRows one = ManyRows(1);
    EXPECT_THROW(ExportGridToXls(wide, one, file.string()), WorksheetTooLarge);
    wide.columns.resize(256);
    EXPECT_NO_THROW(WorksheetBytes(wide, one));

    EXPECT_EQ(TempDir::read(file), "the old file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1); // no temporary left
}

// A directory standing where the file should go, or a missing parent folder, makes the export
// throw std::runtime_error; the directory is left in place and no parent is created.
TEST(WorksheetWriter, AFailedWriteLeavesTheOldFileWhole) {
    RegisterTexts();
    TempDir dir;
    std::filesystem::create_directory(dir.file("parts.xls"));
    ValueRows rows = TwoPartRows();
    EXPECT_THROW(ExportGridToXls(PartListGrid(), rows, dir.file("parts.xls").string()), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("parts.xls")));
    EXPECT_THROW(ExportGridToXls(PartListGrid(), rows, dir.file("missing/parts.xls").string()),
                 std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}
