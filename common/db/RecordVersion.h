#pragma once
// What a record looked like when an editor loaded it. Two copies of the program may work on one database:
// a save over a record the other copy changed since it was loaded would silently put back the old values
// of every field this copy did not touch. The UPDATE therefore holds only while the row is still as it was
// read; when no row matches, the save is refused and the user keeps the input. A row the other copy
// deleted is told apart from a changed one (RecordDeletedError, common/db/RecordExistence.h): opening the
// record again, which a change calls for, cannot help there.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fluvora {

class Dataset;

// Another copy changed the record since it was loaded.
class RecordChangedError : public std::runtime_error {
public:
    RecordChangedError() : std::runtime_error("The record was changed by another copy of the program.") {}
};

class RecordVersion {
public:
    // No version: an UPDATE runs unguarded (a record not loaded from the database).
    RecordVersion() = default;
    // Reads the row of `table` with key `id` as it is now (every column, on ds; ds is closed again). A row
    // that is gone already gives a version that no save holds.
    static RecordVersion Read(Dataset& ds, std::string_view table, std::int32_t id);

    bool Known() const { return !expression_.empty(); }
    // The UPDATE ("... WHERE azon=%d") with the condition that the row is unchanged appended.
    std::string Guarded(std::string_view updateSql) const;
    // Whether the row is still as it was read, asked on ds (ds is closed again). Without a version: true.
    bool Holds(Dataset& ds) const;
    // The row no longer holds: raises RecordDeletedError when it is gone (for a table of an editable kind),
    // else RecordChangedError. Asked on ds.
    [[noreturn]] void RaiseNotAsRead(Dataset& ds) const;

private:
    // " AND <the row's content>=<its content when read>" (empty without a version).
    std::string Unchanged() const;

    std::string table_;
    std::int32_t id_ = 0;
    std::string expression_;  // every column's quote() joined: the row's exact content
    std::string fingerprint_; // the expression's value when the record was read
    bool gone_ = false;       // there was no such row when it was read
};

// Runs the UPDATE guarded by the version; raises RecordChangedError when the row is no longer as it was
// loaded, RecordDeletedError when it is gone (nothing was written then). Without a known version it runs
// as it is.
void ExecuteRecordUpdate(Dataset& ds, std::string_view updateSql, const RecordVersion& version);

// Raises RecordChangedError when the row is no longer as it was loaded, RecordDeletedError when it is gone;
// without a known version nothing happens. A save of several statements runs this first inside its
// transaction, whose write lock (taken at BEGIN IMMEDIATE) keeps every other copy away from the row until the
// commit, and then its own statements: these may change the row themselves (clearing a mark on every row of
// the table, say) without the save taking that for another copy's change.
void CheckRecordUnchanged(Dataset& ds, const RecordVersion& version);


} // namespace fluvora
