// The settings and about dialogs as the main window opens them, and the settings dialog's OK.
#include "app/InfoRowChanges.h"
#include "app/MainWindow.h"
#include "app/dialogs/SettingsValues.h"
#include "app/dialogs/TfAbout.h"
#include "app/dialogs/TfSettings.h"
#include "browser/PartTypeNames.h"
#include "common/config/Settings.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/ValueDomains.h"
#include "common/db/DatabaseError.h"
#include "common/db/Datasets.h"
#include "common/db/StoredInfo.h"
#include "common/db/Transactions.h"
#include "common/lang/LanguageText.h"
#include "common/qt/DateTexts.h"
#include "common/qt/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <exception>

namespace fluvora {

namespace {

// The dialog's edits of the info row's values (the detail flag is a check box of its own).
struct ValueEdit {
    InfoValue value;
    QLabel* label;
    QLineEdit* edit;
    SettingsField SettingsInput::*field; // where OK's check reads it
};

std::array<ValueEdit, 6> ValueEdits(TfSettings& f) {
    return {ValueEdit{InfoValue::Vat, f.lVAT, f.eVAT, &SettingsInput::vat},
            ValueEdit{InfoValue::MarginTop, f.lTop, f.eTop, &SettingsInput::top},
            ValueEdit{InfoValue::MarginLeft, f.lLeft, f.eLeft, &SettingsInput::left},
            ValueEdit{InfoValue::MarginRight, f.lRight, f.eRight, &SettingsInput::right},
            ValueEdit{InfoValue::MarginBottom, f.lBottom, f.eBottom, &SettingsInput::bottom},
            ValueEdit{InfoValue::Rate, f.lCurrencyRate, f.eCurrencyRate, &SettingsInput::rate}};
}

// A field as typed, against the value the dialog showed in it.
SettingsField TypedField(const ValueEdit& e, const InfoSettings& shown, const NumberLocale& locale) {
    return TypedSettingsField(e.label->text().toStdString(), e.edit->text().toStdString(),
                              SettingsValueText(e.value, shown, locale), InfoValueNumber(e.value, shown));
}

bool Contains(const std::vector<InfoValue>& values, InfoValue value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

int TfMain::RunModal(QDialog& dialog) {
    return modalRunner_ ? modalRunner_(dialog) : dialog.exec();
}

void TfMain::miSettingsClick() {
    try {
        TfSettings fSettings(this);
        // The values as stored now: another copy of the program may have changed them since this one read
        // them. The rate shown is the one this copy holds from now on, in the caption too, whatever comes of
        // the dialog.
        const InfoSettings stored = ReadStoredInfo(datasets_->dsCom);
        TakeStoredRate(stored);
        fSettings.InitForm(state_, stored);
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
    Settings& settings = state_.settings;

    // Every field its user changed first: a typing error applies nothing.
    SettingsInput input;
    for (const ValueEdit& e : ValueEdits(f))
        input.*e.field = TypedField(e, f.Shown(), state_.locale);
    input.dailyRateMode = f.Shown().DailyCurrencyRate;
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
    InfoSettings typed = f.Shown();
    typed.VatPercent = n.vat;
    typed.ItemisedDetail = f.cbTBGDetail->isChecked();
    typed.MarginTop = n.top;
    typed.MarginLeft = n.left;
    typed.MarginRight = n.right;
    typed.MarginBottom = n.bottom;
    if (typed.DailyCurrencyRate)
        typed.CurrencyRate = n.rate;
    // A value another copy changed meanwhile is refused before anything is applied.
    if (RefuseChangedMeanwhile(f, typed, ReadStoredInfo(datasets_->dsCom)))
        return false;
    // A new daily rate: its question comes before anything is applied or locked, and a change the stored
    // row refuses (older data) applies nothing either. Declined, the rate and the prices stay as stored.
    bool convertPrices = false;
    if (InfoValueDiffers(InfoValue::Rate, f.Shown(), typed)) {
        const DailyRateAnswer answer = AskDailyRateConversion(f.Shown().CurrencyRate, typed.CurrencyRate);
        if (answer == DailyRateAnswer::Refused)
            return false;
        convertPrices = answer == DailyRateAnswer::Convert;
        if (answer == DailyRateAnswer::Declined) {
            typed.CurrencyRate = f.Shown().CurrencyRate;
            // Declined, the rate as stored holds in this copy too, whatever comes of the rest of this OK.
            TakeStoredRate(ReadStoredInfo(datasets_->dsCom));
        }
    }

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
        // The rows on the screen show the new part type names and yes/no captions.
        Browser().ReloadGridRows();
    }

    if (!StoreSettingsValues(f, typed, convertPrices))
        return false;
    settings.UserFontSize = FontSizeInRange(f.cbFontSize->currentText().toInt());
    settings.WindowStateMaximized = isMaximized();
    SaveConfig(kSettingsFileName, settings);
    return result;
}

bool TfMain::RefuseChangedMeanwhile(TfSettings& f, const InfoSettings& typed, const InfoSettings& stored) {
    const InfoSaveCheck check = CheckInfoSave(f.Shown(), typed, stored);
    if (!check.conflict)
        return false;
    std::string caption;
    for (const ValueEdit& e : ValueEdits(f)) {
        if (!Contains(check.changed, e.value))
            e.edit->setText(QString::fromStdString(SettingsValueText(e.value, stored, state_.locale)));
        if (e.value == *check.conflict)
            caption = e.label->text().toStdString();
    }
    if (!Contains(check.changed, InfoValue::ItemisedDetail))
        f.cbTBGDetail->setChecked(stored.ItemisedDetail);
    if (*check.conflict == InfoValue::ItemisedDetail)
        caption = f.cbTBGDetail->text().toStdString();
    // What was typed stays and counts against the stored values now: a second OK stores it.
    TakeInfoValues(f.Shown(), stored, AllInfoValues());
    TakeStoredRate(stored);
    ui_.showError(
        QString::fromStdString(Text("serrsettingchangedmeanwhile",
                                    {caption, SettingsValueText(*check.conflict, stored, state_.locale)})));
    return true;
}

bool TfMain::StoreSettingsValues(TfSettings& f, const InfoSettings& typed, bool convertPrices) {
    const InfoSettings& shown = f.Shown();
    InfoSettings stored;
    InfoSaveCheck check;
    DailyRateStep rateStep = DailyRateStep::NothingToDo;
    const std::string validFrom = ShortDateLongTimeText(ui_.now()).toStdString();
    if (ChangedInfoValues(shown, typed).empty()) {
        stored = ReadStoredInfo(datasets_->dsCom); // nothing to write: no write lock is needed
    } else {
        // One unit of work: the values, and the prices of a confirmed rate with the rate, or nothing.
        Dataset& trs = datasets_->dsTrs;
        TransactionGuard transaction(trs);
        stored = ReadStoredInfo(trs);
        check = CheckInfoSave(shown, typed, stored);
        if (!check.conflict) {
            const std::string sql = InfoValuesUpdateSql(typed, check.changed);
            if (!sql.empty()) {
                trs.SetSQL(sql);
                trs.Execute();
            }
            if (convertPrices)
                rateStep = ConvertAtDailyRate(trs, stored, shown.CurrencyRate, typed.CurrencyRate, validFrom,
                                              state_.locale);
            if (rateStep == DailyRateStep::Convert || rateStep == DailyRateStep::NothingToDo)
                transaction.Commit();
        }
    }
    // Another copy wrote between the first check and this unit of work; the message waits until the
    // database is free again.
    if (check.conflict) {
        RefuseChangedMeanwhile(f, typed, stored);
        return false;
    }
    if (rateStep != DailyRateStep::Convert && rateStep != DailyRateStep::NothingToDo) {
        TakeStoredRate(stored);
        ShowDailyRateRefusal(rateStep, stored, typed.CurrencyRate);
        return false;
    }

    // Memory follows the row as this copy left it: its user's values, and another copy's where the user
    // changed nothing.
    TakeInfoValues(stored, typed, check.changed);
    TakeInfoValues(state_.info, stored, RowInfoValues());
    TakeInfoValues(infoAsRead_, stored, RowInfoValues());
    // The rate as stored now, in memory and in the caption: this copy's new one, or the one it holds
    // (another copy's where this user changed none, or declined the conversion).
    if (Contains(check.changed, InfoValue::Rate))
        LoadInfo();
    else
        TakeStoredRate(stored);
    TakeInfoValues(f.Shown(), state_.info, AllInfoValues());
    return true;
}

} // namespace fluvora
