/*
 * Runs the two user-data imports behind their menu handlers, each wrapped in the browser's guarded
 * runner. An import asks its confirmations, picks a file and calls the import routine on the
 * session's datasets. On success it rebuilds the tree, forgets the grid selection and empties the
 * grid before reporting. The messages window is reached through the replaceable showMessages_
 * callback, which defaults to a modal TfProgMessages.
 */
#include "browser/UserDataImports.h"

#include "browser/Browser.h"
#include "browser/TfProgMessages.h"
#include "browser/import/FvxImport.h"
#include "browser/import/ImportErrors.h"
#include "browser/import/UserDataImport.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/CommonText.h"
#include "common/qt/UiServices.h"

#include <QPlainTextEdit>

namespace fluvora {

TUserDataImports::TUserDataImports(TBrowser& browser, std::function<void(QWidget&)> applyCaptions)
    : browser_(browser), applyCaptions_(std::move(applyCaptions)) {
    // Default display: the lines are joined with newlines into the memo of a modal window parented
    // to the browser's main window; the window lives only for the exec() call.
    showMessages_ = [this](const std::vector<std::string>& lines) {
        TfProgMessages window(browser_.Widgets().window, applyCaptions_);
        QStringList text;
        for (const std::string& line : lines)
            text << QString::fromStdString(line);
        window.mMessages->setPlainText(text.join('\n'));
        window.exec();
    };
}

QString TUserDataImports::Text(const char* id) const {
    return CommonText(id);
}

// The resource string is formatted with the file name as its only argument, in the session's
// locale.
QString TUserDataImports::Text(const char* id, const QString& fileName) const {
    return QString::fromStdString(
        Format(ResStr("common", id), {fileName.toStdString()}, browser_.Context().locale));
}

void TUserDataImports::miImportUserDataClick() {
    browser_.Widgets().runGuarded([this] { ImportUserData(); });
}

void TUserDataImports::miImportUserDataFromV1XXClick() {
    browser_.Widgets().runGuarded([this] {
        // Caught inside the guarded call, so this error shows just its own text instead of going
        // to runGuarded.
        try {
            ImportUserDataFromV1xx();
        } catch (const EFVXFileError& e) {
            browser_.Context().ui.showError(QString::fromStdString(e.what()));
        }
    });
}

void TUserDataImports::ImportUserData() {
    Session& ctx = browser_.Context();
    if (!ctx.ui.askYesNo(Text("scnfuserdatawillbedeleted")))
        return;
    // Asked before the file dialog. A No here still imports, only without the offers.
    const bool withOffers = ctx.ui.askYesNo(Text("scnfuserdataimportoffers"));
    FileDialogRequest request;
    request.title = Text("scapimportuserdata");
    request.filter = QStringLiteral("*.sdb|*.SDB");
    const QString fileName = ctx.ui.openFileName(request);
    // An empty name means no file was chosen; nothing has been changed at this point.
    if (fileName.isEmpty())
        return;
    try {
        ImportUserDataFile(ctx.datasets.dsTrs, ctx.datasets.dsCpy, fileName.toStdString(), withOffers);
    } catch (const EUserDataImportError& e) {
        ctx.ui.showError(QString::fromStdString(e.what()));
        return;
    }
    RefreshAfterImport();
    ctx.ui.showInformation(Text("sinfimportinguserdatasuccessful", fileName));
}

void TUserDataImports::ImportUserDataFromV1xx() {
    Session& ctx = browser_.Context();
    if (!ctx.ui.askYesNo(Text("scnfuserdatawillbedeleted")))
        return;
    FileDialogRequest request;
    request.title = Text("scapimportuserdatafromv1xx");
    request.filter = QStringLiteral("*.fvx|*.FVX");
    const QString fileName = ctx.ui.openFileName(request);
    if (fileName.isEmpty())
        return;
    std::vector<std::string> messages;
    try {
        messages = ImportFvxFile(ctx.datasets.dsTrs, fileName.toStdString());
    } catch (const EUserDataImportError& e) {
        ctx.ui.showError(QString::fromStdString(e.what()));
        return;
    }
    // Messages are shown before the refresh and the success message, and only when the import
    // returned some and a display is set.
    if (!messages.empty() && showMessages_)
        showMessages_(messages);
    RefreshAfterImport();
    ctx.ui.showInformation(Text("sinfimportinguserdatasuccessful", fileName));
}

void TUserDataImports::RefreshAfterImport() {
    browser_.CreateTreeViewNodes();
    browser_.State().ResetGridSelectedRowInfo();
    // No kind is current any more: the grid shows nothing until a node is chosen.
    TpGrid* grid = browser_.Widgets().pGrid;
    // Without a grid page, only the tree and the selection memory are refreshed.
    if (grid == nullptr)
        return;
    grid->model->Clear();
    grid->model->SetHeaders({});
    grid->pGridCaption->clear();
    grid->pGridButton->setVisible(false);
}

} // namespace fluvora
