/*
 * Runs the menu's price-file export and import. Each asks for a file through the UI services,
 * checks the file, then calls the price-file layer and turns its refusal exception into a
 * localized message. Export reads dsCom; import writes dsTrs, stamped with today's date. A refusal
 * ends either command with an error and no success message.
 */
#include "configurator/dialogs/PriceFileCommands.h"

#include "common/config/IniFile.h"
#include "common/core/AmountBounds.h"
#include "common/core/DecimalText.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/PriceBounds.h"
#include "common/core/ResourceStrings.h"
#include "common/core/SaleAmounts.h"
#include "common/db/Datasets.h"
#include "common/qt/DateTexts.h"
#include "common/qt/Session.h"
#include "common/qt/UiServices.h"
#include "configurator/prices/PriceFile.h"

#include <filesystem>

namespace fluvora {

namespace {

QString Text(const Session& session, const char* id, FormatArgs args = {}) {
    return QString::fromStdString(Format(ResStr("common", id), args, session.locale));
}

// Both commands share the title source, the .prc filter and the default suffix; only the caption
// key differs.
FileDialogRequest PriceFileRequest(const char* titleId) {
    FileDialogRequest request;
    request.title = QString::fromStdString(ResStr("common", titleId));
    request.filter = QStringLiteral("*.prc|*.PRC");
    request.defaultSuffix = QStringLiteral("prc");
    return request;
}

// Why an import was refused, as the user reads it.
QString RefusalText(const Session& session, const std::string& fileName, const PriceImportRefused& refused) {
    // Each refusal kind picks its own message key and arguments; a unit price above the bound is
    // shown at the refusal's own decimals.
    switch (refused.Reason()) {
    case PriceImportRefusal::NotPriceFile:
        return Text(session, "serrnotpricefile", {fileName});
    case PriceImportRefusal::NoCataloguePart:
        return Text(session, "serrpricefilenoparts", {fileName});
    case PriceImportRefusal::UnitPriceAboveBound:
        return Text(
            session, "serrpriceimportoutofrange",
            {fileName, refused.PartName(),
             BoundAmountText(refused.Value(), static_cast<double>(kMaxPrice), refused.PriceDecimals(), false,
                             session.locale),
             FormatDecimals(static_cast<double>(kMaxPrice), refused.PriceDecimals(), session.locale)});
    case PriceImportRefusal::ProfitOutOfRange:
        return Text(session, "serrpricesettingsprofit",
                    {ShortestText(refused.Value(), session.locale.decimal), kMaxProfitPercent});
    case PriceImportRefusal::DecimalsOutOfRange:
        return Text(session, "serrpricesettingsdecimals", {refused.Decimals(), kMaxPriceDecimals});
    case PriceImportRefusal::RateAboveBound:
        return Text(session, "serrpricerateoutofrange", {MaxCurrencyRateText()});
    // An unusable rate breaks to the message after the switch, which is also what a reason outside
    // these cases gets.
    case PriceImportRefusal::RateNotUsable:
        break;
    }
    return Text(session, "serrpriceratenotpositive", {fileName});
}

} // namespace

void ExportPrices(Session& session) {
    const QString chosen = session.ui.saveFileName(PriceFileRequest("scapexportpricescaption"));
    if (chosen.isEmpty())
        return;
    // The chosen name is passed through PriceFileName before the existence check, so the overwrite
    // question names the file that is actually written.
    const std::string fileName = PriceFileName(chosen.toStdString());
    if (std::filesystem::exists(fileName) &&
        !session.ui.askYesNo(Text(session, "scnffileexists", {fileName})))
        return;
    try {
        ExportPriceFile(session.datasets.dsCom, fileName);
    } catch (const PriceExportRefused& refused) {
        // A part name the file cannot hold ends the export with that part named and no success
        // message.
        session.ui.showError(Text(session, "serrpriceexportpartname", {refused.PartName()}));
        return;
    }
    session.ui.showInformation(Text(session, "sinfexportingpricessuccessful", {fileName}));
}

bool ImportPrices(Session& session) {
    const QString chosen = session.ui.openFileName(PriceFileRequest("scapimportpricescaption"));
    if (chosen.isEmpty())
        return false;
    const std::string fileName = chosen.toStdString();
    // A missing name, or one that is not a regular file such as a directory, is refused before
    // anything is read.
    if (!std::filesystem::is_regular_file(fileName)) {
        session.ui.showError(Text(session, "serrfilenotexists", {fileName}));
        return false;
    }
    PriceImportResult result;
    try {
        // Reading the file and importing it share one try, so a refusal from either lands in the
        // same handler.
        const PriceList prices = PriceList::FromIni(IniFile(fileName));
        result = ImportPriceList(session.datasets.dsTrs, prices,
                                 ShortDateText(session.ui.now().date()).toStdString());
    } catch (const PriceImportRefused& refused) {
        session.ui.showError(RefusalText(session, fileName, refused));
        return false;
    }
    // The success message adds the result's three counts on a second line.
    session.ui.showInformation(Text(session, "sinfimportingpricessuccessful", {fileName}) + "\n" +
                               Text(session, "sinfimportedpricecounts",
                                    {result.partsInCatalogue, result.partsFound, result.partsZero}));
    return true;
}

} // namespace fluvora
