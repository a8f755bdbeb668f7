#pragma once
// What the browser asks of the quick-chimney flow, the chimney editor, the part-list page and the
// printouts. Those subsystems install their implementation with TBrowser::SetHooks; until they do, each
// hook does nothing (and the part guard allows the delete).
#include "common/core/ValueDomains.h"

#include <cstdint>

namespace fluvora {

enum class GridPrint { Priceoffer, PriceofferWithoutDiscount, Partlist, PartlistWithoutPrices };

class BrowserHooks {
public:
    virtual ~BrowserHooks() = default;

    // --- leaving the chimney editor in quick mode ---
    // The reset after a save: fresh presets, the editor page stays.
    virtual void ResetQuickChimneyAfterSave() {}
    // The reset back to the chooser page (which is shown).
    virtual void ResetQuickChimneyToChooser() {}
    // The chooser page pChoose disabled (the tree menu item's quick-chimney paths).
    virtual void DisableChooser() {}
    // --- OKClick ---
    // Quick chimney outside stock-order mode: a new offer is created first and becomes QuickOfferId.
    virtual void CreateQuickOffer() {}
    // A chimney saved from the tree outside stock-order mode: its offer gets a new name and a note.
    virtual void RenameOfferAfterChimneySave() {}
    // Quick mode, a customer saved outside stock-order mode: the chimney editor's OK is enabled.
    virtual void EnableChimneyOkAfterCustomerSaved() {}
    // Quick mode, a customer (1) or offer (12) saved: back to the chimney editor with it chosen.
    virtual void ReturnToChimneyEditorWithSaved(TDataTable /*kind*/) {}
    virtual void ResetPriceSummary() {}
    // --- the grid's Choose and Cancel in quick mode ---
    // A customer or vendor was chosen: the offer ids brought in line and the offer button refreshed.
    virtual void QuickPartnerChosen(TDataTable /*kind*/) {}
    // Quick mode, customer chosen outside stock-order mode: the chimney editor's OK button enabled.
    virtual void EnableChimneyOk() {}
    // An offer was chosen: the chimney editor's offer box shows its name.
    virtual void ShowChosenOffer(std::int32_t /*offerId*/) {}
    // After Choose or Cancel: the chimney editor's OK state recomputed (its page is already shown).
    virtual void RecomputeChimneyOk() {}
    // --- the tree's quick-offer root ---
    // The chooser page with its default pictures, shown and enabled.
    virtual void ShowChooser() {}
    // --- chimney parts ---
    // The part-quantity guard: false refuses (the guard has shown its message).
    virtual bool PartDeleteAllowed(std::int32_t /*partRowId*/) { return true; }
    // The chimney priced again after one of its parts was deleted.
    virtual void AppreciateOffersChimney(std::int32_t /*chimneyId*/) {}
    // The part-value check of the part-row page's OK.
    virtual bool ChimneyPartValuesOk() { return true; }
    // --- printouts of the offer and chimney grids ---
    virtual void Print(GridPrint /*which*/) {}
};

} // namespace fluvora
