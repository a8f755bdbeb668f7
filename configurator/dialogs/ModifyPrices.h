#pragma once
// The price settings as the main menu runs them: load the info row and the catalogue's prices, show
// TfModifyPrices; its OK asks, then stores what its user changed in one transaction.
#include "configurator/dialogs/DialogHooks.h"

namespace fluvora {

struct Session;

// True when the settings were confirmed and stored; the caller then reloads the info row. False when the
// catalogue has no parts (no dialog is shown), on Cancel and when the question is answered No. OK asks its
// question with no transaction open; then one unit of work writes the settings its user changed, the unit
// prices computed from the base prices and settings stored at that moment, and the rate's validity stamp,
// which every confirmed OK writes, also one that changed nothing (StorePriceSettingsChange). Where another
// copy changed a value the user changed too, or the settings to apply are out of range, nothing is written,
// the message says why and the dialog stays open with the stored values where its user changed nothing. A
// database failure goes to hooks.runGuarded (the dialog stays open where the database was in use, and closes
// otherwise).
bool ModifyPrices(Session& session, const DialogHooks& hooks);

} // namespace fluvora
