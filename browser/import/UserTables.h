#pragma once
#include "common/db/Dataset.h"

#include <string>

namespace fluvora {

// Empties the five user tables an import replaces, in this order: customers, vendors, offers, offer's
// chimneys, chimney's parts (all five, also when the offers are not imported). Pallets and discounts stay.
// The keys the tables held are marked as issued first (MarkKeysPresent). Runs inside the caller's
// transaction.
void EmptyUserTables(Dataset& trs);

// What an import keeps of the rows it wrote into the emptied tables, inside the caller's transaction,
// before their keys are marked: saved records only. The rows under a negative key (a copy's working
// chimney: chimney rows whose own or offer key is negative, and the part rows of such a chimney or of a
// negative chimney key, whatever offer they name) are nobody's saved data and are left out. Every other
// row's key must be one the program keeps (1 to kLastRecordKey), and every reference (the Key columns of
// the table's mapping other than its own key) one of those or none (0 or -1, as the program writes a
// missing customer, vendor, offer, pallet or catalogue part); otherwise EUserDataImportError names the
// file, the table, the value and its column with the range it must keep, and the caller's transaction is
// to be rolled back.
void KeepSavedRecords(Dataset& trs, const std::string& fileName);

} // namespace fluvora
