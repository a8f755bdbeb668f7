#pragma once
// The part-list query of the worksheet export, the prices it exports and the name of the file it writes.
#include "common/core/NumberLocale.h"
#include "common/core/SaleAmounts.h"
#include "output/worksheet/WorksheetRows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// The query on dsExcelExport for a chimney's part rows: part name, part quantity times the chimney
// quantity, the row's unit price, and the info row's day number twice. The quantity is the editor's text,
// read as the chimney's record reads it: a non-negative whole number (text that is no such number counts as
// 0), at most kMaxChimneyQuantity (ValueOutOfRangeError beyond it). Only that number reaches the SQL text.
std::string ExcelExportSql(std::string_view quantityText, std::int32_t chimneyId, const NumberLocale& loc);

// The columns of that query that hold numbers turned into text by the query: CANTITATE, written as the
// shortest text of its number (NumberTextColumns), and PRET, whose text ExcelExportPrices makes.
inline constexpr std::size_t kExcelExportQuantityColumn = 1;
inline constexpr std::size_t kExcelExportPriceColumn = 2;

// The query's rows with each unit price (PRET) less the chimney's discount, as the chimney editor and the
// part list price a part (SaleAmounts::Discounted, at `decimals`): written as the shortest text of the
// amount with '.', a NULL price staying NULL. The discount is the editor's text read as an amount with two
// decimals, capped at 100 (text that is no number counts as 0). A stored price beyond kMaxPrice raises
// ValueOutOfRangeError when its row's price is read. Each price is made once, when it is read.
class ExcelExportPrices : public WorksheetRows {
public:
    ExcelExportPrices(WorksheetRows& rows, std::string_view discountText, int decimals,
                      const NumberLocale& loc);
    bool First() override { return rows_.First(); }
    bool Next() override { return rows_.Next(); }
    std::optional<std::string_view> Value(std::size_t column) const override;

private:
    std::string PriceText(std::string_view stored) const;

    WorksheetRows& rows_;
    SaleAmounts amounts_;
    double discount_;
    mutable std::string text_; // the last price made; valid until the next call
};

// The file name with the extension ".xls" in place of any other (after the last '.' of the last path
// component; one is added where there is none).
std::string WithXlsExtension(std::string_view fileName);

} // namespace fluvora
