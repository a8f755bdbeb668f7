/*
 * Packs command-line parameters into one text, each followed by "|", and unpacks such a text. A
 * round trip gives back the same list only when every parameter is non-empty and holds no "|".
 */
#include "app/SplitParams.h"

namespace fluvora {

std::string JoinParams(const std::vector<std::string>& params) {
    std::string out;
    for (const std::string& p : params)
        out.append(p).append("|");
    return out;
}

std::vector<std::string> SplitParams(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t bar; (bar = text.find('|', start)) != std::string_view::npos; start = bar + 1) {
        if (bar == start)
            break; // an empty parameter ends the list
        out.emplace_back(text.substr(start, bar - start));
    }
    return out;
}

} // namespace fluvora
