#pragma once
// What the chimney editor's worksheet export button does once its file is chosen, without the dialogs: the
// part-list query, the grid of its columns, its rows with their prices and the file.
#include "common/core/NumberLocale.h"
#include "output/worksheet/ExportGridToXls.h"
#include "output/worksheet/WorksheetGrid.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace fluvora {

class Dataset;

// What the editor gives the export: its quantity and discount texts and the chimney whose part rows its
// summary shows.
struct PartListExportInput {
    std::string quantityText;
    std::string discountText;
    std::int32_t chimneyId = 0;
    NumberLocale locale;
};

// What the export asks inside its transaction, on its dataset, before it reads the part rows: that the
// records the editor's chimney takes still exist and that the price settings stored are those the editor
// priced in (it raises otherwise: nothing is written). It gives the price decimals as stored, which the
// prices are made in. Empty: the decimals as stored, compared with nothing.
using PartListExportCheck = std::function<int(Dataset& ds)>;

// The chimney has no part row to list (nothing priced yet). Nothing is written.
class WorksheetNoPartRows : public std::runtime_error {
public:
    WorksheetNoPartRows();
};

// In one transaction on `ds`: asks `check`, runs the part-list query (ExcelExportSql), takes the grid of its
// columns (`dress` gives it the desktop's colours) and writes the rows to `fileName` (ExportGridToXls), each
// price made once (ExcelExportPrices: a value beyond its bound raises ValueOutOfRangeError) and the numbers
// the query turns into text written as their shortest texts (NumberTextColumns). A chimney without part rows
// raises WorksheetNoPartRows. Nothing is written when anything raises. `ds` is closed afterwards whatever
// happens.
WorksheetExportResult ExportPartListWorksheet(Dataset& ds, const PartListExportCheck& check,
                                              const PartListExportInput& input,
                                              const std::function<void(WorksheetGrid&)>& dress,
                                              const std::string& fileName);

} // namespace fluvora
