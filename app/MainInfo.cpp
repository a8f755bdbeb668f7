// The database error policy, the info row and the small start-up routines around it.
#include "app/InfoRowChanges.h"
#include "app/MainWindow.h"
#include "app/dialogs/SettingsValues.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/core/ValueDomains.h"
#include "common/db/DatabaseError.h"
#include "common/db/Datasets.h"
#include "common/db/StoredInfo.h"
#include "common/db/Transactions.h"
#include "common/qt/CommonText.h"
#include "common/qt/InfoMaiNap.h"
#include "common/qt/UiServices.h"
#include "configurator/prices/PriceFormula.h"

#include <algorithm>

namespace fluvora {

void TfMain::RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const DatabaseError& e) {
        if (CheckDatabaseError())
            return;
        if (e.InUseByAnother())
            ShowDatabaseInUse(); // a dataset the policy does not look at
        else
            ui_.showError(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        if (!CheckDatabaseError())
            ui_.showError(QString::fromUtf8(e.what()));
    } catch (...) {
        if (!CheckDatabaseError())
            ui_.showError(QStringLiteral("Unexpected error."));
    }
}

bool TfMain::CheckDatabaseError() {
    bool found = false;
    for (Dataset* ds : {&datasets_->dsCom, &datasets_->dsWrk, &datasets_->dsTrs}) {
        const int code = ds->ReturnCode();
        if (code == 0 || code == 101)
            continue;
        found = true;
        if (DatabaseInUse(code)) {
            // Another program held the database beyond the wait: the unit of work was rolled back and the
            // user can do it again once the other program lets go, so the program goes on.
            ShowDatabaseInUse();
            continue;
        }
        ui_.showError(QString::fromStdString(Text("serrdatabaseerror", {ds->SQL(), ds->ReturnText()})));
        // The program ends without the save question: a save on a failing database is no way out.
        endingOnDatabaseError_ = true;
        ui_.requestQuit();
    }
    return found;
}

void TfMain::ShowDatabaseInUse() {
    // Shown once for the unit of work; the codes are cleared so a later, unrelated failure is not taken
    // for this one.
    for (Dataset* ds : datasets_->All())
        if (DatabaseInUse(ds->ReturnCode()))
            ds->RestoreReturnState({});
    ui_.showError(QString::fromStdString(Text("serrdbbusy", {state_.startup.DatabaseFileName})));
}

bool TfMain::LoadInfo() {
    StartupState& st = state_.startup;
    {
        Dataset& ds = datasets_->dsCom;
        DatasetCloser closer(ds);
        ds.SetSQL("SELECT programinfo, ADATBAZISVERZIO FROM info");
        ds.Open();
        st.DatabaseSignatureOk = ds.FieldByName("programinfo").TextView() == "dravolit";
        st.DatabaseVersionOk = ds.FieldByName("ADATBAZISVERZIO").AsInteger() >= 3;
    }
    // The working currency and its decimals are not the row's to set here: the start-up and the price
    // settings take them.
    InfoSettings stored = ReadStoredInfo(datasets_->dsCom);
    stored.CurrencyDecimals = state_.info.CurrencyDecimals;
    stored.CurrencyCode = state_.info.CurrencyCode;
    state_.info = stored;
    infoAsRead_ = stored;
    setWindowTitle(QString::fromStdString(FullCaption(false)));
    if (!st.DatabaseVersionOk) {
        ui_.beep();
        FailStart(Text("serrimproperdatabase"));
        return false;
    }
    setWindowTitle(QString::fromStdString(FullCaption(state_.info.DailyCurrencyRate)));
    return true;
}

std::string TfMain::FullCaption(bool withRate) const {
    const InfoSettings& info = state_.info;
    std::string caption =
        ShortCaption() + " (" + ResStr("common", "scappricevalid") + info.LastPriceRefresh + ")";
    if (withRate) {
        // The rate text ends with a blank of its own, so two blanks follow its colon.
        caption += " - " + ResStr("common", "scaprate") + RateToText(info.CurrencyRate, state_.locale) + " " +
                   info.BaseCurrency + " (" + ResStr("common", "scapratevalid") + " " +
                   info.CurrencyRateFrom + ")";
    }
    return caption;
}

void TfMain::SaveInfo() {
    const InfoSettings& info = state_.info;
    const std::vector<InfoValue> changed = ChangedInfoValues(infoAsRead_, info);
    const std::string sql = InfoValuesUpdateSql(info, changed);
    if (!sql.empty()) {
        Dataset& com = datasets_->dsCom;
        com.SetSQL(sql);
        com.Execute();
        // What the statement wrote. The rate stays as read: it tells the conversion below from another
        // copy's change.
        std::vector<InfoValue> written = changed;
        written.erase(std::remove(written.begin(), written.end(), InfoValue::Rate), written.end());
        TakeInfoValues(infoAsRead_, info, written);
    }
    if (info.DailyCurrencyRate && std::find(changed.begin(), changed.end(), InfoValue::Rate) != changed.end())
        StoreDailyRate(infoAsRead_.CurrencyRate, info.CurrencyRate, info.CurrencyRateFrom);
}

TfMain::DailyRateAnswer TfMain::AskDailyRateConversion(double fromRate, double toRate) {
    const InfoSettings stored = ReadStoredInfo(datasets_->dsCom);
    const DailyRateStep step =
        CheckDailyRateChange(fromRate, toRate, stored.CurrencyRate, stored.CurrencyDecimals);
    if (step == DailyRateStep::NothingToDo)
        return DailyRateAnswer::NothingToConvert;
    if (step != DailyRateStep::Convert) {
        TakeStoredRate(stored);
        ShowDailyRateRefusal(step, stored, toRate);
        return DailyRateAnswer::Refused;
    }
    return ui_.askYesNo(CommonText("swrnvariblenewprices"), MessageKind::Warning) ? DailyRateAnswer::Convert
                                                                                  : DailyRateAnswer::Declined;
}

void TfMain::ShowDailyRateRefusal(DailyRateStep step, const InfoSettings& stored, double toRate) {
    const NumberLocale& loc = state_.locale;
    switch (step) {
    case DailyRateStep::ChangedMeanwhile:
        ui_.showError(
            QString::fromStdString(Text("serrdailyratechangedmeanwhile",
                                        {RateToText(stored.CurrencyRate, loc), RateToText(toRate, loc)})));
        return;
    case DailyRateStep::RateOutOfRange:
        ui_.showError(
            QString::fromStdString(Text("serrdailyrateoutofrange", {SettingsNumberText(toRate, loc),
                                                                    static_cast<int>(kMaxCurrencyRate)})));
        return;
    case DailyRateStep::DecimalsOutOfRange:
        ui_.showError(QString::fromStdString(
            Text("serrdailyratedecimals", {stored.CurrencyDecimals, kMaxPriceDecimals})));
        return;
    case DailyRateStep::PriceOutOfRange:
        ui_.showError(QString::fromStdString(Text(
            "serrdailyrateprices", {RateToText(toRate, loc), FormatDecimals(static_cast<double>(kMaxPrice),
                                                                            stored.CurrencyDecimals, loc)})));
        return;
    case DailyRateStep::Convert:
    case DailyRateStep::NothingToDo:
        return;
    }
}

void TfMain::TakeStoredRate(const InfoSettings& stored) {
    state_.info.CurrencyRate = stored.CurrencyRate;
    state_.info.CurrencyRateFrom = stored.CurrencyRateFrom;
    TakeInfoValues(infoAsRead_, state_.info, {InfoValue::Rate});
    infoAsRead_.CurrencyRateFrom = stored.CurrencyRateFrom;
    setWindowTitle(QString::fromStdString(FullCaption(state_.info.DailyCurrencyRate)));
}

void TfMain::StoreDailyRate(double fromRate, double toRate, const std::string& validFrom) {
    if (AskDailyRateConversion(fromRate, toRate) == DailyRateAnswer::Convert) {
        Dataset& trs = datasets_->dsTrs;
        InfoSettings stored;
        DailyRateStep step = DailyRateStep::NothingToDo;
        bool unreadable = false;
        {
            TransactionGuard transaction(trs); // rolls back unless committed; other errors propagate
            try {
                stored = ReadStoredInfo(trs);
            } catch (const std::exception&) {
                unreadable = true;
            }
            if (!unreadable) {
                step = ConvertAtDailyRate(trs, stored, fromRate, toRate, validFrom, state_.locale);
                if (step == DailyRateStep::Convert || step == DailyRateStep::NothingToDo)
                    transaction.Commit();
            }
        }
        // Told once the transaction is gone: no other copy waits while the message does.
        if (unreadable) {
            ui_.showError(QString::fromStdString(Text("serrdbcorrupt", {state_.startup.DatabaseFileName})));
            return;
        }
        ShowDailyRateRefusal(step, stored, toRate);
    }
    LoadInfo(); // after No or a refusal the stored rate is back in memory and in the caption
}

void TfMain::SetInfoMaiNap() {
    fluvora::SetInfoMaiNap(datasets_->dsWrk3, ui_);
}

void TfMain::LoadChimneyCodeNamePairs() {
    Dataset& ds = datasets_->dsCom;
    DatasetCloser closer(ds);
    ds.SetSQL(
        "SELECT kod || '=' || nev as kemeny from kemenytipusok where kod <> nev union SELECT nev || '=' || "
        "kod as kemeny from kemenytipusok where kod <> nev ");
    ds.Open();
    state_.ChimneyCodeNamePairs.clear();
    for (; !ds.Eof(); ds.Next())
        state_.ChimneyCodeNamePairs.addLine(ds.FieldByName("kemeny").AsText());
}

void TfMain::SetInitPictures() {
    pChoose->Picture("QRV")->setVisible(true);
    pChoose->MarketingPicture("QRV")->setVisible(true);
}

} // namespace fluvora
