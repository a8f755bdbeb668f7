/*
 * Captures a row's whole content as one SQL expression together with its value when read.
 * Appending that comparison to an UPDATE or a count makes the statement match only an unchanged
 * row. A miss is then told apart, through RecordExistence, as a deletion or as a change. A default
 * version has an empty expression, so every guard is empty.
 */
#include "common/db/RecordVersion.h"

#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/db/Dataset.h"
#include "common/db/RecordExistence.h"

namespace fluvora {

RecordVersion RecordVersion::Read(Dataset& ds, std::string_view table, std::int32_t id) {
    RecordVersion v;
    DatasetCloser closer(ds);
    // table_info gives one row per column. An unknown table gives none, so the expression stays
    // empty and the version stays unknown.
    ds.SetSQL("PRAGMA table_info(" + QuoteWith(table, "\"") + ")");
    ds.Open();
    std::string expression;
    for (; !ds.Eof(); ds.Next()) {
        if (!expression.empty())
            expression += "||char(31)||";
        // quote() renders each value as a SQL literal, so NULL, numbers and text stay distinct.
        // char(31) separates the columns.
        expression += "quote(" + QuoteWith(ds.FieldByName("name").TextView(), "\"") + ")";
    }
    if (expression.empty())
        return v;
    ds.SetSQL(FormatSQL("SELECT %s AS version FROM %s WHERE azon=%d", {expression, std::string(table), id}));
    ds.Open();
    v.table_ = std::string(table);
    v.id_ = id;
    v.expression_ = std::move(expression);
    // A row deleted before its editor opened is still the editor's record: its save must not pass as done
    // while changing nothing.
    v.gone_ = ds.Eof();
    if (!v.gone_)
        v.fingerprint_ = ds.FieldByName("version").AsText();
    return v;
}

std::string RecordVersion::Unchanged() const {
    if (!Known())
        return std::string();
    // A row that was already gone gets " AND 0", which no row satisfies. Every guarded statement
    // then matches nothing.
    return gone_ ? std::string(" AND 0") : " AND " + expression_ + "=" + QuoteWith(fingerprint_, "'");
}

std::string RecordVersion::Guarded(std::string_view updateSql) const {
    return std::string(updateSql) + Unchanged();
}

bool RecordVersion::Holds(Dataset& ds) const {
    if (!Known())
        return true;
    DatasetCloser closer(ds);
    ds.SetSQL(FormatSQL("SELECT count(*) AS n FROM %s WHERE azon=%d", {table_, id_}) + Unchanged());
    ds.Open();
    return ds.FieldByName("n").AsInteger() > 0;
}

void RecordVersion::RaiseNotAsRead(Dataset& ds) const {
    const TDataTable kind = RecordKindOfTable(table_);
    if (kind != dtNone)
        RequireRecord(ds, kind, id_);
    throw RecordChangedError();
}

void ExecuteRecordUpdate(Dataset& ds, std::string_view updateSql, const RecordVersion& version) {
    ds.SetSQL(version.Guarded(updateSql));
    ds.Execute();
    // Changes counts the rows the guarded UPDATE wrote. Zero with a known version means the row is
    // gone or differs from what was read.
    if (version.Known() && ds.Changes() == 0)
        version.RaiseNotAsRead(ds);
}

void CheckRecordUnchanged(Dataset& ds, const RecordVersion& version) {
    if (!version.Holds(ds))
        version.RaiseNotAsRead(ds);
}

} // namespace fluvora
