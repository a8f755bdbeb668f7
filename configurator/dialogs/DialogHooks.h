#pragma once
// How the main window shows the configurator's modal forms. Tests hand in a runner that works the form's
// controls and never blocks.
#include <functional>

class QDialog;
class QWidget;

namespace fluvora {

struct DialogHooks {
    // Shows the form modally; true when it was closed with OK (or Yes).
    std::function<bool(QDialog&)> runModal;
    // Gives a form the current language file's captions.
    std::function<void(QWidget&)> applyLanguage;
    // Runs a unit of work a form's button starts under the database error policy: a failure is reported
    // (a database in use as such, the program going on) and does not leave the button's handler. Without it
    // a failure passes on.
    std::function<void(const std::function<void()>&)> runGuarded;
};

} // namespace fluvora
