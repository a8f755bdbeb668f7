#pragma once
// The part-list query of the worksheet export and the name of the file it writes.
#include "common/core/NumberLocale.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

// The query on dsExcelExport for a chimney's part rows: part name, part quantity times the chimney
// quantity, unit price less the discount rounded to `currencyDecimals`, and the info row's day number
// twice. The quantity and discount are the texts of the editor, read as the chimney's record reads them:
// the quantity as a non-negative whole number, the discount as a non-negative amount with two decimals
// capped at 100 (text that is no such number counts as 0). Only those numbers reach the SQL text.
std::string ExcelExportSql(std::string_view quantityText, std::string_view discountText, int currencyDecimals,
                           std::int32_t chimneyId, const NumberLocale& loc);

// The columns of that query that hold numbers turned into text by the query (CANTITATE and PRET).
inline constexpr std::size_t kExcelExportNumberColumns[] = {1, 2};

// The file name with the extension ".xls" in place of any other (after the last '.' of the last path
// component; one is added where there is none).
std::string WithXlsExtension(std::string_view fileName);

} // namespace fluvora
