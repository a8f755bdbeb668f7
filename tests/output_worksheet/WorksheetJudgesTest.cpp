// Outside readers judge the exported part list: xlrd (with the system's Python 3) reads every cell, its
// type and value and the day number as a date; LibreOffice and Gnumeric convert the file to CSV with the
// same values. Under CI=true a missing reader fails its test.
#include "WorksheetTestSupport.h"

#include "common/qt/FakeUiServices.h"
#include "common/qt/Session.h"
#include "output/ExcelExport.h"
#include "output/worksheet/ExportGridToXls.h"
#include "support/OutsideTools.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <iconv.h>
#include <map>
#include <tuple>

using namespace fluvora;
using namespace fluvora::test;

namespace {

// 300 characters; the file keeps the first 255.
std::string LongName() {
    // 50 repeats of a 6-character word give 300 characters, more than the 255 a cell keeps.
    std::string s;
    for (int i = 0; i < 50; ++i)
        s += "Țeavă "; // 6 characters
    return s;
}

// The first n characters of UTF-8 text.
std::string HeadCharacters(const std::string& s, std::size_t n) {
    // i is a byte position; each character advances it past one lead byte and then every
    // continuation byte (bit pattern 10xxxxxx). For example, 255 characters of LongName end after
    // 42 whole words and the first three letters of the next.
    std::size_t i = 0;
    for (std::size_t count = 0; i < s.size() && count < n; ++count)
        do
            ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80);
    return s.substr(0, i);
}

// What a reader that honours the code page shows: the comma-below letters as their cedilla forms.
std::string AsRead(std::string s) {
    const std::pair<const char*, const char*> swaps[] = {{"ș", "ş"}, {"ț", "ţ"}, {"Ș", "Ş"}, {"Ț", "Ţ"}};
    // Each letter is searched for again from the start until none is left; the loop ends because
    // no replacement contains a letter being searched for.
    for (const auto& [from, to] : swaps)
        for (std::size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, std::string(from).size(), to);
    return s;
}

// The part list of the test: three rows, one without a price, one with a name too long for a cell.
struct Expected {
    // Row 0 holds the titles, and rows 1 to 3 follow the order of the parts added in SetUp.
    std::vector<std::vector<std::string>> texts; // columns 0 to 2 as read, "" for the blank price
    std::int64_t day = 0;
};

class WorksheetJudges : public ::testing::Test {
protected:
    // The export runs once per test through the button handler with quantity 3 and discount 10.
    // Every test then judges the same file.
    void SetUp() override {
        db_.AddPartRow(7, 9001, "Ușă de curățare NV14", 2, "64.5");
        db_.AddPartRow(7, 9002, "Füstcső könyök 45° NV14", 3, "");
        db_.AddPartRow(7, 9003, LongName(), 1, "10");
        AppState app;
        app.info.CurrencyDecimals = 2;
        app.locale = NumberLocale::hungarian();
        FakeUiServices ui;
        Session session(app, db_.ds(), ui);
        file_ = db_.dir().file("parts.xls").string();
        // The fake save dialog returns this path, so the export writes into the test's own
        // directory.
        ui.saveFiles.push_back(QString::fromStdString(file_));
        // The UTC date is taken before and after the export, so a run that crosses midnight still
        // matches one of them.
        dateBefore_ = QDateTime::currentDateTimeUtc().date();
        bOCExcelExportClick(session, "3", "10", 7, {});
        dateAfter_ = QDateTime::currentDateTimeUtc().date();
        // Exactly one message is expected from the export; on failure the first message is
        // printed.
        ASSERT_EQ(ui.messages.size(), 1u) << ui.messages.front().text.toStdString();
        expected_.day = db_.TodayDayNumber();
        expected_.texts = {
            {"COD_ARTICOL", "CANTITATE", "PRET"},
            {AsRead("Ușă de curățare NV14"), "6", "58.05"},
            {"Füstcső könyök 45° NV14", "9", ""},
            {AsRead(HeadCharacters(LongName(), 255)), "3", "9"}, // the shortest text, as everywhere
        };
    }

    bool IsToday(int y, int m, int d) const {
        const QDate date(y, m, d);
        return date == dateBefore_ || date == dateAfter_;
    }

    ExportDb db_;
    std::string file_;
    Expected expected_;
    QDate dateBefore_, dateAfter_;
};

// Fields of one CSV line ('"' quotes, doubled inside).
std::vector<std::string> CsvFields(const std::string& line) {
    // Starts with one empty field, so an empty line yields a single empty field and each comma
    // opens the next one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character, and the second quote
            // is skipped.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    // A trailing newline adds no empty row, because start then equals the text's length and the
    // loop stops.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        rows.push_back(CsvFields(text.substr(start, end - start)));
        start = end + 1;
    }
    return rows;
}

// The text's Windows-1250 bytes read as Latin-1, as a reader that ignores the CODEPAGE record shows them.
std::string Latin1Reading(const std::string& utf8) {
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no iconv>";
    std::string in = utf8;
    // The output never needs more bytes than the input, since each character becomes one
    // Windows-1250 byte and takes at least one byte in UTF-8; the unused tail is cut off after the
    // conversion.
    std::string bytes(in.size(), '\0');
    char* inPtr = in.data();
    char* outPtr = bytes.data();
    std::size_t inLeft = in.size(), outLeft = bytes.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        return "<not in the code page>";
    bytes.resize(bytes.size() - outLeft);
    std::string out;
    // Each byte is taken as the Latin-1 character of the same value and written back as UTF-8. For
    // example, 0xE9 becomes the two bytes 0xC3 0xA9, and bytes below 0x80 stay as they are.
    for (unsigned char b : bytes) {
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// Text and blank cells are printed as they are and every other cell as its repr, so numbers appear
// as, for example, "45306.0". Every number in the script's day range also gets a "date" line with
// its year, month and day.
const char* const kXlrdScript = R"(
import sys, xlrd
sys.stdout.reconfigure(encoding='utf-8')
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
print('biff', book.biff_version, 'codepage', book.codepage, 'datemode', book.datemode, 'size', sheet.nrows, sheet.ncols)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        value = cell.value if cell.ctype in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) else repr(cell.value)
        print('cell', r, c, cell.ctype, value, sep='\t')
        if cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE) and 1 <= cell.value < 2958466:
            print('date', r, c, *xlrd.xldate_as_tuple(cell.value, book.datemode)[:3], sep='\t')
)";

struct XlrdCell {
    int type = -1;
    std::string value;
    int y = 0, m = 0, d = 0;
};

// Cell and date lines are tab-separated, while the header line is separated by spaces and is kept
// whole in header.
std::map<std::pair<int, int>, XlrdCell> XlrdCells(const std::string& out, std::string& header) {
    std::map<std::pair<int, int>, XlrdCell> cells;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos)
            end = out.size();
        const std::string line = out.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> f;
        // The loop runs up to and including the line's length, so a line ending in a tab keeps its
        // empty last field; a blank cell therefore still gives five fields.
        for (std::size_t a = 0, b; a <= line.size(); a = b + 1) {
            b = line.find('\t', a);
            if (b == std::string::npos)
                b = line.size();
            f.push_back(line.substr(a, b - a));
        }
        if (line.rfind("biff", 0) == 0) {
            header = line;
        } else if (f[0] == "cell" && f.size() == 5) {
            // A cell line and its date line fill the same map entry, whichever of the two comes
            // first.
            XlrdCell& cell = cells[{std::stoi(f[1]), std::stoi(f[2])}];
            cell.type = std::stoi(f[3]);
            cell.value = f[4];
        } else if (f[0] == "date" && f.size() == 6) {
            XlrdCell& cell = cells[{std::stoi(f[1]), std::stoi(f[2])}];
            cell.y = std::stoi(f[3]), cell.m = std::stoi(f[4]), cell.d = std::stoi(f[5]);
        }
    }
    return cells;
}

ToolResult Xlrd(const std::string& file) {
    // With -c, sys.argv[1] in the script is the file name.
    return RunTool({"/usr/bin/python3", "-c", kXlrdScript, file});
}

bool HaveXlrd() {
    return RunTool({"/usr/bin/python3", "-c", "import xlrd"}).exitCode == 0;
}

} // namespace

TEST_F(WorksheetJudges, XlrdReadsEveryCellItsTypeValueAndTheDate) {
    // Without the reader the test is skipped, except under CI, where it fails.
    if (!HaveXlrd()) {
        if (InCi())
            FAIL() << "missing reader under CI: /usr/bin/python3 with xlrd";
        GTEST_SKIP() << "missing reader: /usr/bin/python3 with xlrd";
    }
    const ToolResult r = Xlrd(file_);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string header;
    const auto cells = XlrdCells(r.out, header);
    EXPECT_EQ(header, "biff 40 codepage 1250 datemode 0 size 4 5");
    // These are xlrd's cell type codes for text, number and blank.
    const int kText = 1, kNumber = 2, kBlank = 6;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 3; ++c) {
            const XlrdCell& cell = cells.at({row, c});
            const std::string& text =
                expected_.texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
            EXPECT_EQ(cell.type, text.empty() ? kBlank : kText) << row << "," << c;
            EXPECT_EQ(cell.value, text) << row << "," << c;
        }
        for (int c = 3; c < 5; ++c) {
            const XlrdCell& cell = cells.at({row, c});
            if (row == 0) {
                EXPECT_EQ(cell.type, kText);
                EXPECT_EQ(cell.value, c == 3 ? "DATA_LIVRARE" : "DATA_CLIENT");
                continue;
            }
            // The date columns come from an integer field, so xlrd sees plain numbers. Their date
            // line still lets the day number be checked against today.
            EXPECT_EQ(cell.type, kNumber) << row << "," << c; // an integer column: General, not a date format
            EXPECT_EQ(cell.value, std::to_string(expected_.day) + ".0");
            EXPECT_TRUE(IsToday(cell.y, cell.m, cell.d)) << cell.y << "-" << cell.m << "-" << cell.d;
        }
    }
}

TEST_F(WorksheetJudges, XlrdReadsDateFieldsAsDates) {
    if (!HaveXlrd()) {
        if (InCi())
            FAIL() << "missing reader under CI: /usr/bin/python3 with xlrd";
        GTEST_SKIP() << "missing reader: /usr/bin/python3 with xlrd";
    }
    WorksheetGrid grid;
    grid.columns = {{"D", 100, WorksheetAlignment::Left, WorksheetCellKind::Date},
                    {"N", 100, WorksheetAlignment::Right, WorksheetCellKind::Number},
                    {"I", 100, WorksheetAlignment::Right, WorksheetCellKind::Integer}};
    // The first column holds a bare date and a date with a time. The integers are plus and minus 2
    // to the 29th.
    ValueRows rows({ValueRows::Row{"2024-01-15", "-2.75", "-536870912"},
                    ValueRows::Row{"2000-02-29 18:00", "1e-3", "536870912"}});
    const std::string file = db_.dir().file("dates.xls").string();
    ExportGridToXls(grid, rows, file);
    const ToolResult r = Xlrd(file);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string header;
    const auto cells = XlrdCells(r.out, header);
    const int kNumber = 2, kDate = 3;
    EXPECT_EQ(cells.at({1, 0}).type, kDate);
    // In the workbook's 1900 date mode, 15 January 2024 is day 45306, the same number the query
    // test stores in mainap.
    EXPECT_EQ(cells.at({1, 0}).value, "45306.0");
    EXPECT_EQ(std::tie(cells.at({1, 0}).y, cells.at({1, 0}).m, cells.at({1, 0}).d),
              std::make_tuple(2024, 1, 15));
    EXPECT_EQ(cells.at({2, 0}).type, kDate);
    // The fraction .75 is 18:00, three quarters of a day.
    EXPECT_EQ(cells.at({2, 0}).value, "36585.75");
    EXPECT_EQ(std::tie(cells.at({2, 0}).y, cells.at({2, 0}).m, cells.at({2, 0}).d),
              std::make_tuple(2000, 2, 29));
    EXPECT_EQ(cells.at({1, 1}).type, kNumber);
    EXPECT_EQ(cells.at({1, 1}).value, "-2.75");
    EXPECT_EQ(cells.at({2, 1}).value, "0.001");
    // Sheet row 0 holds the titles, so the data rows start at row 1.
    EXPECT_EQ(cells.at({1, 2}).value, "-536870912.0");
    EXPECT_EQ(cells.at({2, 2}).value, "536870912.0");
}

TEST_F(WorksheetJudges, LibreOfficeConvertsItToTheSameValues) {
    REQUIRE_TOOL("soffice");
    const std::string out = db_.dir().file("lo").string();
    // The separate profile directory keeps the conversion from using or changing any existing
    // LibreOffice profile. In the filter options, 44 and 34 are the ASCII codes of ',' and '"',
    // matching what CsvFields parses.
    const ToolResult r = RunTool(
        {"soffice", "-env:UserInstallation=file://" + db_.dir().file("profile").string(), "--headless",
         "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out, file_});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto rows = CsvRows(TempDir::read(db_.dir().file("lo/parts.csv")));
    ASSERT_EQ(rows.size(), 4u);
    const std::string day = std::to_string(expected_.day);
    for (std::size_t row = 0; row < 4; ++row) {
        ASSERT_EQ(rows[row].size(), 5u) << row;
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(rows[row][c], expected_.texts[row][c]) << row << "," << c;
        // Both date columns arrive as the bare day number in every data row, and as their titles
        // in row 0.
        EXPECT_EQ(rows[row][3], row == 0 ? "DATA_LIVRARE" : day);
        EXPECT_EQ(rows[row][4], row == 0 ? "DATA_CLIENT" : day);
    }
}

TEST_F(WorksheetJudges, GnumericConvertsItToTheSameValues) {
    REQUIRE_TOOL("ssconvert");
    const std::string csv = db_.dir().file("gnumeric.csv").string();
    const ToolResult r = RunTool({"ssconvert", file_, csv});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto rows = CsvRows(TempDir::read(csv));
    ASSERT_EQ(rows.size(), 4u);
    const std::string day = std::to_string(expected_.day);
    for (std::size_t row = 0; row < 4; ++row) {
        ASSERT_EQ(rows[row].size(), 5u) << row;
        for (std::size_t c = 0; c < 3; ++c) {
            // Gnumeric 1.12 reads the texts of a BIFF4 sheet as Latin-1 whatever its CODEPAGE record says;
            // the bytes must still be the right ones.
            const std::string& text = expected_.texts[row][c];
            // The Latin-1 reading is accepted only if the file holds the right Windows-1250 bytes,
            // so a wrong code page still fails.
            EXPECT_TRUE(rows[row][c] == text || rows[row][c] == Latin1Reading(text))
                << row << "," << c << ": " << rows[row][c];
        }
        EXPECT_EQ(rows[row][3], row == 0 ? "DATA_LIVRARE" : day);
        EXPECT_EQ(rows[row][4], row == 0 ? "DATA_CLIENT" : day);
    }
}
