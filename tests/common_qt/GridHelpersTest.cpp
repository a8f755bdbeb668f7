/*
 * Exercises the grid helpers on a two-column name/value QTableWidget: turning it into one
 * delimited text and back, normalising the value column to counts, and dropping row holders. fill
 * replaces the whole content of a grid, and rowsOf reads it back as plain string pairs, so each
 * test compares grids as lists. Each DelimitedToGrid call gets its own FakeUiServices, so a test
 * can assert that no message was raised.
 */
#include "common/qt/GridHelpers.h"

#include "common/qt/FakeUiServices.h"
#include "common/qt/Holders.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace fluvora;

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

Rows rowsOf(const QTableWidget& grid) {
    Rows rows;
    // A cell with no item reads as an empty string, so sparse grids compare like filled ones.
    auto text = [&grid](int r, int c) {
        const QTableWidgetItem* item = grid.item(r, c);
        return item ? item->text() : QString();
    };
    for (int r = 0; r < grid.rowCount(); ++r)
        rows.emplace_back(text(r, 0), text(r, 1));
    return rows;
}

void fill(QTableWidget& grid, const Rows& rows) {
    grid.setColumnCount(2);
    grid.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid.rowCount(); ++r) {
        grid.setItem(r, 0, new QTableWidgetItem(rows[r].first));
        grid.setItem(r, 1, new QTableWidgetItem(rows[r].second));
    }
}

} // namespace

TEST(GridToDelimited, JoinsNameValueRowsAndQuotesItemsHoldingTheDelimiter) {
    struct Case {
        Rows rows;
        char delimiter;
        QString expected;
    };
    // Each field is name=value. A field holding the delimiter is wrapped in double quotes with its
    // inner quotes doubled, while a quote in an unwrapped field stays single. A quote or '=' as
    // delimiter gives an empty text.
    const Case cases[] = {
        {{{"EBGF8", "2"}, {"EBGF10", "0"}}, ',', "EBGF8=2,EBGF10=0"},
        {{{"a", "1,5"}, {"b", "x\"y"}}, ',', "\"a=1,5\",b=x\"y"},
        {{{"a", "say \"hi\", now"}}, ',', "\"a=say \"\"hi\"\", now\""},
        {{{"a", "1"}, {"", ""}}, ';', "a=1;="},
        {{{"a", "1"}}, '"', ""},
        {{{"a", "1"}}, '=', ""},
    };
    for (const Case& c : cases) {
        QTableWidget grid;
        fill(grid, c.rows);
        EXPECT_EQ(GridToDelimited(&grid, c.delimiter), c.expected) << c.expected.toStdString();
    }
    QTableWidget sparse(2, 2); // cells without items read as empty
    sparse.setItem(1, 0, new QTableWidgetItem("K"));
    // Row 0 has no items and row 1 only a name, so the text is "=" for row 0, then ",", then "K="
    // for row 1.
    EXPECT_EQ(GridToDelimited(&sparse, ','), "=,K=");
}

TEST(DelimitedToGrid, OneRowPerFieldAndFieldsWithoutEqualsStayEmpty) {
    struct Case {
        QString text;
        char delimiter;
        Rows expected;
    };
    // The grid starts with three old rows to show each call replaces all of them. An empty text
    // still gives one empty row, and a field without '=' gives an empty row. Only the first '='
    // splits, quotes protect the delimiter, and a trailing delimiter adds an empty last row.
    const Case cases[] = {
        {"EBGF8=2,EBGF10", ',', {{"EBGF8", "2"}, {"", ""}}},
        {"", ',', {{"", ""}}},
        {"a=1=2,\"b=x,y\",c=", ',', {{"a", "1=2"}, {"b", "x,y"}, {"c", ""}}},
        {"a=1,", ',', {{"a", "1"}, {"", ""}}},
        {"a=1,b=2", '"', {{"", ""}}},
        {"a=1,b=2", '=', {{"", ""}}},
    };
    for (const Case& c : cases) {
        QTableWidget grid;
        fill(grid, {{"old", "9"}, {"older", "8"}, {"oldest", "7"}});
        FakeUiServices ui;
        DelimitedToGrid(c.text, c.delimiter, &grid, ui);
        EXPECT_EQ(rowsOf(grid), c.expected) << c.text.toStdString();
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST(DelimitedToGrid, RoundTripsWithGridToDelimited) {
    // The rows hold a quote in a name, a comma in a value and an empty value, so quoting and
    // splitting must undo each other exactly.
    const Rows rows{{"EBGF8", "2"}, {"q\"x", "a,b"}, {"z", ""}};
    QTableWidget grid;
    fill(grid, rows);
    const QString text = GridToDelimited(&grid, ',');
    QTableWidget copy;
    FakeUiServices ui;
    DelimitedToGrid(text, ',', &copy, ui);
    EXPECT_EQ(rowsOf(copy), rows);
}

TEST(DelimitedToGrid, FillingIsNotReportedAsAnEdit) {
    QTableWidget grid(1, 2);
    // The spy watches cellChanged across both the fill and the normalising pass, so zero means
    // neither shows up as a user's edit.
    QSignalSpy changed(&grid, &QTableWidget::cellChanged);
    FakeUiServices ui;
    DelimitedToGrid("a=1,b=2", ',', &grid, ui);
    NormalizeGridCounts(&grid, NumberLocale::english());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(rowsOf(grid), (Rows{{"a", "1"}, {"b", "2"}}));
}

TEST(NormalizeGridCounts, ValuesBecomeNonNegativeWholeNumbers) {
    QTableWidget grid;
    fill(grid, {{"a", "3"}, {"b", "-1"}, {"c", "x"}, {"d", ""}, {"e", " 12 "}});
    // Growing to six rows leaves the last row without items; its value still comes out as "0"
    // while its name stays empty.
    grid.setRowCount(6); // a row without items
    NormalizeGridCounts(&grid, NumberLocale::english());
    // Negative, non-numeric and empty values all become 0, and surrounding spaces are dropped from
    // " 12 ".
    EXPECT_EQ(rowsOf(grid), (Rows{{"a", "3"}, {"b", "0"}, {"c", "0"}, {"d", "0"}, {"e", "12"}, {"", "0"}}));
}

TEST(FreeGridRowObjects, ClearsHoldersFromRowOneOn) {
    QTableWidget grid(3, 2);
    for (int r = 0; r < 3; ++r) {
        auto* item = new QTableWidgetItem(QString::number(r));
        item->setData(HolderRole, IntHolderData(r + 10));
        grid.setItem(r, 0, item);
    }
    // Row 0 keeps its holder, rows 1 and 2 lose theirs but keep their text, and the call also
    // accepts a null grid.
    FreeGridRowObjects(&grid);
    EXPECT_EQ(GetIntHolderValue(&grid, 0), 10);
    EXPECT_FALSE(grid.item(1, 0)->data(HolderRole).isValid());
    EXPECT_FALSE(grid.item(2, 0)->data(HolderRole).isValid());
    EXPECT_EQ(grid.item(2, 0)->text(), "2");
    FreeGridRowObjects(nullptr);
}
