/*
 * Empty text becomes SQL NULL; any other text becomes a quoted literal.
 */
#include "common/db/SqlText.h"

#include "common/core/Quoting.h"

namespace fluvora {

std::string SqlTextOrNull(std::string_view text) {
    return text.empty() ? std::string("Null") : QuoteWith(text, "'");
}

} // namespace fluvora
