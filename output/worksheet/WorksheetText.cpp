#include "output/worksheet/WorksheetText.h"

#include "common/core/Cp1250.h"

#include <algorithm>

namespace fluvora {

namespace {

// The next code point of well-formed UTF-8 at s[i], advancing i; false (i unchanged) when the bytes there
// are malformed: a stray continuation byte, a cut sequence, an overlong form, a surrogate or a value
// beyond U+10FFFF.
bool NextCodePoint(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, min = 0x80, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, min = 0x800, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, min = 0x10000, cp = lead & 0x07;
    } else {
        return false;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size())
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

bool ToCp1250(char32_t cp, unsigned char& byte) {
    switch (cp) {
    case 0x0218: // Ș
        cp = 0x015E;
        break;
    case 0x0219: // ș
        cp = 0x015F;
        break;
    case 0x021A: // Ț
        cp = 0x0162;
        break;
    case 0x021B: // ț
        cp = 0x0163;
        break;
    default:
        break;
    }
    return UnicodeToCp1250(cp, byte);
}

} // namespace

WorksheetTextResult AppendWorksheetText(std::string& out, std::string_view utf8, std::size_t maxCharacters) {
    WorksheetTextResult result;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // A run of ASCII goes over as it stands, in one piece.
        std::size_t run = i;
        const std::size_t runEnd = i + std::min(utf8.size() - i, maxCharacters - result.characters);
        while (run < runEnd && static_cast<unsigned char>(utf8[run]) < 0x80)
            ++run;
        out.append(utf8.data() + i, run - i);
        result.characters += run - i;
        i = run;
        if (i == utf8.size())
            break;
        if (result.characters == maxCharacters) {
            result.cut = true;
            break;
        }
        char32_t cp = 0;
        unsigned char byte = 0;
        if (!NextCodePoint(utf8, i, cp)) {
            ++i; // one malformed byte, one '?'
            out.push_back('?');
            ++result.replaced;
        } else if (ToCp1250(cp, byte)) {
            out.push_back(static_cast<char>(byte));
        } else {
            out.push_back('?');
            ++result.replaced;
        }
        ++result.characters;
    }
    return result;
}

} // namespace fluvora
