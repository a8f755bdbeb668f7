#include "configurator/options/WorkingChimney.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/RecordKeys.h"
#include "common/core/SaleAmounts.h"
#include "common/db/Lookups.h"
#include "common/db/RecordExistence.h"
#include "common/db/Transactions.h"
#include "common/db/WorkingChimneyClaim.h"
#include "configurator/pricing/ChimneyStatements.h"
#include "configurator/pricing/ModifiedParts.h"
#include "configurator/pricing/PaletteList.h"

#include <vector>

namespace fluvora {

void DeleteDummyChimney(Dataset& ds, std::int32_t key) {
    ds.SetSQL(FormatSQL("DELETE FROM ajanlatkemenyei WHERE (Azon=%d) OR (ajanlatazon=%d) ", {key, key}));
    ds.Execute();
}

void InsertDummyChimney(Dataset& ds, const ChimneyRecord& record, std::int32_t key, std::int32_t printedOffer,
                        std::int32_t editedChimney, const NumberLocale& locale) {
    // The documents compute their amounts from this row: a count beyond its bound is refused as Price refuses
    // it, never filed cut to what the row's column holds.
    const SaleAmounts amounts(0);
    amounts.Count(StrToWholeNonNeg(record.Quantity, locale), BoundedValue::Quantity);
    amounts.Count(StrToWholeNonNeg(record.PaletteQuantity, locale), BoundedValue::PalletsPerChimney);
    const std::int32_t combination = ChimneyCombinationId(ds, EditorChimneyKey(record));
    TransactionGuard transaction(ds);
    if (editedChimney > 0)
        RequireRecord(ds, dtOffersChimneys, editedChimney);
    RequireChosenPallet(ds, record);
    if (printedOffer != -1)
        RequireRecord(ds, dtOffers, printedOffer);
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

namespace {

// The part rows and the chimney rows of the working chimney `key`, inside the caller's transaction.
void DeleteWorkingRows(Dataset& ds, std::int32_t key) {
    DeleteWorkingChimneyParts(ds, key);
    DeleteDummyChimney(ds, key);
}

} // namespace

void ClearWorkingChimney(Dataset& ds, std::int32_t key) {
    TransactionGuard transaction(ds);
    DeleteWorkingRows(ds, key);
    transaction.Commit();
}

void ClearLeftoverWorkingChimneys(Dataset& ds, const WorkingChimneyClaim& claim) {
    std::vector<std::int32_t> keys;
    {
        const DatasetCloser closer(ds);
        ds.SetSQL(
            "SELECT ajanlatkemenyeazon AS k FROM kemenyalkatreszei WHERE ajanlatkemenyeazon<0 UNION "
            "SELECT azon FROM ajanlatkemenyei WHERE azon<0 UNION SELECT ajanlatazon FROM ajanlatkemenyei "
            "WHERE ajanlatazon<0");
        ds.Open();
        // A number beyond 32 bits is no copy's key (cut, it would name another copy's).
        for (; !ds.Eof(); ds.Next())
            if (const std::optional<std::int32_t> key = HeldKey(ds.FieldByName("k").AsInteger()))
                keys.push_back(*key);
    }
    // One transaction for this copy's key and every ended copy's: a transaction costs a write of the
    // journal to the disk, and a start after many ended copies must not pay it for each.
    claim.ClearAbandoned(keys, [&](const std::vector<std::int32_t>& abandoned) {
        TransactionGuard transaction(ds);
        DeleteWorkingRows(ds, claim.Key());
        for (const std::int32_t key : abandoned)
            DeleteWorkingRows(ds, key);
        transaction.Commit();
    });
}

} // namespace fluvora
