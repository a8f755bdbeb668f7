#pragma once
// The chimney editor's worksheet export button: the chimney's part list as a BIFF4 .xls file.
#include "output/worksheet/PartListExport.h"
#include "output/worksheet/WorksheetGrid.h"

#include <QPalette>
#include <QString>

#include <cstdint>

namespace fluvora {

struct Session;

// The grid colours of the desktop palette (the fonts' text colour, the fixed cells' and the background's
// colours, the window frame and the window), as the export writes them into the file's palette.
void ApplyPaletteColours(WorksheetGrid& grid, const QPalette& palette);

// bOCExcelExportClick: refreshes info.mainap, asks for the file (sdSave through the session's UiServices),
// gives it the extension .xls, asks before overwriting an existing file, then, in one transaction on
// dsExcelExport, asks `check` (the records the editor's chimney takes, the price settings stored, which give
// the price decimals), runs the part-list query of the chimney whose rows the editor's summary shows, with
// the editor's quantity and discount texts (eOCQuantity, eOCDiscount), and writes the worksheet; then
// confirms with common.sinfexportingexcelsuccessful. A failure (query, no part rows, too much data, the file)
// shows its message; an existing file stays as it was. What `check` raises and a database another program
// holds locked pass on to the caller, nothing written. dsExcelExport is closed at the end whatever happens.
void bOCExcelExportClick(Session& session, const QString& quantityText, const QString& discountText,
                         std::int32_t chimneyId, const PartListExportCheck& check);

} // namespace fluvora
