/*
 * Pure decisions over the program state: the quick-mode choices become button states, and each
 * reset kind becomes a set of flags; nothing here touches widgets or the database.
 */
#include "configurator/quick/rules/QuickOfferRules.h"

namespace fluvora {

std::optional<QuickOkButton> QuickOkButtonRule(const ProgramState& state, bool storageOrder,
                                               std::string_view heightText) {
    const bool quick = state.QuickMode;
    // Returning nullopt leaves the buttons as they are, so a single unchosen id keeps OK in its
    // earlier state.
    if (quick && (state.QuickCustomerId == -1 || state.QuickOfferId == -1 || state.QuickVendorId == -1))
        return std::nullopt;
    QuickOkButton b;
    // This compares text, not numbers: "5" and "12" are above "0", while "0", "" and "-3" are not.
    b.OkEnabled = heightText > std::string_view("0") || (quick && storageOrder);
    b.AppendEnabled = quick;
    return b;
}

bool QuickOfferButtonEnabled(const ProgramState& state) {
    return state.QuickMode && state.QuickVendorId != -1 && state.QuickCustomerId != -1;
}

bool QuickVendorChosen(const ProgramState& state) {
    return state.QuickVendorId != -1;
}

bool ExcelExportShown(std::string_view configCountry) {
    return configCountry == "RO";
}

QuickResetSteps StepsOfQuickReset(QuickReset how, bool appendTicked) {
    QuickResetSteps s;
    switch (how) {
    case QuickReset::AfterOk:
        // After OK, the offer and customer are kept only when append is ticked, so the next
        // chimney starts with them still chosen.
        s.ClearOfferAndCustomer = !appendTicked;
        s.ResetPriceSummary = false;
        s.EnableTree = false;
        break;
    case QuickReset::CancelAfterSave:
        break;
    case QuickReset::CancelWithoutSave:
        s.ShowChooser = true;
        break;
    case QuickReset::TreeMenuAfterSave:
        s.EnableTree = false;
        s.DisableChooserShowTree = true;
        break;
    case QuickReset::TreeMenuWithoutSave:
        s.EnableTree = false;
        s.ShowChooser = true;
        s.DisableChooserShowTree = true;
        break;
    }
    return s;
}

} // namespace fluvora
