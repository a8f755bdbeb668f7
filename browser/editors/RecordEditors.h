#pragma once
// The editors of customers, vendors, pallets, offers and discounts, created over their pages and
// registered with the browser's mode machinery in one step.
#include "browser/editors/CustomerEditor.h"
#include "browser/editors/DiscountEditor.h"
#include "browser/editors/OfferEditor.h"
#include "browser/editors/PalletEditor.h"
#include "browser/editors/VendorEditor.h"

#include <functional>

namespace fluvora {

class TBrowser;

struct RecordEditorPages {
    TpCustomers& customers;
    TpVendors& vendors;
    TpPalettes& palettes;
    TpOffers& offers;
    TpDiscounts& discounts;
};

class TRecordEditors {
public:
    // firstFlueType: the chimney editor's current first type text (preselected for a new discount).
    TRecordEditors(const RecordEditorPages& pages, TBrowser& browser, std::function<QString()> firstFlueType);

    TCustomerEditor customers;
    TVendorEditor vendors;
    TPalletEditor palettes;
    TOfferEditor offers;
    TDiscountEditor discounts;
};

} // namespace fluvora
