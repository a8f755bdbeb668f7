/*
 * Trims by narrowing a string_view, so each result points into the caller's storage and must not
 * outlive it.
 */
#include "common/core/TextTrim.h"

namespace fluvora {

namespace {
bool isWhite(char c) {
    // The unsigned cast keeps UTF-8 bytes 0x80 and above from counting as white; only 0x00-0x20
    // do.
    return static_cast<unsigned char>(c) <= ' ';
}
} // namespace

std::string_view TrimLeftView(std::string_view s) {
    while (!s.empty() && isWhite(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view TrimRightView(std::string_view s) {
    while (!s.empty() && isWhite(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view TrimView(std::string_view s) {
    return TrimRightView(TrimLeftView(s));
}

} // namespace fluvora
