#include "output/documents/DocumentText.h"

#include "common/core/Cp1250.h"
#include "common/core/TextMisc.h"
#include "common/core/Utf8.h"

namespace fluvora {

namespace {

bool XmlAllows(char32_t c) {
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

std::string XmlSafeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t start = i;
        char32_t c = NextCodePoint(s, i);
        // A byte that is no UTF-8 (the walker steps over it alone) is a character of the legacy code page.
        if (c == kReplacementChar && i - start == 1)
            c = Cp1250ToUnicode(static_cast<unsigned char>(s[start]));
        if (!XmlAllows(c))
            continue;
        if (i - start > 1 || c < 0x80)
            out.append(s.substr(start, i - start));
        else
            AppendUtf8(out, c);
    }
    return out;
}

std::string XmlText(std::string_view s) {
    return XmlEscape(XmlSafeText(s));
}

} // namespace fluvora
