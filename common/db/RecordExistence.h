#pragma once
// Two copies of the program may work on one database: a record this copy read a key of (the customer of an
// offer, the offer of a chimney, the chimney of a part row) may have been deleted by the other copy since.
// A unit of work that writes a row pointing at another record asks, inside its own write transaction,
// whether that record still exists; the write lock taken at the transaction's start keeps a delete of the
// other copy out until the commit, so the row is written with its parent or not at all.
#include "common/core/ValueDomains.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace fluvora {

class Dataset;

// The record of `Kind` with key `Id` no longer exists: another copy deleted it. Nothing was written.
class RecordDeletedError : public std::runtime_error {
public:
    RecordDeletedError(TDataTable kind, std::int32_t id);
    TDataTable Kind() const { return kind_; }
    std::int32_t Id() const { return id_; }

private:
    TDataTable kind_;
    std::int32_t id_;
};

// The table of an editable kind's rows ("vevok", "ajanlatok", ...); empty for the catalogue kinds.
const char* RecordTableOf(TDataTable kind);
// The editable kind whose rows `table` holds (in any letter case); dtNone for any other table.
TDataTable RecordKindOfTable(std::string_view table);

// Whether the row of `kind` with key `id` exists now (a read on ds, closed again).
bool RecordExists(Dataset& ds, TDataTable kind, std::int32_t id);
// Raises RecordDeletedError when it does not.
void RequireRecord(Dataset& ds, TDataTable kind, std::int32_t id);

} // namespace fluvora
