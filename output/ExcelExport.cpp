#include "output/ExcelExport.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/DatabaseError.h"
#include "common/db/Datasets.h"
#include "common/qt/CommonText.h"
#include "common/qt/InfoMaiNap.h"
#include "common/qt/Session.h"
#include "common/qt/UiServices.h"
#include "output/worksheet/ExcelExportQuery.h"
#include "output/worksheet/PartListExport.h"

#include <QApplication>

#include <exception>
#include <filesystem>
#include <system_error>

namespace fluvora {

namespace {

WorksheetRgb Rgb(const QColor& c) {
    return WorksheetRgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                        static_cast<std::uint8_t>(c.blue())};
}

bool FileExists(const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(fileName), ec);
}

// Raised in place of what the editor's check refused, which `refusal` holds: it leaves the export past the
// export's own reports and is raised again as it was.
struct CheckRefused {};

// The check, its refusals (a record gone, the price settings changed) kept in `refusal`; a database error
// stays the export's.
PartListExportCheck KeepingRefusal(const PartListExportCheck& check, std::exception_ptr& refusal) {
    if (!check)
        return {};
    return [&check, &refusal](Dataset& ds) {
        try {
            return check(ds);
        } catch (const DatabaseError&) {
            throw;
        } catch (...) {
            refusal = std::current_exception();
            throw CheckRefused{};
        }
    };
}

} // namespace

void ApplyPaletteColours(WorksheetGrid& grid, const QPalette& palette) {
    grid.titleFontColour = Rgb(palette.color(QPalette::Active, QPalette::WindowText));
    grid.fixedColour = Rgb(palette.color(QPalette::Active, QPalette::Button));
    grid.dataFontColour = Rgb(palette.color(QPalette::Active, QPalette::WindowText));
    grid.backgroundColour = Rgb(palette.color(QPalette::Active, QPalette::Base));
    grid.windowFrameColour = Rgb(palette.color(QPalette::Active, QPalette::Shadow));
    grid.windowColour = Rgb(palette.color(QPalette::Active, QPalette::Base));
}

void bOCExcelExportClick(Session& session, const QString& quantityText, const QString& discountText,
                         std::int32_t chimneyId, const PartListExportCheck& check) {
    UiServices& ui = session.ui;
    Dataset& ds = session.datasets.dsExcelExport;
    // What fails is shown, as the event loop's default report would; what the check refused and a database
    // in use pass on (below).
    std::exception_ptr refusal;
    try {
        SetInfoMaiNap(session.datasets.dsWrk3, ui);

        FileDialogRequest request;
        request.title = CommonText("scapexportexcelcaption");
        request.filter = "*.xls|*.XLS";
        request.defaultSuffix = "xls";
        request.proposedName = CommonText("sfnexcelexport");
        const QString chosen = ui.saveFileName(request);
        if (chosen.isEmpty())
            return;
        const std::string fileName = WithXlsExtension(chosen.toStdString());
        if (FileExists(fileName) && !ui.askYesNo(QString::fromStdString(Format(
                                        ResStr("common", "scnffileexists"), {fileName}, session.locale))))
            return;

        // The records taken from the editor and the price settings are asked for in the transaction that
        // reads the part rows: nothing is written for one another copy deleted or changed.
        const WorksheetExportResult written = ExportPartListWorksheet(
            ds, KeepingRefusal(check, refusal),
            PartListExportInput{quantityText.toStdString(), discountText.toStdString(), chimneyId,
                                session.locale},
            [](WorksheetGrid& grid) { ApplyPaletteColours(grid, QApplication::palette()); }, fileName);
        std::string text =
            Format(ResStr("common", "sinfexportingexcelsuccessful"), {fileName}, session.locale);
        // Characters the worksheet's code page lacks went in as '?': the user learns how many.
        if (written.replacedCharacters > 0)
            text += "\n" + Format(ResStr("common", "sinfworksheetreplacedcharacters"),
                                  {written.replacedCharacters}, session.locale);
        ui.message(MessageKind::Confirmation, QString::fromStdString(text), DialogButtons::Yes);
    } catch (const CheckRefused&) {
        std::rethrow_exception(refusal); // the chimney editor tells it (and lets a deleted pallet go)
    } catch (const DatabaseError& e) {
        if (e.InUseByAnother())
            throw; // the error policy's message: try again later
        ui.showError(QString::fromUtf8(e.what()));
    } catch (const ValueOutOfRangeError& e) {
        ui.showError(QString::fromStdString(ValueOutOfRangeText(e, session.locale)));
    } catch (const std::exception& e) {
        ui.showError(QString::fromUtf8(e.what()));
    }
}

} // namespace fluvora
