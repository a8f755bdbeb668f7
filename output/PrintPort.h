#pragma once
// What the grid page's four print buttons ask of the printouts (output/): a document of the record in the
// grid's current row, previewed. No default bodies: a seam nobody fills does not compile.
#include <cstdint>

namespace fluvora {

enum class GridPrint { Priceoffer, PriceofferWithoutDiscount, Partlist, PartlistWithoutPrices };

class PrintPort {
public:
    virtual ~PrintPort() = default;
    // recordId: an offer (the two price-offer buttons) or an offer chimney (the two part-list buttons).
    virtual void PrintFromGrid(GridPrint which, std::int32_t recordId) = 0;
};

} // namespace fluvora
