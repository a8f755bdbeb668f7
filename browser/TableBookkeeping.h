#pragma once
// What the browser keeps of each table kind's last save or delete: whether it succeeded, and the key of
// the record the last save inserted. Written from the editors' save results and by the grid's delete;
// read where the tree and the grid are refreshed. The mode operations clear both.
#include "common/state/ProgramState.h"

#include <cstdint>

namespace fluvora {

struct TableBookkeeping {
    // The last save or delete of the kind succeeded.
    PerKind<bool> TableDone{};
    // `azon` of the record the last save inserted, read by the save from the connection that ran the
    // INSERT; 0 until then.
    PerKind<std::int32_t> InsertedRecordId{};
};

} // namespace fluvora
