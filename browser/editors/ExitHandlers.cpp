/*
 * Qt adapters for the exit rules: each reads a line edit's text, applies the matching FieldExit
 * rule and writes the result back through SetText.
 */
#include "browser/editors/ExitHandlers.h"

#include "browser/editors/FieldExit.h"
#include "common/qt/UiServices.h"

#include <QLineEdit>

namespace fluvora {

namespace {
// Writes the text only when it differs, so leaving an untouched field is no change.
void SetText(QLineEdit* edit, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (edit->text() != t)
        edit->setText(t);
}
} // namespace

void IntegerEditExit(QLineEdit* edit, const NumberLocale& loc) {
    SetText(edit, IntegerExitText(edit->text().toStdString(), loc));
}

void SignedIntegerEditExit(QLineEdit* edit, UiServices& ui) {
    try {
        SetText(edit, SignedIntegerExitText(edit->text().toStdString()));
    } catch (const InvalidIntegerError& e) {
        ui.showError(QString::fromStdString(e.what()));
    }
}

void FloatEditExit(QLineEdit* edit, const NumberLocale& loc) {
    SetText(edit, FloatExitText(edit->text().toStdString(), loc));
}

void AmountEditExit(QLineEdit* edit, int decimals, const NumberLocale& loc) {
    SetText(edit, AmountExitText(edit->text().toStdString(), decimals, loc));
}

} // namespace fluvora
