#include "common/qt/CommonText.h"

#include "common/core/ResourceStrings.h"

namespace fluvora {

QString CommonText(const char* id) {
    return QString::fromStdString(ResStr("common", id));
}

} // namespace fluvora
