#pragma once
#include "common/qt/Pictures.h"
#include "common/state/AppState.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace fluvora {

class TfMain;
class UiServices;

// Owns the program's state, its registered pictures and the main window for one run.
class AppContext {
public:
    explicit AppContext(UiServices& ui);
    ~AppContext();

    AppState& State() { return state_; }
    PictureResources& Pictures() { return pictures_; }
    UiServices& Ui() { return ui_; }
    // The main window, created with all its components (no start-up step has run yet).
    TfMain& CreateMainWindow();
    TfMain* MainWindow() { return main_.get(); }

    // One run as the program performs it: the single-instance decision, the start-up sequence, the shown
    // window until the event loop ends (runLoop), the close step. Returns the process's exit status:
    // 0 after a normal end or for a copy that handed over its parameters, 1 after a failed start.
    int Run(const QStringList& params, const std::function<int()>& runLoop);

private:
    UiServices& ui_;
    AppState state_;
    PictureResources pictures_;
    std::unique_ptr<TfMain> main_;
};

// Registers the program's texts and pictures (once per process).
void RegisterProgramResources(PictureResources& pictures);

} // namespace fluvora
