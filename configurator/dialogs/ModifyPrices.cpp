#include "configurator/dialogs/ModifyPrices.h"

#include "common/core/AmountBounds.h"
#include "common/core/DecimalText.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/PriceBounds.h"
#include "common/core/ResourceStrings.h"
#include "common/db/DatabaseError.h"
#include "common/db/Datasets.h"
#include "common/qt/DateTexts.h"
#include "common/qt/Session.h"
#include "common/qt/UiServices.h"
#include "configurator/dialogs/TfModifyPrices.h"
#include "configurator/prices/PriceSettings.h"
#include "configurator/prices/PriceSettingsSave.h"

#include <algorithm>

namespace fluvora {

namespace {

std::string Text(const Session& session, const char* id, FormatArgs args) {
    return Format(ResStr("common", id), args, session.locale);
}

// A part's cell of the new prices as a message names it: the part's name and the column's caption.
std::string PriceCellCaption(const TfModifyPrices& dialog, std::int32_t partId) {
    const auto& rows = dialog.Form().Rows();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const PartPriceRow& r) { return r.Id == partId; });
    return (row == rows.end() ? std::to_string(partId) : row->Name) + " / " +
           dialog.sgModify->horizontalHeaderItem(TfModifyPrices::colNewPrice)->text().toStdString();
}

// Why nothing was stored, as the user reads it.
std::string RefusalText(const Session& session, const TfModifyPrices& dialog,
                        const PriceSettingsSaveResult& result) {
    const PriceSettingsForm& form = dialog.Form();
    switch (result.Refusal) {
    case PriceSettingsRefusal::SettingChangedMeanwhile:
        return Text(session, "serrsettingchangedmeanwhile",
                    {dialog.FieldCaption(result.Setting), form.SettingText(result.Setting, result.Stored)});
    case PriceSettingsRefusal::PriceChangedMeanwhile:
        return Text(session, "serrsettingchangedmeanwhile",
                    {PriceCellCaption(dialog, result.PartId),
                     ShortestText(result.StoredPrice, session.locale.decimal)});
    case PriceSettingsRefusal::TypedPriceOutOfRange: {
        const auto& rows = form.Rows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const PartPriceRow& r) { return r.Id == result.PartId; });
        const std::string typed = row == rows.end()
                                      ? std::string()
                                      : form.NewPriceText(static_cast<std::size_t>(row - rows.begin()));
        return Text(session, "serrvalueoutofrange",
                    {PriceCellCaption(dialog, result.PartId), typed, 0, kMaxPrice});
    }
    case PriceSettingsRefusal::SettingOutOfRange:
        return Text(session, "serrvalueoutofrange",
                    {dialog.FieldCaption(result.Setting), form.TypedText(result.Setting), 0,
                     static_cast<std::int64_t>(PriceSettingMax(result.Setting))});
    case PriceSettingsRefusal::PriceNotUsable:
        // The bound as the editor writes a unit price at the decimals the prices were to take.
        return Text(session, "serrpricenotusable",
                    {result.PartName,
                     FormatDecimals(static_cast<double>(kMaxPrice), result.PriceDecimals, session.locale)});
    case PriceSettingsRefusal::None:
        break;
    }
    return {};
}

// OK of the dialog: true closes it. `stored` tells the caller that the settings were confirmed and stored.
bool Apply(Session& session, const DialogHooks& hooks, TfModifyPrices& dialog, bool& stored) {
    const PriceSettingsChange change = dialog.Form().Change();
    // The mode as the dialog read it stored (another copy may have changed what this copy holds).
    const char* question = change.Shown.DailyRate ? "swrnvariblenewprices" : "swrnnewprices";
    // Asked before the unit of work: no other copy waits for this copy's lock while the user reads.
    if (!session.ui.askYesNo(QString::fromStdString(ResStr("common", question)), MessageKind::Warning))
        return true;

    PriceSettingsSaveResult result;
    bool done = false;
    bool inUse = false;
    const auto unit = [&] {
        try {
            result = StorePriceSettingsChange(session.datasets.dsTrs, change,
                                              ShortDateLongTimeText(session.ui.now()).toStdString());
            done = true;
        } catch (const DatabaseError& e) {
            inUse = e.InUseByAnother();
            throw;
        }
    };
    if (hooks.runGuarded)
        hooks.runGuarded(unit);
    else
        unit();
    if (!done)
        return !inUse; // in use: what was typed stays for another OK
    if (result.Refusal != PriceSettingsRefusal::None) {
        // The transaction is over: the message keeps nobody waiting.
        dialog.Form().TakeStored(result.Stored, result.StoredTypedPrices);
        dialog.ShowForm();
        if (result.Refusal == PriceSettingsRefusal::SettingChangedMeanwhile ||
            result.Refusal == PriceSettingsRefusal::SettingOutOfRange)
            dialog.FieldControl(result.Setting)->setFocus(Qt::OtherFocusReason);
        session.ui.showError(QString::fromStdString(RefusalText(session, dialog, result)));
        return false;
    }
    stored = true;
    session.app.info.CurrencyDecimals = result.Written.Decimals;
    session.app.info.CurrencyCode = result.Written.Currency;
    return true;
}

} // namespace

bool ModifyPrices(Session& session, const DialogHooks& hooks) {
    const PriceSettings loaded = LoadPriceSettings(session.datasets.dsCom);
    std::vector<PartPriceRow> rows = LoadPartPrices(session.datasets.dsCom, loaded.Decimals);
    if (rows.empty())
        return false;
    TfModifyPrices dialog(
        PriceSettingsForm(loaded, std::move(rows), session.app.MaintenanceMode, session.locale),
        hooks.applyLanguage, session.ui);
    bool stored = false;
    dialog.OnApply = [&] { return Apply(session, hooks, dialog, stored); };
    if (hooks.runModal)
        hooks.runModal(dialog);
    return stored;
}

} // namespace fluvora
