#include "browser/import/ImportErrors.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"

namespace fluvora {

std::string FileNotExistsMessage(const std::string& fileName) {
    return Format(ResStr("common", "serrfilenotexists"), {fileName}, NumberLocale{});
}

std::string FileIsCorruptMessage(const std::string& fileName) {
    return Format(ResStr("common", "serrfileiscorrupt"), {fileName}, NumberLocale{});
}

} // namespace fluvora
