/*
 * Adds one to the SEQ of the QUICK_ORDER_ID row of KAVEN_SEQUENCE and stamps its update time. It
 * returns the new value and that time with the version text appended, or "0" when the table is
 * missing.
 */
#include "common/db/QuickOrderId.h"

#include "common/core/ResourceStrings.h"

namespace fluvora {

std::string NextQuickOrderId(Dataset& ds) {
    DatasetCloser closer(ds);

    ds.SetSQL(
        "SELECT count(*) as eredm  from sqlite_master where type='table' and tbl_name='KAVEN_SEQUENCE' ");
    ds.Open();
    // The count query always gives exactly one row, so its field is read without an Eof check.
    const bool hasTable = ds.FieldByName("eredm").AsInteger() > 0;
    ds.Close();
    if (!hasTable)
        return "0";

    ds.SetSQL(
        "update KAVEN_SEQUENCE set SEQ = (select seq + 1 from KAVEN_SEQUENCE where name='QUICK_ORDER_ID'), "
        "UPDATED = datetime('now', 'localtime')  where name='QUICK_ORDER_ID'");
    ds.Execute();
    // No transaction was begun, so the update is already committed and this COMMIT is expected to fail.
    ds.SetSQL("COMMIT");
    try {
        ds.Execute();
    } catch (const DatabaseError&) {
    }

    // This read comes after the update, so the returned number is the one just stored.
    ds.SetSQL(
        "select SEQ || ', ' || datetime(UPDATED) as ID from KAVEN_SEQUENCE where name='QUICK_ORDER_ID' ");
    ds.Open();
    return ds.FieldByName("ID").AsText() + " Ver:" + ResStr("common", "scapversion");
}

} // namespace fluvora
