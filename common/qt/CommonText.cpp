/*
 * Maps record kinds to the common unit's texts for a refused save and for a chosen record that has
 * vanished. A fixed table gives each kind two text ids, and any other kind falls back to the
 * generic record texts.
 */
#include "common/qt/CommonText.h"

#include "common/core/ResourceStrings.h"
#include "common/db/RecordExistence.h"

namespace fluvora {

// The text comes from the "common" unit and is read as UTF-8.
QString CommonText(const char* id) {
    return QString::fromStdString(ResStr("common", id));
}

namespace {

// Each kind's texts: an editor's refusal, and the chosen node's or row's.
struct DeletedTexts {
    TDataTable kind;
    const char* refused;
    const char* gone;
};

constexpr DeletedTexts kDeletedTexts[] = {
    {dtCustomers, "swrndeletedcustomer", "swrngonecustomer"},
    {dtVendors, "swrndeletedvendor", "swrngonevendor"},
    {dtPalettes, "swrndeletedpalette", "swrngonepalette"},
    {dtOffers, "swrndeletedoffer", "swrngoneoffer"},
    {dtOffersChimneys, "swrndeletedofferschimney", "swrngoneofferschimney"},
    {dtChimneysParts, "swrndeletedchimneyspart", "swrngonechimneyspart"},
    {dtDiscounts, "swrndeleteddiscount", "swrngonediscount"},
};
constexpr DeletedTexts kAnyRecord{dtNone, "swrndeletedrecord", "swrngonerecord"};

// Linear search. dtNone, and any kind not in the table, gets kAnyRecord.
const DeletedTexts& TextsOf(TDataTable kind) {
    for (const DeletedTexts& t : kDeletedTexts) {
        if (t.kind == kind)
            return t;
    }
    return kAnyRecord;
}

} // namespace

QString DeletedRecordText(const RecordDeletedError& error) {
    return CommonText(TextsOf(error.Kind()).refused);
}

QString GoneRecordText(TDataTable kind) {
    return CommonText(TextsOf(kind).gone);
}

} // namespace fluvora
