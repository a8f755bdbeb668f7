#pragma once
// The price-settings dialog's OK as one unit of work. Another copy of the program may have changed the
// settings, imported a price file or typed prices since the dialog read them. The unit writes only what its
// user changed, refuses a value another copy changed meanwhile, and computes every unit price it writes
// from the base prices and settings stored at that moment, never from the dialog's preview.
#include "configurator/prices/PriceSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

class Dataset;

// A new unit price typed into the grid (maintenance mode).
struct TypedPartPrice {
    std::int32_t Id = 0;
    double Shown = 0; // the part's unit price when the dialog read it
    double Typed = 0; // a 2-decimal amount
};

// What the dialog asks to store.
struct PriceSettingsChange {
    PriceSettings Shown; // the settings the dialog opened with (or took over at a refusal)
    PriceSettings Typed; // the fields at OK
    // The grid shows every new unit price following the fields (an exit recomputed them): every unit price
    // is then written from its stored base price, as when a setting changed.
    bool PricesFollow = false;
    std::vector<TypedPartPrice> TypedPrices; // written as typed, whatever the others become
};

enum class PriceSettingsRefusal {
    None,                    // written
    SettingChangedMeanwhile, // another copy stored `Setting` otherwise meanwhile (see `Stored`)
    PriceChangedMeanwhile,   // another copy stored the unit price of the typed part `PartId` otherwise
    SettingOutOfRange,       // the settings to apply hold `Setting` (decimals, rate or profit) out of range
    PriceNotUsable,          // the unit price of part `PartName` would be beyond kMaxPrice (PriceIsUsable)
    TypedPriceOutOfRange,    // the unit price typed for part `PartId` is beyond kMaxPrice
};

struct PriceSettingsSaveResult {
    PriceSettingsRefusal Refusal = PriceSettingsRefusal::None;
    PriceSettings Stored;                  // the settings as stored when the unit began
    std::vector<double> StoredTypedPrices; // the stored unit price of each typed part, in their order
    PriceSettings Written;                 // Refusal None: the settings as stored now
    PriceSetting Setting = PriceSetting::Currency;
    std::int32_t PartId = 0;
    std::string PartName;
    double StoredPrice = 0; // PriceChangedMeanwhile: the part's unit price as stored
    int PriceDecimals = 0;  // PriceNotUsable: the decimals the unit prices were made at
};

// One transaction on `ds`, refused before anything is written (the result says why): the settings the user
// changed are written over those stored, the others stay as stored; then, where a setting changed or the
// prices follow the fields, every part's unit price from its stored base price and those settings, the
// typed prices as typed; and `moment` (now, as the user's locale writes it) as the rate's validity. A
// database failure rolls everything back and passes on.
PriceSettingsSaveResult StorePriceSettingsChange(Dataset& ds, const PriceSettingsChange& change,
                                                 std::string_view moment);

} // namespace fluvora
