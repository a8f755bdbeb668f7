#pragma once

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fluvora::test {

// The program's own sources (.h and .cpp) below root, relative to it and sorted: tests, benchmarks, fuzz
// targets, data, scripts, build and hidden folders and a demo folder are not the program.
inline std::vector<std::filesystem::path> ProjectSources(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const std::set<std::string> skipped{"tests", "bench", "fuzz", "data", "scripts", "cmake", "demo"};
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), root);
        const std::string top = rel.begin()->string();
        if (it->is_directory() &&
            (skipped.count(top) || top.rfind("build", 0) == 0 || top.rfind(".", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = rel.extension().string();
        if (it->is_regular_file() && (ext == ".h" || ext == ".cpp"))
            found.push_back(rel);
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace fluvora::test
