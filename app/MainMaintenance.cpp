// The maintenance login: the password prompt, the check against the info row's code, the password change
// and what maintenance mode unlocks.
#include "app/MainWindow.h"
#include "app/maintenance/MaintenanceCodeStore.h"
#include "common/core/ResourceStrings.h"
#include "common/core/ValueDomains.h"
#include "common/db/Datasets.h"
#include "common/qt/CommonText.h"
#include "common/qt/UiServices.h"

#include <exception>

namespace fluvora {

// A cancelled prompt and an empty password both end here quietly, with no check and no message;
// any exception from the prompt or the check shows its text instead.
void TfMain::miLoginClick() {
    try {
        const std::optional<QString> answer =
            ui_.askPassword(CommonText("scappassworddlg"), CommonText("stxtpassworddlg"));
        const std::string password = answer ? answer->toStdString() : std::string();
        if (!password.empty() && CheckMaintenancePassword(password))
            EnterMaintenanceMode();
    } catch (const std::exception& e) {
        ui_.showError(QString::fromUtf8(e.what()));
    }
}

// Turns the store's outcome into a message; only Accepted yields true. The settings dialog's OK
// also calls this to check the old password before a change.
bool TfMain::CheckMaintenancePassword(const std::string& password) {
    switch (fluvora::CheckMaintenancePassword(datasets_->dsCom, password)) {
    case PasswordCheck::Accepted:
        return true;
    case PasswordCheck::InvalidPassword:
        ui_.showError(QString::fromStdString(Text("serrinvalidpassword")));
        return false;
    case PasswordCheck::CorruptCode:
        ui_.showError(QString::fromStdString(Text("serrdbcorrupt", {state_.startup.DatabaseFileName})));
        return false;
    }
    // Reached only by an outcome outside the three cases above.
    return false;
}

bool TfMain::ChangeMaintenancePassword(const std::string& password) {
    const PasswordChange change = fluvora::ChangeMaintenancePassword(datasets_->dsCom, password);
    switch (change.outcome) {
    case PasswordChange::Stored:
        return true;
    case PasswordChange::InvalidNewPassword:
        ui_.showError(QString::fromStdString(Text("serrinvalidnewpassword")));
        return false;
    case PasswordChange::WriteFailed:
        // The message carries the statement and the error text that the change result brings back.
        ui_.showError(QString::fromStdString(Text("serrdbupdate", {change.sql, change.error})));
        return false;
    }
    return false;
}

void TfMain::EnterMaintenanceMode() {
    // A second login while in maintenance mode changes nothing, so the catalogue nodes are not
    // created twice.
    if (state_.MaintenanceMode)
        return;
    state_.MaintenanceMode = true;
    // The flag is set first so ShortCaption adds the maintenance text.
    setWindowTitle(QString::fromStdString(ShortCaption()));
    miLogin->setVisible(false);
    miSep2->setVisible(false);
    miGenerateBasicChimneyPriceList->setVisible(true);
    miGenerateBasicChimneyPriceList->setEnabled(true);
    miSep10->setVisible(true);
    miPriceSettings->setEnabled(true);
    // The catalogue tables; the pallets the base tree holds already are not added a second time.
    tvNav->setUpdatesEnabled(false);
    // Tree painting stays off from here until the captions are loaded, so the new nodes appear at
    // once with their captions.
    for (TDataTable kind : {dtChimneyTypes, dtChimneys, dtConnections, dtPartTypes, dtParts, dtPartKeys,
                            dtGlueKeys, dtDuxboVentbars})
        Browser().CreateTreeViewMasterFilesNodes(kind);
    Browser().LoadTreeViewCaptions();
    tvNav->setUpdatesEnabled(true);
}

} // namespace fluvora
