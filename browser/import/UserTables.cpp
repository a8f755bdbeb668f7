#include "browser/import/UserTables.h"

#include "browser/import/ImportErrors.h"
#include "browser/import/UserDataMapping.h"
#include "common/core/Format.h"
#include "common/core/RecordKeys.h"
#include "common/core/ResourceStrings.h"
#include "common/db/KeySequence.h"
#include "common/db/RowCursor.h"

#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

namespace {

constexpr std::int64_t kNoReference = -1;

bool Kept(std::int64_t value, std::int64_t lowest) {
    return value >= lowest && value <= kLastRecordKey;
}

// The columns of a user table that refer to records of other tables (the catalogue's included): its keys
// other than its own.
std::vector<const char*> References(const TableMapping& m) {
    std::vector<const char*> references;
    for (const MappedColumn& c : m.columns)
        if (c.type == SqlValueType::Key && std::string_view(c.name) != "azon")
            references.push_back(c.name);
    return references;
}

// The first row (in key order) of the table whose key or a reference lies outside what the program keeps.
// The program's own tables ("main"), also while an import has its source attached.
std::string OutOfRangeSql(const char* table, const std::vector<const char*>& references) {
    std::string columns = "azon";
    std::string where = FormatSQL("azon NOT BETWEEN 1 AND %d", {kLastRecordKey});
    for (const char* column : references) {
        columns.append(", ").append(column);
        where +=
            FormatSQL(" OR coalesce(%s, 0) NOT BETWEEN %d AND %d", {column, kNoReference, kLastRecordKey});
    }
    return std::string("SELECT ") + columns + " FROM main." + table + " WHERE " + where +
           " ORDER BY azon LIMIT 1";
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
    // Another copy's working chimney in the source: pricing there left it, nobody filed it. Its part rows
    // go with it whatever offer they name, before the chimney that tells them apart goes.
    for (const char* sql :
         {"DELETE FROM main.kemenyalkatreszei WHERE ajanlatkemenyeazon < 0 OR ajanlatkemenyeazon IN "
          "(SELECT azon FROM main.ajanlatkemenyei WHERE azon < 0 OR ajanlatazon < 0)",
          "DELETE FROM main.ajanlatkemenyei WHERE azon < 0 OR ajanlatazon < 0"}) {
        trs.SetSQL(sql);
        trs.Execute();
    }
    for (const TableMapping& m : UserDataTables()) {
        const std::vector<const char*> references = References(m);
        RowCursor row(trs, OutOfRangeSql(m.table, references));
        if (!row.Next())
            continue;
        // The key first, then the references in their order: the first value out of range is named.
        if (const std::int64_t key = row.AsInteger(0); !Kept(key, 1))
            throw EUserDataImportError(Format(ResStr("common", "serrimportkeyoutofrange"),
                                              {fileName, m.table, std::to_string(key), "azon"},
                                              NumberLocale{}));
        for (std::size_t c = 0; c < references.size(); ++c) {
            const std::int64_t value = row.AsInteger(c + 1);
            if (!Kept(value, kNoReference))
                throw EUserDataImportError(Format(ResStr("common", "serrimportreferenceoutofrange"),
                                                  {fileName, m.table, std::to_string(value), references[c]},
                                                  NumberLocale{}));
        }
    }
}

} // namespace fluvora
