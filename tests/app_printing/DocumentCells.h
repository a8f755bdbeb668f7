#pragma once
// Reading a table-layout document as the printouts write it: one cell a line, "<col ...>text</col>".
#include <string>
#include <vector>

namespace fluvora::test {

// The text of a cell line: between its tag and "</col>".
std::string CellText(const std::string& line);

// The line holding `part` (from line `from` on), -1 when none does.
int LineOf(const std::vector<std::string>& lines, const std::string& part, int from = 0);

} // namespace fluvora::test
