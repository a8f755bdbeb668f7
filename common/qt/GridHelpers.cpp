/*
 * Bridges name=value grid widgets to the core delimited-text routines: readGrid copies every row's
 * first two cells into a NameValueGrid, the core code converts or normalizes that, and the results
 * go back cell by cell through setCellText. The fills hold a QSignalBlocker for their whole run,
 * so each intermediate row count and cell change stays silent.
 */
#include "common/qt/GridHelpers.h"

#include "common/core/Delimited.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/Holders.h"

#include <QSignalBlocker>
#include <QTableWidget>

#include <new>

namespace fluvora {

namespace {

// A cell that has no item yet reads as the empty text, the same as an empty item.
std::string cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

// Sets a cell's text, keeping the item (and any data hung on it) when there is one.
void setCellText(QTableWidget* grid, int row, int column, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(value);
    else
        grid->setItem(row, column, new QTableWidgetItem(value));
}

// Reads columns 0 and 1 of every row; a grid with only one column gives empty values, since its
// column 1 has no items.
NameValueGrid readGrid(const QTableWidget* grid) {
    NameValueGrid rows;
    rows.reserve(static_cast<std::size_t>(grid->rowCount()));
    for (int row = 0; row < grid->rowCount(); ++row)
        rows.push_back(NameValueRow{cellText(grid, row, 0), cellText(grid, row, 1)});
    return rows;
}

} // namespace

QString GridToDelimited(const QTableWidget* grid, char delimiter) {
    if (grid == nullptr)
        return QString();
    return QString::fromStdString(GridToDelimited(readGrid(grid), delimiter));
}

void DelimitedToGrid(const QString& text, char delimiter, QTableWidget* grid, UiServices& ui) {
    if (grid == nullptr)
        return;
    // The blocker also releases the grid's signals when the parser throws or memory runs out.
    const QSignalBlocker blocker(grid);
    try {
        NameValueGrid rows;
        DelimitedToGrid(text.toStdString(), delimiter, rows);
        // Back to one row first, so no cell of the old content survives in the rows that come back.
        grid->setRowCount(1);
        // Column 1 must exist before setCellText places values in it.
        if (grid->columnCount() < 2)
            grid->setColumnCount(2);
        grid->setRowCount(static_cast<int>(rows.size()));
        for (int row = 0; row < grid->rowCount(); ++row) {
            setCellText(grid, row, 0, rows[static_cast<std::size_t>(row)].name);
            setCellText(grid, row, 1, rows[static_cast<std::size_t>(row)].value);
        }
    } catch (const std::bad_alloc&) {
        HandleOutOfMemory(ui);
    }
}

void NormalizeGridCounts(QTableWidget* grid, const NumberLocale& locale) {
    if (grid == nullptr)
        return;
    const QSignalBlocker blocker(grid);
    // Both columns are read, but only the rewritten column 1 goes back; the names in column 0 stay
    // as they are.
    NameValueGrid rows = readGrid(grid);
    NormalizeGridCounts(rows, locale);
    if (grid->columnCount() < 2)
        grid->setColumnCount(2);
    for (int row = 0; row < grid->rowCount(); ++row)
        setCellText(grid, row, 1, rows[static_cast<std::size_t>(row)].value);
}

void FreeGridRowObjects(QTableWidget* grid) {
    if (grid == nullptr)
        return;
    for (int row = 1; row < grid->rowCount(); ++row) {
        if (QTableWidgetItem* item = grid->item(row, 0))
            item->setData(HolderRole, QVariant());
    }
}

} // namespace fluvora
