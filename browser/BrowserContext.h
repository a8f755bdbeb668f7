#pragma once
// What the browser and the record editors work with: the program state, the datasets, the dialogs and a
// view of the settings the application holds (read live, never copied).
#include "browser/ProgramState.h"
#include "common/core/CodeLists.h"
#include "common/core/NumberLocale.h"

#include <functional>
#include <string>

namespace fluvora {

struct Datasets;
class UiServices;

// Settings read by the browser and the editors but written elsewhere (settings.cfg, the info row, the
// maintenance login). The application hands in getters over its own state.
struct BrowserSettings {
    std::function<bool()> StorageOrderMode = [] { return false; };
    std::function<bool()> MaintenanceMode = [] { return false; };
    std::function<std::string()> CurrencyCode = [] { return std::string("HUF"); };
    std::function<int()> CurrencyDecimals = [] { return 0; };
    std::function<double()> CurrencyRate = [] { return 1.0; };
    std::function<double()> VatPercent = [] { return 0.0; };
    std::function<const ChimneyCodeNamePairs&()> ChimneyPairs;
};

struct BrowserContext {
    BrowserState& state;
    Datasets& datasets;
    UiServices& ui;
    const NumberLocale& locale;
    BrowserSettings settings;
};

} // namespace fluvora
