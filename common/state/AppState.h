#pragma once
// Everything the program holds while it runs, in one object: the settings file's values, the start-up
// flags, the info row's business settings, the maintenance flag, the chimney type names, the locale's
// separators and the program state of the main window. The application context owns it; every subsystem
// gets it by reference. No globals.
#include "common/config/Settings.h"
#include "common/core/CodeLists.h"
#include "common/core/LocaleEnvironment.h"
#include "common/core/NumberLocale.h"
#include "common/state/InfoSettings.h"
#include "common/state/ProgramState.h"
#include "common/state/StartupState.h"

#include <optional>

namespace fluvora {

struct AppState {
    Settings settings;
    StartupState startup;
    InfoSettings info;
    bool MaintenanceMode = false;
    // code=name and name=code of every chimney type whose code differs from its name.
    fluvora::ChimneyCodeNamePairs ChimneyCodeNamePairs;
    // Separators of the user's locale, read once at start and again when the language changes.
    NumberLocale locale;
    // The process's locale variables, which decide with the language whose conventions dates and numbers
    // follow; none when the conventions are fixed from outside (tests pin them).
    std::optional<LocaleEnvironment> localeEnvironment;
    // Table kinds, modes, grid memory and quick-offer choices.
    ProgramState program;
};

} // namespace fluvora
