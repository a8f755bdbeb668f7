#pragma once
// The user-data import from another database file of the program, without its dialogs: the checks of the
// source and the copy of the user tables into the program's database in one transaction.
#include "common/db/Dataset.h"

#include <cstdint>
#include <string>

namespace fluvora {

// Imports the customers and vendors of the database file `fileName`, and its offers with their chimneys and
// parts when `withOffers` holds, into the database of `trs`, replacing all five user tables.
//
// The source is read on `cpy`, which is pointed at the file for the run and back at its own file at the
// end, however the run ends. Before anything is written the file must exist, must not be the database of
// `trs`, must carry the program's signature in `info` and must have every table and column the copy reads
// (the offer's currency only from database version 2 on; older offers are taken as HUF with 0 decimals);
// otherwise EUserDataImportError with the message to show, and nothing has changed.
//
// Then, in one transaction on `trs`: the five tables are emptied and the source rows copied, keys and
// references unchanged, no vendor left as the default one, texts without NUL characters (as the editors
// save them). A source value that cannot be read, a source another program holds locked, and a row the
// target refuses (a key twice, a trigger) raise EUserDataImportError; any other failure of the target
// raises its DatabaseError. Either way the transaction is rolled back first, and `trs` keeps the return
// code of a target failure other than a refused row for the error policy.
//
// The copy runs inside the database engine (the source attached to the target's connection) when every
// value of the source is one the engine converts as the row copy does; otherwise, or when the target
// refuses a row, it is rolled back and the row copy does the work and reports. RowByRow runs the row copy
// alone: the reference the engine's copy is held to.
enum class UserDataCopy { EngineFirst, RowByRow };
void ImportUserDataFile(Dataset& trs, Dataset& cpy, const std::string& fileName, bool withOffers,
                        UserDataCopy copy = UserDataCopy::EngineFirst);

// The source's database version: "SELECT programinfo, adatbazisverzio FROM info" on `cpy` (already pointed at
// the file). EUserDataImportError with the corrupt-file message when the signature differs from "dravolit"
// or the query fails in any way.
std::int64_t ReadSourceVersion(Dataset& cpy, const std::string& fileName);

} // namespace fluvora
