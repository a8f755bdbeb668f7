#include "configurator/options/WorkingChimney.h"

#include "common/core/Format.h"
#include "common/db/Lookups.h"
#include "common/db/Transactions.h"
#include "common/db/WorkingChimneyClaim.h"
#include "configurator/pricing/ChimneyStatements.h"
#include "configurator/pricing/ModifiedParts.h"

#include <vector>

namespace fluvora {

void DeleteDummyChimney(Dataset& ds, std::int32_t key) {
    ds.SetSQL(FormatSQL("DELETE FROM ajanlatkemenyei WHERE (Azon=%d) OR (ajanlatazon=%d) ", {key, key}));
    ds.Execute();
}

void InsertDummyChimney(Dataset& ds, const ChimneyRecord& record, std::int32_t key,
                        const NumberLocale& locale) {
    const std::int32_t combination = ChimneyCombinationId(ds, EditorChimneyKey(record));
    TransactionGuard transaction(ds);
    DeleteDummyChimney(ds, key);
    // The working key is the row's own and its offer's: no key of a saved record is issued for it.
    ds.SetSQL(ChimneyInsertSql(record, key, key, combination, locale));
    ds.Execute();
    transaction.Commit();
}

bool WorkingChimneyHasRows(Dataset& ds, std::int32_t key) {
    return LookupAggregate(ds, "kemenyalkatreszei", "count(*)",
                           FormatSQL("WHERE ajanlatkemenyeazon=%d", {key})) > 0 ||
           LookupAggregate(ds, "ajanlatkemenyei", "count(*)",
                           FormatSQL("WHERE (Azon=%d) OR (ajanlatazon=%d)", {key, key})) > 0;
}

void ClearWorkingChimney(Dataset& ds, std::int32_t key) {
    TransactionGuard transaction(ds);
    DeleteWorkingChimneyParts(ds, key);
    DeleteDummyChimney(ds, key);
    transaction.Commit();
}

void ClearLeftoverWorkingChimneys(Dataset& ds, const WorkingChimneyClaim& claim) {
    ClearWorkingChimney(ds, claim.Key());
    std::vector<std::int32_t> keys;
    {
        const DatasetCloser closer(ds);
        ds.SetSQL(
            "SELECT ajanlatkemenyeazon AS k FROM kemenyalkatreszei WHERE ajanlatkemenyeazon<0 UNION "
            "SELECT azon FROM ajanlatkemenyei WHERE azon<0 UNION SELECT ajanlatazon FROM ajanlatkemenyei "
            "WHERE ajanlatazon<0");
        ds.Open();
        for (; !ds.Eof(); ds.Next())
            keys.push_back(static_cast<std::int32_t>(ds.FieldByName("k").AsInteger()));
    }
    for (const std::int32_t key : keys)
        claim.ClearAbandoned(key, [&] { ClearWorkingChimney(ds, key); });
}

} // namespace fluvora
