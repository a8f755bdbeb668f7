/*
 * Keeps the price-settings dialog's four field texts and a preview of every part's new unit price
 * in step, working only on memory. The constructor fills the fields from the loaded settings. Each
 * field exit normalizes its own text (the currency, rate and profit exits first apply the HUF
 * rule), then Recompute reads all fields as numbers and rewrites each row's NewPrice through
 * FollowFields. Two per-row flags decide how a price is shown and which prices Change reports as
 * typed. On OK, PrepareToStore and FieldOutOfRange run before Change; after a refusal, TakeStored
 * rebases the form on the stored values.
 */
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

// Both flag vectors start false, one entry per row, so every new price first shows with the loaded
// decimals and none counts as typed; recomputed_ stays false until some exit recomputes.
PriceSettingsForm::PriceSettingsForm(const PriceSettings& loaded, std::vector<PartPriceRow> rows,
                                     bool maintenanceMode, NumberLocale locale)
    : loaded_(loaded), rows_(std::move(rows)), shortest_(rows_.size(), false), typed_(rows_.size(), false),
      maintenance_(maintenanceMode), locale_(std::move(locale)) {
    // Each setting writes only its own field, so the order of AllPriceSettings does not matter
    // here.
    for (PriceSetting setting : AllPriceSettings())
        FillField(setting, loaded);
}

// Profit is handled by the final return after the switch, so any value the cases do not name also
// gets the profit's text.
std::string PriceSettingsForm::SettingText(PriceSetting setting, const PriceSettings& settings) const {
    switch (setting) {
    case PriceSetting::Currency:
        return settings.Currency;
    case PriceSetting::Rate:
        return RateToText(settings.Rate, locale_);
    case PriceSetting::Decimals:
        return std::to_string(settings.Decimals);
    case PriceSetting::Profit:
        break;
    }
    return ShortestText(settings.Profit, locale_.decimal);
}

// Returns a reference into fields_, so FillField writes the field itself and TypedText reads it
// without a copy.
std::string& PriceSettingsForm::FieldText(PriceSetting setting) {
    switch (setting) {
    case PriceSetting::Currency:
        return fields_.Currency;
    case PriceSetting::Rate:
        return fields_.Rate;
    case PriceSetting::Decimals:
        return fields_.Decimals;
    case PriceSetting::Profit:
        break;
    }
    return fields_.Profit;
}

void PriceSettingsForm::FillField(PriceSetting setting, const PriceSettings& settings) {
    FieldText(setting) = SettingText(setting, settings);
}

// The comparison is exact and case-sensitive. Outside maintenance mode, a currency of "HUF"
// overwrites whatever rate and profit were typed: a profit of 15 typed with HUF becomes "0", and
// the preview uses rate 1.
void PriceSettingsForm::ApplyHufRule() {
    if (!maintenance_ && fields_.Currency == "HUF") {
        fields_.Rate = kOne;
        fields_.Profit = kZero;
    }
}

// A rate above the bound returns before Recompute, so both the text and the preview stay as they
// were. A rate RateIsUsable rejects becomes "1". A usable rate is rewritten by RateToText, so the
// field shows the form the rate is stored in.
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

// The profit text is replaced by the shortest text of the amount StrToAmount reads from it.
void PriceSettingsForm::ProfitExit() {
    ApplyHufRule();
    fields_.Profit = ShortestText(StrToAmount(fields_.Profit, locale_), locale_.decimal);
    Recompute();
}

// This exit does not apply the HUF rule. The text becomes the non-negative integer that
// StrToIntNonNeg reads from it.
void PriceSettingsForm::DecimalsExit() {
    fields_.Decimals = std::to_string(StrToIntNonNeg(fields_.Decimals, locale_));
    Recompute();
}

// Both flags are set: the row then shows its shortest text, Change reports it as typed, and
// FollowFields with keepTyped leaves it alone.
void PriceSettingsForm::SetNewPriceText(std::size_t row, std::string_view text) {
    if (!maintenance_ || row >= rows_.size())
        return;
    rows_[row].NewPrice = StrToAmount(text, locale_);
    shortest_[row] = true;
    typed_[row] = true;
}

// Recompute also runs from the currency, profit and decimals exits, while the rate text may have
// been typed without leaving its field. An unusable rate therefore gets the rate exit's rule here
// as well.
void PriceSettingsForm::Recompute() {
    double rate = StrToRate(fields_.Rate, locale_);
    if (RateAboveBound(rate))
        return; // the preview keeps what it showed until the rate is one a price can be made of
    if (!RateIsUsable(rate)) { // typed into the field without leaving it: the field's rule applies
        fields_.Rate = kOne;
        rate = 1;
    }
    FollowFields(rate, false);
}

// Profit and decimals are read afresh from their texts. Each row it recomputes loses its typed
// mark, so a plain Recompute discards prices typed before it. recomputed_ then tells Change that
// the prices follow the fields.
void PriceSettingsForm::FollowFields(double rate, bool keepTyped) {
    const double profit = StrToAmount(fields_.Profit, locale_);
    const int decimals = StrToIntNonNeg(fields_.Decimals, locale_);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (keepTyped && typed_[i])
            continue;
        rows_[i].NewPrice = NewUnitPrice(rows_[i].BasePrice, rate, profit, decimals);
        shortest_[i] = true;
        typed_[i] = false;
    }
    recomputed_ = true;
}

// The loaded decimals are clamped to 0 through 15: for example, 20 shows as 15 and -1 shows as 0.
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

// Only a rate that is neither usable nor above the bound runs the full rate exit, which also
// applies the HUF rule and recomputes. A rate above the bound is left for FieldOutOfRange to name.
void PriceSettingsForm::PrepareToStore() {
    const double rate = StrToRate(fields_.Rate, locale_);
    if (!RateIsUsable(rate) && !RateAboveBound(rate))
        CurrencyRateExit();
}

// The checks run in the order rate, decimals, profit, and only the first failing one is returned.
std::optional<PriceSetting> PriceSettingsForm::FieldOutOfRange() const {
    if (RateAboveBound(StrToRate(fields_.Rate, locale_)))
        return PriceSetting::Rate;
    if (!DecimalsInRange(StrToIntNonNeg(fields_.Decimals, locale_)))
        return PriceSetting::Decimals;
    if (!ProfitInRange(StrToAmount(fields_.Profit, locale_)))
        return PriceSetting::Profit;
    return std::nullopt;
}

const std::string& PriceSettingsForm::TypedText(PriceSetting setting) const {
    // The const_cast only lets the const method reuse the non-const switch; the returned reference
    // is only read.
    return const_cast<PriceSettingsForm*>(this)->FieldText(setting);
}

// Starting from loaded_ carries the daily-rate flag and the validity moment over unchanged.
PriceSettings PriceSettingsForm::Result() const {
    PriceSettings s = loaded_;
    s.Currency = fields_.Currency;
    s.Rate = StrToRate(fields_.Rate, locale_);
    s.Profit = StrToAmount(fields_.Profit, locale_);
    s.Decimals = StrToIntNonNeg(fields_.Decimals, locale_);
    return s;
}

PriceSettingsChange PriceSettingsForm::Change() const {
    PriceSettingsChange change;
    change.Shown = loaded_;
    change.Typed = Result();
    change.PricesFollow = recomputed_;
    // Typed prices are listed in row order, which is the order TakeStored expects its stored
    // prices in.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (typed_[i])
            change.TypedPrices.push_back(
                TypedPartPrice{rows_[i].Id, rows_[i].StoredPrice, rows_[i].NewPrice});
    return change;
}

// A field keeps the user's text only where the typed value differs from the shown one as stored.
// After loaded_ becomes stored, the next Change reports stored as Shown.
void PriceSettingsForm::TakeStored(const PriceSettings& stored,
                                   const std::vector<double>& storedTypedPrices) {
    const PriceSettings typed = Result();
    for (PriceSetting setting : AllPriceSettings())
        if (!PriceSettingDiffers(setting, loaded_, typed))
            FillField(setting, stored);
    loaded_ = stored;
    std::size_t next = 0;
    // Stored prices are matched to typed rows in row order, the order Change used; the loop stops
    // at whichever list ends first.
    for (std::size_t i = 0; i < rows_.size() && next < storedTypedPrices.size(); ++i)
        if (typed_[i])
            rows_[i].StoredPrice = storedTypedPrices[next++];
    // The preview follows the fields as they now stand; the typed prices stay.
    const double rate = StrToRate(fields_.Rate, locale_);
    // The preview is refreshed only if it already followed the fields and the rate is usable;
    // keepTyped keeps the typed prices.
    if (recomputed_ && RateIsUsable(rate))
        FollowFields(rate, true);
}

} // namespace fluvora
