#pragma once
// What one run of the program works with: its state, its seven database connections and its dialogs.
// The application builds one and hands it by reference to every subsystem's pages, editors and handlers.
#include "common/state/AppState.h"

namespace fluvora {

struct Datasets;
class UiServices;

struct Session {
    Session(AppState& app, Datasets& datasets, UiServices& ui)
        : app(app), state(app.program), datasets(datasets), ui(ui), locale(app.locale) {}

    // Settings, info row, maintenance flag, type names, locale and the program state.
    AppState& app;
    // The program state of the main window (app.program).
    ProgramState& state;
    Datasets& datasets;
    UiServices& ui;
    // The user's number separators (app.locale).
    const NumberLocale& locale;
};

} // namespace fluvora
