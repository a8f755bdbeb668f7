#pragma once
// The two sides of the quick-offer flow. The flow runs on the chimney editor's page (configurator/) and
// implements QuickOfferPort, which the browser calls where its mode machinery, grid and tree meet a quick
// chimney; the browser implements QuickOfferHost, which the flow calls to choose records in the grid and to
// keep the tree in step. No default bodies: a seam nobody fills does not compile.
#include "common/core/ValueDomains.h"
#include "common/db/Dataset.h"
#include "common/state/QuickReset.h"

#include <cstdint>
#include <string>

namespace fluvora {

class QuickOfferPort {
public:
    virtual ~QuickOfferPort() = default;
    // OK on the quick chimney: files it into a new offer (outside stock-order mode) or the chosen one, then
    // starts over. The browser has already decided that the current kind is 13 in quick mode.
    virtual void OkOnQuickChimney() = 0;
    virtual void Reset(QuickReset how) = 0;
    // A customer saved from the quick grids outside stock-order mode: the chimney can be filed now.
    virtual void CustomerSavedOutsideStockOrder() = 0;
    // A customer (1) or offer (12) added or edited from the quick grids was saved and is the grid's current
    // row: it becomes the chosen one and the chimney editor comes back.
    virtual void ReturnToEditorWithSaved(TDataTable kind, std::int32_t id) = 0;
    // The grid's Choose on customers (1), vendors (2) or offers (12): the id is already in the quick state.
    virtual void Chosen(TDataTable kind) = 0;
    // After Choose or Cancel the editor is shown again: its OK button and append box follow the choices.
    virtual void BackFromGrid() = 0;
    // The tree's Quick Offers node: the chooser page with its first pictures, enabled.
    virtual void ShowChooser() = 0;
};

// What the quick-offer flow asks of the browser.
class QuickOfferHost {
public:
    virtual ~QuickOfferHost() = default;
    // The grid switched to a kind: the old kind's position remembered, rows loaded, position restored,
    // buttons set (in quick mode Choose and Cancel).
    virtual void SwitchGridTo(TDataTable kind) = 0;
    // The part-row grid's "hand-edited only" box shown and enabled.
    virtual void ShowManualOnlyBox() = 0;
    // The tree enabled with the window colour, or disabled with the button-face colour.
    virtual void SetTreeEnabled(bool enabled) = 0;
    // The tree shown (the window widened by it) or hidden.
    virtual void ShowTree(bool show) = 0;
    // The offer of a quick chimney outside stock-order mode: created for the customer and vendor, named
    // after the customer, today and the designation, with statements on `ds` (the chimney save's
    // transaction, so the offer is filed with its chimney or not at all). Returns its key; the tree is not
    // touched.
    virtual std::int32_t CreateQuickOffer(Dataset& ds, std::int32_t customerId, std::int32_t vendorId,
                                          const std::string& designation) = 0;
    // The node of a quick offer whose chimney was filed, at the top of the Offers node.
    virtual void AddQuickOfferNode(std::int32_t offerId) = 0;
    // The tree patched after a save of an offer (12) or chimney (13).
    virtual void UpdateTreeViewAfterModify(TDataTable kind) = 0;
};

} // namespace fluvora
