/*
 * Decodes and encodes single UTF-8 code points. NextCodePoint checks the lead byte, whether enough
 * bytes remain, each continuation byte, and the range of the decoded value, in that order. It
 * moves i past the whole sequence only when every check passes, and otherwise past one byte with
 * U+FFFD. AppendUtf8 writes one to four bytes, replacing surrogates and values above U+10FFFF
 * first.
 */
#include "common/core/Utf8.h"

namespace fluvora {

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // byte(0) is read without a check, so callers must pass i < text.size(); later reads are
    // guarded by the check at 734.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // least is the smallest value this length may encode: C0 80 would decode to 0, below 0x80,
        // and is rejected as overlong.
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        // Continuation bytes (10xxxxxx) and leads F8-FF start no sequence.
        ++i;
        return kReplacementChar;
    }
    // This holds when fewer than extra bytes follow the lead: E2 82 at the very end leaves 2 <= 2.
    if (text.size() - i <= static_cast<std::size_t>(extra)) { // cut off at the end
        ++i;
        return kReplacementChar;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kReplacementChar;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // F4 90 80 80 decodes above 0x10FFFF, and ED A0 80 decodes to a surrogate; both are refused.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacementChar;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // For values up to 0x10FFFF, cp >> 18 is at most 4, so the lead stays within F0-F4.
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace fluvora
