#include "configurator/options/WorkingChimney.h"

#include "common/core/Format.h"
#include "common/db/Transactions.h"
#include "common/state/ProgramState.h"
#include "configurator/pricing/ModifiedParts.h"

namespace fluvora {

void ClearWorkingChimney(Dataset& ds) {
    const int id = ProgramState::WorkingChimneyId;
    TransactionGuard transaction(ds);
    DeleteWorkingChimneyParts(ds);
    ds.SetSQL(FormatSQL("DELETE FROM ajanlatkemenyei WHERE (Azon=%d) OR (ajanlatazon=%d) ", {id, id}));
    ds.Execute();
    transaction.Commit();
}

} // namespace fluvora
