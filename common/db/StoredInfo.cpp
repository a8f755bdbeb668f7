/*
 * Reads the info table's settings row into an InfoSettings. It also compares two settings on only
 * the fields a price depends on.
 */
#include "common/db/StoredInfo.h"

#include "common/core/NumberText.h"
#include "common/core/ValueDomains.h"
#include "common/db/Dataset.h"

namespace fluvora {

InfoSettings ReadStoredInfo(Dataset& ds) {
    InfoSettings info;
    DatasetCloser closer(ds);
    ds.SetSQL("SELECT afa, tbgreszletezes, ORSZAGKOD, FELSO_MARGO, BAL_MARGO, JOBB_MARGO, ALSO_MARGO, "
              "DAILY_CURRENCY_RATE, CURRENCY_RATE_FROM, VALUTAERTEK, PENZNEM, BASE_CURRENCY, TIZEDESJEGYEK, "
              "UTOLSOARFRISSITES FROM info");
    ds.Open();
    // With no row, every field keeps its InfoSettings default. With several rows, only the first
    // is read.
    if (ds.Eof())
        return info;
    info.VatPercent = ds.FieldByName("afa").AsFloat();
    // The flag columns are read as text through FlagIsTrue, not as numbers.
    info.ItemisedDetail = FlagIsTrue(ds.FieldByName("tbgreszletezes").TextView());
    info.DatabaseCountry = ds.FieldByName("ORSZAGKOD").AsText();
    info.MarginTop = ds.FieldByName("FELSO_MARGO").AsFloat();
    info.MarginLeft = ds.FieldByName("BAL_MARGO").AsFloat();
    info.MarginRight = ds.FieldByName("JOBB_MARGO").AsFloat();
    info.MarginBottom = ds.FieldByName("ALSO_MARGO").AsFloat();
    info.DailyCurrencyRate = FlagIsTrue(ds.FieldByName("DAILY_CURRENCY_RATE").TextView());
    info.CurrencyRateFrom = ds.FieldByName("CURRENCY_RATE_FROM").AsText();
    info.CurrencyRate = ds.FieldByName("VALUTAERTEK").AsFloat();
    info.InfoCurrency = ds.FieldByName("PENZNEM").AsText();
    // Both currency fields come from PENZNEM, so they agree right after a read.
    info.CurrencyCode = info.InfoCurrency;
    info.BaseCurrency = ds.FieldByName("BASE_CURRENCY").AsText();
    info.CurrencyDecimals = static_cast<int>(ds.FieldByName("TIZEDESJEGYEK").AsInteger());
    info.LastPriceRefresh = ds.FieldByName("UTOLSOARFRISSITES").AsText();
    return info;
}

bool SamePriceSettings(const InfoSettings& a, const InfoSettings& b) {
    // The rate is compared rounded to 4 decimals, so 1.23456 and 1.23461 both become 1.2346 and
    // count as the same. Margins, VAT and the country are not compared.
    return a.CurrencyCode == b.CurrencyCode && a.CurrencyDecimals == b.CurrencyDecimals &&
           RoundToDecimals(a.CurrencyRate, 4) == RoundToDecimals(b.CurrencyRate, 4) &&
           a.DailyCurrencyRate == b.DailyCurrencyRate;
}

} // namespace fluvora
