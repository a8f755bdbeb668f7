/*
 * Tests the helpers that decide which values of the settings row to save. CheckInfoSave compares
 * three copies: the values shown when the dialog opened, the ones the user typed, and the row as
 * now stored. It reports which values the user changed and at most one value another copy also
 * changed. InfoValuesUpdateSql and TakeInfoValues then apply just the chosen values, one to SQL
 * and one to a struct.
 */
#include "app/InfoRowChanges.h"
#include "app/dialogs/SettingsValues.h"
#include "common/core/NumberText.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fluvora;

namespace {

// Baseline row: VAT and margins as in the seeded HU row, with a rate other than 1 so rate changes
// can be seen.
InfoSettings Row() {
    InfoSettings info;
    info.VatPercent = 27;
    info.MarginTop = 15;
    info.MarginLeft = 20;
    info.MarginRight = 15;
    info.MarginBottom = 15;
    info.CurrencyRate = 81.25;
    return info;
}

// A value counts as changed when typed differs from shown. It is a conflict only when the stored
// value also moved away from shown to something other than what was typed; equal edits on both
// sides are no conflict.
TEST(InfoRowChanges, WhatTheUserChangedAndWhatAnotherCopyChangedMeanwhile) {
    using Change = std::function<void(InfoSettings&)>;
    const struct {
        const char* what;
        Change typed;  // the user's change of the shown values
        Change stored; // another copy's change meanwhile
        std::vector<InfoValue> changed;
        std::optional<InfoValue> conflict;
    } cases[] = {
        {"nothing typed, the other's VAT stays",
         [](InfoSettings&) {},
         [](InfoSettings& i) { i.VatPercent = 25; },
         {},
         std::nullopt},
        {"VAT typed, nothing else stored",
         [](InfoSettings& i) { i.VatPercent = 20; },
         [](InfoSettings&) {},
         {InfoValue::Vat},
         std::nullopt},
        {"VAT typed, the other changed a margin",
         [](InfoSettings& i) { i.VatPercent = 20; },
         [](InfoSettings& i) { i.MarginLeft = 30; },
         {InfoValue::Vat},
         std::nullopt},
        {"VAT typed, the other changed the VAT",
         [](InfoSettings& i) { i.VatPercent = 20; },
         [](InfoSettings& i) { i.VatPercent = 25; },
         {InfoValue::Vat},
         InfoValue::Vat},
        {"both stored the same VAT",
         [](InfoSettings& i) { i.VatPercent = 25; },
         [](InfoSettings& i) { i.VatPercent = 25; },
         {InfoValue::Vat},
         std::nullopt},
        {"a margin and the rate typed, the other changed the rate",
         [](InfoSettings& i) {
             // MarginBottom alone changes without conflict. The rate also changed in the stored
             // row (81.2601 against the shown 81.25004), so Rate is both changed and the conflict.
             i.MarginBottom = 10;
             i.CurrencyRate = 82.5;
         },
         [](InfoSettings& i) { i.CurrencyRate = 81.2601; },
         {InfoValue::MarginBottom, InfoValue::Rate},
         InfoValue::Rate},
        // The dialog reads amounts with 2 decimals and the rate with 4: what it shows reads back unchanged.
        {"a stored value of more decimals shown and read back",
         [](InfoSettings& i) {
             // The shown values are formatted with the Hungarian locale and parsed back at 2 and 4
             // decimals, losing digits. Expecting no change means the comparison works at the
             // precision the dialog shows.
             const NumberLocale hu = NumberLocale::hungarian();
             i.MarginTop = *ReadSettingsNumber(SettingsNumberText(i.MarginTop, hu), hu, 2);
             i.CurrencyRate = *ReadSettingsNumber(RateToText(i.CurrencyRate, hu), hu, 4);
         },
         [](InfoSettings&) {},
         {},
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Every case starts from values with more decimals than the dialog shows: 12.345 against 2
        // decimals, 81.25004 against 4.
        InfoSettings shown = Row();
        shown.MarginTop = 12.345;
        shown.CurrencyRate = 81.25004;
        InfoSettings typed = shown;
        c.typed(typed);
        InfoSettings stored = shown;
        c.stored(stored);
        const InfoSaveCheck check = CheckInfoSave(shown, typed, stored);
        EXPECT_EQ(check.changed, c.changed) << c.what;
        EXPECT_EQ(check.conflict, c.conflict) << c.what;
    }
}

// The rate is never written, even when listed, so a list holding only Rate, or an empty list,
// gives "". ItemisedDetail is written as 'T', and a whole value such as 15 as "15".
TEST(InfoRowChanges, OnlyTheGivenValuesAreWrittenAndTheRateNever) {
    InfoSettings values = Row();
    values.VatPercent = 25.5;
    values.MarginLeft = 22.25;
    values.ItemisedDetail = true;
    EXPECT_EQ(InfoValuesUpdateSql(values, {InfoValue::Vat, InfoValue::MarginLeft, InfoValue::Rate}),
              "UPDATE info SET afa=25.5, BAL_MARGO=22.25");
    EXPECT_EQ(InfoValuesUpdateSql(values, {InfoValue::ItemisedDetail, InfoValue::MarginBottom}),
              "UPDATE info SET tbgreszletezes='T', ALSO_MARGO=15");
    EXPECT_EQ(InfoValuesUpdateSql(values, {InfoValue::Rate}), "");
    EXPECT_EQ(InfoValuesUpdateSql(values, {}), "");

    InfoSettings target = Row();
    // Only the listed values are copied; MarginLeft keeps its 20 even though the source holds
    // 22.25.
    TakeInfoValues(target, values, {InfoValue::Vat, InfoValue::ItemisedDetail});
    EXPECT_DOUBLE_EQ(target.VatPercent, 25.5);
    EXPECT_TRUE(target.ItemisedDetail);
    EXPECT_DOUBLE_EQ(target.MarginLeft, 20);
}

} // namespace
