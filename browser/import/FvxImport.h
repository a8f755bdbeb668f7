#pragma once
// The import of an old-version export file (*.fvx) into the program's database.
#include "common/db/Dataset.h"

#include <string>
#include <vector>

namespace fluvora {

// Reads the .fvx file `fileName` (ReadFvx) and, in one transaction on `trs`, empties the five user tables
// and inserts its customers and vendors with their ids (no vendor is the default one). Offers, offer's
// chimneys and chimney's parts are emptied and not read; pallets stay.
//
// Raises EUserDataImportError when the file does not exist or cannot be read, EFVXFileError when it breaks
// its format or when the target refuses its rows (a key twice, a trigger), and what else the target raises;
// nothing has changed then. Returns the lines for the messages
// window (no step of the import adds one).
std::vector<std::string> ImportFvxFile(Dataset& trs, const std::string& fileName);

} // namespace fluvora
