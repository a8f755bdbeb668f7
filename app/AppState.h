#pragma once
#include "browser/ProgramState.h"
#include "common/config/Settings.h"
#include "common/core/CodeLists.h"
#include "common/core/NumberLocale.h"

#include <string>
#include <vector>

namespace fluvora {

// How far the start-up got; the close step looks at the two Loaded flags.
struct StartupState {
    bool ConfigLoaded = false;        // settings.cfg was read (whatever the result)
    bool InfoLoaded = false;          // the info row was loaded and its signature accepted
    bool DatabaseSignatureOk = false; // programinfo is exactly "dravolit"
    bool DatabaseVersionOk = false;   // ADATBAZISVERZIO is 3 or more
    std::string DatabaseFileName = "dravolit.sdb";
};

// The business settings of the database's info row, as the program holds them while it runs.
struct InfoSettings {
    double VatPercent = 0;
    bool ItemisedDetail = false;
    std::string DatabaseCountry;
    double MarginTop = 0, MarginLeft = 0, MarginRight = 0, MarginBottom = 0;
    bool DailyCurrencyRate = false;
    std::string CurrencyRateFrom;
    double CurrencyRate = 0;
    std::string InfoCurrency;
    std::string BaseCurrency;
    int CurrencyDecimals = 0;
    std::string CurrencyCode;
};

// The program's state, one object owned by the application context and handed to whoever needs it.
// The browser's table kinds, modes and quick-offer state join it as their own member.
struct AppState {
    Settings settings;
    StartupState startup;
    InfoSettings info;
    bool MaintenanceMode = false;
    // code=name and name=code of every chimney type whose code differs from its name.
    fluvora::ChimneyCodeNamePairs ChimneyCodeNamePairs;
    // Separators of the user's locale, read once at start.
    NumberLocale locale;
    // The saved-data browser's table kinds, modes, grid memory and quick-offer choices.
    BrowserState browser;
};

} // namespace fluvora
