#pragma once
// The price settings of the info row and the catalogue's part prices as the price-settings dialog reads
// them, and the statements that write them.
#include <cstdint>
#include <optional>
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
const std::vector<PriceSetting>& AllPriceSettings();

// True when the setting differs between a and b as it is stored: the rate at 4 decimals, the profit at 2.
bool PriceSettingDiffers(PriceSetting setting, const PriceSettings& a, const PriceSettings& b);
// The first setting a price cannot be made with (older data, or typed so): decimals outside 0 to
// kMaxPriceDecimals, a rate not usable (RateIsUsable), a profit outside 0 to kMaxProfitPercent.
std::optional<PriceSetting> SettingOutOfRange(const PriceSettings& settings);
// The largest value a numeric setting takes (the rate, the decimals, the profit); 0 for the currency.
double PriceSettingMax(PriceSetting setting);

// The given settings of `source` into `target`.
void TakePriceSettingValues(PriceSettings& target, const PriceSettings& source,
                            const std::vector<PriceSetting>& which);

// One catalogue part in the price-settings grid. Prices are numbers; the dialog only formats them.
struct PartPriceRow {
    std::int32_t Id = 0;       // azon
    std::string Name;          // nev
    std::string ArticleNumber; // cikkszam
    double BasePrice = 0;      // egysegarhuf as a 2-decimal amount
    double NewPrice = 0;       // the unit price the grid shows, a 2-decimal amount
    double StoredPrice = 0;    // egysegar as read, a 2-decimal amount
};

// "SELECT tizedesjegyek, valutaertek, penznem, haszon , DAILY_CURRENCY_RATE, CURRENCY_RATE_FROM  FROM info"
PriceSettings LoadPriceSettings(Dataset& ds);

// Every part ordered by name; the stored prices are read as 2-decimal amounts (a bad or negative text
// gives 0), and the new price starts as the stored unit price rounded to `decimals`.
std::vector<PartPriceRow> LoadPartPrices(Dataset& ds, int decimals);

// A price as the catalogue stores it: a 2-decimal amount of the column's text ('.'; bad or negative: 0).
double StoredPriceAmount(std::string_view text);

// "UPDATE info SET ..." of the given settings ('.' as the decimal separator, the currency quoted, the rate
// with 4 decimals, the profit with 2); "" when none is given.
std::string PriceSettingsUpdateSql(const PriceSettings& settings, const std::vector<PriceSetting>& which);
std::string RateValidFromUpdateSql(std::string_view moment);

} // namespace fluvora
