#pragma once
// A key once given to a record of a user table is never given to another record of that table. Several
// copies of the program may work on one database: a save refused because the record it points at was
// deleted may be repeated after another copy made a new record, and a node or grid row of the deleted
// record may be opened later. Were the deleted key given to the new record, the repeated save would file
// into it (one customer's chimney into another's offer) and the node would open it under the old label.
//
// The program keeps, per user table, the highest key it has issued: a row of KEY_SEQUENCE (NAME = the
// table's name in lower case, SEQ = the key). A new record's key lies above both that mark and the highest
// key the table holds, and it is taken and recorded inside the write transaction of the INSERT, which
// gives it explicitly: the mark and the rows are committed or rolled back together, so no key is ever given
// twice. Rows that come with keys of their own have them marked (MarkKeysPresent). A file made before the
// table gets it at the program's start (AddKeySequence); a database without it refuses every insert
// (KeySequenceMissingError) instead of giving keys again.
#include "common/core/ValueDomains.h"
#include "common/db/PreparedStatement.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace fluvora {

class Dataset;

// The database has no KEY_SEQUENCE table, so no key can be issued; nothing was written.
class KeySequenceMissingError : public std::runtime_error {
public:
    KeySequenceMissingError();
};

// Every key a record of the table can have (up to 2^31 - 1, what the program keeps a key in) was issued.
class KeyRangeError : public std::runtime_error {
public:
    explicit KeyRangeError(TDataTable kind);
};

// Whether the database has the table (a read on ds, closed again).
bool KeySequencePresent(Dataset& ds);
// Adds the table to a file made before it, with the keys its tables hold marked as issued, in a
// transaction of its own; a file that has it is left alone. Raises the database's error (a busy database:
// DatabaseError::InUseByAnother).
void AddKeySequence(Dataset& ds);

// Rows that came with their own keys (the first-run country copy, the user-data imports) never had them
// issued: every user table's mark is raised to the highest key it holds, so a key of theirs is not given
// again after the record is deleted. The one statement that does it (the database builder runs it too).
std::string MarkKeysPresentSql();
// Runs it inside the caller's write transaction on ds (std::logic_error otherwise); KeySequenceMissingError
// where the database lacks the table.
void MarkKeysPresent(Dataset& ds);

// The keys of one user table, issued on the connection of `ds`. Every call runs inside the write
// transaction the caller holds on `ds` (std::logic_error otherwise): the caller's INSERTs of that
// transaction give the keys explicitly.
class KeyIssuer {
public:
    // Raises KeySequenceMissingError where the database lacks the table (found out here), and
    // std::invalid_argument for a kind without a table of its own.
    KeyIssuer(Dataset& ds, TDataTable kind);
    ~KeyIssuer();
    KeyIssuer(const KeyIssuer&) = delete;
    KeyIssuer& operator=(const KeyIssuer&) = delete;

    // `count` (at least 1) consecutive keys above every key issued or present, recorded as issued; returns
    // the first. KeyRangeError where the last would not fit.
    std::int32_t Issue(std::int32_t count = 1);
    // The highest key issued or present (0 for a table that never had a row): for a statement that numbers
    // the rows it inserts itself, the key below its first.
    std::int64_t Highest();
    // Keys up to `last` were given by such a statement: recorded as issued (a mark never goes down).
    // KeyRangeError where `last` does not fit.
    void Record(std::int64_t last);

private:
    void RequireTransaction() const;

    Dataset& ds_;
    TDataTable kind_;
    std::string name_;
    PreparedStatement highest_;
    PreparedStatement update_;
    std::optional<PreparedStatement> insert_;
};

// One key of the kind's table, as KeyIssuer::Issue gives it, inside the caller's write transaction on ds.
std::int32_t IssueKey(Dataset& ds, TDataTable kind);

// One record inserted as one unit of work on ds: the transaction begun, the key issued, the INSERT
// `insertSql(key)` run and committed; returns the key. Any exception rolls everything back and passes on.
std::int32_t InsertRecord(Dataset& ds, TDataTable kind,
                          const std::function<std::string(std::int32_t)>& insertSql);

} // namespace fluvora
