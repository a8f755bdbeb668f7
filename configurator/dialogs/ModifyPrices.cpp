#include "configurator/dialogs/ModifyPrices.h"

#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/DateTexts.h"
#include "common/qt/Session.h"
#include "common/qt/UiServices.h"
#include "configurator/dialogs/TfModifyPrices.h"
#include "configurator/prices/PriceSettings.h"

namespace fluvora {

bool ModifyPrices(Session& session, const DialogHooks& hooks) {
    const PriceSettings loaded = LoadPriceSettings(session.datasets.dsCom);
    std::vector<PartPriceRow> rows = LoadPartPrices(session.datasets.dsCom, loaded.Decimals);
    if (rows.empty())
        return false;
    TfModifyPrices dialog(
        PriceSettingsForm(loaded, std::move(rows), session.app.MaintenanceMode, session.locale),
        hooks.applyLanguage, session.ui);
    if (!hooks.runModal || !hooks.runModal(dialog))
        return false;

    const char* question = session.app.info.DailyCurrencyRate ? "swrnvariblenewprices" : "swrnnewprices";
    if (!session.ui.askYesNo(QString::fromStdString(ResStr("common", question)), MessageKind::Warning))
        return false;

    const PriceSettings result = dialog.Form().Result();
    SavePriceSettings(session.datasets.dsTrs, result, dialog.Form().Rows(),
                      ShortDateLongTimeText(session.ui.now()).toStdString());
    session.app.info.CurrencyDecimals = result.Decimals;
    session.app.info.CurrencyCode = result.Currency;
    return true;
}

} // namespace fluvora
