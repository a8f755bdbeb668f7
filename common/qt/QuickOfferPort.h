#pragma once
// The quick-offer flow as the browser sees it. The flow runs on the chimney editor's page (configurator/)
// and implements QuickOfferPort, which the browser calls where its mode machinery, grid and tree meet a
// quick chimney. The flow owns the quick choices (QuickMode and the quick offer, customer and vendor ids):
// a choice travels with the call, and what the browser must show afterwards comes back as the result, so
// the flow never calls the browser's tree or grid. No default bodies: a seam nobody fills does not compile.
#include "common/core/ValueDomains.h"
#include "common/qt/EditorInterface.h"
#include "common/state/QuickReset.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fluvora {

// The chosen offer renamed after the customer it was moved to: the browser shows the new name.
struct OfferRenamed {
    std::int32_t OfferId = -1;
    std::string Name;
};

// What became of the grid's Choose: refused (the flow told the user why, and the grid stays for another
// choice), or taken, with the chosen offer's new name when the choice moved it to another customer.
struct QuickChoice {
    bool Refused = false;
    std::optional<OfferRenamed> Renamed;
};

// A quick chimney filed with OK: the save's result and the offer created for it (-1 when it went into the
// chosen offer). Nothing is filed while no vendor is chosen: the vendors are to be chosen first.
struct QuickFiling {
    SaveResult Saved;
    std::int32_t NewOfferId = -1;
    bool ChooseVendorFirst = false;
};

// What the browser does to its tree after a reset.
struct QuickTreeSteps {
    bool EnableTree = false; // enabled with the window colour
    bool ShowTree = false;   // shown, the window widened by it
};

class QuickOfferPort {
public:
    virtual ~QuickOfferPort() = default;
    // OK on the quick chimney: files it into a new offer (outside stock-order mode, created in the save's
    // unit of work and then the chosen one) or into the chosen one. The browser has already decided that
    // the current kind is 13 in quick mode; it patches its tree and asks for the reset after OK.
    virtual QuickFiling FileQuickChimney() = 0;
    // The quick chimney starts over in three steps: BeginReset (the choices and the working chimney), the
    // browser's add mode for kind 13 (fresh presets), FinishReset (header, buttons, pages), whose result
    // says what the browser does to its tree. So the flow never calls back into the browser while the
    // browser calls it.
    virtual void BeginReset(QuickReset how) = 0;
    virtual QuickTreeSteps FinishReset(QuickReset how) = 0;
    // A tree node was chosen: the quick flow is no longer active.
    virtual void LeaveQuickMode() = 0;
    // A customer saved from the quick grids outside stock-order mode: the chimney can be filed now.
    virtual void CustomerSavedOutsideStockOrder() = 0;
    // A customer (1) or offer (12) added or edited from the quick grids was saved and is the grid's current
    // row: it becomes the chosen one (an offer priced in other settings than today's is refused with a
    // message and the choice stays as it was) and kind 13 current again; the browser then shows the
    // chimney editor. Returns the chosen offer's new name when the choice moved it to another customer.
    virtual std::optional<OfferRenamed> ReturnToEditorWithSaved(TDataTable kind, std::int32_t id) = 0;
    // The grid's Choose on customers (1), vendors (2) or offers (12) with the record's id: it becomes the
    // chosen one, unless it is an offer priced in other settings (currency, decimals) than today's.
    virtual QuickChoice Chosen(TDataTable kind, std::int32_t id) = 0;
    // After Choose or Cancel the editor is shown again: its OK button and append box follow the choices.
    virtual void BackFromGrid() = 0;
    // The tree's Quick Offers node: the chooser page with its first pictures, enabled.
    virtual void ShowChooser() = 0;
};

} // namespace fluvora
