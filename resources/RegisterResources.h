#pragma once

namespace fluvora {
class PictureResources;
// Registers the main window's pictures by name before any window exists: the logos, the chimney models of
// the choice page and their marketing cards, the two logos of the printed documents (LSLogo, RSLogo) and the
// printing page's button pictures.
void RegisterMainResources(PictureResources& resources);
} // namespace fluvora
