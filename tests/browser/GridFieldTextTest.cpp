// Numbers written by the grid itself read as the editors show a stored number: a real as the shortest text
// of the number SQLite's own text of the field stands for ("12", not "12.0"), an integer as SQLite writes it.
#include "browser/GridFieldText.h"
#include "browser/GridTable.h"
#include "common/core/NumberText.h"
#include "common/db/Dataset.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace fluvora::test {
namespace {

// SQLite's text of a bound value, read as the grid reads a result column.
class SqliteText {
public:
    SqliteText() {
        sqlite3_open(":memory:", &db_);
        sqlite3_prepare_v2(db_, "SELECT ?1", -1, &stmt_, nullptr);
    }
    ~SqliteText() {
        sqlite3_finalize(stmt_);
        sqlite3_close(db_);
    }
    std::string Of(double v) {
        sqlite3_bind_double(stmt_, 1, v);
        return Step();
    }
    std::string Of(std::int64_t v) {
        sqlite3_bind_int64(stmt_, 1, v);
        return Step();
    }

private:
    std::string Step() {
        sqlite3_step(stmt_);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, 0));
        std::string s(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, 0)));
        sqlite3_reset(stmt_);
        return s;
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// The shortest text of the number SQLite's text of a real stands for: what a grid cell shows.
std::string Shown(const std::string& sqliteText) {
    return StoredNumberText(sqliteText, NumberLocale::sql());
}

double Parse(const char* text) {
    double v = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), v);
    return v;
}

TEST(GridFieldText, RealTextsAreTheShortestOfSqlitesOwn) {
    SqliteText sqlite;
    struct Case {
        double value;
        const char* text; // nullptr: left to SQLite
    } cases[] = {
        {12.5, "12.5"},
        {12.0, "12"},
        {215786.0, "215786"},
        {7.33, "7.33"},
        {-0.5, "-0.5"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1000.0 / 3, "333.333333333333"},
        {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {99999999999999.99, "100000000000000"},
        {9.9999999999999996, "10"},
        {-1234567.891, "-1234567.891"},
        {1e14, "100000000000000"},
        {0.0, nullptr},
        {-0.0, nullptr},
        {0.00009999, nullptr},
        {1e15, nullptr},
        {999999999999999.9, nullptr}, // rounds to 1e15: exponent notation
        {1e300, nullptr},
        {std::numeric_limits<double>::infinity(), nullptr},
        {Parse("1.234567890123455"), nullptr}, // on a rounding boundary of the 15th digit
    };
    for (const Case& c : cases) {
        std::string out = "x";
        const bool written = AppendRealFieldText(c.value, out);
        EXPECT_EQ(written, c.text != nullptr) << c.value;
        if (c.text != nullptr) {
            EXPECT_EQ(out, std::string("x") + c.text) << c.value;
            EXPECT_EQ(Shown(sqlite.Of(c.value)), c.text) << c.value;
        } else {
            EXPECT_EQ(out, "x") << c.value;
        }
    }
}

TEST(GridFieldText, ManyRealsReadAsTheShortestOfSqlitesText) {
    SqliteText sqlite;
    std::mt19937_64 rng(20240115);
    // Prices and quantities as entered, thirds and other long fractions, raw bit patterns; and values just
    // beside the rounding boundaries of the 15th digit.
    std::vector<double> ordinary;
    std::vector<double> nearBoundary;
    for (int i = 0; i < 20000; ++i) {
        const auto k = static_cast<std::int64_t>(1 + rng() % 100000000);
        ordinary.push_back(static_cast<double>(k) / 100);
        ordinary.push_back(static_cast<double>(k) / 3.0);
        ordinary.push_back(static_cast<double>(k) / 7e6);
        ordinary.push_back(-static_cast<double>(k) * 1.1);
        std::uint64_t bits = rng();
        bits = (bits & 0x800FFFFFFFFFFFFFULL) | (static_cast<std::uint64_t>(1010 + rng() % 54) << 52);
        double raw = 0;
        std::memcpy(&raw, &bits, sizeof raw);
        ordinary.push_back(raw);
        const std::string boundary = "1." + std::to_string(10000000000000ULL + rng() % 89999999999999ULL) +
                                     "5e" + std::to_string(static_cast<int>(rng() % 19) - 4);
        const double b = Parse(boundary.c_str());
        nearBoundary.push_back(b);
        nearBoundary.push_back(std::nextafter(b, 0.0));
        nearBoundary.push_back(std::nextafter(b, 1e300));
    }
    auto check = [&sqlite](const std::vector<double>& values) {
        std::size_t written = 0;
        for (double v : values) {
            std::string out;
            if (!AppendRealFieldText(v, out))
                continue;
            ++written;
            EXPECT_EQ(out, Shown(sqlite.Of(v))) << v;
        }
        return written;
    };
    // Nearly every ordinary value is written here, so the comparison is not vacuous.
    EXPECT_GT(check(ordinary), ordinary.size() * 9 / 10);
    check(nearBoundary);
}

TEST(GridFieldText, IntegerTextsAreSqlitesOwn) {
    SqliteText sqlite;
    for (std::int64_t v :
         {std::int64_t{0}, std::int64_t{7}, std::int64_t{-42}, std::int64_t{1000000},
          std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        std::string out;
        AppendIntegerFieldText(v, out);
        EXPECT_EQ(out, sqlite.Of(v));
    }
}

TEST(GridFieldText, LoadedCellsAreTheFieldTextsWithRealsShortest) {
    TempDir dir;
    const std::string file = dir.file("cells.sdb").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const char* schema = "CREATE TABLE t (azon INTEGER PRIMARY KEY, r REAL, f FLOAT, n NUMERIC, x, s TEXT);"
                         "INSERT INTO t VALUES (1, 12.0, 1.0/3, 5, 1e20, 'cső');"
                         "INSERT INTO t VALUES (2, NULL, 0.1 + 0.2, 2.50, 0.00001, NULL);"
                         "INSERT INTO t VALUES (3, -7.25, 1e15, 'szöveg', x'41', '12.50');"
                         "INSERT INTO t VALUES (4, 9007199254740993, 333.3333333333333, -0.0, 2.5, '');";
    ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string sql = "SELECT azon, r, f, n, x, s, azon * 1.5, r / 3 FROM t ORDER BY azon";

    Dataset ds("dsCom");
    ds.SetFileName(file);
    GridTable table;
    table.Load(ds, sql, true, std::nullopt);

    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    int row = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        EXPECT_EQ(table.Key(row), sqlite3_column_int(stmt, 0));
        for (int c = 1; c < sqlite3_column_count(stmt); ++c) {
            const bool real = sqlite3_column_type(stmt, c) == SQLITE_FLOAT; // asked before any conversion
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            std::string expected =
                text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))) : "";
            if (real)
                expected = Shown(expected);
            EXPECT_EQ(table.Cell(row, c - 1), expected) << row << "/" << c;
        }
        ++row;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(table.RowCount(), 4);
    // Stored reals as a person reads them; a text that looks like a number stays as it was stored.
    EXPECT_EQ(table.Cell(0, 0), "12");
    EXPECT_EQ(table.Cell(0, 5), "1.5");
    EXPECT_EQ(table.Cell(1, 2), "2.5");
    EXPECT_EQ(table.Cell(2, 4), "12.50");
    EXPECT_EQ(table.Cell(2, 1), "1E15");
}

} // namespace
} // namespace fluvora::test
