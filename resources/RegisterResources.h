#pragma once

namespace fluvora {
// Registers the main window's pictures (logos, chimney models and their marketing cards) by name, before
// any window exists.
void RegisterMainResources();
} // namespace fluvora
