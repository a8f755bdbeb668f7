#pragma once
// What the chimney editor's worksheet export button does once its file is chosen, without the dialogs: the
// part-list query, the grid of its columns, its rows with their prices and the file.
#include "common/core/NumberLocale.h"
#include "output/worksheet/ExportGridToXls.h"
#include "output/worksheet/WorksheetGrid.h"

#include <cstdint>
#include <functional>
#include <string>

namespace fluvora {

class Dataset;

// What the editor gives the export: its quantity and discount texts, the price decimals, the chimney.
struct PartListExportInput {
    std::string quantityText;
    std::string discountText;
    int decimals = 0;
    std::int32_t chimneyId = 0;
    NumberLocale locale;
};

// In one transaction on `ds`: asks for the records the editor's chimney takes (`requireRecords`, may be
// empty: it raises for one another copy deleted), runs the part-list query (ExcelExportSql), takes the grid
// of its columns (`dress` gives it the desktop's colours), checks every price (ExcelExportPrices: a value
// beyond its bound raises ValueOutOfRangeError) and writes the rows to `fileName` (ExportGridToXls), the
// numbers the query turns into text written as their shortest texts (NumberTextColumns, ExcelExportPrices).
// Nothing is written when anything raises first. `ds` is closed afterwards whatever happens.
WorksheetExportResult ExportPartListWorksheet(Dataset& ds,
                                              const std::function<void(Dataset&)>& requireRecords,
                                              const PartListExportInput& input,
                                              const std::function<void(WorksheetGrid&)>& dress,
                                              const std::string& fileName);

} // namespace fluvora
