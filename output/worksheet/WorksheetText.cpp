#include "output/worksheet/WorksheetText.h"

#include "common/core/Cp1250.h"
#include "common/core/Utf8.h"

#include <algorithm>

namespace fluvora {

namespace {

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
        // A malformed byte comes back as U+FFFD, which the code page lacks: one '?' per such byte.
        const char32_t cp = NextCodePoint(utf8, i);
        unsigned char byte = 0;
        if (ToCp1250(cp, byte)) {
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
