#pragma once
// The quick-offer choices as every reader but the quick-offer flow sees them: read only. The flow
// (configurator/quick/) is their one writer; a choice made elsewhere travels to it with its call.
#include "common/state/ProgramState.h"

#include <cstdint>

namespace fluvora {

class QuickOfferView {
public:
    explicit QuickOfferView(const ProgramState& state) : state_(state) {}

    bool QuickMode() const { return state_.QuickMode; }
    std::int32_t QuickOfferId() const { return state_.QuickOfferId; } // -1: none chosen
    std::int32_t QuickCustomerId() const { return state_.QuickCustomerId; }
    std::int32_t QuickVendorId() const { return state_.QuickVendorId; }
    // The record chosen of a customer (1), vendor (2) or offer (12) kind; -1 for none or another kind.
    std::int32_t ChosenId(TDataTable kind) const {
        switch (kind) {
        case dtCustomers:
            return state_.QuickCustomerId;
        case dtVendors:
            return state_.QuickVendorId;
        case dtOffers:
            return state_.QuickOfferId;
        default:
            return -1;
        }
    }

private:
    const ProgramState& state_;
};

} // namespace fluvora
