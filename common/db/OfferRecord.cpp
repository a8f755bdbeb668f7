/*
 * Builds the SQL that reads, inserts and updates an offer header, and runs it on a dataset. Before
 * writing, it checks that the offer's customer and vendor still exist. SaveOffer is the single
 * unit of work: inside a TransactionGuard it either inserts under a newly issued key with the
 * stored price settings, or checks the loaded version and updates. It commits only when every step
 * passed.
 */
#include "common/db/OfferRecord.h"

#include "common/core/FieldLengths.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/RecordKeys.h"
#include "common/core/TextCut.h"
#include "common/core/TextMisc.h"
#include "common/db/KeySequence.h"
#include "common/db/Lookups.h"
#include "common/db/RecordExistence.h"
#include "common/db/StoredInfo.h"
#include "common/db/Transactions.h"

namespace fluvora {

namespace {
std::string Q(const std::string& s) {
    return QuoteWith(s, "'");
}

// A customer or vendor the offer names as the editor's lists hold it: a number beyond what the program
// holds names none of them (as -1 does), rather than another one cut to 32 bits.
std::int32_t ToKey(std::int64_t v) {
    return HeldKey(v).value_or(-1);
}
} // namespace

std::string OfferSelectSql(std::int32_t id) {
    return FormatSQL("SELECT nev, eladoazon, vevoazon, kelt, ervenyes, utemezes, kuldi, fizetes, qwzatmero, "
                     "iranyitoszam, telepules, utca, megjegyzesek FROM ajanlatok WHERE azon=%d",
                     {id});
}

std::string OfferInsertSql(std::int32_t key, const OfferFields& o, const OfferPriceSettings& price) {
    // The rate text is already an SQL number ('.' whatever the locale); it goes in unquoted.
    return FormatSQL(
        "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, kelt, ervenyes, megjegyzesek, tizedesjegyek, "
        "penznem, VALUTAERTEK ) VALUES (%d, %s, %d, %d, %s, %s,  %s, %d, %s, %s)",
        {key, Q(o.nev), o.eladoazon, o.vevoazon, Q(o.kelt), Q(o.ervenyes), Q(o.megjegyzesek), price.decimals,
         Q(price.currencyCode), RateToSqlText(price.rate, NumberLocale::sql())});
}

std::string OfferUpdateSql(const OfferFields& o, std::int32_t id) {
    return FormatSQL("UPDATE ajanlatok SET nev=%s, eladoazon=%d, vevoazon=%d, kelt=%s, ervenyes=%s,  "
                     "megjegyzesek=%s WHERE azon=%d",
                     {Q(o.nev), o.eladoazon, o.vevoazon, Q(o.kelt), Q(o.ervenyes), Q(o.megjegyzesek), id});
}

OfferFields LoadOffer(Dataset& ds, std::int32_t id) {
    DatasetCloser closer(ds);
    ds.SetSQL(OfferSelectSql(id));
    ds.Open();
    OfferFields o;
    // A missing offer gives default OfferFields (empty texts, keys 0), not an error.
    if (ds.RecordCount() == 0)
        return o;
    o.nev = ds.FieldByName("nev").AsText();
    // Keys are read as 64-bit and narrowed by ToKey. A stored number beyond 32 bits becomes -1,
    // which RequireOfferParties skips as no choice.
    o.eladoazon = ToKey(ds.FieldByName("eladoazon").AsInteger());
    o.vevoazon = ToKey(ds.FieldByName("vevoazon").AsInteger());
    o.kelt = ds.FieldByName("kelt").AsText();
    o.ervenyes = ds.FieldByName("ervenyes").AsText();
    o.megjegyzesek = ds.FieldByName("megjegyzesek").AsText();
    return o;
}

void RequireOfferParties(Dataset& ds, std::int32_t customerId, std::int32_t vendorId) {
    if (customerId > 0)
        RequireRecord(ds, dtCustomers, customerId);
    if (vendorId > 0)
        RequireRecord(ds, dtVendors, vendorId);
}

std::int32_t InsertOfferRow(Dataset& ds, const OfferFields& o, const OfferPriceSettings& price) {
    // The parties are checked before IssueKey, so a deleted customer or vendor raises before any
    // key mark is written.
    RequireOfferParties(ds, o.vevoazon, o.eladoazon);
    const std::int32_t key = IssueKey(ds, dtOffers);
    ds.SetSQL(OfferInsertSql(key, o, price));
    ds.Execute();
    return key;
}

OfferPriceSettings OfferPriceSettingsOf(const InfoSettings& info) {
    return OfferPriceSettings{info.CurrencyDecimals, info.CurrencyCode, info.CurrencyRate};
}

OfferSaved SaveOffer(Dataset& ds, const OfferFields& o, bool adding, std::int32_t id,
                     const RecordVersion& loaded) {
    TransactionGuard transaction(ds);
    OfferSaved saved;
    if (adding) {
        // The info row is read inside the transaction, so the offer freezes the settings stored
        // now, not those this copy holds. The row is also kept in the result.
        saved.stored = ReadStoredInfo(ds);
        saved.key = InsertOfferRow(ds, o, OfferPriceSettingsOf(*saved.stored));
    } else {
        // The version check runs first, so a changed or deleted offer raises before its parties
        // are looked up. Nothing is written until both checks pass.
        CheckRecordUnchanged(ds, loaded);
        RequireOfferParties(ds, o.vevoazon, o.eladoazon);
        ds.SetSQL(OfferUpdateSql(o, id));
        ds.Execute();
    }
    // An exception from any step leaves before Commit, and the guard then rolls the work back.
    transaction.Commit();
    return saved;
}

std::string OfferNameOf(std::string_view customer, std::string_view date) {
    // The customer gets what the date and its dash leave; without a customer the date stands alone.
    const std::size_t dated = date.empty() ? 0 : FieldLength(date) + 3;
    // The 3 covers the separator that the join adds. For example, a 10-character date leaves
    // kOfferNameLength - 13 for the customer. A date that fills the field leaves the customer 0,
    // not a negative length.
    return JoinWithDash(CutToFieldLength(customer, dated < kOfferNameLength ? kOfferNameLength - dated : 0),
                        date);
}

std::string OfferNameOf(std::string_view customer, std::string_view date, std::string_view designation) {
    return FitToField(customer, " - " + std::string(date) + " - " + std::string(designation),
                      kOfferNameLength);
}

std::string ModifiedOfferName(Dataset& wrk, std::int32_t customerId, std::string_view today,
                              std::string_view designation) {
    // An unknown customer id gives the empty name, because LookupText finds no row; it raises no
    // error.
    return OfferNameOf(LookupText(wrk, "vevok", "nev", FormatSQL("WHERE azon=%d", {customerId})), today,
                       designation);
}

} // namespace fluvora
