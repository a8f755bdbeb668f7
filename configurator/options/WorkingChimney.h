#pragma once
// The working chimney: the rows a chimney being priced in the chimney editor leaves in the database while
// it is worked on. Each running copy of the program has a key of its own (negative, ProgramState's
// WorkingChimneyId, see common/db/WorkingChimneyClaim.h): its part rows are those of that chimney key, and
// the row the printouts read (written only while printing) has that key both as its own and as its offer,
// so that no saved offer, and so no other copy's tree, grid, name or delete, ever meets it.
#include "common/core/NumberLocale.h"
#include "configurator/pricing/ChimneyRecord.h"

#include <cstdint>

namespace fluvora {

class Dataset;
class WorkingChimneyClaim;

// DeleteDummyChimney: the working chimney's row `key` and the chimney rows of the offer `key`.
void DeleteDummyChimney(Dataset& ds, std::int32_t key);

// InsertDummyChimney: the editor's chimney written as the row `key` of offer `key` (the chimney INSERT with
// that key), so the printouts read it like a saved chimney. In one transaction on the dataset,
// replacing a working row left over from an interrupted print instead of failing on its key. Inside it,
// first: the edited chimney `editedChimney` the row is the edited form of (0: a new chimney), the chosen
// pallet and the offer `printedOffer` the documents print the chimney in (-1: none) still exist; another
// copy may have deleted them (RecordDeletedError, nothing written). Before it: the quantity and the pallets
// per chimney within their bounds (ValueOutOfRangeError, nothing written).
void InsertDummyChimney(Dataset& ds, const ChimneyRecord& record, std::int32_t key, std::int32_t printedOffer,
                        std::int32_t editedChimney, const NumberLocale& locale);

// Every part row of the working chimney `key`, hand-edited rows included, then DeleteDummyChimney, in one
// transaction on the dataset.
void ClearWorkingChimney(Dataset& ds, std::int32_t key);
// The working chimney has part rows or chimney rows (a read, no lock is taken for writing).
bool WorkingChimneyHasRows(Dataset& ds, std::int32_t key);

// At start: this copy's working chimney and every one left behind by a copy that ended or was killed (no
// running copy holds its number), all in one transaction on the dataset; the working chimneys of running
// copies stay. A copy that holds no number (WorkingChimneyClaim::Held false) clears only its own key, and so
// does every start for a key that no claim gives: no copy can tell whether the one working under it runs.
void ClearLeftoverWorkingChimneys(Dataset& ds, const WorkingChimneyClaim& claim);

} // namespace fluvora
