#pragma once
// The price settings of the info row and the catalogue's part prices: reading them for the price-settings
// dialog and storing both as one unit of work.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

class Dataset;

// The info row's price fields.
struct PriceSettings {
    int Decimals = 0;       // tizedesjegyek
    double Rate = 1;        // valutaertek: HUF per unit of the currency, 4 decimals
    std::string Currency;   // penznem
    double Profit = 0;      // haszon: percent, 2 decimals
    bool DailyRate = false; // DAILY_CURRENCY_RATE
    std::string RateFrom;   // CURRENCY_RATE_FROM: when the rate became valid
};

// The settings the dialog's user changes, in the order of its fields.
enum class PriceSetting { Currency, Rate, Decimals, Profit };

// One catalogue part in the price-settings grid. Prices are numbers; the dialog only formats them.
struct PartPriceRow {
    std::int32_t Id = 0;       // azon
    std::string Name;          // nev
    std::string ArticleNumber; // cikkszam
    double BasePrice = 0;      // egysegarhuf as a 2-decimal amount
    double NewPrice = 0;       // the unit price to store, a 2-decimal amount
};

// "SELECT tizedesjegyek, valutaertek, penznem, haszon , DAILY_CURRENCY_RATE, CURRENCY_RATE_FROM  FROM info"
PriceSettings LoadPriceSettings(Dataset& ds);

// Every part ordered by name; the stored prices are read as 2-decimal amounts (a bad or negative text
// gives 0), and the new price starts as the stored unit price rounded to `decimals`.
std::vector<PartPriceRow> LoadPartPrices(Dataset& ds, int decimals);

// The statements of the save, with '.' as the decimal separator and every text quoted. A new price is
// stored with 2 decimals.
std::string PriceSettingsUpdateSql(const PriceSettings& settings);
std::string PartPriceUpdateSql(const PartPriceRow& row);
std::string RateValidFromUpdateSql(std::string_view moment);

// Stores the settings and the new price of every row in one transaction on `ds`, then the moment (the
// current date and time as the user's locale writes it) as the rate's validity. A failure rolls every
// change back and passes on. A rate RateIsUsable refuses, or decimals outside 0 to kMaxPriceDecimals, are
// refused (std::invalid_argument) before anything is written.
void SavePriceSettings(Dataset& ds, const PriceSettings& settings, const std::vector<PartPriceRow>& rows,
                       std::string_view moment);

} // namespace fluvora
