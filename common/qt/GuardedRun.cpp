/*
 * Runs a handler's work either through the handed-in runner, which then alone decides about
 * failures, or directly, catching std::exception.
 */
#include "common/qt/GuardedRun.h"

#include "common/qt/UiServices.h"

#include <exception>

namespace fluvora {

void RunGuarded(const GuardedRunner& runner, UiServices& ui, const std::function<void()>& work) {
    if (runner) {
        runner(work);
        return;
    }
    try {
        work();
    } catch (const std::exception& e) {
        ui.showError(QString::fromUtf8(e.what()));
    }
}

} // namespace fluvora
