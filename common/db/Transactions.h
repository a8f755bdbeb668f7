#pragma once
#include "common/db/Dataset.h"

#include <cstdint>

namespace fluvora {

// "BEGIN TRANSACTION", "COMMIT", "ROLLBACK" executed on the dataset's connection. Each keeps the dataset's
// SQL text and puts it back afterwards, also when the statement raises, so the error policy shows the
// statement that failed. A transaction covers only statements run on the same dataset.
void StartTransaction(Dataset& ds);
void CommitTransaction(Dataset& ds);
// Also keeps the return code and text of the failure that led to the rollback (when the rollback itself
// succeeds), so rolling back never makes a failed unit of work look successful to the error policy.
void RollbackTransaction(Dataset& ds);

// One unit of work on one dataset: BEGIN TRANSACTION on construction, ROLLBACK on destruction unless
// Commit succeeded. A failing COMMIT raises and the destructor then rolls back.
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
