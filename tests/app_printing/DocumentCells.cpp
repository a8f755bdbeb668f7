/*
 * Cuts a cell's text out of one table-layout line, or finds the first line from a given index that
 * contains a fragment.
 */
#include "DocumentCells.h"

namespace fluvora::test {

std::string CellText(const std::string& line) {
    const std::size_t open = line.find('>');
    const std::size_t close = line.rfind("</col>");
    // Empty when either marker is missing or "</col>" comes first; "<col a>x</col>" gives open 6,
    // close 8, so substr(7, 1) is "x".
    return open == std::string::npos || close == std::string::npos || close < open
               ? std::string()
               : line.substr(open + 1, close - open - 1);
}

int LineOf(const std::vector<std::string>& lines, const std::string& part, int from) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].find(part) != std::string::npos)
            return i;
    return -1;
}

} // namespace fluvora::test
