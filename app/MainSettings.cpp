// The settings and about dialogs as the main window opens them, and the settings dialog's OK.
#include "app/MainWindow.h"
#include "app/dialogs/SettingsValues.h"
#include "app/dialogs/TfAbout.h"
#include "app/dialogs/TfSettings.h"
#include "browser/PartTypeNames.h"
#include "common/config/Settings.h"
#include "common/core/ResourceStrings.h"
#include "common/db/DatabaseError.h"
#include "common/db/Datasets.h"
#include "common/lang/LanguageText.h"
#include "common/qt/DateTexts.h"
#include "common/qt/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace fluvora {

namespace {

SettingsField TypedField(const QLabel* label, const QLineEdit* edit) {
    return SettingsField{label->text().toStdString(), edit->text().toStdString()};
}

} // namespace

int TfMain::RunModal(QDialog& dialog) {
    return modalRunner_ ? modalRunner_(dialog) : dialog.exec();
}

void TfMain::miSettingsClick() {
    try {
        TfSettings fSettings(this);
        fSettings.InitForm(state_);
        fSettings.OnApply = [this, &fSettings] {
            try {
                return ApplySettings(fSettings);
            } catch (const DatabaseError& e) {
                // The dialog stays with what was typed; OK stores it once the other program lets go.
                if (e.InUseByAnother())
                    ShowDatabaseInUse();
                else
                    ui_.showError(QString::fromUtf8(e.what()));
                return false;
            } catch (const std::exception& e) {
                ui_.showError(QString::fromUtf8(e.what()));
                return false;
            }
        };
        RunModal(fSettings);
    } catch (const std::exception& e) {
        ui_.showError(QString::fromUtf8(e.what()));
    }
}

void TfMain::miAboutClick() {
    try {
        TfAbout fAbout(pictures_, this);
        fAbout.InitForm(datasets_->dsCom, state_);
        RunModal(fAbout);
    } catch (const std::exception& e) {
        ui_.showError(QString::fromUtf8(e.what()));
    }
}

bool TfMain::ApplySettings(TfSettings& f) {
    InfoSettings& info = state_.info;
    Settings& settings = state_.settings;

    // Every field first: a typing error applies nothing.
    SettingsInput input;
    input.vat = TypedField(f.lVAT, f.eVAT);
    input.rate = TypedField(f.lCurrencyRate, f.eCurrencyRate);
    input.top = TypedField(f.lTop, f.eTop);
    input.left = TypedField(f.lLeft, f.eLeft);
    input.right = TypedField(f.lRight, f.eRight);
    input.bottom = TypedField(f.lBottom, f.eBottom);
    input.dailyRateMode = info.DailyCurrencyRate;
    const SettingsCheck check = CheckSettingsInput(input, state_.locale);
    if (!check.numbers) {
        const SettingsField& field = *check.invalid;
        ui_.showError(QString::fromStdString(
            check.range
                ? Text("serrvalueoutofrange", {field.caption, field.text, check.range->min, check.range->max})
                : Text("serrinvalidsettingvalue", {field.caption, field.text})));
        return false;
    }
    const SettingsNumbers& n = *check.numbers;

    // The password step: a refused or failed change applies nothing either.
    const std::string oldPass = f.eOldPass->text().toStdString();
    const std::string newPass = f.eNewPass->text().toStdString();
    const std::string newPassAgain = f.eNewPassAgain->text().toStdString();
    if (!oldPass.empty() || !newPass.empty() || !newPassAgain.empty()) {
        if (!CheckMaintenancePassword(oldPass))
            return false;
        if (newPass != newPassAgain) {
            ui_.showError(QString::fromStdString(Text("serrpasswordmismatch")));
            return false;
        }
        if (!ChangeMaintenancePassword(newPass))
            return false;
        // Done: a second OK (the dialog may stay open below) must not check the old password again.
        for (QLineEdit* e : {f.eOldPass, f.eNewPass, f.eNewPassAgain})
            e->clear();
    }

    bool result = true;
    const std::string language = f.SelectedLanguage();
    if (language.empty()) {
        settings.CurrentLanguage.clear(); // the loaded texts stay until the next start
    } else if (language != settings.CurrentLanguage && LoadLanguage(LanguageFileName(language))) {
        settings.CurrentLanguage = language;
        result = StorePartTypeNames(datasets_->dsWrk3);
    }

    info.VatPercent = n.vat;
    info.ItemisedDetail = f.cbTBGDetail->isChecked();
    // Outside daily-rate mode the rate read from the info row stays: offers created later record it.
    if (info.DailyCurrencyRate) {
        info.CurrencyRateFrom = ShortDateLongTimeText(ui_.now()).toStdString();
        info.CurrencyRate = n.rate;
    }
    info.MarginTop = n.top;
    info.MarginLeft = n.left;
    info.MarginRight = n.right;
    info.MarginBottom = n.bottom;
    settings.UserFontSize = FontSizeInRange(f.cbFontSize->currentText().toInt());

    SaveInfo();
    settings.WindowStateMaximized = isMaximized();
    SaveConfig(kSettingsFileName, settings);
    return result;
}

} // namespace fluvora
