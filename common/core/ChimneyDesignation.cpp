/*
 * Builds a chimney's short designation from its type codes, sizes, ventilation flag, height and
 * metre text, and checks whether a text has exactly that form. ChimneyDesignation trims each part
 * and joins them in a fixed order. HasDesignationForm parses the same shape backwards: it strips
 * the blank and metre suffix, splits at the first " - ", checks the word before it, then reads the
 * height as digits with an optional single decimal part.
 */
#include "common/core/ChimneyDesignation.h"

#include "common/core/ResourceStrings.h"
#include "common/core/TextCase.h"
#include "common/core/TextTrim.h"

#include <algorithm>

namespace fluvora {

std::string ChimneyDesignation(std::string_view type1, std::string_view size1, std::string_view type2,
                               std::string_view size2, bool ventilated, std::string_view height,
                               std::string_view metreText) {
    const std::string_view t1 = TrimView(type1);
    const std::string_view t2 = TrimView(type2);
    std::string out(t1);
    out += TrimView(size1);
    // Type 2 is left out when it matches type 1 ignoring case:
    // ("QRV","14","qrv","14",true,"8,33","m.") gives "QRV1414S - 8,33 m.".
    if (!EqualsIgnoreAsciiCase(t2, t1))
        out += t2;
    out += TrimView(size2);
    if (ventilated)
        out += 'S';
    out += " - ";
    out += TrimView(height);
    out += ' ';
    out += metreText;
    return out;
}

std::string ChimneyDesignation(std::string_view type1, std::string_view size1, std::string_view type2,
                               std::string_view size2, bool ventilated, std::string_view height) {
    return ChimneyDesignation(type1, size1, type2, size2, ventilated, height,
                              ResStr("common", "stxtprintfm"));
}

namespace {

// How many decimal digits s starts with.
std::size_t LeadingDigits(std::string_view s) {
    // find_first_not_of gives npos when every character is a digit, and min clamps that to the
    // size: "33" gives 2, "8,33" gives 1, "" gives 0.
    return std::min(s.find_first_not_of("0123456789"), s.size());
}

} // namespace

bool HasDesignationForm(std::string_view text, std::string_view metreText) {
    // Built by appending: GCC 12 at -O3 warns about the concatenation.
    std::string end = " ";
    end += metreText;
    // The text must be strictly longer than the suffix, so something always precedes " m.".
    if (text.size() <= end.size() || text.substr(text.size() - end.size()) != end)
        return false;
    text.remove_suffix(end.size());
    const std::size_t dash = text.find(" - ");
    // The first " - " is the split point, and a word that is empty or starts with a digit is
    // refused.
    if (dash == std::string_view::npos || dash == 0 || !IsAsciiLetter(text[0]))
        return false;
    for (const char c : text.substr(0, dash))
        if (!IsAsciiAlphaNum(c))
            return false;
    std::string_view height = text.substr(dash + 3);
    std::size_t digits = LeadingDigits(height);
    if (digits == 0)
        return false;
    height.remove_prefix(digits);
    if (height.empty())
        return true;
    if (height[0] != ',' && height[0] != '.')
        return false;
    height.remove_prefix(1);
    digits = LeadingDigits(height);
    // After the separator at least one digit must follow and nothing else: "8,33" passes, "8," and
    // "8,3x" fail.
    return digits > 0 && digits == height.size();
}

} // namespace fluvora
