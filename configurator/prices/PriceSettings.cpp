/*
 * Loads, compares, checks and writes the info row's price settings and lists the catalogue's part
 * prices. Settings are handled one PriceSetting at a time: AllPriceSettings gives their order,
 * PriceSettingDiffers compares them, TakePriceSettingValues copies the chosen ones, and
 * PriceSettingsUpdateSql builds the SET clause for those same ones. LoadPartPrices reads parts
 * ordered by name, with each new price starting at the stored one.
 */
#include "configurator/prices/PriceSettings.h"

#include "common/core/AmountBounds.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/PriceBounds.h"
#include "common/core/Quoting.h"
#include "common/core/RecordKeys.h"
#include "common/core/ValueDomains.h"
#include "common/db/Dataset.h"

namespace fluvora {

const std::vector<PriceSetting>& AllPriceSettings() {
    static const std::vector<PriceSetting> settings{PriceSetting::Currency, PriceSetting::Rate,
                                                    PriceSetting::Decimals, PriceSetting::Profit};
    return settings;
}

// Rate is compared at 4 decimals and profit at 2, so 1.23451 and 1.23449 both round to 1.2345 and
// count as equal.
bool PriceSettingDiffers(PriceSetting setting, const PriceSettings& a, const PriceSettings& b) {
    switch (setting) {
    case PriceSetting::Currency:
        return a.Currency != b.Currency;
    case PriceSetting::Rate:
        return RoundToDecimals(a.Rate, 4) != RoundToDecimals(b.Rate, 4);
    case PriceSetting::Decimals:
        return a.Decimals != b.Decimals;
    case PriceSetting::Profit:
        break;
    }
    // Reached only from the Profit case, since every other case returns inside the switch.
    return RoundToDecimals(a.Profit, 2) != RoundToDecimals(b.Profit, 2);
}

// The order of the checks decides which setting is reported when several are out of range:
// decimals, then rate, then profit.
std::optional<PriceSetting> SettingOutOfRange(const PriceSettings& settings) {
    if (!DecimalsInRange(settings.Decimals))
        return PriceSetting::Decimals;
    if (!RateIsUsable(settings.Rate))
        return PriceSetting::Rate;
    if (!ProfitInRange(settings.Profit))
        return PriceSetting::Profit;
    return std::nullopt;
}

// Currency has no numeric maximum and gets 0.
double PriceSettingMax(PriceSetting setting) {
    switch (setting) {
    case PriceSetting::Rate:
        return kMaxCurrencyRate;
    case PriceSetting::Decimals:
        return kMaxPriceDecimals;
    case PriceSetting::Profit:
        return static_cast<double>(kMaxProfitPercent);
    case PriceSetting::Currency:
        break;
    }
    return 0;
}

// Copies only the settings listed in `which`; DailyRate and RateFrom are never copied.
void TakePriceSettingValues(PriceSettings& target, const PriceSettings& source,
                            const std::vector<PriceSetting>& which) {
    for (PriceSetting setting : which) {
        switch (setting) {
        case PriceSetting::Currency:
            target.Currency = source.Currency;
            break;
        case PriceSetting::Rate:
            target.Rate = source.Rate;
            break;
        case PriceSetting::Decimals:
            target.Decimals = source.Decimals;
            break;
        case PriceSetting::Profit:
            target.Profit = source.Profit;
            break;
        }
    }
}

double StoredPriceAmount(std::string_view text) {
    return StrToAmount(text, NumberLocale::sql());
}

// The rate is parsed with StrToRate here, while the price import reads the same column with
// StrToFloatDot.
PriceSettings LoadPriceSettings(Dataset& ds) {
    DatasetCloser closer(ds);
    ds.SetSQL("SELECT tizedesjegyek, valutaertek, penznem, haszon , DAILY_CURRENCY_RATE, CURRENCY_RATE_FROM  "
              "FROM info");
    ds.Open();
    PriceSettings s;
    s.Decimals = StrToIntNonNeg(ds.FieldByName("tizedesjegyek").TextView(), NumberLocale::sql());
    s.Rate = StrToRate(ds.FieldByName("valutaertek").TextView(), NumberLocale::sql());
    s.Currency = ds.FieldByName("penznem").AsText();
    s.Profit = StrToAmount(ds.FieldByName("haszon").TextView(), NumberLocale::sql());
    s.DailyRate = FlagIsTrue(ds.FieldByName("DAILY_CURRENCY_RATE").TextView());
    s.RateFrom = ds.FieldByName("CURRENCY_RATE_FROM").AsText();
    return s;
}

std::vector<PartPriceRow> LoadPartPrices(Dataset& ds, int decimals) {
    DatasetCloser closer(ds);
    ds.SetSQL("SELECT azon, nev, egysegar, cikkszam, egysegarhuf FROM alkatreszek ORDER BY nev");
    ds.Open();
    std::vector<PartPriceRow> rows;
    // RecordCount only sizes the reservation; rows whose key is not held are skipped, so the
    // result can be shorter.
    rows.reserve(ds.RecordCount());
    const Field id = ds.FieldByName("azon");
    const Field name = ds.FieldByName("nev");
    const Field price = ds.FieldByName("egysegar");
    const Field article = ds.FieldByName("cikkszam");
    const Field base = ds.FieldByName("egysegarhuf");
    for (; !ds.Eof(); ds.Next()) {
        // A part whose key the grid cannot hold gets no row (its price follows the settings when saved).
        const std::optional<std::int32_t> held = HeldKey(id.AsInteger());
        if (!held)
            continue;
        PartPriceRow row;
        row.Id = *held;
        row.Name = name.AsText();
        row.ArticleNumber = article.AsText();
        row.BasePrice = StoredPriceAmount(base.TextView());
        row.StoredPrice = StoredPriceAmount(price.TextView());
        // The new price starts as the stored price rounded to the current decimals, e.g. 12.345 at
        // 0 decimals.
        row.NewPrice = RoundToDecimals(row.StoredPrice, decimals);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Builds one SET clause for the listed settings in the order given, and an empty string when none
// are listed. The rate is formatted to width 10 with 4 decimals. Negative decimals are written as
// 0. The profit is rounded to 2 decimals and printed with %g.
std::string PriceSettingsUpdateSql(const PriceSettings& s, const std::vector<PriceSetting>& which) {
    std::string assignments;
    for (PriceSetting setting : which) {
        std::string assignment;
        switch (setting) {
        case PriceSetting::Currency:
            assignment = FormatSQL("penznem=%s", {QuoteWith(s.Currency, "'")});
            break;
        case PriceSetting::Rate:
            assignment = FormatSQL("valutaertek=%10.4f", {s.Rate});
            break;
        case PriceSetting::Decimals:
            assignment = FormatSQL("tizedesjegyek=%d", {s.Decimals < 0 ? 0 : s.Decimals});
            break;
        case PriceSetting::Profit:
            assignment = FormatSQL("haszon=%g", {RoundToDecimals(s.Profit, 2)});
            break;
        }
        assignments += (assignments.empty() ? "" : ", ") + assignment;
    }
    return assignments.empty() ? std::string() : "UPDATE info SET " + assignments;
}

// The moment is written as given, quoted as text, with no parsing.
std::string RateValidFromUpdateSql(std::string_view moment) {
    return FormatSQL("UPDATE info SET CURRENCY_RATE_FROM=%s", {QuoteWith(moment, "'")});
}

} // namespace fluvora
