/*
 * Maps each InfoValue to its InfoSettings field, its column and its comparison decimals through
 * one table, with the detail flag handled apart because it is a bool. Change detection, the save
 * check, the UPDATE text and copying between settings all go through that table, so a value is
 * compared, written and copied by the same rules. The rate has no column, so it is compared and
 * copied here but never written.
 */
#include "app/InfoRowChanges.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/TypedValueCheck.h"
#include "common/core/ValueDomains.h"

#include <algorithm>
#include <array>

namespace fluvora {

namespace {

struct AmountValue {
    InfoValue value;
    const char* column; // nullptr: not written by InfoValuesUpdateSql
    int decimals;
    // A pointer to member, read as info.*field, so one row serves any InfoSettings object.
    double InfoSettings::*field;
};

constexpr std::array kAmounts{
    AmountValue{InfoValue::Vat, "afa", 2, &InfoSettings::VatPercent},
    AmountValue{InfoValue::MarginTop, "FELSO_MARGO", 2, &InfoSettings::MarginTop},
    AmountValue{InfoValue::MarginLeft, "BAL_MARGO", 2, &InfoSettings::MarginLeft},
    AmountValue{InfoValue::MarginRight, "JOBB_MARGO", 2, &InfoSettings::MarginRight},
    AmountValue{InfoValue::MarginBottom, "ALSO_MARGO", 2, &InfoSettings::MarginBottom},
    AmountValue{InfoValue::Rate, nullptr, 4, &InfoSettings::CurrencyRate},
};

// Null for ItemisedDetail, which has no row; every caller handles that value before it
// dereferences the result.
const AmountValue* AmountOf(InfoValue value) {
    const auto it = std::find_if(kAmounts.begin(), kAmounts.end(),
                                 [value](const AmountValue& a) { return a.value == value; });
    return it == kAmounts.end() ? nullptr : &*it;
}

} // namespace

const std::vector<InfoValue>& AllInfoValues() {
    static const std::vector<InfoValue> values{
        InfoValue::Vat,         InfoValue::ItemisedDetail, InfoValue::MarginTop, InfoValue::MarginLeft,
        InfoValue::MarginRight, InfoValue::MarginBottom,   InfoValue::Rate};
    return values;
}

const std::vector<InfoValue>& RowInfoValues() {
    // Drops the last entry, so it relies on Rate staying last in AllInfoValues.
    static const std::vector<InfoValue> values(AllInfoValues().begin(), AllInfoValues().end() - 1);
    return values;
}

double InfoValueNumber(InfoValue value, const InfoSettings& info) {
    if (value == InfoValue::ItemisedDetail)
        return info.ItemisedDetail ? 1 : 0;
    return info.*AmountOf(value)->field;
}

bool InfoValueDiffers(InfoValue value, const InfoSettings& a, const InfoSettings& b) {
    if (value == InfoValue::ItemisedDetail)
        return a.ItemisedDetail != b.ItemisedDetail;
    const AmountValue& amount = *AmountOf(value);
    // Example: VAT 27.004 against 27.0 rounds to 27.00 on both sides and counts as unchanged; a
    // rate of 380.12344 against 380.1234 also matches at 4 decimals.
    return RoundToDecimals(a.*amount.field, amount.decimals) !=
           RoundToDecimals(b.*amount.field, amount.decimals);
}

std::vector<InfoValue> ChangedInfoValues(const InfoSettings& from, const InfoSettings& to) {
    std::vector<InfoValue> changed;
    for (InfoValue value : AllInfoValues())
        if (InfoValueDiffers(value, from, to))
            changed.push_back(value);
    return changed;
}

InfoSaveCheck CheckInfoSave(const InfoSettings& shown, const InfoSettings& typed,
                            const InfoSettings& stored) {
    InfoSaveCheck check;
    // Only the values the user changed are checked against the stored row; values left untouched
    // never conflict.
    check.changed = ChangedInfoValues(shown, typed);
    for (InfoValue value : check.changed) {
        const auto differs = [value](const InfoSettings& a, const InfoSettings& b) {
            return InfoValueDiffers(value, a, b);
        };
        // The loop stops at the first conflict, so later changed values are not checked and
        // conflict names only one value.
        if (CheckTypedValue(shown, typed, stored, differs) == TypedValue::ChangedMeanwhile) {
            check.conflict = value;
            break;
        }
    }
    return check;
}

std::string InfoValuesUpdateSql(const InfoSettings& values, const std::vector<InfoValue>& which) {
    std::string assignments;
    const auto add = [&assignments](const std::string& assignment) {
        // Joins the assignments with ", ", with no separator before the first.
        assignments += (assignments.empty() ? "" : ", ") + assignment;
    };
    for (InfoValue value : which) {
        if (value == InfoValue::ItemisedDetail) {
            add(FormatSQL("tbgreszletezes=%s", {QuoteWith(BoolToFlag(values.ItemisedDetail), "'")}));
            continue;
        }
        const AmountValue& amount = *AmountOf(value);
        // A null column (the rate) adds nothing, so which = {Rate} gives an empty string.
        if (amount.column)
            add(FormatSQL(std::string(amount.column) + "=%g", {values.*amount.field}));
    }
    return assignments.empty() ? std::string() : "UPDATE info SET " + assignments;
}

// Unlike the SQL, this copies the rate too, since the rate has a field even without a column.
void TakeInfoValues(InfoSettings& target, const InfoSettings& source, const std::vector<InfoValue>& which) {
    for (InfoValue value : which) {
        if (value == InfoValue::ItemisedDetail)
            target.ItemisedDetail = source.ItemisedDetail;
        else
            target.*AmountOf(value)->field = source.*AmountOf(value)->field;
    }
}

} // namespace fluvora
