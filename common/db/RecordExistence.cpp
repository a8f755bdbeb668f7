/*
 * Maps the editable record kinds to their table names and back. It also checks by key whether a
 * row still exists now, and raises RecordDeletedError when the row is gone.
 */
#include "common/db/RecordExistence.h"

#include "common/core/Format.h"
#include "common/core/TextCase.h"
#include "common/db/Lookups.h"

namespace fluvora {

RecordDeletedError::RecordDeletedError(TDataTable kind, std::int32_t id)
    : std::runtime_error(FormatSQL("The record %d of table %s was deleted by another copy of the program.",
                                   {id, std::string(RecordTableOf(kind))})),
      kind_(kind), id_(id) {}

// Catalogue kinds and dtNone fall to the default and give an empty name. RecordKindOfTable never
// matches that name, because its loop only tries the seven editable kinds.
const char* RecordTableOf(TDataTable kind) {
    switch (kind) {
    case dtCustomers:
        return "vevok";
    case dtVendors:
        return "eladok";
    case dtPalettes:
        return "palettak";
    case dtOffers:
        return "ajanlatok";
    case dtOffersChimneys:
        return "ajanlatkemenyei";
    case dtChimneysParts:
        return "kemenyalkatreszei";
    case dtDiscounts:
        return "engedmenyek";
    default:
        return "";
    }
}

TDataTable RecordKindOfTable(std::string_view table) {
    // The table name is lowered once, so "VEVOK" or "Vevok" both find dtCustomers. All the names
    // RecordTableOf returns are lower case.
    const std::string lower = LowerText(table);
    for (const TDataTable kind :
         {dtCustomers, dtVendors, dtPalettes, dtOffers, dtOffersChimneys, dtChimneysParts, dtDiscounts}) {
        if (lower == RecordTableOf(kind))
            return kind;
    }
    return dtNone;
}

bool RecordExists(Dataset& ds, TDataTable kind, std::int32_t id) {
    // Counts the rows whose azon equals id through LookupAggregate. Any count above zero means the
    // row exists.
    return LookupAggregate(ds, RecordTableOf(kind), "count(*)", FormatSQL("WHERE azon=%d", {id})) > 0;
}

void RequireRecord(Dataset& ds, TDataTable kind, std::int32_t id) {
    if (!RecordExists(ds, kind, id))
        throw RecordDeletedError(kind, id);
}

} // namespace fluvora
