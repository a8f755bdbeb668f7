#include "configurator/options/WorkingChimney.h"

#include "common/core/Format.h"
#include "common/db/Lookups.h"
#include "common/db/Transactions.h"
#include "common/state/ProgramState.h"
#include "configurator/pricing/ChimneyStatements.h"
#include "configurator/pricing/ModifiedParts.h"

namespace fluvora {

void DeleteDummyChimney(Dataset& ds) {
    const int id = ProgramState::WorkingChimneyId;
    ds.SetSQL(FormatSQL("DELETE FROM ajanlatkemenyei WHERE (Azon=%d) OR (ajanlatazon=%d) ", {id, id}));
    ds.Execute();
}

void InsertDummyChimney(Dataset& ds, const ChimneyRecord& record, std::int32_t offerId,
                        const NumberLocale& locale) {
    const std::int32_t combination = ChimneyCombinationId(ds, EditorChimneyKey(record));
    TransactionGuard transaction(ds);
    DeleteDummyChimney(ds);
    ds.SetSQL(ChimneyInsertSql(record, offerId, combination, locale));
    ds.Execute();
    const std::int32_t inserted = LastInsertId(ds);
    ds.SetSQL(FormatSQL("UPDATE ajanlatkemenyei SET azon=%d WHERE azon=%d",
                        {ProgramState::WorkingChimneyId, inserted}));
    ds.Execute();
    transaction.Commit();
}

bool WorkingChimneyHasRows(Dataset& ds) {
    const int id = ProgramState::WorkingChimneyId;
    return LookupAggregate(ds, "kemenyalkatreszei", "count(*)",
                           FormatSQL("WHERE ajanlatkemenyeazon=%d", {id})) > 0 ||
           LookupAggregate(ds, "ajanlatkemenyei", "count(*)",
                           FormatSQL("WHERE (Azon=%d) OR (ajanlatazon=%d)", {id, id})) > 0;
}

void ClearWorkingChimney(Dataset& ds) {
    TransactionGuard transaction(ds);
    DeleteWorkingChimneyParts(ds);
    DeleteDummyChimney(ds);
    transaction.Commit();
}

} // namespace fluvora
