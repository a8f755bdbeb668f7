/*
 * The second flue counts only when its trimmed type name is non-empty.
 */
#include "configurator/pricing/ChimneyRecord.h"

#include "common/core/TextTrim.h"

namespace fluvora {

bool ChimneyRecord::HasSecondFlue() const {
    return !TrimView(Flue[1].TypeName).empty();
}

} // namespace fluvora
