#pragma once
// The working chimney (key -1): the rows a quick chimney leaves in the database while it is worked on.
#include "common/core/NumberLocale.h"
#include "configurator/pricing/ChimneyRecord.h"

#include <cstdint>

namespace fluvora {

class Dataset;

// DeleteDummyChimney: the working chimney's row and the chimney rows of the missing offer (-1).
void DeleteDummyChimney(Dataset& ds);

// InsertDummyChimney: the editor's chimney written as the row -1 of offer `offerId` (the chimney INSERT,
// then its key changed to -1), so the printouts read it like a saved chimney. In one transaction on the
// dataset, replacing a working row left over from an interrupted print instead of failing on its key.
void InsertDummyChimney(Dataset& ds, const ChimneyRecord& record, std::int32_t offerId,
                        const NumberLocale& locale);

// Every part row of the working chimney, hand-edited rows included, then DeleteDummyChimney, in one
// transaction on the dataset.
void ClearWorkingChimney(Dataset& ds);
// The working chimney has part rows or chimney rows (a read, no lock is taken for writing).
bool WorkingChimneyHasRows(Dataset& ds);

} // namespace fluvora
