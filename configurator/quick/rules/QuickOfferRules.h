#pragma once
// The decisions of the quick-offer flow, without widgets: which buttons its choices enable, what each of
// the five resets does, and when the Excel export button shows.
#include "common/state/ProgramState.h"
#include "common/state/QuickReset.h"

#include <optional>
#include <string_view>

namespace fluvora {

struct QuickOkButton {
    bool OkEnabled = false;
    // Only in quick mode: the append box is enabled too.
    bool AppendEnabled = false;
};

// bOCOKEnable: nothing changes (nullopt) in quick mode while a customer, offer or vendor is still
// unchosen; otherwise OK is enabled when the height text compares above "0" as a text, or in quick mode in
// stock-order mode, and the append box is enabled in quick mode.
std::optional<QuickOkButton> QuickOkButtonRule(const ProgramState& state, bool storageOrder,
                                               std::string_view heightText);

// bOCOfferEnable: in quick mode with a vendor and a customer chosen the offer button is enabled (the rule
// never disables it).
bool QuickOfferButtonEnabled(const ProgramState& state);

// A quick chimney is filed under a vendor: with several vendors and none marked default none is chosen
// until the user picks one.
bool QuickVendorChosen(const ProgramState& state);

// bOCExcelExportEnable: the button shows only when the configured country is exactly "RO".
bool ExcelExportShown(std::string_view configCountry);

// What one of the five resets does beyond the steps they share (QuickMode on, kind 13, the working
// chimney's rows deleted, fresh presets, header, rubber grids locked, the buttons disabled).
struct QuickResetSteps {
    bool ClearOfferAndCustomer = true;
    bool ResetPriceSummary = true;
    // The tree enabled with the window colour by the reset itself (the tree menu item does it at its end).
    bool EnableTree = true;
    // The chooser's first pictures and the chooser page shown.
    bool ShowChooser = false;
    // The chooser page disabled, and the tree shown.
    bool DisableChooserShowTree = false;
};
QuickResetSteps StepsOfQuickReset(QuickReset how, bool appendTicked);

} // namespace fluvora
