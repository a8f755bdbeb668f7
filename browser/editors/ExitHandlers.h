#pragma once
// The shared exit handlers of number fields: the field's text is normalised when the user leaves it.
#include "common/core/NumberLocale.h"

class QLineEdit;

namespace fluvora {

class UiServices;

// A non-negative whole number; anything else becomes "0".
void IntegerEditExit(QLineEdit* edit, const NumberLocale& loc);
// A signed whole number; text that is none keeps its text and shows "\"<text>\" is an invalid integer".
void SignedIntegerEditExit(QLineEdit* edit, UiServices& ui);
// An amount with at most two decimals in the locale's form.
void FloatEditExit(QLineEdit* edit, const NumberLocale& loc);
// Any amount field rounded to `decimals`.
void AmountEditExit(QLineEdit* edit, int decimals, const NumberLocale& loc);

} // namespace fluvora
