#pragma once
// The price settings as the main menu runs them: load the info row and the catalogue's prices, show
// TfModifyPrices, ask, and store the settings and every new price in one transaction.
#include "configurator/dialogs/DialogHooks.h"

namespace fluvora {

struct Session;

// True when new settings and prices were stored; the caller then reloads the info row. False when the
// catalogue has no parts (no dialog is shown), on Cancel, and when the question is answered No. A database
// failure while storing rolls everything back and passes on.
bool ModifyPrices(Session& session, const DialogHooks& hooks);

} // namespace fluvora
