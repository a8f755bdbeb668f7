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
    v.expression_ = std::move(expression);
    v.fingerprint_ = ds.FieldByName("version").AsText();
    return v;
}

std::string RecordVersion::Guarded(std::string_view updateSql) const {
    std::string sql(updateSql);
    if (Known())
        sql += " AND " + expression_ + "=" + QuoteWith(fingerprint_, "'");
    return sql;
}

void ExecuteRecordUpdate(Dataset& ds, std::string_view updateSql, const RecordVersion& version) {
    ds.SetSQL(version.Guarded(updateSql));
    ds.Execute();
    if (version.Known() && ds.Changes() == 0)
        throw RecordChangedError();
}

} // namespace fluvora
