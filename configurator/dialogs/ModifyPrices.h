#pragma once
// The price settings as the main menu runs them: load the info row and the catalogue's prices, show
// TfModifyPrices, ask, and store the settings and every new price in one transaction.
#include <functional>

class QDialog;
class QWidget;

namespace fluvora {

struct Session;

// What the window gives its dialogs: how one is shown modally (true for OK) and how a form gets the current
// language file's captions. Tests hand in a runner that works the dialog's controls and never blocks.
struct DialogHooks {
    std::function<bool(QDialog&)> runModal;
    std::function<void(QWidget&)> applyLanguage;
};

// True when new settings and prices were stored; the caller then reloads the info row. False when the
// catalogue has no parts (no dialog is shown), on Cancel, and when the question is answered No. A database
// failure while storing rolls everything back and passes on.
bool ModifyPrices(Session& session, const DialogHooks& hooks);

} // namespace fluvora
