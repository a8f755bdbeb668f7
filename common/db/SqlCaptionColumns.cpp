/*
 * Builds scalar subqueries that yield the caption whose code equals a given column.
 */
#include "common/db/SqlCaptionColumns.h"

#include "common/core/CodeLists.h"
#include "common/core/Quoting.h"

#include <vector>

namespace fluvora {

namespace {

std::string CaptionsByCode(std::string_view codeCaptionList, std::string_view column) {
    // For example, items A=Alpha and B=Beta on kod give (SELECT 'Alpha' WHERE kod='A' UNION SELECT
    // 'Beta' WHERE kod='B') nev.
    std::string out = "(";
    bool first = true;
    for (const CodeCaption& cc : ReadCodeList(codeCaptionList)) {
        if (!first)
            out += " UNION ";
        first = false;
        out += "SELECT " + QuoteWith(cc.caption, "'") + " WHERE " + std::string(column) + "=" +
               QuoteWith(cc.code, "'");
    }
    // An empty list gives (SELECT NULL) nev, which keeps the statement valid.
    if (first)
        out += "SELECT NULL";
    out += ") nev";
    return out;
}

} // namespace

std::string SqlCodeCaptionColumn(std::string_view codeCaptionList) {
    return CaptionsByCode(codeCaptionList, "kod");
}

std::string SqlCodeCaptionColumnAs(std::string_view codeCaptionList, std::string_view column) {
    return CaptionsByCode(codeCaptionList, column);
}

std::string SqlPartNameColumn() {
    // The subquery is correlated on alkatreszek.azon, so the outer statement must name that table
    // without an alias.
    return "(select a.nev  || ' - ' || t.lnev from alkatreszek a, alkatresztipusok t where "
           "a.alkatresztipuskod=t.kod and a.azon=alkatreszek.azon) ";
}

} // namespace fluvora
