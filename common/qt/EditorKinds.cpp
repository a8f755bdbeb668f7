/*
 * Holds the constant table with one row per table kind 1..15, indexed by kind minus one. Each row
 * is checked at compile time for count and order. KindInfo maps a kind to its row, or to an
 * all-default row for values outside the range. EditorKind narrows this to the rows that name a
 * page, the seven editable kinds, and the size-rule arrays give each page's stretching rules.
 */
#include "common/qt/EditorKinds.h"

namespace fluvora {

namespace {

using R = EditorSizeRule;
// Width rules set width to W minus margin; for example, a 780-wide page gives eCName 780 - 173 =
// 607.
constexpr EditorSizeRule kCustomersSizes[] = {
    {"eCName", R::Width, 173},    {"eCNote", R::Width, 173},  {"gbCContacts", R::Width, 29},
    {"gbCAddress", R::Width, 29}, {"eCEMail", R::Width, 120}, {"eCCity", R::Width, 120},
    {"eCStreet", R::Width, 120},
};
constexpr EditorSizeRule kVendorsSizes[] = {
    {"eVName1", R::Width, 173},  {"eVName2", R::Width, 173}, {"eVAddress", R::Width, 173},
    {"eVTelFax", R::Width, 173}, {"eVEMail", R::Width, 173}, {"eVHomepage", R::Width, 173},
};
constexpr EditorSizeRule kPalettesSizes[] = {{"ePName", R::Width, 173}};
// mONotes has two rules, width and height, and lOValid is placed by fraction with its neighbour
// eOValid.
constexpr EditorSizeRule kOffersSizes[] = {
    {"eOName", R::Width, 173},      {"cbOVendor", R::Width, 173},
    {"cbOCustomer", R::Width, 173}, {"mONotes", R::Width, 173},
    {"mONotes", R::Height, 296},    {"lOValid", R::LeftAtFraction, 144, "eOValid", kOfferValidFraction},
};
constexpr EditorSizeRule kChimneysPartsSizes[] = {
    {"cbCPName", R::Width, 173},
    {"cbCPOffersChimney", R::Width, 173},
    {"cbCPPart", R::Width, 173},
    {"cbCPModified", R::Width, 29},
};

// A catalogue kind: read-only, without key or editor; its grid keeps its position.
constexpr EditorKindInfo Catalogue(TDataTable kind) {
    // The page is left at nullptr, so EditorKind returns nullptr and the kind is not editable;
    // with no key column and rowKeys None, the grid rows take no Enter or Delete.
    return {.kind = kind, .keepsGridPosition = true};
}

// Rows must stay in kind order, since KindInfo indexes by kind minus one; both static_asserts
// below enforce this.
constexpr EditorKindInfo kKinds[] = {
    {.kind = dtCustomers,
     .page = "pCustomers",
     .captionPanel = "pCCaption",
     .addCaption = "scapaddcustomer",
     .editCaption = "scapeditcustomer",
     .okButton = "bCOK",
     .cancelButton = "bCCancel",
     .focusAfterAdd = "eCName",
     .focusAfterEdit = "eCName",
     .sizeRules = kCustomersSizes,
     .placesOkCancelFromRight = true,
     .keyColumn = true,
     .keepsGridPosition = true,
     .selectsAddedRow = true,
     .countsChanges = true,
     .changeEnablesOk = true,
     .insertKeyAdds = true,
     .rowKeys = GridRowKeys::AnyRow,
     .quickChoice = true,
     .quickTakesSaved = true},
    {.kind = dtVendors,
     .page = "pVendors",
     .captionPanel = "pVCaption",
     .addCaption = "scapaddvendor",
     .editCaption = "scapeditvendor",
     .okButton = "bVOK",
     .cancelButton = "bVCancel",
     .focusAfterAdd = "eVName1",
     .focusAfterEdit = "eVName1",
     .sizeRules = kVendorsSizes,
     .placesOkCancelFromRight = true,
     .keyColumn = true,
     .keepsGridPosition = true,
     .selectsAddedRow = true,
     .countsChanges = true,
     .changeEnablesOk = true,
     .insertKeyAdds = true,
     .rowKeys = GridRowKeys::AnyRow,
     .quickChoice = true},
    {.kind = dtPalettes,
     .page = "pPalettes",
     .captionPanel = "pPCaption",
     .addCaption = "scapaddpalette",
     .editCaption = "scapeditpalette",
     .okButton = "bPOK",
     .cancelButton = "bPCancel",
     .focusAfterAdd = "ePName",
     .focusAfterEdit = "ePName",
     .sizeRules = kPalettesSizes,
     .placesOkCancelFromRight = true,
     .keyColumn = true,
     .keepsGridPosition = true,
     .selectsAddedRow = true,
     .countsChanges = true,
     .changeEnablesOk = true,
     .insertKeyAdds = true,
     .rowKeys = GridRowKeys::AnyRow},
    Catalogue(dtChimneyTypes),
    Catalogue(dtChimneys),
    Catalogue(dtConnections),
    Catalogue(dtPartTypes),
    Catalogue(dtParts),
    Catalogue(dtPartKeys),
    Catalogue(dtGlueKeys),
    Catalogue(dtDuxboVentbars),
    {.kind = dtOffers,
     .page = "pOffers",
     .captionPanel = "pOCaption",
     .addCaption = "scapaddoffer",
     .editCaption = "scapeditoffer",
     .okButton = "bOOK",
     .cancelButton = "bOCancel",
     .focusAfterAdd = "cbOVendor",
     .focusAfterEdit = "cbOVendor",
     .sizeRules = kOffersSizes,
     .placesOkCancelFromRight = true,
     .keyColumn = true,
     .keepsGridPosition = true,
     .selectsAddedRow = true,
     .treeNodes = true,
     .countsChanges = true,
     .changeEnablesOk = true,
     .insertKeyAdds = true,
     .rowKeys = GridRowKeys::AnyRow,
     .quickChoice = true,
     .quickTakesSaved = true},
    {.kind = dtOffersChimneys,
     .page = "pOffersChimneys",
     .captionPanel = "pOCCaption",
     .addCaption = "scapaddofferschimney",
     .quickAddCaption = "scapquickofferschimney",
     .editCaption = "scapeditofferschimney",
     .okButton = "bOCOK",
     .cancelButton = "bOCCancel",
     .focusAfterAdd = "cbOCHeight",
     .focusAfterEdit = "cbOCHeight",
     .keyColumn = true,
     .selectsAddedRow = true,
     .treeNodes = true,
     .countsChanges = true,
     .insertKeyAdds = true,
     .rowKeys = GridRowKeys::AnyRow},
    {.kind = dtChimneysParts,
     .page = "pChimneysParts",
     .captionPanel = "pCPCaption",
     .addCaption = "scapaddchimneyspart",
     .editCaption = "scapeditchimneyspart",
     .okButton = "bCPOK",
     .cancelButton = "bCPCancel",
     .focusAfterAdd = "cbCPName",
     .focusAfterEdit = "eCPQuantity",
     .sizeRules = kChimneysPartsSizes,
     .placesOkCancelFromRight = true,
     .keyColumn = true,
     .countsChanges = true,
     .changeEnablesOk = true,
     .rowKeys = GridRowKeys::HandEditedRow},
    {.kind = dtDiscounts,
     .page = "pDiscounts",
     .captionPanel = "pDCaption",
     .addCaption = "scapadddiscount",
     .editCaption = "scapeditdiscounts",
     .okButton = "bPOK1",
     .cancelButton = "bPCancel1",
     .focusAfterAdd = "cbDChimneyCode",
     .focusAfterEdit = "cbDChimneyCode",
     .keyColumn = true,
     .keepsGridPosition = true,
     .selectsAddedRow = true},
};

// This holds only while dtDiscounts equals the row count of 15.
static_assert(std::size(kKinds) == dtDiscounts, "one row for each table kind 1..15");

// For example, kKinds[11] must hold kind 12, dtOffers.
constexpr bool InKindOrder() {
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (kKinds[i].kind != static_cast<int>(i) + 1)
            return false;
    return true;
}
static_assert(InKindOrder(), "row k-1 holds kind k");

// The fallback row: every name is nullptr and every flag false.
constexpr EditorKindInfo kNoKind{.kind = dtNone};

} // namespace

std::span<const EditorKindInfo> EditorKinds() {
    return kKinds;
}

const EditorKindInfo& KindInfo(TDataTable kind) {
    const int k = static_cast<int>(kind);
    // For example, dtOffers (12) reads kKinds[11], while 0 or 16 reads kNoKind.
    return k >= dtCustomers && k <= dtDiscounts ? kKinds[k - 1] : kNoKind;
}

const EditorKindInfo* EditorKind(TDataTable kind) {
    const EditorKindInfo& info = KindInfo(kind);
    // The catalogue rows and kNoKind have no page, so they yield nullptr.
    return info.page != nullptr ? &info : nullptr;
}

bool IsEditableKind(TDataTable kind) {
    return EditorKind(kind) != nullptr;
}

} // namespace fluvora
