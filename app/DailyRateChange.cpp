#include "app/DailyRateChange.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/db/Dataset.h"
#include "configurator/prices/PriceFormula.h"

#include <vector>

namespace fluvora {

namespace {

std::vector<std::string> DailyRateConversionSql(double rate, int decimals, const std::string& validFrom,
                                                const NumberLocale& loc) {
    const std::string r = RateToSqlText(rate, loc);
    return {
        FormatSQL("UPDATE ALKATRESZEK SET EGYSEGAR=round(EGYSEGARHUF / %s ,%d)", {r, decimals}),
        FormatSQL("UPDATE info SET CURRENCY_RATE_FROM=%s, VALUTAERTEK=%s", {QuoteWith(validFrom, "'"), r})};
}

} // namespace

DailyRateStep CheckDailyRateChange(double fromRate, double toRate, double storedRate, int storedDecimals) {
    const double to = RoundToDecimals(toRate, 4);
    if (to == 0 || to == RoundToDecimals(storedRate, 4))
        return DailyRateStep::NothingToDo;
    if (RoundToDecimals(fromRate, 4) != RoundToDecimals(storedRate, 4))
        return DailyRateStep::ChangedMeanwhile;
    if (!RateIsUsable(to) || to > kMaxCurrencyRate)
        return DailyRateStep::RateOutOfRange;
    if (!DecimalsInRange(storedDecimals))
        return DailyRateStep::DecimalsOutOfRange;
    return DailyRateStep::Convert;
}

DailyRateStep ConvertAtDailyRate(Dataset& trs, const InfoSettings& stored, double fromRate, double toRate,
                                 const std::string& validFrom, const NumberLocale& loc) {
    const DailyRateStep step =
        CheckDailyRateChange(fromRate, toRate, stored.CurrencyRate, stored.CurrencyDecimals);
    if (step != DailyRateStep::Convert)
        return step;
    for (const std::string& sql : DailyRateConversionSql(toRate, stored.CurrencyDecimals, validFrom, loc)) {
        trs.SetSQL(sql);
        trs.Execute();
    }
    return step;
}

} // namespace fluvora
