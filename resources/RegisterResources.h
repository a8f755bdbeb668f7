#pragma once

namespace fluvora {
class PictureResources;
// Registers the main window's pictures by name before any window exists: the logos, the chimney models of
// the choice page and their marketing cards, and the two logos of the printed documents (LSLogo, RSLogo).
void RegisterMainResources(PictureResources& resources);
} // namespace fluvora
