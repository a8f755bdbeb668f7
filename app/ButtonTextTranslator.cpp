/*
 * Gives the QPlatformTheme context's OK and Cancel texts the common resource words; any other
 * lookup returns an empty string, which Qt treats as no translation from this translator.
 */
#include "app/ButtonTextTranslator.h"

#include "common/core/ResourceStrings.h"

#include <cstring>

namespace fluvora {

QString ButtonTextTranslator::translate(const char* context, const char* sourceText, const char*, int) const {
    if (context == nullptr || sourceText == nullptr || std::strcmp(context, "QPlatformTheme") != 0)
        return {};
    const char* id = std::strcmp(sourceText, "OK") == 0       ? "scapdlgok"
                     : std::strcmp(sourceText, "Cancel") == 0 ? "scapdlgcancel"
                                                              : nullptr;
    return id != nullptr ? QString::fromStdString(ResStr("common", id)) : QString();
}

} // namespace fluvora
