/*
 * Runs the part-list query inside a transaction and writes its rows to a worksheet file, rewriting
 * quantities and prices as text on the way. The row source is a chain: DatasetRows reads the open
 * dataset, NumberTextColumns rewrites the quantity column, ExcelExportPrices the price column, and
 * ExportGridToXls pulls each value through the chain row by row.
 */
#include "output/worksheet/PartListExport.h"

#include "common/core/ResourceStrings.h"
#include "common/db/Dataset.h"
#include "common/db/StoredInfo.h"
#include "common/db/Transactions.h"
#include "output/worksheet/ExcelExportQuery.h"
#include "output/worksheet/WorksheetRows.h"

namespace fluvora {

WorksheetNoPartRows::WorksheetNoPartRows() : std::runtime_error(ResStr("common", "serrworksheetnoparts")) {}

WorksheetExportResult ExportPartListWorksheet(Dataset& ds, const PartListExportCheck& check,
                                              const PartListExportInput& input,
                                              const std::function<void(WorksheetGrid&)>& dress,
                                              const std::string& fileName) {
    TransactionGuard transaction(ds);
    WorksheetExportResult written;
    {
        // Closes ds on leaving this block, whether or not something throws, and before the
        // transaction commits.
        DatasetCloser closer(ds);
        const int decimals = check ? check(ds) : ReadStoredInfo(ds).CurrencyDecimals;
        ds.SetSQL(ExcelExportSql(input.quantityText, input.chimneyId, input.locale));
        ds.Open();
        // Checked before the grid is built, so an empty part list never reaches ExportGridToXls
        // and writes no file.
        if (ds.RecordCount() == 0)
            throw WorksheetNoPartRows();
        WorksheetGrid grid = WorksheetGridOf(ds);
        if (dress)
            dress(grid);
        DatasetRows records(ds);
        NumberTextColumns quantities(records, {kExcelExportQuantityColumn});
        // The sheet is made whole in memory before the file is touched: a price beyond its bound met on the
        // way leaves the file as it was.
        ExcelExportPrices rows(quantities, input.discountText, decimals, input.locale);
        written = ExportGridToXls(grid, rows, fileName);
    }
    transaction.Commit();
    return written;
}

} // namespace fluvora
