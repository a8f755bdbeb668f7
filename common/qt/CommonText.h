#pragma once

#include <QString>

namespace fluvora {

// A text of the language file's common unit, as the widgets and dialogs take it.
QString CommonText(const char* id);

} // namespace fluvora
