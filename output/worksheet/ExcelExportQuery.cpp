/*
 * Builds the query whose rows become the worksheet and rewrites the price column of those rows
 * with a discount. ExcelExportSql fills the query's placeholders with a whole, bounded quantity
 * and the id; ExcelExportPrices wraps the rows, passes every column through except the price,
 * which it reads as a number, discounts and formats again. WithXlsExtension gives the output file
 * name.
 */
#include "output/worksheet/ExcelExportQuery.h"

#include "common/core/DecimalText.h"
#include "common/core/ExactDecimal.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/db/FieldConversion.h"

#include <algorithm>

namespace fluvora {

namespace {
// Two placeholders: %s takes the quantity, already formatted as a whole number, and %d takes the
// id.
constexpr std::string_view kExcelExportSql =
    "select al.NEV \"COD_ARTICOL\", cast(%s * ka.MENNYISEG as text) \"CANTITATE\", cast(ka.EGYSEGAR as text) "
    "\"PRET\", i.mainap \"DATA_LIVRARE\", i.mainap \"DATA_CLIENT\"  from KEMENYALKATRESZEI ka, ALKATRESZEK "
    "al "
    "join INFO i where ka.ALKATRESZAZON = al.AZON and ka.AJANLATKEMENYEAZON = %d ;";
} // namespace

std::string ExcelExportSql(std::string_view quantityText, std::int32_t chimneyId, const NumberLocale& loc) {
    const std::int64_t quantity =
        SaleAmounts(0).Count(StrToWholeNonNeg(quantityText, loc), BoundedValue::Quantity);
    return FormatSQL(kExcelExportSql, {FormatSQL("%d", {quantity}), chimneyId});
}

ExcelExportPrices::ExcelExportPrices(WorksheetRows& rows, std::string_view discountText, int decimals,
                                     const NumberLocale& loc)
    : rows_(rows), amounts_(decimals),
      discount_(std::min(StrToAmount(discountText, loc), static_cast<double>(kMaxDiscountPercent))) {}

std::string ExcelExportPrices::PriceText(std::string_view stored) const {
    // The price as the chimney's pricing reads it from the same column.
    const double price = FieldTextAsFloat(stored);
    return UnitsText(amounts_.Discounted(price, discount_), amounts_.Decimals());
}

std::optional<std::string_view> ExcelExportPrices::Value(std::size_t column) const {
    const std::optional<std::string_view> value = rows_.Value(column);
    // Missing values and every column but the price are returned unchanged.
    if (!value || column != kExcelExportPriceColumn)
        return value;
    // The returned view points into text_, so it stays valid only until the next price is read.
    text_ = PriceText(*value);
    return std::string_view(text_);
}

std::string WithXlsExtension(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.find_last_of('.');
    std::string out(
        fileName.substr(0, dot != std::string_view::npos && dot >= nameStart ? dot : fileName.size()));
    out += ".xls";
    return out;
}

} // namespace fluvora
