/*
 * Substring searches that return 1-based byte positions, with 0 for absent. The case-insensitive
 * forms lower both texts with LowerText, which keeps byte lengths, so their positions hold in the
 * original text.
 */
#include "common/core/TextSearch.h"

#include "common/core/TextCase.h"

#include <string>

namespace fluvora {

std::size_t PosDefault(std::string_view sub, std::string_view s) {
    if (sub.empty())
        return 0;
    const std::size_t p = s.find(sub);
    // Example: "b" in "abc" is found at 1 and reported as 2.
    return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t PosText(std::string_view sub, std::string_view s) {
    return PosDefault(LowerText(sub), LowerText(s));
}

std::size_t LastPos(std::string_view sub, std::string_view s) {
    if (sub.empty())
        return 0;
    const std::size_t p = s.rfind(sub);
    return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t LastPosText(std::string_view sub, std::string_view s) {
    return LastPos(LowerText(sub), LowerText(s));
}

} // namespace fluvora
