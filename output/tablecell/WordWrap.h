#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// Width of a piece of text in pixels, as the cell's font measures it.
using TextWidthFn = std::function<int(std::string_view)>;

// Splits text into its lines at CR, LF or CR LF; a final line break adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

// A text's own lines, each stripped of trailing blanks and control characters and never broken: the
// lines of a cell that keeps them whole.
std::vector<std::string> KeptTextLines(std::string_view text);

// Breaks a cell's text into lines no wider than innerWidth. Each line of the text is first stripped of
// trailing blanks and control characters; then words move down one by one onto a new line, a word wider
// than the cell is broken between characters, and a single character wider than the cell stands alone
// (the painter clips it). The text's own line breaks stay, and a wrapped part never joins the following
// line. Text is UTF-8 and is only ever cut between characters. Fitting prefixes are found by galloping
// search, so long texts stay cheap.
std::vector<std::string> WrapTextLines(std::string_view text, int innerWidth, const TextWidthFn& width);

} // namespace fluvora
