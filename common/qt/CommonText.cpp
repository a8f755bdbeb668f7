#include "common/qt/CommonText.h"

#include "common/core/ResourceStrings.h"
#include "common/db/RecordExistence.h"

namespace fluvora {

QString CommonText(const char* id) {
    return QString::fromStdString(ResStr("common", id));
}

namespace {

struct DeletedText {
    TDataTable kind;
    const char* id;
};

constexpr DeletedText kDeletedTexts[] = {
    {dtCustomers, "swrndeletedcustomer"},
    {dtVendors, "swrndeletedvendor"},
    {dtPalettes, "swrndeletedpalette"},
    {dtOffers, "swrndeletedoffer"},
    {dtOffersChimneys, "swrndeletedofferschimney"},
    {dtChimneysParts, "swrndeletedchimneyspart"},
    {dtDiscounts, "swrndeleteddiscount"},
};

} // namespace

QString DeletedRecordText(const RecordDeletedError& error) {
    for (const DeletedText& t : kDeletedTexts) {
        if (t.kind == error.Kind())
            return CommonText(t.id);
    }
    return CommonText("swrndeletedrecord");
}

} // namespace fluvora
