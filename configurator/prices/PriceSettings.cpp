#include "configurator/prices/PriceSettings.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/ValueDomains.h"
#include "common/db/Dataset.h"
#include "common/db/Transactions.h"
#include "configurator/prices/PriceFormula.h"

#include <stdexcept>

namespace fluvora {

namespace {

// Stored prices as the dialog reads them: text with '.', rounded to 2 decimals, bad or negative text 0.
double StoredAmount(const Field& field) {
    return StrToAmount(field.TextView(), NumberLocale::sql());
}

} // namespace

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
    rows.reserve(ds.RecordCount());
    const Field id = ds.FieldByName("azon");
    const Field name = ds.FieldByName("nev");
    const Field price = ds.FieldByName("egysegar");
    const Field article = ds.FieldByName("cikkszam");
    const Field base = ds.FieldByName("egysegarhuf");
    for (; !ds.Eof(); ds.Next()) {
        PartPriceRow row;
        row.Id = static_cast<std::int32_t>(id.AsInteger());
        row.Name = name.AsText();
        row.ArticleNumber = article.AsText();
        row.BasePrice = StoredAmount(base);
        row.NewPrice = RoundToDecimals(StoredAmount(price), decimals);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string PriceSettingsUpdateSql(const PriceSettings& s) {
    return FormatSQL("UPDATE info SET tizedesjegyek=%d, valutaertek=%10.4f, penznem=%s, haszon=%g, "
                     "DAILY_CURRENCY_RATE=%s",
                     {s.Decimals < 0 ? 0 : s.Decimals, s.Rate, QuoteWith(s.Currency, "'"),
                      RoundToDecimals(s.Profit, 2), QuoteWith(BoolToFlag(s.DailyRate), "'")});
}

std::string PartPriceUpdateSql(const PartPriceRow& row) {
    return FormatSQL("UPDATE alkatreszek SET egysegar=%g WHERE azon=%d",
                     {RoundToDecimals(row.NewPrice, 2), row.Id});
}

std::string RateValidFromUpdateSql(std::string_view moment) {
    return FormatSQL("UPDATE info SET CURRENCY_RATE_FROM=%s", {QuoteWith(moment, "'")});
}

void SavePriceSettings(Dataset& ds, const PriceSettings& settings, const std::vector<PartPriceRow>& rows,
                       std::string_view moment) {
    if (!RateIsUsable(settings.Rate)) // the price-file import divides by the stored rate
        throw std::invalid_argument("the exchange rate must be above 0 and at most the bound");
    if (!DecimalsInRange(settings.Decimals))
        throw std::invalid_argument("the decimals are out of range");
    TransactionGuard transaction(ds);
    ds.SetSQL(PriceSettingsUpdateSql(settings));
    ds.Execute();
    for (const PartPriceRow& row : rows) {
        ds.SetSQL(PartPriceUpdateSql(row));
        ds.Execute();
    }
    ds.SetSQL(RateValidFromUpdateSql(moment));
    ds.Execute();
    transaction.Commit();
}

} // namespace fluvora
