#pragma once
// What the price-settings dialog does with its fields, without the widgets: the exit rules of the currency,
// rate, profit and decimals fields, the HUF rule, the preview of every part's new price, and what OK asks
// to store. The fields are texts as the user types them; the grid's prices are numbers, and the texts shown
// are formatted from them.
#include "common/core/NumberLocale.h"
#include "configurator/prices/PriceSettings.h"
#include "configurator/prices/PriceSettingsSave.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

class PriceSettingsForm {
public:
    // Texts of cbCurrencyCode, eCurrencyRate, eProfit and eDecimals.
    struct Fields {
        std::string Currency;
        std::string Rate;
        std::string Profit;
        std::string Decimals;
    };

    // The fields as loaded: the rate with 4 decimals, the profit in general number format.
    PriceSettingsForm(const PriceSettings& loaded, std::vector<PartPriceRow> rows, bool maintenanceMode,
                      NumberLocale locale);

    // The widgets copy a field's text in before its exit event and read all four back after it.
    Fields& Texts() { return fields_; }
    const Fields& Texts() const { return fields_; }
    const std::vector<PartPriceRow>& Rows() const { return rows_; }
    const NumberLocale& Locale() const { return locale_; }
    // Typed new prices are only taken in maintenance mode.
    bool NewPricesEditable() const { return maintenance_; }

    // Exit events of the fields; each ends with the recomputation of every new price. A rate above the
    // bound stays as typed (OK names it) and leaves the prices as they were.
    void CurrencyRateExit();
    void CurrencyCodeExit();
    void ProfitExit();
    void DecimalsExit();
    // A new price typed into the grid, kept as its 2-decimal amount; ignored outside maintenance mode.
    void SetNewPriceText(std::size_t row, std::string_view text);

    // Base price with the loaded decimals; the new price with the loaded decimals until it is recomputed or
    // typed, then as the shortest text of its value.
    std::string BasePriceText(std::size_t row) const;
    std::string NewPriceText(std::size_t row) const;

    // Called on OK before anything is stored: a rate field that does not read above 0 (typed without
    // leaving the field) gets the rate field's exit rule, so no stored price or rate divides by it.
    void PrepareToStore();
    // The first field OK refuses: a rate above kMaxCurrencyRate, decimals outside 0 to kMaxPriceDecimals, a
    // profit above kMaxProfitPercent.
    std::optional<PriceSetting> FieldOutOfRange() const;
    // The text of a setting's field as it stands.
    const std::string& TypedText(PriceSetting setting) const;
    // The settings to store: the four fields read as numbers, the daily-rate flag and validity as loaded.
    PriceSettings Result() const;
    // The settings the fields were filled with (as loaded, or as taken over at a refusal).
    const PriceSettings& Shown() const { return loaded_; }
    // What OK asks to store: the settings as shown and as typed, whether the prices follow the fields, and
    // the prices typed since the last recomputation.
    PriceSettingsChange Change() const;

    // After OK was refused because another copy stored something meanwhile: the fields the user did not
    // change show the stored settings, and the stored values become those the user's changes are told
    // by, so the next OK writes what the user typed. The typed prices' stored values likewise (in the order
    // of Change().TypedPrices).
    void TakeStored(const PriceSettings& stored, const std::vector<double>& storedTypedPrices);

    // A setting as the field shows it.
    std::string SettingText(PriceSetting setting, const PriceSettings& settings) const;

private:
    void ApplyHufRule();
    void Recompute();
    // Every new price from the fields with a usable rate; the typed ones too unless `keepTyped`.
    void FollowFields(double rate, bool keepTyped);
    std::string& FieldText(PriceSetting setting);
    void FillField(PriceSetting setting, const PriceSettings& settings);
    int ShownDecimals() const;

    PriceSettings loaded_;
    std::vector<PartPriceRow> rows_;
    std::vector<bool> shortest_; // per row: shown as the shortest text
    std::vector<bool> typed_;    // per row: typed since the last recomputation
    bool recomputed_ = false;    // the preview follows the fields
    bool maintenance_;
    NumberLocale locale_;
    Fields fields_;
};

} // namespace fluvora
