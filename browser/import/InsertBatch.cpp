#include "browser/import/InsertBatch.h"

#include "common/db/DatabaseError.h"

#include <sqlite3.h>

namespace fluvora {

namespace {
// Beyond a few hundred rows a statement gets no cheaper per row; the limits keep memory small.
constexpr std::size_t kMaxRows = 200;
constexpr std::size_t kMaxBytes = 256 * 1024;
} // namespace

InsertBatch::InsertBatch(Dataset& trs, std::string head) : trs_(trs), head_(std::move(head)), sql_(head_) {
    starts_.reserve(kMaxRows);
}

std::string& InsertBatch::NextRow() {
    if (!starts_.empty())
        sql_ += ", ";
    starts_.push_back(sql_.size());
    return sql_;
}

void InsertBatch::RowDone() {
    if (starts_.size() >= kMaxRows || sql_.size() >= kMaxBytes)
        Flush();
}

void InsertBatch::Flush() {
    if (starts_.empty())
        return;
    trs_.SetSQL(sql_);
    try {
        trs_.Execute();
    } catch (const DatabaseError& e) {
        // A refused row fails only its statement; the transaction stands and the rows can be tried one by
        // one. Any other failure may have ended the transaction: nothing more is written then.
        if (starts_.size() == 1 || e.code() != SQLITE_CONSTRAINT || sqlite3_get_autocommit(trs_.Connection()))
            throw;
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 2 : sql_.size();
            trs_.SetSQL(head_ + sql_.substr(starts_[i], end - starts_[i]));
            trs_.Execute();
        }
        throw;
    }
    sql_.resize(head_.size());
    starts_.clear();
}

} // namespace fluvora
