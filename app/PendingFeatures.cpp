/*
 * Shows an information message for a function this version lacks and reports false.
 */
#include "app/PendingFeatures.h"

#include "common/qt/UiServices.h"

namespace fluvora {

bool TPendingFeatures::NotAvailable() {
    ui_.showInformation(QStringLiteral("This function is not available in this version."));
    return false;
}

} // namespace fluvora
