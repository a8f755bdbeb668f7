#pragma once
#include "common/db/Dataset.h"

#include <cstdint>

namespace fluvora {

// "BEGIN IMMEDIATE TRANSACTION", "COMMIT", "ROLLBACK" executed on the dataset's connection. Each keeps the
// dataset's SQL text and puts it back afterwards, also when the statement raises, so the error policy shows
// the statement that failed. A transaction covers only statements run on the same dataset.
//
// A transaction takes the write lock at its start: one that read first and then wanted to write while
// another copy writes would get SQLITE_BUSY at once (waiting could deadlock the two), while a lock asked
// for at the start is waited for up to the busy timeout like any other.
void StartTransaction(Dataset& ds);
void CommitTransaction(Dataset& ds);
// Also keeps the return code and text of the failure that led to the rollback (when the rollback itself
// succeeds), so rolling back never makes a failed unit of work look successful to the error policy.
void RollbackTransaction(Dataset& ds);

// One unit of work on one dataset: BEGIN IMMEDIATE TRANSACTION on construction, ROLLBACK on destruction
// unless Commit succeeded. A failing COMMIT raises and the destructor then rolls back.
class TransactionGuard {
public:
    explicit TransactionGuard(Dataset& ds);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void Commit();

private:
    Dataset& ds_;
    bool finished_ = false;
};

// The last insert row id of the dataset's connection reduced to a non-negative 32-bit value: the low
// 32 bits when they are below 2^31, else 0.
std::int32_t LastInsertId(Dataset& ds);

} // namespace fluvora
