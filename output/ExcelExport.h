#pragma once
// The chimney editor's worksheet export button: the chimney's part list as a BIFF4 .xls file.
#include "output/worksheet/WorksheetGrid.h"

#include <QPalette>
#include <QString>

#include <cstdint>
#include <functional>

namespace fluvora {

class Dataset;
struct ProgramState;
struct Session;

// The chimney the export means: the working chimney in quick mode, else the record selected for the
// current table kind.
std::int32_t ExcelExportChimneyId(const ProgramState& state);

// The grid colours of the desktop palette (the fonts' text colour, the fixed cells' and the background's
// colours, the window frame and the window), as the export writes them into the file's palette.
void ApplyPaletteColours(WorksheetGrid& grid, const QPalette& palette);

// What the export asks, on the dataset of its transaction, before it reads the part rows: that the records it
// takes from the chimney editor still exist (raising RecordDeletedError otherwise). Empty: nothing to ask.
using ExportedRecordsCheck = std::function<void(Dataset& ds)>;

// bOCExcelExportClick: refreshes info.mainap, asks for the file (sdSave through the session's UiServices),
// gives it the extension .xls, asks before overwriting an existing file, then, in one transaction on
// dsExcelExport, asks `requireRecords`, runs the part-list query of the chimney with the editor's quantity
// and discount texts (eOCQuantity, eOCDiscount) and writes the worksheet; then confirms with
// common.sinfexportingexcelsuccessful. A failure (query, too much data, the file) shows its message; an
// existing file stays as it was. A record gone (RecordDeletedError) and a database another program holds
// locked pass on to the caller, nothing written. dsExcelExport is closed at the end whatever happens.
void bOCExcelExportClick(Session& session, const QString& quantityText, const QString& discountText,
                         std::int32_t chimneyId, const ExportedRecordsCheck& requireRecords);

} // namespace fluvora
