#include "output/worksheet/PartListExport.h"

#include "common/db/Dataset.h"
#include "output/worksheet/ExcelExportQuery.h"
#include "output/worksheet/WorksheetRows.h"

#include <iterator>

namespace fluvora {

WorksheetExportResult ExportPartListWorksheet(Dataset& ds, const std::string& sql,
                                              const std::function<void(WorksheetGrid&)>& dress,
                                              const std::string& fileName) {
    DatasetCloser closer(ds);
    ds.SetSQL(sql);
    ds.Open();
    WorksheetGrid grid = WorksheetGridOf(ds);
    if (dress)
        dress(grid);
    DatasetRows records(ds);
    NumberTextColumns rows(records,
                           {std::begin(kExcelExportNumberColumns), std::end(kExcelExportNumberColumns)});
    return ExportGridToXls(grid, rows, fileName);
}

} // namespace fluvora
