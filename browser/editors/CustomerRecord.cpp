/*
 * Builds the SELECT, INSERT and UPDATE texts for vevok through FormatSQL, with every text field
 * wrapped in single quotes by QuoteWith. A record is read into CustomerFields through a dataset
 * that DatasetCloser closes on return. The offer count is an aggregate lookup on ajanlatok by
 * vevoazon.
 */
#include "browser/editors/CustomerRecord.h"

#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/db/Lookups.h"

namespace fluvora {

namespace {
// Shorthand for the single-quote quoting used in every statement here.
std::string Q(const std::string& s) {
    return QuoteWith(s, "'");
}
} // namespace

std::string CustomerSelectSql(std::int32_t id) {
    return FormatSQL(
        "SELECT nev, telefon, email, iranyitoszam, telepules, utca, megjegyzes FROM vevok WHERE azon=%d",
        {id});
}

std::string CustomerInsertSql(std::int32_t key, const CustomerFields& c) {
    return FormatSQL(
        "INSERT INTO vevok (azon, nev, telefon, email, iranyitoszam, telepules, utca, megjegyzes) VALUES "
        "(%d, %s, %s, %s, %s, %s, %s, %s)",
        {key, Q(c.nev), Q(c.telefon), Q(c.email), Q(c.iranyitoszam), Q(c.telepules), Q(c.utca),
         Q(c.megjegyzes)});
}

std::string CustomerUpdateSql(const CustomerFields& c, std::int32_t id) {
    return FormatSQL("UPDATE vevok SET nev=%s, telefon=%s, email=%s, iranyitoszam=%s, telepules=%s, utca=%s, "
                     "megjegyzes=%s WHERE azon=%d",
                     {Q(c.nev), Q(c.telefon), Q(c.email), Q(c.iranyitoszam), Q(c.telepules), Q(c.utca),
                      Q(c.megjegyzes), id});
}

CustomerFields LoadCustomer(Dataset& ds, std::int32_t id) {
    DatasetCloser closer(ds);
    ds.SetSQL(CustomerSelectSql(id));
    ds.Open();
    CustomerFields c;
    // With no row for that key, every field stays an empty string, and the closer still closes the
    // dataset.
    if (ds.RecordCount() == 0)
        return c;
    c.nev = ds.FieldByName("nev").AsText();
    c.telefon = ds.FieldByName("telefon").AsText();
    c.email = ds.FieldByName("email").AsText();
    c.iranyitoszam = ds.FieldByName("iranyitoszam").AsText();
    c.telepules = ds.FieldByName("telepules").AsText();
    c.utca = ds.FieldByName("utca").AsText();
    c.megjegyzes = ds.FieldByName("megjegyzes").AsText();
    return c;
}

std::int64_t CountCustomerOffers(Dataset& ds, std::int32_t id) {
    // Zero means no offer refers to the customer, which is what keeps the name editable.
    return LookupAggregate(ds, "ajanlatok", "count(*)", FormatSQL("WHERE vevoazon=%d  ", {id}));
}

} // namespace fluvora
