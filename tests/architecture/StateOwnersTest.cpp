// Program state with one owner: the quick-offer choices (QuickMode and the quick offer, customer and
// vendor ids) are written only by the quick-offer flow (configurator/quick/); every other subsystem reads
// them, and a choice made elsewhere travels to the flow with its call. A new write elsewhere fails here,
// with the file and the line.
#include "support/ProjectSources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fluvora {
namespace {

namespace fs = std::filesystem;

const char* const kOwner = "configurator/quick/";

// Every write of a quick choice outside its owner as "file:line: text".
std::vector<std::string> ForeignWrites(const fs::path& root) {
    // A quick choice assigned (not compared) on the program state, by the names the state is reached by.
    // A struct of another subsystem that copies a choice to read it (in.QuickMode = s.QuickMode) writes
    // its own member, not the state.
    static const std::regex write(
        R"(\b(state|s|program|ctx_\.state|ctx\.state)\s*\.\s*(QuickMode|QuickOfferId|QuickCustomerId|QuickVendorId)\s*=[^=])");
    std::vector<std::string> found;
    for (const fs::path& rel : test::ProjectSources(root)) {
        const std::string path = rel.generic_string();
        if (path.rfind(kOwner, 0) == 0)
            continue;
        std::ifstream in(root / rel);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, write))
                found.push_back(path + ":" + std::to_string(n) + ": " + m[2].str());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(StateOwners, OnlyTheQuickOfferFlowWritesTheQuickChoices) {
    std::string report;
    for (const std::string& w : ForeignWrites(test::SourceDir()))
        report += w + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

// The check finds what it is meant to find, and passes reads, comparisons and the owner's own writes.
TEST(StateOwners, TheCheckFindsWritesOutsideTheFlow) {
    test::TempDir dir;
    fs::create_directories(dir.file("browser"));
    fs::create_directories(dir.file("configurator/quick"));
    dir.write("browser/Grid.cpp", "void F(ProgramState& s) {\n"
                                  "    s.QuickCustomerId = id;\n"
                                  "    if (s.QuickMode == true) {}\n"
                                  "    in.QuickMode = s.QuickMode;\n"
                                  "    ctx_.state.QuickMode = false;\n"
                                  "}\n");
    dir.write("configurator/quick/Flow.cpp", "void G(ProgramState& s) { s.QuickOfferId = -1; }\n");
    const std::vector<std::string> expected{"browser/Grid.cpp:2: QuickCustomerId",
                                            "browser/Grid.cpp:5: QuickMode"};
    EXPECT_EQ(ForeignWrites(dir.path()), expected);
}

} // namespace
} // namespace fluvora
