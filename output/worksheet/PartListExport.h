#pragma once
// What the chimney editor's worksheet export button does once its file is chosen, without the dialogs: the
// part-list query, the grid of its columns, its rows and the file.
#include "output/worksheet/ExportGridToXls.h"
#include "output/worksheet/WorksheetGrid.h"

#include <functional>
#include <string>

namespace fluvora {

class Dataset;

// Asks for the records the editor's chimney takes (`requireRecords`, may be empty: it raises for one another
// copy deleted), runs `sql` (ExcelExportSql) on `ds`, takes the grid of its columns (`dress` gives it the
// desktop's colours) and writes its rows to `fileName` (ExportGridToXls), the query's numbers turned into
// text written as numbers (kExcelExportNumberColumns), all in one transaction on `ds`, so nothing is written
// for a record gone. `ds` is closed afterwards whatever happens.
WorksheetExportResult ExportPartListWorksheet(Dataset& ds,
                                              const std::function<void(Dataset&)>& requireRecords,
                                              const std::string& sql,
                                              const std::function<void(WorksheetGrid&)>& dress,
                                              const std::string& fileName);

} // namespace fluvora
