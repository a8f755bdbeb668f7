#include "output/worksheet/PartListExport.h"

#include "common/db/Dataset.h"
#include "common/db/Transactions.h"
#include "output/worksheet/ExcelExportQuery.h"
#include "output/worksheet/WorksheetRows.h"

namespace fluvora {

WorksheetExportResult ExportPartListWorksheet(Dataset& ds,
                                              const std::function<void(Dataset&)>& requireRecords,
                                              const PartListExportInput& input,
                                              const std::function<void(WorksheetGrid&)>& dress,
                                              const std::string& fileName) {
    TransactionGuard transaction(ds);
    WorksheetExportResult written;
    {
        DatasetCloser closer(ds);
        if (requireRecords)
            requireRecords(ds);
        ds.SetSQL(ExcelExportSql(input.quantityText, input.chimneyId, input.locale));
        ds.Open();
        WorksheetGrid grid = WorksheetGridOf(ds);
        if (dress)
            dress(grid);
        DatasetRows records(ds);
        NumberTextColumns quantities(records, {kExcelExportQuantityColumn});
        ExcelExportPrices rows(quantities, input.discountText, input.decimals, input.locale);
        rows.CheckPrices();
        written = ExportGridToXls(grid, rows, fileName);
    }
    transaction.Commit();
    return written;
}

} // namespace fluvora
