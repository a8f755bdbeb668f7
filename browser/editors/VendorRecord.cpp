/*
 * Builds the SQL for one eladok row and runs it. LoadVendor reads a row into VendorFields, and
 * SaveVendor writes one inside a transaction, first clearing the default mark from every vendor
 * when the saved one carries it. Text values enter the statements quoted with single quotes.
 */
#include "browser/editors/VendorRecord.h"

#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/ValueDomains.h"
#include "common/db/KeySequence.h"
#include "common/db/RecordVersion.h"
#include "common/db/Transactions.h"

namespace fluvora {

namespace {
std::string Q(const std::string& s) {
    return QuoteWith(s, "'");
}
} // namespace

std::string VendorSelectSql(std::int32_t id) {
    return FormatSQL(
        "SELECT nev, nev2, cim, telefonfax, email, honlap, alapert, ajanlat_erv FROM eladok WHERE azon=%d",
        {id});
}

std::string VendorClearDefaultSql() {
    // There is no WHERE clause: every row is set to 'F', including the one about to be saved.
    return "UPDATE eladok set alapert='F'";
}

std::string VendorInsertSql(std::int32_t key, const VendorFields& v) {
    return FormatSQL(
        "INSERT INTO eladok (azon, nev, nev2, cim, telefonfax, email, honlap, ajanlat_erv, alapert ) VALUES "
        "(%d, %s, %s, %s, %s, %s, %s, %s, %s)",
        {key, Q(v.nev), Q(v.nev2), Q(v.cim), Q(v.telefonfax), Q(v.email), Q(v.honlap), Q(v.ajanlatErv),
         Q(BoolToFlag(v.alapert))});
}

std::string VendorUpdateSql(const VendorFields& v, std::int32_t id) {
    return FormatSQL("UPDATE eladok SET nev=%s, nev2=%s, cim=%s, telefonfax=%s, email=%s, honlap=%s, "
                     "ajanlat_erv=%s, alapert = %s WHERE azon=%d",
                     {Q(v.nev), Q(v.nev2), Q(v.cim), Q(v.telefonfax), Q(v.email), Q(v.honlap),
                      Q(v.ajanlatErv), Q(BoolToFlag(v.alapert)), id});
}

VendorFields LoadVendor(Dataset& ds, std::int32_t id) {
    DatasetCloser closer(ds);
    ds.SetSQL(VendorSelectSql(id));
    ds.Open();
    VendorFields v;
    // A missing row yields default VendorFields: empty texts and no default mark.
    if (ds.RecordCount() == 0)
        return v;
    v.nev = ds.FieldByName("nev").AsText();
    v.nev2 = ds.FieldByName("nev2").AsText();
    v.cim = ds.FieldByName("cim").AsText();
    v.telefonfax = ds.FieldByName("telefonfax").AsText();
    v.email = ds.FieldByName("email").AsText();
    v.honlap = ds.FieldByName("honlap").AsText();
    v.alapert = FlagIsTrue(ds.FieldByName("alapert").TextView());
    v.ajanlatErv = ds.FieldByName("ajanlat_erv").AsText();
    return v;
}

std::int32_t SaveVendor(Dataset& ds, const VendorFields& v, bool adding, std::int32_t id,
                        const RecordVersion& loaded) {
    TransactionGuard transaction(ds);
    // Another copy's change refuses the save before anything is written. Clearing the marks below may
    // change the edited row itself: that is this save's own change, not another copy's.
    if (!adding)
        CheckRecordUnchanged(ds, loaded);
    // Example: vendor 4 holds the mark and vendor 7 is saved as the default. The clear sets both
    // to 'F', then the update writes 7's flag back. Saving with the mark off skips the clear, so
    // the other vendors keep theirs.
    if (v.alapert) {
        ds.SetSQL(VendorClearDefaultSql());
        ds.Execute();
    }
    // The key is issued inside the transaction, and only for a new vendor.
    const std::int32_t key = adding ? IssueKey(ds, dtVendors) : 0;
    ds.SetSQL(adding ? VendorInsertSql(key, v) : VendorUpdateSql(v, id));
    ds.Execute();
    transaction.Commit();
    return key;
}

} // namespace fluvora
