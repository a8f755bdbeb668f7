/*
 * Builds the chimney editor's pallet list from palettak, keeping only the settings' currency code
 * and decimals and sorting by lower-cased name. ReadPaletteList runs PaletteListSql and turns the
 * rows into items; in add mode it also notes the default pallet and its prices.
 * ChosenPalettePrices looks up one pallet's two prices. RequireChosenPallet checks, inside a write
 * unit, that the pallet still exists.
 */
#include "configurator/pricing/PaletteList.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/RecordKeys.h"
#include "common/db/Lookups.h"
#include "common/db/RecordExistence.h"

namespace fluvora {

std::string PaletteListSql(const InfoSettings& info, bool withDefault) {
    // The currency code goes in as a quoted text literal and the decimals as an integer, and both
    // statements share the same filter and order.
    return FormatSQL(withDefault
                         ? "SELECT azon, nev,ALAPERT,AR,CSOMAGOLAS_AR FROM palettak WHERE penznem=%s AND "
                           "tizedesjegyek=%d ORDER BY LOWER(nev)"
                         : "SELECT azon, nev FROM palettak WHERE penznem=%s AND tizedesjegyek=%d ORDER BY "
                           "LOWER(nev)",
                     {QuoteWith(info.CurrencyCode, "'"), info.CurrencyDecimals});
}

PaletteList ReadPaletteList(Dataset& dsWrk, const InfoSettings& info, bool withDefault,
                            const NumberLocale& locale) {
    const DatasetCloser closer(dsWrk);
    dsWrk.SetSQL(PaletteListSql(info, withDefault));
    dsWrk.Open();
    PaletteList list;
    for (; !dsWrk.Eof(); dsWrk.Next()) {
        // A key the program cannot hold names no pallet it can choose: no item.
        const std::optional<std::int32_t> key = HeldKey(dsWrk.FieldByName("azon").AsInteger());
        // A skipped row adds no item, so DefaultIndex still matches positions in Items and not row
        // numbers of the result.
        if (!key)
            continue;
        list.Items.push_back(PaletteItem{*key, dsWrk.FieldByName("nev").AsText()});
        if (withDefault && dsWrk.FieldByName("ALAPERT").TextView() == "T") {
            // This is taken after push_back, so it points at the item just added.
            list.DefaultIndex = static_cast<int>(list.Items.size()) - 1;
            // The default prices are stored text converted to the locale's form with no rounding,
            // unlike ChosenPalettePrices, which formats to CurrencyDecimals.
            list.DefaultUnitPrice = StoredNumberText(dsWrk.FieldByName("AR").AsText(), locale);
            list.DefaultPackingPrice = StoredNumberText(dsWrk.FieldByName("CSOMAGOLAS_AR").AsText(), locale);
        }
    }
    return list;
}

PalettePrices ChosenPalettePrices(Dataset& dsWrk, std::int32_t paletteId, const InfoSettings& info,
                                  const NumberLocale& locale) {
    const std::string where = FormatSQL("WHERE azon= %d ", {paletteId});
    // Each call is its own lookup on dsWrk. The value is formatted to CurrencyDecimals and then
    // put into the locale's form.
    const auto price = [&](const char* field) {
        return LocalizeNumberText(
            FormatDecimals(LookupFloat(dsWrk, "palettak", field, where), info.CurrencyDecimals, locale),
            locale);
    };
    PalettePrices prices;
    prices.UnitPrice = price("ar");
    prices.PackingPrice = price("CSOMAGOLAS_AR");
    return prices;
}

void RequireChosenPallet(Dataset& ds, const ChimneyRecord& record) {
    // An id of 0 or below means no pallet was chosen, and nothing is queried.
    if (record.PaletteId > 0)
        RequireRecord(ds, dtPalettes, record.PaletteId);
}

} // namespace fluvora
