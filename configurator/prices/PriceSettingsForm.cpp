#include "configurator/prices/PriceSettingsForm.h"

#include "common/core/DecimalText.h"
#include "common/core/NumberText.h"
#include "configurator/prices/PriceFormula.h"

#include <algorithm>

namespace fluvora {

namespace {

// Assigned by moving whole strings: GCC 12 at -O3 reports a false overlap for a literal assigned in place.
const std::string kOne = "1";
const std::string kZero = "0";

// More decimals than a double carries only makes long texts; the loaded value is shown with at most these.
constexpr int kMaxShownDecimals = 15;

} // namespace

PriceSettingsForm::PriceSettingsForm(const PriceSettings& loaded, std::vector<PartPriceRow> rows,
                                     bool maintenanceMode, NumberLocale locale)
    : loaded_(loaded), rows_(std::move(rows)), shortest_(rows_.size(), false), maintenance_(maintenanceMode),
      locale_(std::move(locale)) {
    fields_.Currency = loaded.Currency;
    fields_.Rate = RateToText(loaded.Rate, locale_);
    fields_.Profit = ShortestText(loaded.Profit, locale_.decimal);
    fields_.Decimals = std::to_string(loaded.Decimals);
}

void PriceSettingsForm::ApplyHufRule() {
    if (!maintenance_ && fields_.Currency == "HUF") {
        fields_.Rate = kOne;
        fields_.Profit = kZero;
    }
}

void PriceSettingsForm::CurrencyRateExit() {
    ApplyHufRule();
    const double rate = StrToRate(fields_.Rate, locale_);
    if (RateAboveBound(rate))
        return; // no price can be made of it; OK names the field
    fields_.Rate = RateIsUsable(rate) ? RateToText(rate, locale_) : kOne;
    Recompute();
}

void PriceSettingsForm::CurrencyCodeExit() {
    ApplyHufRule();
    Recompute();
}

void PriceSettingsForm::ProfitExit() {
    ApplyHufRule();
    fields_.Profit = ShortestText(StrToAmount(fields_.Profit, locale_), locale_.decimal);
    Recompute();
}

void PriceSettingsForm::DecimalsExit() {
    fields_.Decimals = std::to_string(StrToIntNonNeg(fields_.Decimals, locale_));
    Recompute();
}

void PriceSettingsForm::SetNewPriceText(std::size_t row, std::string_view text) {
    if (!maintenance_ || row >= rows_.size())
        return;
    rows_[row].NewPrice = StrToAmount(text, locale_);
    shortest_[row] = true;
}

void PriceSettingsForm::Recompute() {
    double rate = StrToRate(fields_.Rate, locale_);
    if (RateAboveBound(rate))
        return; // the preview keeps what it showed until the rate is one a price can be made of
    if (!RateIsUsable(rate)) { // typed into the field without leaving it: the field's rule applies
        fields_.Rate = kOne;
        rate = 1;
    }
    const double profit = StrToAmount(fields_.Profit, locale_);
    const int decimals = StrToIntNonNeg(fields_.Decimals, locale_);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].NewPrice = NewUnitPrice(rows_[i].BasePrice, rate, profit, decimals);
        shortest_[i] = true;
    }
}

int PriceSettingsForm::ShownDecimals() const {
    return std::clamp(loaded_.Decimals, 0, kMaxShownDecimals);
}

std::string PriceSettingsForm::BasePriceText(std::size_t row) const {
    return FormatDecimals(rows_.at(row).BasePrice, ShownDecimals(), locale_);
}

std::string PriceSettingsForm::NewPriceText(std::size_t row) const {
    const double price = rows_.at(row).NewPrice;
    return shortest_.at(row) ? ShortestText(price, locale_.decimal)
                             : FormatDecimals(price, ShownDecimals(), locale_);
}

void PriceSettingsForm::PrepareToStore() {
    const double rate = StrToRate(fields_.Rate, locale_);
    if (!RateIsUsable(rate) && !RateAboveBound(rate))
        CurrencyRateExit();
}

std::optional<PriceSetting> PriceSettingsForm::FieldOutOfRange() const {
    if (RateAboveBound(StrToRate(fields_.Rate, locale_)))
        return PriceSetting::Rate;
    if (!DecimalsInRange(StrToIntNonNeg(fields_.Decimals, locale_)))
        return PriceSetting::Decimals;
    return std::nullopt;
}

PriceSettings PriceSettingsForm::Result() const {
    PriceSettings s = loaded_;
    s.Currency = fields_.Currency;
    s.Rate = StrToRate(fields_.Rate, locale_);
    s.Profit = StrToAmount(fields_.Profit, locale_);
    s.Decimals = StrToIntNonNeg(fields_.Decimals, locale_);
    return s;
}

} // namespace fluvora
