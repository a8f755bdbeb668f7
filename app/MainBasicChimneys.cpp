// The maintainer's basic-chimney batch from the File menu, with a progress display that keeps the window
// painted between chimneys while the rest of the window takes no input.
#include "app/MainWindow.h"

#include "common/qt/Session.h"
#include "configurator/dialogs/BasicChimneyPriceList.h"
#include "configurator/pricing/ChimneyCalculator.h"

#include <QCoreApplication>
#include <QDialog>
#include <QProgressDialog>

#include <memory>

namespace fluvora {

void TfMain::miGenerateBasicChimneyPriceListClick() {
    if (!state_.MaintenanceMode) // the item is shown only after the maintenance login
        return;
    RunGuarded([this] {
        Session session(state_, *datasets_, ui_);
        DialogHooks hooks;
        hooks.runModal = [this](QDialog& dialog) {
            dialog.setParent(this, dialog.windowFlags());
            return RunModal(dialog) == QDialog::Accepted;
        };
        // Made when the batch starts: a progress dialog shows itself on a timer once it exists, and would
        // stand over the size-limits dialog while the range is still being typed.
        std::unique_ptr<QProgressDialog> progress;
        ZentropeCalculator calculator;
        const auto ran = GenerateBasicChimneyPriceList(
            session, hooks, calculator, [this, &progress](std::size_t handled, std::size_t total) {
                if (!progress) {
                    progress = std::make_unique<QProgressDialog>(this);
                    progress->setObjectName("pdBasicChimneyBatch");
                    progress->setWindowTitle(
                        miGenerateBasicChimneyPriceList->text().remove(QStringLiteral("...")));
                    progress->setCancelButton(nullptr);
                    progress->setWindowModality(Qt::WindowModal);
                    progress->setMinimumDuration(0);
                    progress->setAutoClose(false);
                    progress->setAutoReset(false);
                }
                if (progress->maximum() != static_cast<int>(total)) {
                    progress->setMaximum(static_cast<int>(total));
                    progress->show();
                }
                progress->setValue(static_cast<int>(handled));
                progress->setLabelText(QStringLiteral("%1 / %2").arg(handled).arg(total));
                QCoreApplication::processEvents();
                // Gone before the closing message, which would otherwise stand beside an empty bar.
                if (handled >= total)
                    progress->hide();
            });
        if (!ran)
            return;
        // Priced in the settings stored, which another copy may have changed: this copy works in them too.
        Configurator().EditorPort().PriceSettingsStored(ran->stored);
        // Every offer is gone: none is chosen for a quick chimney any more, and the tree lists what is left.
        Configurator().Flow().ForgetOfferAndCustomer();
        Browser().OffersReplaced();
    });
}

} // namespace fluvora
