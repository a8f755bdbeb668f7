#include "browser/import/UserDataImport.h"

#include "browser/import/ImportErrors.h"
#include "browser/import/UserDataMapping.h"
#include "browser/import/UserTables.h"
#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/db/DatabaseError.h"
#include "common/db/KeySequence.h"
#include "common/db/PreparedStatement.h"
#include "common/db/RowCursor.h"
#include "common/db/Transactions.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace fluvora {

namespace {

constexpr int kMaxSourceValueBytes = 1 << 20;

// Points a dataset at another file while it lives and back at its own file when it goes, so later work on
// the dataset never touches the other file.
class DatasetFileScope {
public:
    DatasetFileScope(Dataset& ds, const std::string& fileName) : ds_(ds), own_(ds.FileName()) {
        ds_.Close();
        ds_.SetFileName(fileName);
    }
    ~DatasetFileScope() {
        ds_.Close();
        ds_.SetFileName(own_);
    }
    DatasetFileScope(const DatasetFileScope&) = delete;
    DatasetFileScope& operator=(const DatasetFileScope&) = delete;

private:
    Dataset& ds_;
    std::string own_;
};

std::string Message(const char* id, FormatArgs args) {
    return Format(ResStr("common", id), args, NumberLocale{});
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec) && !ec;
}

// A table of the source as the copy reads it: its rows and the INSERT each becomes.
struct SourceTable {
    const TableMapping* mapping;
    std::unique_ptr<RowCursor> rows;
    std::optional<TableCopyStatement> statement;
};

// An ordinary table: a view could yield rows without end, and a virtual table runs code of its module on
// whatever the file holds. A database of the program has ordinary tables.
bool IsTable(Dataset& cpy, const char* table) {
    RowCursor c(cpy, FormatSQL("SELECT count(*) AS db FROM sqlite_master WHERE type='table' AND name=%s "
                               "COLLATE NOCASE AND sql NOT LIKE 'CREATE VIRTUAL%%'",
                               {QuoteWith(table, "'")}));
    return c.Next() && c.AsInteger(0) > 0;
}

// The texts of the program's user tables are short; a file whose schema computes huge values (a generated
// column, a default) is refused by the engine instead of filling the memory.
void LimitSourceValues(Dataset& cpy, const std::string& fileName) {
    try {
        cpy.LimitValueLength(kMaxSourceValueBytes);
    } catch (const std::exception&) {
        throw EUserDataImportError(FileIsCorruptMessage(fileName));
    }
}

// Every table the run copies, checked against the mapping before anything is written.
std::vector<SourceTable> OpenSourceTables(Dataset& cpy, const std::string& fileName, std::int64_t version,
                                          bool withOffers) {
    std::vector<SourceTable> tables;
    const std::size_t count = withOffers ? UserDataTables().size() : 2;
    try {
        for (const TableMapping& m : UserDataTables().first(count)) {
            if (!IsTable(cpy, m.table))
                throw EUserDataImportError(Message("serrimporttablemissing", {fileName, m.table}));
            SourceTable t{&m, std::make_unique<RowCursor>(cpy, std::string("SELECT * FROM ") + m.table), {}};
            if (const std::optional<std::string> missing =
                    TableCopyStatement::MissingColumn(m, *t.rows, version))
                throw EUserDataImportError(Message("serrimportcolumnmissing", {fileName, m.table, *missing}));
            t.statement.emplace(m, *t.rows, version);
            tables.push_back(std::move(t));
        }
    } catch (const EUserDataImportError&) {
        throw;
    } catch (const std::exception& e) {
        throw EUserDataImportError(SourceFailureMessage(fileName, e));
    }
    return tables;
}

// The next source row; a source that fails while it is read is a corrupt file, unless another program
// holds it.
bool NextSourceRow(RowCursor& rows, const std::string& fileName) {
    try {
        return rows.Next();
    } catch (const DatabaseError& e) {
        if (e.InUseByAnother())
            throw EUserDataImportError(FileInUseMessage(fileName));
        throw EUserDataImportError(FileIsCorruptMessage(fileName) + "\n" + e.what());
    } catch (const std::exception& e) {
        throw EUserDataImportError(FileIsCorruptMessage(fileName) + "\n" + e.what());
    }
}

// The row's values bound to the insert; a value that cannot be read is a corrupt file.
void BindRow(const TableCopyStatement& statement, const RowCursor& row, PreparedStatement& insert,
             const std::string& fileName) {
    try {
        statement.Bind(row, insert);
    } catch (const SourceValueError& e) {
        throw EUserDataImportError(FileIsCorruptMessage(fileName) + "\n" + e.what());
    }
}

// The copy that reads, checks and reports every value: one statement per table, each source row's values
// bound to it, in one transaction.
void CopyRowByRow(Dataset& trs, std::vector<SourceTable>& tables, const std::string& fileName) {
    TransactionGuard transaction(trs);
    EmptyUserTables(trs);
    for (SourceTable& t : tables) {
        PreparedStatement insert(trs, t.statement->Sql());
        while (NextSourceRow(*t.rows, fileName)) {
            BindRow(*t.statement, *t.rows, insert, fileName);
            insert.Execute();
        }
        t.rows.reset();
    }
    KeepSavedRecords(trs, fileName);
    MarkKeysPresent(trs); // the source's keys are never given to a new record afterwards
    transaction.Commit();
}

constexpr const char* kSourceSchema = "userdata_source";

// The source file attached to the target's connection while this lives, under the same cap on values as
// the source's own connection, so the engine reads there exactly what the row copy would read or fails.
class AttachedSource {
public:
    AttachedSource(Dataset& trs, const std::string& fileName) : trs_(trs) {
        ownLimit_ = trs_.LimitValueLength(kMaxSourceValueBytes);
        try {
            PreparedStatement attach(trs_, std::string("ATTACH DATABASE ?1 AS ") + kSourceSchema);
            attach.Bind(1, std::string_view(fileName));
            attach.Execute();
        } catch (...) {
            trs_.LimitValueLength(ownLimit_);
            throw;
        }
    }
    // Detaching leaves the dataset's statement and return state as the copy left them.
    ~AttachedSource() {
        trs_.LimitValueLength(ownLimit_);
        Dataset::ReturnState state = trs_.SaveReturnState();
        std::string sql = trs_.SQL();
        try {
            trs_.SetSQL(std::string("DETACH DATABASE ") + kSourceSchema);
            trs_.Execute();
        } catch (const std::exception&) {
            // the connection lets go of the file when it closes
        }
        trs_.SetSQL(std::move(sql));
        trs_.RestoreReturnState(std::move(state));
    }
    AttachedSource(const AttachedSource&) = delete;
    AttachedSource& operator=(const AttachedSource&) = delete;

private:
    Dataset& trs_;
    int ownLimit_ = 0;
};

// The same copy done by the engine, one INSERT ... SELECT per table in one transaction: a table of
// millions of rows then costs little more than the engine's own copy. False, with nothing changed, when
// anything fails (the source cannot be attached, a value needs the row copy's reading, the target refuses
// a row): the row copy then runs from the start and reports what it meets, as it always has. The
// program's database held by another program beyond the wait raises at once: the row copy would only wait
// for it again.
bool CopyInsideEngine(Dataset& trs, const std::string& fileName, const std::vector<SourceTable>& tables) {
    std::optional<AttachedSource> source;
    try {
        source.emplace(trs, fileName);
    } catch (const std::exception&) {
        return false;
    }
    TransactionGuard transaction(trs);
    try {
        EmptyUserTables(trs);
        for (const SourceTable& t : tables) {
            trs.SetSQL(t.statement->EngineSql(kSourceSchema));
            trs.Execute();
        }
        KeepSavedRecords(trs, fileName);
        MarkKeysPresent(trs);
        transaction.Commit();
        return true;
    } catch (const EUserDataImportError&) {
        throw; // what the engine copied is what the row copy copies: the same refusal
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::int64_t ReadSourceVersion(Dataset& cpy, const std::string& fileName) {
    try {
        RowCursor info(cpy, "SELECT programinfo, adatbazisverzio FROM info");
        const std::size_t signature = info.ColumnIndex("programinfo");
        const std::size_t version = info.ColumnIndex("adatbazisverzio");
        if (info.Next() && info.Text(signature) == "dravolit")
            return info.AsInteger(version);
    } catch (const std::exception& e) {
        // not a database file, no info table, an unreadable version: all the same to the user; a file
        // another program holds is in use, not corrupt
        throw EUserDataImportError(SourceFailureMessage(fileName, e));
    }
    throw EUserDataImportError(FileIsCorruptMessage(fileName));
}

void ImportUserDataFile(Dataset& trs, Dataset& cpy, const std::string& fileName, bool withOffers,
                        UserDataCopy copy) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        throw EUserDataImportError(FileNotExistsMessage(fileName));
    // Emptying the tables the copy is about to read would lose them all.
    if (SameFile(fileName, trs.FileName()))
        throw EUserDataImportError(Message("serrimportownfile", {fileName}));

    const DatasetFileScope source(cpy, fileName);
    LimitSourceValues(cpy, fileName);
    const std::int64_t version = ReadSourceVersion(cpy, fileName);
    std::vector<SourceTable> tables = OpenSourceTables(cpy, fileName, version, withOffers);

    WriteImportedRows(trs, fileName, [&] {
        if (copy == UserDataCopy::EngineFirst && CopyInsideEngine(trs, fileName, tables))
            return;
        CopyRowByRow(trs, tables, fileName);
    });
}

} // namespace fluvora
