#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace fluvora::dbbuild {

// What to build. The default is the shipped database: schema and catalogue from data/, every working
// table of the first-run copy empty (empty parts table), the country rows in the *_ALL tables.
struct BuildOptions {
    std::filesystem::path dataDir; // the data/ folder: schema/*.sql and catalogue/*.csv
    std::filesystem::path output;  // the database file written (replaced when it exists)
    // Non-empty: run the program's first-run country copy for this country, giving an installed database.
    std::string installCountry;
    // Folders of further CSV files (file name = table name) loaded after the copy, e.g. user data.
    std::vector<std::filesystem::path> rowDirs;
    // False: leave out the optional quick-order sequence table.
    bool withSequence = true;
    // Statements run last, e.g. to make an old-version fixture.
    std::vector<std::string> finalStatements;
};

// Builds the database into a temporary file next to the output and renames it into place.
// Throws std::runtime_error naming the failing file, table or statement.
void BuildDatabase(const BuildOptions& options);

// The statements of the first-run country copy for one country, in the program's order
// ("delete from ...", "insert into ... select ... where orszagkod='XX'").
std::vector<std::string> FirstRunCopyStatements(const std::string& country);

} // namespace fluvora::dbbuild
