#pragma once
// A saved chimney as the editor's edit mode reads it, and the price summary it shows from the stored unit
// price.
#include "common/core/NumberLocale.h"

#include <cstdint>
#include <string>

namespace fluvora {

class Dataset;

// The columns of the edit-mode statement as stored texts ('.' decimals). A chimney whose combination has
// no v_kemenyek row gives no row: every text is then empty.
struct StoredFlue {
    std::string typeCode, size, cleanerDoor, adapter90, adapter45, cockle, connections, lasConnections,
        rubber, rainProtector;
};
struct StoredChimney {
    bool found = false;
    std::string name, height, discount, quantity, unitPrice, paletteId, paletteQuantity, paletteUnitPrice,
        packingUnitPrice, ventilation, cover, moulderRing, braceSet;
    StoredFlue flue[2];
};
// Reads chimney `id` on the dataset (closed afterwards, also on failure).
StoredChimney ReadStoredChimney(Dataset& ds, std::int32_t id);

// quantity x pallets x pallet price + quantity x pallets x packing price with `decimals` decimals in the
// locale's form without blanks (so it reads back as the same amount in every locale); "0" when it cannot
// be computed. Counts are whole numbers and prices amounts
// with 2 decimals, the empty text read as "0".
std::string PalletChargeText(const std::string& quantity, const std::string& pallets,
                             const std::string& palletPrice, const std::string& packingPrice, int decimals,
                             const NumberLocale& loc);

// The ten texts of the summary (eOCUnitprice and the nine panels).
struct PriceSummaryTexts {
    std::string unit, net, vat, gross, palletNet, palletVat, palletGross, fullNet, fullVat, fullGross;
};
// From the stored unit price: net = R(quantity x unit), VAT = R(vat% x net), the pallet charge of the
// editor's fields and the totals; R rounds half up to `decimals`.
PriceSummaryTexts StoredPriceSummary(double unitPrice, std::int64_t quantity, double vatPercent,
                                     const std::string& palletChargeText, int decimals,
                                     const NumberLocale& loc);

} // namespace fluvora
