#include "common/db/KeySequence.h"

#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/RecordKeys.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Dataset.h"
#include "common/db/Lookups.h"
#include "common/db/RecordExistence.h"
#include "common/db/Transactions.h"

namespace fluvora {

namespace {

// The table as the schema (data/schema) declares it; a start adds it to an older file with this text.
constexpr const char* kCreateKeySequence =
    "CREATE TABLE IF NOT EXISTS KEY_SEQUENCE (NAME VARCHAR(40) PRIMARY KEY, SEQ INTEGER)";

std::string TableToIssueFor(TDataTable kind) {
    const std::string table = RecordTableOf(kind);
    if (table.empty())
        throw std::invalid_argument("no keys are issued for a table kind without a table of its own");
    return table;
}

// A statement of the issuer prepared on ds. Where it fails for want of KEY_SEQUENCE, the database is named
// as such, and no failed statement is left behind for the database error policy to end the program on.
PreparedStatement PrepareIssuing(Dataset& ds, std::string sql) {
    const Dataset::ReturnState before = ds.SaveReturnState();
    try {
        return PreparedStatement(ds, std::move(sql));
    } catch (const DatabaseError&) {
        if (KeySequencePresent(ds))
            throw;
        ds.RestoreReturnState(before);
        throw KeySequenceMissingError();
    }
}

} // namespace

KeySequenceMissingError::KeySequenceMissingError()
    : std::runtime_error(ResStr("common", "serrnokeysequence")) {}

// The table named as the user knows it (Customers), not by its name in the database.
KeyRangeError::KeyRangeError(TDataTable kind)
    : std::runtime_error(
          Format(ResStr("common", "serrnokeyleft"), {TableKindCaption(kind)}, NumberLocale{})) {}

std::string MarkKeysPresentSql() {
    // The program's own tables ("main"), also while an import has its source attached. A number beyond the
    // keys the program keeps (left by an outside tool) is no key it gave: marked, it would refuse every new
    // record of the table.
    std::string highest;
    for (const TDataTable kind :
         {dtCustomers, dtVendors, dtPalettes, dtOffers, dtOffersChimneys, dtChimneysParts, dtDiscounts}) {
        const std::string table = RecordTableOf(kind);
        highest += std::string(highest.empty() ? "" : " UNION ALL ") + "SELECT '" + table +
                   "' AS NAME, coalesce(max(azon), 0) AS TOP FROM main." + table +
                   " WHERE azon <= " + std::to_string(kLastRecordKey);
    }
    return "INSERT OR REPLACE INTO main.KEY_SEQUENCE (NAME, SEQ) SELECT t.NAME, max(coalesce((SELECT k.SEQ "
           "FROM main.KEY_SEQUENCE k WHERE k.NAME=t.NAME), 0), t.TOP) FROM (" +
           highest + ") t WHERE t.TOP > 0";
}

void MarkKeysPresent(Dataset& ds) {
    if (!ds.InTransaction())
        throw std::logic_error("keys are marked only inside the write transaction that brought them");
    if (!KeySequencePresent(ds))
        throw KeySequenceMissingError();
    ds.SetSQL(MarkKeysPresentSql());
    ds.Execute();
}

bool KeySequencePresent(Dataset& ds) {
    return LookupAggregate(ds, "sqlite_master", "count(*)",
                           "WHERE type='table' AND lower(name)='key_sequence'") > 0;
}

void AddKeySequence(Dataset& ds) {
    if (KeySequencePresent(ds))
        return;
    // IF NOT EXISTS: two copies starting at once on an older file both get here; the second's write lock
    // waits for the first's commit and then finds the table.
    TransactionGuard transaction(ds);
    ds.SetSQL(kCreateKeySequence);
    ds.Execute();
    MarkKeysPresent(ds);
    transaction.Commit();
}

KeyIssuer::KeyIssuer(Dataset& ds, TDataTable kind)
    : ds_(ds), kind_(kind), name_(TableToIssueFor(kind)),
      highest_(
          PrepareIssuing(ds, FormatSQL("SELECT max(coalesce((SELECT SEQ FROM KEY_SEQUENCE WHERE NAME=?1), "
                                       "0), coalesce((SELECT max(azon) FROM %s), 0))",
                                       {name_}))),
      update_(PrepareIssuing(ds, "UPDATE KEY_SEQUENCE SET SEQ=max(coalesce(SEQ, 0), ?2) WHERE NAME=?1")) {}

KeyIssuer::~KeyIssuer() = default;

void KeyIssuer::RequireTransaction() const {
    // Outside the INSERT's transaction another copy could take the same key between the two.
    if (!ds_.InTransaction())
        throw std::logic_error("a key is issued only inside the write transaction of its insert");
}

std::int64_t KeyIssuer::Highest() {
    RequireTransaction();
    const StatementReset reset(highest_);
    highest_.Bind(1, name_);
    highest_.Step();
    return highest_.ColumnInteger(0);
}

void KeyIssuer::Record(std::int64_t last) {
    RequireTransaction();
    if (last > kLastRecordKey)
        throw KeyRangeError(kind_);
    update_.Bind(1, name_);
    update_.Bind(2, last);
    update_.Execute();
    if (ds_.Changes() > 0)
        return;
    // The table's first key: its row is made once.
    if (!insert_)
        insert_.emplace(ds_, "INSERT INTO KEY_SEQUENCE (NAME, SEQ) VALUES (?1, ?2)");
    insert_->Bind(1, name_);
    insert_->Bind(2, last);
    insert_->Execute();
}

std::int32_t KeyIssuer::Issue(std::int32_t count) {
    if (count < 1)
        throw std::invalid_argument("at least one key is issued");
    const std::int64_t first = Highest() + 1;
    const std::int64_t last = first + count - 1;
    // The mark first: the caller's INSERT, which follows, stays its connection's last insert.
    Record(last);
    return static_cast<std::int32_t>(first);
}

std::int32_t IssueKey(Dataset& ds, TDataTable kind) {
    return KeyIssuer(ds, kind).Issue();
}

std::int32_t InsertRecord(Dataset& ds, TDataTable kind,
                          const std::function<std::string(std::int32_t)>& insertSql) {
    TransactionGuard transaction(ds);
    const std::int32_t key = IssueKey(ds, kind);
    ds.SetSQL(insertSql(key));
    ds.Execute();
    transaction.Commit();
    return key;
}

} // namespace fluvora
