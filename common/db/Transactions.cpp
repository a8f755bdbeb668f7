#include "common/db/Transactions.h"

#include <sqlite3.h>

namespace fluvora {

namespace {

void ExecuteKeepingSql(Dataset& ds, const char* sql) {
    std::string saved = ds.SQL();
    ds.SetSQL(sql);
    try {
        ds.Execute();
    } catch (...) {
        ds.SetSQL(std::move(saved));
        throw;
    }
    ds.SetSQL(std::move(saved));
}

} // namespace

void StartTransaction(Dataset& ds) {
    ExecuteKeepingSql(ds, "BEGIN IMMEDIATE TRANSACTION");
}

void CommitTransaction(Dataset& ds) {
    ExecuteKeepingSql(ds, "COMMIT");
}

void RollbackTransaction(Dataset& ds) {
    Dataset::ReturnState before = ds.SaveReturnState();
    ExecuteKeepingSql(ds, "ROLLBACK");
    if (before.code != SQLITE_OK && before.code != SQLITE_DONE)
        ds.RestoreReturnState(std::move(before));
}

TransactionGuard::TransactionGuard(Dataset& ds) : ds_(ds) {
    StartTransaction(ds_);
}

TransactionGuard::~TransactionGuard() {
    if (finished_)
        return;
    Dataset::ReturnState before = ds_.SaveReturnState();
    try {
        RollbackTransaction(ds_);
    } catch (...) {
        // SQLite may already have ended the transaction (a full disk, an interrupt): the failure that brought
        // us here is what the error policy must see, not the refused ROLLBACK.
        if (before.code != SQLITE_OK && before.code != SQLITE_DONE)
            ds_.RestoreReturnState(std::move(before));
    }
}

void TransactionGuard::Commit() {
    CommitTransaction(ds_);
    finished_ = true;
}

std::int32_t LastInsertId(Dataset& ds) {
    const auto id = static_cast<std::uint64_t>(ds.LastInsertRowId());
    const std::uint32_t low = static_cast<std::uint32_t>(id & 0xFFFFFFFFu);
    return low < 0x80000000u ? static_cast<std::int32_t>(low) : 0;
}

} // namespace fluvora
