#include "app/dialogs/SettingsValues.h"

#include "common/core/DecimalText.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace fluvora {

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool LessIgnoreAsciiCase(const std::string& a, const std::string& b) {
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
    if (less || !EqualsIgnoreAsciiCase(a, b))
        return less;
    return a < b; // names differing only in case keep one order
}

bool IsLanguageFileName(const std::string& name) {
    return name.size() > 4 && name.front() != '.' &&
           EqualsIgnoreAsciiCase(name.substr(name.size() - 4), ".lng");
}

} // namespace

std::vector<std::string> AvailableLanguages(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return names;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (IsLanguageFileName(name) && it->is_regular_file(typeError))
            names.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(names.begin(), names.end(), LessIgnoreAsciiCase);
    return names;
}

std::string SettingsNumberText(double value, const NumberLocale& loc) {
    return GeneralText(value, 18, loc.decimal);
}

std::optional<double> ReadSettingsNumber(std::string_view text, const NumberLocale& loc, int decimals) {
    double v = 0;
    try {
        v = StrToFloatDot(NormalizeNumberText(text, loc));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (v < 0)
        return std::nullopt;
    return RoundToDecimals(v, decimals) + 0.0; // + 0.0 turns -0 into 0
}

std::string VatTextOnExit(std::string_view text, const NumberLocale& loc) {
    if (const std::optional<double> v = ReadSettingsNumber(text, loc, 2))
        return SettingsNumberText(*v, loc);
    // A negative number is still a number: it becomes 0 as a parsed amount does.
    try {
        StrToFloatDot(NormalizeNumberText(text, loc));
        return SettingsNumberText(0, loc);
    } catch (const std::invalid_argument&) {
        return std::string(text);
    }
}

std::int32_t FontSizeInRange(std::int32_t size) {
    return std::clamp(size, kMinFontSize, kMaxFontSize);
}

SettingsCheck CheckSettingsInput(const SettingsInput& input, const NumberLocale& loc) {
    SettingsCheck check;
    SettingsNumbers n;
    struct Amount {
        const SettingsField* field;
        double* target;
        std::int32_t max;
    };
    for (const Amount& a :
         {Amount{&input.vat, &n.vat, kMaxVatPercent}, Amount{&input.top, &n.top, kMaxPrintMargin},
          Amount{&input.left, &n.left, kMaxPrintMargin}, Amount{&input.right, &n.right, kMaxPrintMargin},
          Amount{&input.bottom, &n.bottom, kMaxPrintMargin}}) {
        const std::optional<double> v = ReadSettingsNumber(a.field->text, loc, 2);
        if (!v || *v > a.max) {
            check.invalid = *a.field;
            if (v)
                check.range = SettingsRange{0, a.max};
            return check;
        }
        *a.target = *v;
    }
    if (input.dailyRateMode) {
        // The rate divides the base prices: it must be above 0 at its 4 decimals.
        const std::optional<double> rate = ReadSettingsNumber(input.rate.text, loc, 4);
        if (!rate || *rate <= 0) {
            check.invalid = input.rate;
            return check;
        }
        n.rate = *rate;
    }
    check.numbers = n;
    return check;
}

} // namespace fluvora
