/*
 * Carries out the dialog's OK inside one TransactionGuard. It reads the stored settings, checks
 * each setting and each typed price against what was shown and what is stored now, checks the
 * ranges of the merged settings, and computes every unit price to write. Only after all of that
 * does it issue any UPDATE. Each refusal returns through refuse before the first write, and Commit
 * is reached only when every check has passed.
 */
#include "configurator/prices/PriceSettingsSave.h"

#include "common/core/NumberText.h"
#include "common/core/RecordKeys.h"
#include "common/core/TypedValueCheck.h"
#include "common/db/Dataset.h"
#include "common/db/PreparedStatement.h"
#include "common/db/Transactions.h"
#include "configurator/prices/PriceFormula.h"

#include <unordered_map>

namespace fluvora {

namespace {

// Prices are compared at 2 decimals, so 10.004 and 10.001 count as equal because both round to
// 10.00.
bool PricesDiffer(double a, double b) {
    return RoundToDecimals(a, 2) != RoundToDecimals(b, 2);
}

// One lookup per typed part, in the given order. A part the query no longer finds counts as
// storing the price the dialog showed. An empty list returns before the statement is prepared.
std::vector<double> StoredUnitPrices(Dataset& ds, const std::vector<TypedPartPrice>& parts) {
    std::vector<double> prices;
    if (parts.empty())
        return prices;
    PreparedStatement query(ds, "SELECT egysegar FROM alkatreszek WHERE azon=?1");
    for (const TypedPartPrice& part : parts) {
        query.Bind(1, part.Id);
        const auto row = query.FirstRow();
        prices.push_back(row ? StoredPriceAmount(row->front()) : part.Shown);
    }
    return prices;
}

// The id is kept as the 64-bit value read, so parts whose key does not fit in 32 bits are still
// updated.
struct NewUnitPriceRow {
    std::int64_t id;
    double price;
};

} // namespace

PriceSettingsSaveResult StorePriceSettingsChange(Dataset& ds, const PriceSettingsChange& change,
                                                 std::string_view moment) {
    PriceSettingsSaveResult result;
    TransactionGuard transaction(ds);
    // The stored settings are read inside the transaction, so the checks see the same state the
    // writes act on.
    result.Stored = LoadPriceSettings(ds);
    const auto refuse = [&result](PriceSettingsRefusal why) {
        result.Refusal = why;
        return result; // the guard rolls back what nothing wrote
    };

    std::vector<PriceSetting> changed;
    for (PriceSetting setting : AllPriceSettings()) {
        const auto differs = [setting](const PriceSettings& a, const PriceSettings& b) {
            return PriceSettingDiffers(setting, a, b);
        };
        const TypedValue check = CheckTypedValue(change.Shown, change.Typed, result.Stored, differs);
        // Setting is assigned before each check so that a SettingChangedMeanwhile refusal names
        // it.
        result.Setting = setting;
        if (check == TypedValue::ChangedMeanwhile)
            return refuse(PriceSettingsRefusal::SettingChangedMeanwhile);
        if (check == TypedValue::ToWrite)
            changed.push_back(setting);
    }
    result.StoredTypedPrices = StoredUnitPrices(ds, change.TypedPrices);
    for (std::size_t i = 0; i < change.TypedPrices.size(); ++i) {
        const TypedPartPrice& typed = change.TypedPrices[i];
        const TypedValue check =
            CheckTypedValue(typed.Shown, typed.Typed, result.StoredTypedPrices[i], PricesDiffer);
        // A price another copy changed meanwhile refuses the unit and reports that stored price. A
        // price that is to be written but fails PriceIsUsable refuses it too.
        if (check == TypedValue::ChangedMeanwhile) {
            result.PartId = typed.Id;
            result.StoredPrice = result.StoredTypedPrices[i];
            return refuse(PriceSettingsRefusal::PriceChangedMeanwhile);
        }
        if (check == TypedValue::ToWrite && !PriceIsUsable(typed.Typed)) {
            result.PartId = typed.Id;
            return refuse(PriceSettingsRefusal::TypedPriceOutOfRange);
        }
    }

    // What the settings will be: another copy's values where this user changed nothing.
    PriceSettings settings = result.Stored;
    // Only the settings this user changed are copied over the stored ones.
    TakePriceSettingValues(settings, change.Typed, changed);
    if (const std::optional<PriceSetting> beyond = SettingOutOfRange(settings)) {
        result.Setting = *beyond;
        return refuse(PriceSettingsRefusal::SettingOutOfRange);
    }

    // Typed prices are rounded to 2 decimals; if the same id appears twice, the later entry wins.
    std::unordered_map<std::int32_t, double> typedById;
    for (const TypedPartPrice& typed : change.TypedPrices)
        typedById[typed.Id] = RoundToDecimals(typed.Typed, 2);
    std::vector<NewUnitPriceRow> prices;
    {
        // Every part is recomputed if the preview followed the fields or any setting is written.
        // Otherwise only the typed parts get a row in prices.
        const bool follow = change.PricesFollow || !changed.empty();
        PreparedStatement parts(ds, "SELECT azon, nev, egysegarhuf FROM alkatreszek");
        const StatementReset reset(parts);
        while (parts.Step()) {
            const std::int64_t id = parts.ColumnInteger(0);
            // A part whose key the grid cannot hold was typed into no row of it.
            const std::optional<std::int32_t> held = HeldKey(id);
            const auto typed = held ? typedById.find(*held) : typedById.end();
            if (typed == typedById.end() && !follow)
                continue;
            // The price comes from the stored egysegarhuf and the merged settings, not from the
            // dialog's BasePrice or preview.
            const double price = typed != typedById.end()
                                     ? typed->second
                                     : NewUnitPrice(StoredPriceAmount(parts.ColumnText(2)), settings.Rate,
                                                    settings.Profit, settings.Decimals);
            // A single unusable price refuses the whole unit. PartId is 0 when the key does not
            // fit in 32 bits.
            if (!PriceIsUsable(price)) {
                result.PartName = std::string(parts.ColumnText(1));
                result.PartId = held.value_or(0);
                result.PriceDecimals = settings.Decimals;
                return refuse(PriceSettingsRefusal::PriceNotUsable);
            }
            prices.push_back(NewUnitPriceRow{id, price});
        }
    }

    // The settings UPDATE runs only when some setting changed.
    const std::string settingsSql = PriceSettingsUpdateSql(settings, changed);
    if (!settingsSql.empty()) {
        ds.SetSQL(settingsSql);
        ds.Execute();
    }
    PreparedStatement update(ds, "UPDATE alkatreszek SET egysegar=?1 WHERE azon=?2");
    for (const NewUnitPriceRow& row : prices) {
        update.Bind(1, row.price);
        update.Bind(2, row.id);
        update.Execute();
    }
    // The validity moment is written on every successful OK, even when no setting or price
    // changed.
    ds.SetSQL(RateValidFromUpdateSql(moment));
    ds.Execute();
    transaction.Commit();
    result.Written = settings;
    result.Written.RateFrom = std::string(moment);
    return result;
}

} // namespace fluvora
