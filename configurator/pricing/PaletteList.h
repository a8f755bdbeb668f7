#pragma once
// The chimney editor's pallet list (cbOCPaletteType): the pallets of the currency and decimals stored in the
// price settings, those its chimney is priced in.
#include "common/core/NumberLocale.h"
#include "common/db/Dataset.h"
#include "common/state/InfoSettings.h"
#include "configurator/pricing/ChimneyRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fluvora {

struct PaletteItem {
    std::int32_t Id = 0; // held by the list item
    std::string Name;
};

struct PaletteList {
    std::vector<PaletteItem> Items; // in name order
    // Add mode only: the item marked default (ALAPERT exactly 'T'; the last one in name order wins) and its
    // prices for eOCPaletteUnitPrice and eOCPackingUnitprice in the locale's number form. -1: none marked.
    int DefaultIndex = -1;
    std::string DefaultUnitPrice;
    std::string DefaultPackingPrice;
};

// The add mode's statement (with ALAPERT, AR and CSOMAGOLAS_AR) or the edit mode's (azon and nev only).
std::string PaletteListSql(const InfoSettings& info, bool withDefault);
// Runs it on `dsWrk` (closed afterwards, also on failure).
PaletteList ReadPaletteList(Dataset& dsWrk, const InfoSettings& info, bool withDefault,
                            const NumberLocale& locale);

// cbOCPaletteTypeChange: the chosen pallet's price and packing price with the decimals of `info` (the stored
// settings, whose pallets the list holds) in the locale's number form (lookups on `dsWrk`).
struct PalettePrices {
    std::string UnitPrice;
    std::string PackingPrice;
};
PalettePrices ChosenPalettePrices(Dataset& dsWrk, std::int32_t paletteId, const InfoSettings& info,
                                  const NumberLocale& locale);

// The pallet chosen in the editor's chimney (none chosen: nothing is asked) still exists, asked on `ds`
// inside the transaction of the caller's unit of work: another copy may have deleted it since the list was
// read. RecordDeletedError otherwise, before the unit charges, prints or writes anything for it.
void RequireChosenPallet(Dataset& ds, const ChimneyRecord& record);

} // namespace fluvora
