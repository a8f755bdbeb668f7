#include "configurator/dialogs/PriceFileCommands.h"

#include "common/config/IniFile.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/DateTexts.h"
#include "common/qt/Session.h"
#include "common/qt/UiServices.h"
#include "configurator/prices/PriceFile.h"
#include "configurator/prices/PriceFormula.h"

#include <filesystem>

namespace fluvora {

namespace {

QString Text(const Session& session, const char* id, FormatArgs args = {}) {
    return QString::fromStdString(Format(ResStr("common", id), args, session.locale));
}

FileDialogRequest PriceFileRequest(const char* titleId) {
    FileDialogRequest request;
    request.title = QString::fromStdString(ResStr("common", titleId));
    request.filter = QStringLiteral("*.prc|*.PRC");
    request.defaultSuffix = QStringLiteral("prc");
    return request;
}

const char* RefusalTextId(PriceImportRefusal reason) {
    switch (reason) {
    case PriceImportRefusal::NotPriceFile:
        return "serrnotpricefile";
    case PriceImportRefusal::NoCataloguePart:
        return "serrpricefilenoparts";
    case PriceImportRefusal::DecimalsCannotCarry:
        return "serrpricedecimals";
    case PriceImportRefusal::RateNotUsable:
        break;
    }
    return "serrpriceratenotpositive";
}

} // namespace

void ExportPrices(Session& session) {
    const QString chosen = session.ui.saveFileName(PriceFileRequest("scapexportpricescaption"));
    if (chosen.isEmpty())
        return;
    const std::string fileName = PriceFileName(chosen.toStdString());
    if (std::filesystem::exists(fileName) &&
        !session.ui.askYesNo(Text(session, "scnffileexists", {fileName})))
        return;
    ExportPriceFile(session.datasets.dsCom, fileName);
    session.ui.showInformation(Text(session, "sinfexportingpricessuccessful", {fileName}));
}

bool ImportPrices(Session& session) {
    const QString chosen = session.ui.openFileName(PriceFileRequest("scapimportpricescaption"));
    if (chosen.isEmpty())
        return false;
    const std::string fileName = chosen.toStdString();
    if (!std::filesystem::is_regular_file(fileName)) {
        session.ui.showError(Text(session, "serrfilenotexists", {fileName}));
        return false;
    }
    PriceImportResult result;
    try {
        const PriceList prices = PriceList::FromIni(IniFile(fileName));
        result = ImportPriceList(session.datasets.dsTrs, prices,
                                 ShortDateText(session.ui.now().date()).toStdString());
    } catch (const PriceImportRefused& refused) {
        session.ui.showError(Text(session, RefusalTextId(refused.Reason()),
                                  {fileName, refused.PartName(), refused.Decimals(), kMaxPriceDecimals}));
        return false;
    }
    session.ui.showInformation(Text(session, "sinfimportingpricessuccessful", {fileName}) + "\n" +
                               Text(session, "sinfimportedpricecounts",
                                    {result.partsInCatalogue, result.partsFound, result.partsZero}));
    return true;
}

} // namespace fluvora
