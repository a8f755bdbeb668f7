// The menu items of the price settings and the price files: the grid of the current table kind keeps its
// position around a change of prices, and every failure goes to the database error policy.
#include "app/MainWindow.h"

#include "common/db/Datasets.h"
#include "common/db/StoredInfo.h"
#include "common/lang/LanguageText.h"
#include "common/qt/Session.h"
#include "configurator/dialogs/ModifyPrices.h"
#include "configurator/dialogs/PriceFileCommands.h"

#include <QDialog>

namespace fluvora {

namespace {

// Runs a price change with the grid of the current kind remembered before and reloaded after it. With an
// editor on the screen instead of the grid (a quick chimney) the editor stays: no grid replaces it.
void AroundGrid(TBrowser& browser, TDataTable kind, bool gridShown, const std::function<void()>& change) {
    if (!gridShown) {
        change();
        return;
    }
    if (kind != dtNone)
        browser.SaveGridSelectedRowInfo(kind);
    change();
    if (kind == dtNone)
        return;
    browser.SelectGridContent(kind);
    browser.LoadGridSelectedRowInfo(kind);
    browser.ShowGrid(kind);
}

} // namespace

void TfMain::miPriceSettingsClick() {
    RunGuarded([this] {
        AroundGrid(Browser(), state_.program.CurrentTableKind, nbUI->currentWidget() == pGrid, [this] {
            Session session(state_, *datasets_, ui_);
            DialogHooks hooks;
            hooks.runModal = [this](QDialog& dialog) {
                dialog.setParent(this, dialog.windowFlags());
                return RunModal(dialog) == QDialog::Accepted;
            };
            hooks.applyLanguage = [this](QWidget& form) {
                if (!state_.settings.CurrentLanguage.empty()) // the built-in texts need nothing
                    LoadLanguageToForm(LanguageFileName(state_.settings.CurrentLanguage), form);
            };
            hooks.runGuarded = [this](const std::function<void()>& work) { RunGuarded(work); };
            if (ModifyPrices(session, hooks))
                LoadInfo();
            else // refused or cancelled: what another copy stored meanwhile holds here too
                Configurator().EditorPort().PriceSettingsStored(ReadStoredInfo(datasets_->dsCom));
        });
    });
}

void TfMain::miImportPricesClick() {
    RunGuarded([this] {
        AroundGrid(Browser(), state_.program.CurrentTableKind, nbUI->currentWidget() == pGrid, [this] {
            Session session(state_, *datasets_, ui_);
            ImportPrices(session);
        });
    });
}

void TfMain::miExportPricesClick() {
    RunGuarded([this] {
        Session session(state_, *datasets_, ui_);
        ExportPrices(session);
    });
}

} // namespace fluvora
