#include "app/DailyRateChange.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/TextTrim.h"
#include "common/db/Dataset.h"
#include "common/db/PreparedStatement.h"
#include "configurator/prices/PriceFormula.h"
#include "configurator/prices/PriceSettings.h"

#include <optional>
#include <vector>

namespace fluvora {

namespace {

// A part's new unit price; none where its base price is empty (NULL), which divides to nothing.
struct PartPrice {
    std::int64_t id;
    std::optional<double> price;
};

// Every catalogue part's unit price at the rate: its base price divided by it, by the one price formula
// with no profit, so that a price whose exact value is a half goes up at every size. Nothing when one
// would be beyond the largest unit price.
std::optional<std::vector<PartPrice>> PricesAtRate(Dataset& trs, double rate, int decimals) {
    std::vector<PartPrice> prices;
    PreparedStatement parts(trs, "SELECT azon, egysegarhuf FROM alkatreszek");
    const StatementReset reset(parts);
    while (parts.Step()) {
        PartPrice part{parts.ColumnInteger(0), std::nullopt};
        const std::string_view base = TrimView(parts.ColumnText(1));
        if (!base.empty()) {
            part.price = NewUnitPrice(StoredPriceAmount(base), rate, 0, decimals);
            if (!PriceIsUsable(*part.price))
                return std::nullopt;
        }
        prices.push_back(part);
    }
    return prices;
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
    const std::string rate = RateToSqlText(toRate, loc);
    const std::optional<std::vector<PartPrice>> prices =
        PricesAtRate(trs, StrToRate(rate, NumberLocale::sql()), stored.CurrencyDecimals);
    if (!prices)
        return DailyRateStep::PriceOutOfRange;
    PreparedStatement update(trs, "UPDATE alkatreszek SET egysegar=?1 WHERE azon=?2");
    for (const PartPrice& part : *prices) {
        if (part.price)
            update.Bind(1, *part.price);
        else
            update.BindNull(1);
        update.Bind(2, part.id);
        update.Execute();
    }
    trs.SetSQL(FormatSQL("UPDATE info SET CURRENCY_RATE_FROM=%s, VALUTAERTEK=%s",
                         {QuoteWith(validFrom, "'"), rate}));
    trs.Execute();
    return step;
}

} // namespace fluvora
