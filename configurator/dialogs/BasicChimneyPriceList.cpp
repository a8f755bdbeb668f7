#include "configurator/dialogs/BasicChimneyPriceList.h"

#include "common/core/Format.h"
#include "common/core/PriceBounds.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/StoredInfo.h"
#include "common/qt/Session.h"
#include "common/qt/UiServices.h"
#include "configurator/dialogs/TfReadSizeLimits.h"
#include "configurator/prices/BasicChimneyGenerator.h"
#include "configurator/pricing/PriceSettingsCheck.h"
#include "configurator/pricing/PricingContext.h"

#include <string>
#include <vector>

namespace fluvora {

namespace {

QString Text(const Session& session, const char* id, FormatArgs args) {
    return QString::fromStdString(Format(ResStr("common", id), args, session.locale));
}

void ShowDecimalsOutOfRange(Session& session, int decimals) {
    session.ui.showError(Text(session, "serrpricesettingsdecimals", {decimals, kMaxPriceDecimals}));
}

} // namespace

std::optional<BasicChimneyBatchResult> GenerateBasicChimneyPriceList(Session& session,
                                                                     const DialogHooks& hooks,
                                                                     ChimneyCalculator& calculator,
                                                                     const BatchProgress& progress) {
    // Every part row the batch files carries nets of the stored settings' decimals: an older row's count
    // beyond what prices carry is changed in the price settings first. The batch asks again in its unit.
    const int decimals = ReadStoredInfo(session.datasets.dsCpy).CurrencyDecimals;
    if (!DecimalsInRange(decimals)) {
        ShowDecimalsOutOfRange(session, decimals);
        return std::nullopt;
    }
    TfReadSizeLimits dialog(session.locale, session.ui);
    if (!hooks.runModal || !hooks.runModal(dialog))
        return std::nullopt;

    // The generated part rows get offer 0; the program's quick state is not the batch's to change.
    // The calculator's refusals are shown once the batch has committed, so no dialog waits while the
    // batch holds the database locked for writing.
    std::vector<std::string> refusals;
    BasicChimneyGenerator generator(MakeQuickPricingContext(session.app, session.datasets, 0),
                                    session.app.ChimneyCodeNamePairs, calculator,
                                    [&refusals](const std::string& text) { refusals.push_back(text); });
    BasicChimneyBatchResult result;
    try {
        result = RunBasicChimneyBatch(session.datasets.dsCpy, dialog.BatchHeightFrom(),
                                      dialog.BatchHeightTill(), generator, progress);
    } catch (const PriceDecimalsOutOfRangeError& e) {
        ShowDecimalsOutOfRange(session, e.Decimals()); // stored by another copy meanwhile
        return std::nullopt;
    }

    UiServices& ui = session.ui;
    for (const std::string& text : refusals) {
        ui.beep();
        ui.showError(QString::fromStdString(text));
    }
    if (result.failed > 0)
        ui.showError(Text(session, "serrchineybatch", {result.failed}));
    else
        ui.message(MessageKind::Information, Text(session, "sokchineybatch", {result.done}),
                   DialogButtons::Yes);
    return result;
}

} // namespace fluvora
