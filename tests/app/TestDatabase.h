#pragma once
#include <filesystem>
#include <string>

namespace fluvora::test {

// A small database of the program's schema: the country tables hold HU and RO rows (a few parts, two
// chimney types, three chimneys), the working tables are empty (first-run state). `extraSql` runs last.
void BuildFirstRunDatabase(const std::filesystem::path& file, const std::string& extraSql = "");
// Runs SQL on a database file (raises on failure).
void ExecSql(const std::filesystem::path& file, const std::string& sql);
// The first column of the first row of a query, as text ("" without rows).
std::string QueryText(const std::filesystem::path& file, const std::string& sql);
// The file's bytes, to prove a database was not touched.
std::string FileBytes(const std::filesystem::path& file);

} // namespace fluvora::test
