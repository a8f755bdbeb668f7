/*
 * Holds the settings dialog's logic without widgets: listing the language files of a folder,
 * turning stored values into text, reading typed numbers in the locale's form, and checking the
 * amount fields before anything is applied. CheckSettingsInput runs ReadSettingsNumber over a
 * table that gives each field its target, decimals and upper bound. TypedSettingsField decides
 * beforehand which fields are taken as shown, so those skip the check. VatTextOnExit reuses the
 * same reading for the VAT edit.
 */
#include "app/dialogs/SettingsValues.h"

#include "common/core/DecimalText.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/ValueDomains.h"
#include "configurator/prices/PriceFormula.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace fluvora {

namespace {

// Only A-Z are folded, so the order does not depend on a locale; every other byte compares by its
// own char value.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool LessIgnoreAsciiCase(const std::string& a, const std::string& b) {
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
    // A true result is returned at once; a false one is returned when the names differ ignoring
    // case (b then sorts first). Only names that are equal ignoring case reach the tie-break.
    if (less || !EqualsIgnoreAsciiCase(a, b))
        return less;
    // Gives std::sort a strict order: "Abc" and "abc" are equal ignoring case, and 'A' (65) < 'a'
    // (97) puts "Abc" first.
    return a < b; // names differing only in case keep one order
}

bool IsLanguageFileName(const std::string& name) {
    // The size test rejects a bare ".lng", and the suffix test ignores ASCII case, so
    // "English.LNG" counts.
    return name.size() > 4 && name.front() != '.' &&
           EqualsIgnoreAsciiCase(name.substr(name.size() - 4), ".lng");
}

} // namespace

std::vector<std::string> AvailableLanguages(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overload throws nothing: a missing or unreadable folder ends here with the
    // empty list.
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return names;
    // A failed step ends the walk but keeps the names found so far.
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // On a failed type query is_regular_file reports false, so that entry is skipped rather
        // than stopping the walk.
        if (IsLanguageFileName(name) && it->is_regular_file(typeError))
            names.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(names.begin(), names.end(), LessIgnoreAsciiCase);
    return names;
}

std::string SettingsNumberText(double value, const NumberLocale& loc) {
    return GeneralText(value, 18, loc.decimal);
}

std::string SettingsValueText(InfoValue value, const InfoSettings& info, const NumberLocale& loc) {
    if (value == InfoValue::ItemisedDetail)
        return BoolToFlag(info.ItemisedDetail);
    const double number = InfoValueNumber(value, info);
    return value == InfoValue::Rate ? RateToText(number, loc) : SettingsNumberText(number, loc);
}

std::optional<double> ReadSettingsNumber(std::string_view text, const NumberLocale& loc, int decimals) {
    double v = 0;
    try {
        // Only std::invalid_argument becomes nullopt; any other exception leaves this function.
        v = StrToFloatDot(NormalizeNumberText(text, loc));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (v < 0)
        return std::nullopt;
    // A negative text is rejected before rounding, so "-0,001" is refused, while "-0" passes the
    // test and leaves as 0.
    return RoundToDecimals(v, decimals) + 0.0; // + 0.0 turns -0 into 0
}

std::string VatTextOnExit(std::string_view text, const NumberLocale& loc) {
    // Example with a comma locale: "27,456" reads as 27.46 and is shown as "27,46".
    if (const std::optional<double> v = ReadSettingsNumber(text, loc, 2))
        return SettingsNumberText(*v, loc);
    // A negative number is still a number: it becomes 0 as a parsed amount does.
    try {
        // This second parse only tells a negative number from text that is no number; its value is
        // dropped.
        StrToFloatDot(NormalizeNumberText(text, loc));
        return SettingsNumberText(0, loc);
    } catch (const std::invalid_argument&) {
        return std::string(text);
    }
}

std::int32_t FontSizeInRange(std::int32_t size) {
    // Example: 25 gives 20, and -3 gives 0.
    return std::clamp(size, kMinFontSize, kMaxFontSize);
}

SettingsField TypedSettingsField(std::string caption, std::string text, const std::string& shownText,
                                 double shown) {
    SettingsField field{std::move(caption), std::move(text), std::nullopt};
    // The comparison is exact: typing "27,00" where "27" was shown counts as a change, so the
    // field is checked.
    if (field.text == shownText)
        field.untouched = shown;
    return field;
}

SettingsCheck CheckSettingsInput(const SettingsInput& input, const NumberLocale& loc) {
    SettingsCheck check;
    SettingsNumbers n;
    struct Amount {
        const SettingsField* field;
        double* target;
        int decimals;
        std::int32_t max;
    };
    // The table's order is the check order: VAT is named before the margins, and the rate comes
    // last.
    std::vector<Amount> amounts{
        Amount{&input.vat, &n.vat, 2, kMaxVatPercent}, Amount{&input.top, &n.top, 2, kMaxPrintMargin},
        Amount{&input.left, &n.left, 2, kMaxPrintMargin}, Amount{&input.right, &n.right, 2, kMaxPrintMargin},
        Amount{&input.bottom, &n.bottom, 2, kMaxPrintMargin}};
    // The rate divides the base prices: above 0 at its 4 decimals, and within the bound of a rate.
    static_assert(kMaxCurrencyRate == static_cast<std::int32_t>(kMaxCurrencyRate), "a whole bound");
    if (input.dailyRateMode)
        amounts.push_back(Amount{&input.rate, &n.rate, 4, static_cast<std::int32_t>(kMaxCurrencyRate)});
    for (const Amount& a : amounts) {
        if (a.field->untouched) {
            *a.target = *a.field->untouched;
            continue;
        }
        const std::optional<double> v = ReadSettingsNumber(a.field->text, loc, a.decimals);
        // The rate is found by its address, because the table has no flag for it.
        const bool isRate = a.field == &input.rate;
        // A rate of 0 is reported as invalid without a range, since no range message fits it.
        if (!v || (isRate && *v <= 0)) {
            check.invalid = *a.field;
            return check;
        }
        if (*v > a.max || (isRate && !RateIsUsable(*v))) {
            check.invalid = *a.field;
            // The range always starts at 0, even for the rate. Example: a margin typed as "60"
            // gives range 0..50.
            check.range = SettingsRange{0, a.max};
            return check;
        }
        *a.target = *v;
    }
    // Numbers are set only when every listed field passed. Outside daily-rate mode the rate stays
    // 0.
    check.numbers = n;
    return check;
}

} // namespace fluvora
