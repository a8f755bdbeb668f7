#pragma once
#include "common/db/Dataset.h"

#include <cstddef>
#include <string>
#include <vector>

namespace fluvora {

// Rows of one INSERT written several to a statement ("INSERT INTO t (...) VALUES (...), (...)"): the
// database engine then compiles one statement for many rows, which halves the time of a large import.
// A statement the target refuses is written again row by row, so the refused row raises with its own
// single-row statement and message, as if every row had been written alone. Runs inside the caller's
// transaction on `trs`.
class InsertBatch {
public:
    // head: the statement up to and including "VALUES ".
    InsertBatch(Dataset& trs, std::string head);

    // One row: NextRow gives the text to append the row's "(...)" to, RowDone ends the row (and writes the
    // batch when it is full).
    std::string& NextRow();
    void RowDone();
    // Writes what is held.
    void Flush();

private:
    Dataset& trs_;
    std::string head_;
    std::string sql_;                 // head_ and the rows so far, separated by ", "
    std::vector<std::size_t> starts_; // where each row's "(" stands in sql_
};

} // namespace fluvora
