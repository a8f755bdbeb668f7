// The export query: what the typed quantity becomes in the SQL text and the discount in the prices, what
// the query gives on a real database, and the file name's extension.
#include "WorksheetTestSupport.h"

#include "output/worksheet/ExcelExportQuery.h"
#include "output/worksheet/ExportGridToXls.h"

#include <gtest/gtest.h>

using namespace fluvora;
using namespace fluvora::test;

namespace {

// Builds the exact SQL text the export must produce: the quantity text is multiplied into each
// part's MENNYISEG, and the chimney id is spliced in through std::to_string, so a negative id
// appears as "-1".
std::string Sql(const std::string& quantity, std::int32_t id) {
    return "select al.NEV \"COD_ARTICOL\", cast(" + quantity +
           " * ka.MENNYISEG as text) \"CANTITATE\", cast(ka.EGYSEGAR as text) \"PRET\", i.mainap "
           "\"DATA_LIVRARE\", i.mainap \"DATA_CLIENT\"  from KEMENYALKATRESZEI ka, ALKATRESZEK al join INFO "
           "i "
           "where ka.ALKATRESZAZON = al.AZON and ka.AJANLATKEMENYEAZON = " +
           std::to_string(id) + " ;";
}

// The price the export writes for a stored price, through the query's rows as the button walks them.
std::string ExportedPrice(const std::string& price, const std::string& discount, int decimals,
                          const NumberLocale& loc) {
    // A single row whose third column holds the stored price; the first two columns only fill the
    // positions in front of it.
    ValueRows rows({{std::string("part"), std::string("1"), price}});
    ExcelExportPrices prices(rows, discount, decimals, loc);
    prices.First();
    // A NULL price comes back as "<null>" so each case can be compared as plain text.
    return std::string(prices.Value(kExcelExportPriceColumn).value_or("<null>"));
}

} // namespace

// Each case pairs what the user typed with what must reach the SQL and what a stored price of 100
// becomes. The cases expect a quantity that is not a whole non-negative number for the locale, or
// is empty, to become 0. They expect a negative or unreadable discount to leave 100, and one above
// 100 percent to give 0.
TEST(ExcelExportQuery, TypedQuantityReachesTheSqlOnlyAsANumberAndTheDiscountOnlyThePrices) {
    const NumberLocale hu = NumberLocale::hungarian();
    const NumberLocale en = NumberLocale::english();
    struct Case {
        const char* quantity;
        const char* discount;
        const NumberLocale& loc;
        const char* sqlQuantity;
        const char* price; // of a stored 100
    } cases[] = {
        {"2", "10", hu, "2", "90"},
        {" 3 ", "12,5", hu, "3", "87.5"},
        {"1\xC2\xA0"
         "000",
         "0,125", hu, "1000", "99.87"}, // thousands dropped; the discount has two decimals
        {"1; DROP TABLE x", "1); DROP TABLE x; --", hu, "0", "100"},
        {"1,5", "7", hu, "0", "93"},      // no part of a chimney
        {"1,5", "7.5", en, "15", "92.5"}, // ',' groups thousands here
        {"0", "100", hu, "0", "0"},
        {"-2", "-5", hu, "0", "100"},
        {"", "", hu, "0", "100"},
        {"4", "150", hu, "4", "0"}, // a discount above 100 percent would make prices negative
        {"abc", "1e2", en, "0", "0"},
        {"10000", "0", hu, "10000", "100"}, // the largest quantity a chimney takes
    };
    for (const Case& c : cases) {
        // Both checks use chimney id 17, and a failure names the typed quantity or discount of its
        // case.
        EXPECT_EQ(ExcelExportSql(c.quantity, 17, c.loc), Sql(c.sqlQuantity, 17)) << c.quantity;
        EXPECT_EQ(ExportedPrice("100", c.discount, 2, c.loc), c.price) << c.discount;
    }
    // A negative chimney id is passed through unchanged rather than refused.
    EXPECT_EQ(ExcelExportSql("1", -1, hu), Sql("1", -1));
}

// A quantity beyond the bound of a chimney is refused before the query runs, and names what it is.
TEST(ExcelExportQuery, AQuantityBeyondItsBoundIsRefused) {
    // 10001 is one past the bound of 10000, which the last case above still accepts; the other two
    // are the largest 32-bit value and a number too long for any 64-bit integer.
    for (const char* quantity : {"10001", "2147483647", "99999999999999999999999"}) {
        try {
            ExcelExportSql(quantity, 17, NumberLocale::hungarian());
            // Reached only when no exception was thrown; an exception of another type leaves the
            // loop and gtest fails the test.
            ADD_FAILURE() << quantity << " was taken";
        } catch (const ValueOutOfRangeError& e) {
            EXPECT_EQ(e.Which(), BoundedValue::Quantity) << quantity;
            EXPECT_EQ(e.Bound(), 10000) << quantity;
        }
    }
}

// The rows are selected by chimney id, and the row stored empty must come back as a NULL price.
TEST(ExcelExportQuery, GivesThePartRowsOfTheChimneyWithTheirQuantitiesAndPrices) {
    ExportDb db;
    db.AddPartRow(7, 9001, "Ușă de curățare NV14", 2, "64.5");
    db.AddPartRow(7, 9002, "Füstcső könyök", 3, "");
    db.AddPartRow(8, 9003, "other chimney", 1, "1");
    // Both date columns of the query read INFO's mainap, so every row must show this day number.
    db.Exec("UPDATE info SET mainap = 45306");
    struct Case {
        const char* quantity;
        const char* discount;
        const char* quantities[2];
        const char* prices[2]; // "<null>" for NULL
    } cases[] = {
        {"3", "10", {"6", "9"}, {"58.05", "<null>"}},
        {"0", "100", {"0", "0"}, {"0", "<null>"}},
        {"1; DROP TABLE x", "abc", {"0", "0"}, {"64.5", "<null>"}},
    };
    Dataset& ds = db.ds().dsExcelExport;
    for (const Case& c : cases) {
        ds.SetSQL(ExcelExportSql(c.quantity, 7, NumberLocale::hungarian()));
        ds.Open();
        // Two records, because the part of chimney 8 must not appear.
        ASSERT_EQ(ds.RecordCount(), 2u) << c.quantity;
        ASSERT_EQ(ds.FieldCount(), 5u);
        const char* names[] = {"COD_ARTICOL", "CANTITATE", "PRET", "DATA_LIVRARE", "DATA_CLIENT"};
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(ds.Fields(i).Name(), names[i]);
        // DATA_LIVRARE comes through as an integer field holding the day number, not as a date
        // field.
        EXPECT_EQ(ds.Fields(3).Kind(), FieldKind::Integer);
        DatasetRows records(ds);
        ExcelExportPrices rows(records, c.discount, 2, NumberLocale::hungarian());
        int row = 0;
        // row advances together with Next, so it indexes the expected quantities and prices of the
        // current record.
        for (bool more = rows.First(); more; more = rows.Next(), ++row) {
            EXPECT_EQ(rows.Value(0).value_or("<null>"), row == 0 ? "Ușă de curățare NV14" : "Füstcső könyök");
            EXPECT_EQ(rows.Value(1).value_or("<null>"), c.quantities[row]) << c.quantity;
            EXPECT_EQ(rows.Value(2).value_or("<null>"), c.prices[row]) << c.quantity;
            EXPECT_EQ(rows.Value(4).value_or("<null>"), "45306");
        }
        EXPECT_EQ(row, 2);
        // Closing before the next case lets SetSQL replace the query on a closed dataset.
        ds.Close();
    }
    // The table still holds all three rows after the case whose quantity carried a DROP TABLE
    // text.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei"), "3");
}

TEST(ExcelExportQuery, TheFileNameGetsTheXlsExtension) {
    struct Case {
        const char* chosen;
        const char* file;
    } cases[] = {
        {"/home/u/parts.xls", "/home/u/parts.xls"},
        {"/home/u/parts.XLS", "/home/u/parts.xls"},
        {"/home/u/parts.txt", "/home/u/parts.xls"},
        {"/home/u/parts", "/home/u/parts.xls"},
        {"/home/u/parts.tar.gz", "/home/u/parts.tar.xls"},
        {"/home/u/v1.2/parts", "/home/u/v1.2/parts.xls"},
        {"parts.", "parts.xls"},
        {"/home/u/.parts", "/home/u/.xls"},
    };
    // In the cases, only the text after the last dot of the file name counts as its extension.
    // That extension is replaced or lower-cased, a name without one gets ".xls", and a dot in a
    // directory name is ignored. A name that starts with a dot loses the whole name.
    for (const Case& c : cases)
        EXPECT_EQ(WithXlsExtension(c.chosen), c.file) << c.chosen;
}

TEST(WorksheetGridOf, ColumnsFollowTheFieldsKindsAndAClosedDatasetGivesNoRows) {
    ExportDb db;
    db.Exec("CREATE TABLE kinds (i INTEGER, f FLOAT, d DATE, t TIME, dt DATETIME, s VARCHAR(5), b BOOL, "
            "l LARGEINT, w WORD, c CURRENCY, x TEXT);"
            "INSERT INTO kinds VALUES (1, 2.5, '2024-01-15', '06:00', '2024-01-15 18:00', 'ș', 'T', 7, 8, "
            "9.5, 'x');");
    Dataset& ds = db.ds().dsExcelExport;
    // e is an expression with no declared column type, and the expected columns treat it like the
    // text column x: a left-aligned label 300 pixels wide.
    ds.SetSQL("SELECT i, f, d, t, dt, s, b, l, w, c, x, i + 1 AS e FROM kinds");
    ds.Open();
    const WorksheetGrid grid = WorksheetGridOf(ds);
    using K = WorksheetCellKind;
    using A = WorksheetAlignment;
    const struct {
        const char* title;
        K kind;
        A alignment;
        int width;
    } expected[] = {
        {"i", K::Integer, A::Right, 100}, {"f", K::Number, A::Right, 100}, {"d", K::Date, A::Left, 100},
        {"t", K::Date, A::Left, 100},     {"dt", K::Date, A::Left, 100},   {"s", K::Label, A::Left, 300},
        {"b", K::Label, A::Left, 300},    {"l", K::Label, A::Right, 100},  {"w", K::Integer, A::Right, 100},
        {"c", K::Number, A::Right, 100},  {"x", K::Label, A::Left, 300},   {"e", K::Label, A::Left, 300},
    };
    ASSERT_EQ(grid.columns.size(), std::size(expected));
    for (std::size_t i = 0; i < grid.columns.size(); ++i) {
        EXPECT_EQ(grid.columns[i].title, expected[i].title);
        EXPECT_EQ(grid.columns[i].kind, expected[i].kind) << expected[i].title;
        EXPECT_EQ(grid.columns[i].alignment, expected[i].alignment) << expected[i].title;
        EXPECT_EQ(grid.columns[i].widthPixels, expected[i].width) << expected[i].title;
    }

    DatasetRows rows(ds);
    ASSERT_TRUE(rows.First());
    EXPECT_EQ(rows.Value(5).value_or("<null>"), "ș");
    // Index 12 lies past the twelve fields, and asking for it gives no value instead of failing.
    EXPECT_FALSE(rows.Value(12).has_value()); // past the last field
    EXPECT_FALSE(rows.Next());
    ds.Close();
    // After Close the same DatasetRows has no rows, so WorksheetBytes writes only the title row,
    // one cell per column.
    EXPECT_FALSE(rows.First());
    const std::string bytes = WorksheetBytes(grid, rows).bytes;
    EXPECT_EQ(CellsOf(bytes).size(), grid.columns.size()); // the titles alone
}
