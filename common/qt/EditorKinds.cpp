#include "common/qt/EditorKinds.h"

namespace fluvora {

namespace {

constexpr EditorKindInfo kKinds[] = {
    {dtCustomers, "pCustomers", "pCCaption", "scapaddcustomer", nullptr, "scapeditcustomer", "bCOK",
     "bCCancel", "eCName", "eCName"},
    {dtVendors, "pVendors", "pVCaption", "scapaddvendor", nullptr, "scapeditvendor", "bVOK", "bVCancel",
     "eVName1", "eVName1"},
    {dtPalettes, "pPalettes", "pPCaption", "scapaddpalette", nullptr, "scapeditpalette", "bPOK", "bPCancel",
     "ePName", "ePName"},
    {dtOffers, "pOffers", "pOCaption", "scapaddoffer", nullptr, "scapeditoffer", "bOOK", "bOCancel",
     "cbOVendor", "cbOVendor"},
    {dtOffersChimneys, "pOffersChimneys", "pOCCaption", "scapaddofferschimney", "scapquickofferschimney",
     "scapeditofferschimney", "bOCOK", "bOCCancel", "cbOCHeight", "cbOCHeight"},
    {dtChimneysParts, "pChimneysParts", "pCPCaption", "scapaddchimneyspart", nullptr, "scapeditchimneyspart",
     "bCPOK", "bCPCancel", "cbCPName", "eCPQuantity"},
    {dtDiscounts, "pDiscounts", "pDCaption", "scapadddiscount", nullptr, "scapeditdiscounts", "bPOK1",
     "bPCancel1", "cbDChimneyCode", "cbDChimneyCode"},
};

using R = EditorSizeRule;
constexpr EditorSizeRule kCustomers[] = {
    {"eCName", R::Width, 173},    {"eCNote", R::Width, 173},  {"gbCContacts", R::Width, 29},
    {"gbCAddress", R::Width, 29}, {"eCEMail", R::Width, 120}, {"eCCity", R::Width, 120},
    {"eCStreet", R::Width, 120},
};
constexpr EditorSizeRule kVendors[] = {
    {"eVName1", R::Width, 173},  {"eVName2", R::Width, 173}, {"eVAddress", R::Width, 173},
    {"eVTelFax", R::Width, 173}, {"eVEMail", R::Width, 173}, {"eVHomepage", R::Width, 173},
};
constexpr EditorSizeRule kPalettes[] = {{"ePName", R::Width, 173}};
constexpr EditorSizeRule kOffers[] = {
    {"eOName", R::Width, 173},      {"cbOVendor", R::Width, 173},
    {"cbOCustomer", R::Width, 173}, {"mONotes", R::Width, 173},
    {"mONotes", R::Height, 296},    {"lOValid", R::LeftAtFraction, 144, "eOValid", kOfferValidFraction},
};
constexpr EditorSizeRule kChimneysParts[] = {
    {"cbCPName", R::Width, 173},
    {"cbCPOffersChimney", R::Width, 173},
    {"cbCPPart", R::Width, 173},
    {"cbCPModified", R::Width, 29},
};

} // namespace

const EditorKindInfo* EditorKind(TDataTable kind) {
    for (const EditorKindInfo& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

std::span<const EditorKindInfo> EditorKinds() {
    return kKinds;
}

std::span<const EditorSizeRule> EditorSizeRules(TDataTable kind) {
    switch (kind) {
    case dtCustomers:
        return kCustomers;
    case dtVendors:
        return kVendors;
    case dtPalettes:
        return kPalettes;
    case dtOffers:
        return kOffers;
    case dtChimneysParts:
        return kChimneysParts;
    default:
        return {};
    }
}

bool PlacesOkCancelFromRight(TDataTable kind) {
    return kind == dtCustomers || kind == dtVendors || kind == dtPalettes || kind == dtOffers ||
           kind == dtChimneysParts;
}

} // namespace fluvora
