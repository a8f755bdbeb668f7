#pragma once
// Database files for the import tests: copies of the generated fixtures and an outside look at their
// user tables.
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fluvora::test {

// build/fixtures/db/<fixture>.sdb copied into the folder under `name`.
std::filesystem::path CopyFixture(const TempDir& dir, const std::string& fixture, const std::string& name);

// Every row of the query, its columns joined by '|', NULL written as <null>.
std::vector<std::string> Rows(const std::filesystem::path& file, const std::string& sql);

// Rows as the import reads them from a source: NULL in a column declared INTEGER as 0, FLOAT as 0.0, any
// other as the empty text.
std::vector<std::string> RowsAsRead(const std::filesystem::path& file, const std::string& sql);

// All rows of the five user tables, the pallets and the discounts, in key order: equal fingerprints mean
// equal user data.
std::string UserDataFingerprint(const std::filesystem::path& file);

} // namespace fluvora::test
