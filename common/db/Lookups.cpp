/*
 * Runs one-off SELECTs on the caller's dataset. It reads the first row for single values, and
 * every row for name/value lists. Each function arms a DatasetCloser before setting the SQL, so
 * the dataset is closed both on return and when anything throws.
 */
#include "common/db/Lookups.h"

#include "common/core/Format.h"

namespace fluvora {

namespace {

// Opens "SELECT field FROM table where" and hands the field of the first row (or nothing) to `read`.
template <typename T, typename Read>
T LookupFirst(Dataset& ds, std::string_view table, std::string_view field, std::string_view where, T none,
              Read read) {
    // Armed before SetSQL and Open, so a failing FormatSQL, Open or field read still closes the
    // dataset.
    DatasetCloser closer(ds);
    ds.SetSQL(FormatSQL("SELECT %s FROM %s %s", {field, table, where}));
    ds.Open();
    if (ds.RecordCount() == 0)
        return none;
    // The column is looked up by the very text placed in the SELECT. That is why LookupAggregate
    // names its expression eredm instead.
    return read(ds.FieldByName(field));
}

} // namespace

std::string LookupText(Dataset& ds, std::string_view table, std::string_view field, std::string_view where) {
    return LookupFirst<std::string>(ds, table, field, where, std::string(),
                                    [](const Field& f) { return f.AsText(); });
}

double LookupFloat(Dataset& ds, std::string_view table, std::string_view field, std::string_view where) {
    return LookupFirst<double>(ds, table, field, where, 0.0, [](const Field& f) { return f.AsFloat(); });
}

std::int64_t LookupInteger(Dataset& ds, std::string_view table, std::string_view field,
                           std::string_view where) {
    return LookupFirst<std::int64_t>(ds, table, field, where, 0,
                                     [](const Field& f) { return f.AsInteger(); });
}

std::int64_t LookupAggregate(Dataset& ds, std::string_view table, std::string_view expression,
                             std::string_view where) {
    DatasetCloser closer(ds);
    ds.SetSQL(FormatSQL("SELECT %s as eredm FROM %s %s", {expression, table, where}));
    ds.Open();
    if (ds.RecordCount() == 0)
        return 0;
    return ds.FieldByName("eredm").AsInteger();
}

void QueryToNameValues(std::string_view sql, Dataset& ds, std::vector<std::string>& list) {
    DatasetCloser closer(ds);
    ds.SetSQL(std::string(sql));
    ds.Open();
    // Without rows, the list is left as it was. Otherwise both fields are found once and read
    // again at each row as Next moves the cursor.
    if (ds.RecordCount() == 0)
        return;
    const Field name = ds.FieldByName("Name");
    const Field value = ds.FieldByName("Value");
    for (; !ds.Eof(); ds.Next())
        list.push_back(name.AsText() + "=" + value.AsText());
}

} // namespace fluvora
