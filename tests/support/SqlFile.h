#pragma once
#include <string>

namespace fluvora::test {

// Looks into a database file from outside the dataset layer, as an independent judge of what the program
// wrote. The first column of the first row as text: "<none>" without rows, "<null>" for NULL, "<error>: ..."
// when the statement does not prepare.
std::string SqlScalar(const std::string& file, const std::string& sql);
// Runs SQL on the file; throws std::runtime_error with SQLite's message when it fails.
void SqlExec(const std::string& file, const std::string& sql);

} // namespace fluvora::test
