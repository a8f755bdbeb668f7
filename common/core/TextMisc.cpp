/*
 * Small text helpers: XML escaping byte by byte, joining address parts or two labels with
 * separators only between parts that are present, choosing one of two texts, and replacing each
 * item of a list in place.
 */
#include "common/core/TextMisc.h"

#include "common/core/TextTrim.h"

namespace fluvora {

std::string XmlEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Working byte by byte is enough for UTF-8, because the five escaped characters are ASCII and
    // never appear inside a multibyte sequence.
    for (char c : s) {
        switch (c) {
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string JoinAddress(std::string_view postcode, std::string_view town, std::string_view street) {
    const std::string_view p = TrimView(postcode);
    const std::string_view t = TrimView(town);
    const std::string_view s = TrimView(street);
    std::string out(p);
    // Example: ("1234", "", "Main") gives "1234 Main" and ("", "Town", "Main") gives "Town, Main".
    if (!p.empty() && (!t.empty() || !s.empty()))
        out.push_back(' ');
    out.append(t);
    if (!t.empty() && !s.empty())
        out.append(", ");
    out.append(s);
    return out;
}

std::string IfThenStr(bool condition, std::string_view a, std::string_view b) {
    return std::string(condition ? a : b);
}

std::string ChooseText(bool flag, std::string_view a, std::string_view b) {
    // The order is the reverse of IfThenStr: a set flag picks the second text.
    return std::string(flag ? b : a);
}

void MapStrings(std::vector<std::string>* list, TStrConvFunc f) {
    // A null list or a null function pointer leaves everything as it is.
    if (!list || !f)
        return;
    for (std::string& item : *list)
        item = f(item);
}

std::string JoinWithDash(std::string_view a, std::string_view b) {
    // Example: ("A", "") gives "A" with no dash.
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);
    std::string out(a);
    out += " - ";
    out += b;
    return out;
}

} // namespace fluvora
