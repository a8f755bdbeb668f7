#pragma once
// What pricing and parts generation read besides the editor's values: the datasets, the business
// settings, the locale, quick mode and the offer the chimney belongs to.
#include "common/core/NumberLocale.h"
#include "common/db/Datasets.h"
#include "common/state/AppState.h"

#include <cstdint>
#include <stdexcept>

namespace fluvora {

struct PricingContext {
    Datasets& datasets;
    const InfoSettings& info;
    const NumberLocale& locale;
    bool QuickMode = false;
    // The offer of the chimney: QuickOfferId in quick mode, else the offer of the tree's selected node.
    std::int32_t OfferId = -1;
    // This copy's working chimney (ProgramState::WorkingChimneyId).
    std::int32_t WorkingChimneyId = -1;
};

// The context of the running program: the offer is QuickOfferId in quick mode, else `treeOfferId`.
PricingContext MakePricingContext(const AppState& state, Datasets& datasets, std::int32_t treeOfferId);
// Priced as a quick chimney of offer `offerId` (catalogue prices as they stand), whatever the program's
// quick state: the basic-chimney batch prices its chimneys so, under offer 0.
PricingContext MakeQuickPricingContext(const AppState& state, Datasets& datasets, std::int32_t offerId);

// A price that cannot be computed (no exchange rate to convert with). Its message is for the user.
class PricingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace fluvora
