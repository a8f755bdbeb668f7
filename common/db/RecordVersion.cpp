#include "common/db/RecordVersion.h"

#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/db/Dataset.h"

namespace fluvora {

RecordVersion RecordVersion::Read(Dataset& ds, std::string_view table, std::int32_t id) {
    RecordVersion v;
    DatasetCloser closer(ds);
    ds.SetSQL("PRAGMA table_info(" + QuoteWith(table, "\"") + ")");
    ds.Open();
    std::string expression;
    for (; !ds.Eof(); ds.Next()) {
        if (!expression.empty())
            expression += "||char(31)||";
        expression += "quote(" + QuoteWith(ds.FieldByName("name").TextView(), "\"") + ")";
    }
    if (expression.empty())
        return v;
    ds.SetSQL(FormatSQL("SELECT %s AS version FROM %s WHERE azon=%d", {expression, std::string(table), id}));
    ds.Open();
    if (ds.Eof())
        return v; // no such row: nothing to compare with
    v.table_ = std::string(table);
    v.id_ = id;
    v.expression_ = std::move(expression);
    v.fingerprint_ = ds.FieldByName("version").AsText();
    return v;
}

std::string RecordVersion::Unchanged() const {
    return Known() ? " AND " + expression_ + "=" + QuoteWith(fingerprint_, "'") : std::string();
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

RecordVersion RecordVersion::ReadAgain(Dataset& ds) const {
    return Known() ? Read(ds, table_, id_) : RecordVersion();
}

void ExecuteRecordUpdate(Dataset& ds, std::string_view updateSql, const RecordVersion& version) {
    ds.SetSQL(version.Guarded(updateSql));
    ds.Execute();
    if (version.Known() && ds.Changes() == 0)
        throw RecordChangedError();
}

void CheckRecordUnchanged(Dataset& ds, const RecordVersion& version) {
    if (!version.Holds(ds))
        throw RecordChangedError();
}

RecordVersion FollowOwnChange(Dataset& ds, const RecordVersion& held, const std::function<void()>& work) {
    const bool unchanged = held.Known() && held.Holds(ds);
    work();
    return unchanged ? held.ReadAgain(ds) : held;
}

} // namespace fluvora
