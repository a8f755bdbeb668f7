#include "browser/import/UserTables.h"

#include "browser/import/ImportErrors.h"
#include "common/core/Format.h"
#include "common/core/RecordKeys.h"
#include "common/core/ResourceStrings.h"
#include "common/db/KeySequence.h"
#include "common/db/RowCursor.h"

#include <initializer_list>
#include <string>

namespace fluvora {

namespace {

// A user table's key and the columns that refer to records of other tables (the catalogue's included).
struct KeyColumns {
    const char* table;
    std::initializer_list<const char*> references;
};

const KeyColumns kKeyColumns[] = {
    {"vevok", {}},
    {"eladok", {}},
    {"ajanlatok", {"eladoazon", "vevoazon"}},
    {"ajanlatkemenyei", {"ajanlatazon", "palettaazon", "kemenyazon"}},
    {"kemenyalkatreszei", {"ajanlatazon", "ajanlatkemenyeazon", "alkatreszazon"}},
};

constexpr std::int64_t kNoReference = -1;

bool Kept(std::int64_t value, std::int64_t lowest) {
    return value >= lowest && value <= kLastRecordKey;
}

// The first row (in key order) of the table whose key or a reference lies outside what the program keeps.
// The program's own tables ("main"), also while an import has its source attached.
std::string OutOfRangeSql(const KeyColumns& k) {
    std::string columns = "azon";
    std::string where = FormatSQL("azon NOT BETWEEN 1 AND %d", {kLastRecordKey});
    for (const char* column : k.references) {
        columns.append(", ").append(column);
        where +=
            FormatSQL(" OR coalesce(%s, 0) NOT BETWEEN %d AND %d", {column, kNoReference, kLastRecordKey});
    }
    return "SELECT " + columns + " FROM main." + k.table + " WHERE " + where + " ORDER BY azon LIMIT 1";
}

} // namespace

void EmptyUserTables(Dataset& trs) {
    // The keys of the records that go stay issued: no new record takes one of them afterwards.
    MarkKeysPresent(trs);
    for (const char* sql : {"DELETE FROM vevok", "DELETE FROM eladok", "DELETE FROM ajanlatok",
                            "DELETE FROM ajanlatkemenyei", "DELETE FROM kemenyalkatreszei"}) {
        trs.SetSQL(sql);
        trs.Execute();
    }
}

void KeepSavedRecords(Dataset& trs, const std::string& fileName) {
    // Another copy's working chimney in the source: pricing there left it, nobody filed it.
    for (const char* sql : {"DELETE FROM main.ajanlatkemenyei WHERE azon < 0 OR ajanlatazon < 0",
                            "DELETE FROM main.kemenyalkatreszei WHERE ajanlatkemenyeazon < 0"}) {
        trs.SetSQL(sql);
        trs.Execute();
    }
    for (const KeyColumns& k : kKeyColumns) {
        RowCursor row(trs, OutOfRangeSql(k));
        if (!row.Next())
            continue;
        // The key first, then the references in their order: the first value out of range is named.
        const char* column = "azon";
        std::int64_t value = row.AsInteger(0);
        if (Kept(value, 1)) {
            std::size_t c = 1;
            for (const char* reference : k.references) {
                column = reference;
                value = row.AsInteger(c++);
                if (!Kept(value, kNoReference))
                    break;
            }
        }
        throw EUserDataImportError(Format(ResStr("common", "serrimportkeyoutofrange"),
                                          {fileName, k.table, std::to_string(value), column},
                                          NumberLocale{}));
    }
}

} // namespace fluvora
