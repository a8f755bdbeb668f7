/*
 * Decides the chimney editor's checks without showing any dialog. The save checks run in a fixed
 * order, and the first one that fails is returned. The minimum height applies only to chimneys
 * with a QWZ flue, and quantity texts are read as non-negative integers. The message helpers fill
 * resource texts in the locale's number form, and ChimneyInputComplete gates pricing on the texts
 * alone.
 */
#include "configurator/pricing/ChimneyChecks.h"

#include "common/core/AmountBounds.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextTrim.h"

namespace fluvora {

// The order matters: a quantity of "0" stops at QuantityNotPositive before its range is checked,
// and a ticked moulder ring is reported only once every other check has passed.
ChimneySaveCheck FirstFailingSaveCheck(const ChimneyRecord& record, const NumberLocale& locale) {
    if (TrimView(record.Name).empty()) {
        return ChimneySaveCheck::NameMissing;
    }
    if (!MeetsMinimumHeight(record, locale)) {
        return ChimneySaveCheck::HeightBelowMinimum;
    }
    if (!IsPositiveQuantity(record.Quantity, locale)) {
        return ChimneySaveCheck::QuantityNotPositive;
    }
    if (!CountWithin(record.Quantity, kMaxChimneyQuantity, locale)) {
        return ChimneySaveCheck::QuantityOutOfRange;
    }
    if (record.PaletteId == 0) {
        return ChimneySaveCheck::PaletteMissing;
    }
    if (!IsPositiveQuantity(record.PaletteQuantity, locale)) {
        return ChimneySaveCheck::PaletteQuantityNotPositive;
    }
    if (!CountWithin(record.PaletteQuantity, kMaxPalletsPerChimney, locale)) {
        return ChimneySaveCheck::PaletteQuantityOutOfRange;
    }
    if (record.MoulderRing) {
        return ChimneySaveCheck::MoulderRingToConfirm;
    }
    return ChimneySaveCheck::Passed;
}

double MinimumChimneyHeight(const ChimneyRecord& record) {
    const FlueRecord& f1 = record.First();
    const FlueRecord& f2 = record.Second();
    // The codes are trimmed, so "QWZ " on either flue counts.
    if (TrimView(f1.TypeCode) != "QWZ" && TrimView(f2.TypeCode) != "QWZ") {
        return 0;
    }
    return f1.UpperCleanerDoor || f2.UpperCleanerDoor ? 3.67 : 2.67;
}

bool MeetsMinimumHeight(const ChimneyRecord& record, const NumberLocale& locale) {
    const double minimum = MinimumChimneyHeight(record);
    // A minimum of 0 passes without reading the height. With a QWZ flue and an upper door, a
    // height of 3.33 is below 3.67 and fails.
    return minimum == 0 || StrToAmount(record.Height, locale) >= minimum;
}

std::string MinimumHeightMessage(double minimum, const NumberLocale& locale) {
    return Format(ResStr("common", "serrminheight"), {minimum}, locale);
}

bool IsPositiveQuantity(std::string_view text, const NumberLocale& locale) {
    return StrToWholeNonNeg(text, locale) > 0;
}

bool CountWithin(std::string_view text, std::int64_t max, const NumberLocale& locale) {
    return StrToWholeNonNeg(text, locale) <= max;
}

std::string NullQuantityMessage(std::string_view caption, const NumberLocale& locale) {
    return Format(ResStr("common", "serrnullquantity"), {caption}, locale);
}

bool ChimneyInputComplete(const ChimneyRecord& record) {
    const FlueRecord& f1 = record.First();
    const FlueRecord& f2 = record.Second();
    // This is a plain text comparison: "0.5" and "12" pass, while "", "0" and "-1" do not.
    if (!(record.Height > "0" && record.Quantity > "0")) {
        return false;
    }
    if (f1.TypeName.empty() || f1.Size.empty()) {
        return false;
    }
    const bool secondFilled = !f2.TypeName.empty() && !f2.Size.empty();
    // Blankness is judged on trimmed texts, so values of only spaces count as no second flue.
    const bool secondBlank = TrimView(f2.TypeName).empty() && TrimView(f2.Size).empty();
    return (record.Ventilated && secondFilled) || secondBlank;
}

} // namespace fluvora
