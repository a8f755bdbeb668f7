#pragma once
#include <string>

namespace fluvora {

// How far the start-up got; the close step looks at the two Loaded flags.
struct StartupState {
    bool ConfigLoaded = false;        // settings.cfg was read (whatever the result)
    bool InfoLoaded = false;          // the info row was loaded and its signature accepted
    bool DatabaseSignatureOk = false; // programinfo is exactly "dravolit"
    bool DatabaseVersionOk = false;   // ADATBAZISVERZIO is 3 or more
    std::string DatabaseFileName = "dravolit.sdb";
};

} // namespace fluvora
