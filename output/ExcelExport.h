#pragma once
// The chimney editor's worksheet export button: the chimney's part list as a BIFF4 .xls file.
#include "output/worksheet/WorksheetGrid.h"

#include <QPalette>
#include <QString>

#include <cstdint>

namespace fluvora {

struct ProgramState;
struct Session;

// The chimney the export means: the working chimney in quick mode, else the record selected for the
// current table kind.
std::int32_t ExcelExportChimneyId(const ProgramState& state);

// The grid colours of the desktop palette (the fonts' text colour, the fixed cells' and the background's
// colours, the window frame and the window), as the export writes them into the file's palette.
void ApplyPaletteColours(WorksheetGrid& grid, const QPalette& palette);

// bOCExcelExportClick: refreshes info.mainap, asks for the file (sdSave through the session's UiServices),
// gives it the extension .xls, asks before overwriting an existing file, runs the part-list query of the
// chimney on dsExcelExport with the editor's quantity and discount texts (eOCQuantity, eOCDiscount) and
// writes the worksheet; then confirms with common.sinfexportingexcelsuccessful. A failure (query, too
// much data, the file) shows its message; an existing file stays as it was. dsExcelExport is closed at the
// end whatever happens.
void bOCExcelExportClick(Session& session, const QString& quantityText, const QString& discountText,
                         std::int32_t chimneyId);

} // namespace fluvora
