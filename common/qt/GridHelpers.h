#pragma once
#include "common/core/NumberLocale.h"

#include <QString>

class QTableWidget;

namespace fluvora {

class UiServices;

// Two-column name=value grids (column 0 the name, column 1 the value, row 0 included: these grids have
// no title row), such as the chimney editor's uptake-rubber grids. Fills run with the grid's signals
// blocked, so loading a grid never counts as the user's edit.

// col0=col1 of every row joined by the delimiter; an item holding the delimiter is enclosed in double
// quotes with its quotes doubled. A delimiter that is '"' or '=' gives the empty text.
QString GridToDelimited(const QTableWidget* grid, char delimiter);

// One row per field of the delimited text; a field with '=' gives its name and value to its row, any
// other field leaves its row empty. The grid keeps one empty row for the empty text and for a delimiter
// that is '"' or '='. Running out of memory shows the out-of-memory stop.
void DelimitedToGrid(const QString& text, char delimiter, QTableWidget* grid, UiServices& ui);

// Column 1 of every row rewritten as a non-negative whole number (StrToIntNonNeg): blanks, letters and
// negative numbers become "0".
void NormalizeGridCounts(QTableWidget* grid, const NumberLocale& locale);

// Clears the holder of column 0 of every row from row 1 on; row 0 (the title row of the data grids) keeps
// its own.
void FreeGridRowObjects(QTableWidget* grid);

} // namespace fluvora
