#include "output/worksheet/ExcelExportQuery.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"

#include <algorithm>

namespace fluvora {

namespace {
constexpr std::string_view kExcelExportSql =
    "select al.NEV \"COD_ARTICOL\", cast(%s * ka.MENNYISEG as text) \"CANTITATE\", cast(round( ka.EGYSEGAR "
    "* (1 - (%s /100.00)), %d) as text) \"PRET\", i.mainap \"DATA_LIVRARE\", i.mainap \"DATA_CLIENT\"  from "
    "KEMENYALKATRESZEI ka, ALKATRESZEK al join INFO i where ka.ALKATRESZAZON = al.AZON and "
    "ka.AJANLATKEMENYEAZON = %d ;";
constexpr double kMaxDiscountPercent = 100;
} // namespace

std::string ExcelExportSql(std::string_view quantityText, std::string_view discountText, int currencyDecimals,
                           std::int32_t chimneyId, const NumberLocale& loc) {
    const std::int32_t quantity = StrToIntNonNeg(quantityText, loc);
    const double discount = std::min(StrToAmount(discountText, loc), kMaxDiscountPercent);
    return FormatSQL(kExcelExportSql,
                     {FormatSQL("%d", {quantity}), FormatSQL("%g", {discount}), currencyDecimals, chimneyId});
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
