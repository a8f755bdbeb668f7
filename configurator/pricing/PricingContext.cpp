/*
 * Builds the PricingContext from the program state. Both factories share the datasets, settings,
 * locale and working chimney. The first follows the program's quick mode, and in quick mode it
 * ignores treeOfferId. The second always prices in quick mode.
 */
#include "configurator/pricing/PricingContext.h"

namespace fluvora {

PricingContext MakePricingContext(const AppState& state, Datasets& datasets, std::int32_t treeOfferId) {
    const bool quick = state.program.QuickMode;
    return PricingContext{datasets,
                          state.info,
                          state.locale,
                          quick,
                          quick ? state.program.QuickOfferId : treeOfferId,
                          state.program.WorkingChimneyId};
}

PricingContext MakeQuickPricingContext(const AppState& state, Datasets& datasets, std::int32_t offerId) {
    return PricingContext{datasets, state.info, state.locale, true, offerId, state.program.WorkingChimneyId};
}

} // namespace fluvora
