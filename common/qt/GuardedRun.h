#pragma once
// Handlers run their work under the database error policy the main window hands in; where none was handed
// in (a page tested on its own), an escaping exception is shown with its own message. Nothing crosses the
// event loop either way.
#include <functional>

namespace fluvora {

class UiServices;

using GuardedRunner = std::function<void(const std::function<void()>&)>;

void RunGuarded(const GuardedRunner& runner, UiServices& ui, const std::function<void()>& work);

} // namespace fluvora
