#include "common/core/ChimneyDesignation.h"

#include "common/core/ResourceStrings.h"
#include "common/core/TextTrim.h"

namespace fluvora {

std::string ChimneyDesignation(std::string_view type1, std::string_view size1, std::string_view type2,
                               std::string_view size2, bool ventilated, std::string_view height,
                               std::string_view metreText) {
    const std::string_view t1 = TrimView(type1);
    const std::string_view t2 = TrimView(type2);
    std::string out(t1);
    out += TrimView(size1);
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

} // namespace fluvora
