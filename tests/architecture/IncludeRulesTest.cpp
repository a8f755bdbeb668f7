// The layering of ARCHITECTURE.md, checked on every source file: which folders a folder may include, and
// which folders must not include a Qt header. A new include that breaks the layering fails here, with the
// file, the line and the rule it breaks.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fluvora {
namespace {

namespace fs = std::filesystem;

// Each layer and the layers its files may include (its own included). Longer prefixes win.
const std::map<std::string, std::set<std::string>>& Layers() {
    static const std::set<std::string> common{"common/core",  "common/config", "common/lang",
                                              "common/state", "common/db",     "common/qt"};
    auto with = [](std::set<std::string> base, std::initializer_list<const char*> more) {
        base.insert(more.begin(), more.end());
        return base;
    };
    static const std::map<std::string, std::set<std::string>> layers{
        {"common/core", {"common/core"}},
        {"common/config", {"common/core", "common/config", "common/lang"}},
        {"common/lang", {"common/core", "common/lang"}},
        {"common/state", {"common/core", "common/config", "common/state"}},
        {"common/db", {"common/core", "common/db"}},
        {"common/qt", common},
        {"xml", {"common/core", "xml"}},
        {"pdf", {"common/core", "pdf"}},
        {"calculator", {"common/core", "calculator"}},
        {"output", with(common, {"xml", "pdf", "output"})},
        {"configurator", with(common, {"xml", "pdf", "output", "calculator", "configurator"})},
        {"browser", with(common, {"xml", "pdf", "output", "browser"})},
        {"app",
         with(common, {"xml", "pdf", "output", "calculator", "configurator", "browser", "app", "resources"})},
        {"resources", with(common, {"resources"})},
        {"tools", with(common, {"xml", "pdf", "calculator", "tools"})},
    };
    return layers;
}

// Folders whose files include no Qt header: the lower floors, and the logic folders of the Qt
// subsystems, which tests call without widgets.
const std::vector<std::string>& QtFreeFolders() {
    static const std::vector<std::string> folders{
        "common/core",
        "common/config",
        "common/lang",
        "common/state",
        "common/db",
        "xml",
        "pdf",
        "calculator",
        "tools/dbbuild",
        "output/tablecell",
        "output/documents",
        "output/worksheet",
        "output/printing",
        "configurator/options",
        "configurator/pricing",
        "configurator/prices",
        "configurator/quick/rules",
        "browser/import",
        "app/maintenance",
    };
    return folders;
}

bool Under(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The layer of a path relative to the source folder ("" when the path is in none).
std::string LayerOf(const std::string& path) {
    std::string best;
    for (const auto& [layer, allowed] : Layers())
        if (Under(path, layer) && layer.size() > best.size())
            best = layer;
    return best;
}

struct Include {
    int line;
    std::string target;
    bool angled;
};

std::vector<Include> Includes(const fs::path& file) {
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const auto hash = text.find_first_not_of(" \t");
        if (hash == std::string::npos || text.compare(hash, 8, "#include") != 0)
            continue;
        const auto open = text.find_first_of("<\"", hash + 8);
        if (open == std::string::npos)
            continue;
        const char close = text[open] == '<' ? '>' : '"';
        const auto end = text.find(close, open + 1);
        if (end != std::string::npos)
            out.push_back({line, text.substr(open + 1, end - open - 1), close == '>'});
    }
    return out;
}

bool IsQtHeader(const Include& inc) {
    return inc.angled && inc.target.size() > 1 && inc.target[0] == 'Q' &&
           (std::isupper(static_cast<unsigned char>(inc.target[1])) || inc.target.compare(0, 2, "Qt") == 0);
}

// Every violation in the tree as "file:line: rule" lines.
std::vector<std::string> Violations(const fs::path& root) {
    std::vector<std::string> found;
    const std::set<std::string> skipped{".git", "tests", "bench", "fuzz", "data", "scripts", "cmake", "demo"};
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), root);
        const std::string top = rel.begin()->string();
        if (it->is_directory() &&
            (skipped.count(top) || top.rfind("build", 0) == 0 || top.rfind(".", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = rel.extension().string();
        if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string path = rel.generic_string();
        const std::string layer = LayerOf(path);
        const bool qtFree = std::any_of(QtFreeFolders().begin(), QtFreeFolders().end(),
                                        [&](const std::string& f) { return Under(path, f); });
        for (const Include& inc : Includes(it->path())) {
            const std::string where = path + ":" + std::to_string(inc.line) + ": ";
            if (qtFree && IsQtHeader(inc))
                found.push_back(where + "Qt header <" + inc.target + "> in a Qt-free folder");
            if (inc.angled || layer.empty())
                continue;
            const std::string target = LayerOf(inc.target);
            if (target.empty())
                continue; // a file beside this one, or a generated header
            if (!Layers().at(layer).count(target))
                found.push_back(where + layer + " includes \"" + inc.target + "\" of " + target);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(IncludeRules, EveryFolderIncludesOnlyItsOwnAndLowerFloors) {
    const std::vector<std::string> found = Violations(test::SourceDir());
    std::string report;
    for (const std::string& v : found)
        report += v + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

// The check itself finds what it is meant to find: a small tree with one file of each kind of fault.
TEST(IncludeRules, TheCheckFindsQtInQtFreeFoldersAndIncludesOfHigherFloors) {
    test::TempDir dir;
    fs::create_directories(dir.file("xml"));
    fs::create_directories(dir.file("common/db"));
    fs::create_directories(dir.file("output/documents"));
    fs::create_directories(dir.file("browser"));
    dir.write("xml/Bad.cpp", "#include <QString>\n#include \"common/core/Format.h\"\n");
    dir.write("common/db/Up.h", "#pragma once\n#include \"common/qt/Session.h\"\n");
    dir.write("output/documents/Doc.cpp", "  #include <QtCore/QByteArray>\n#include <vector>\n");
    dir.write("browser/Fine.cpp",
              "#include <QWidget>\n#include \"output/PrintPort.h\"\n#include \"Local.h\"\n");
    dir.write("browser/Side.cpp", "#include \"configurator/ChimneyRecord.h\"\n");
    const std::vector<std::string> expected{
        "browser/Side.cpp:1: browser includes \"configurator/ChimneyRecord.h\" of configurator",
        "common/db/Up.h:2: common/db includes \"common/qt/Session.h\" of common/qt",
        "output/documents/Doc.cpp:1: Qt header <QtCore/QByteArray> in a Qt-free folder",
        "xml/Bad.cpp:1: Qt header <QString> in a Qt-free folder",
    };
    EXPECT_EQ(Violations(dir.path()), expected);
}

} // namespace
} // namespace fluvora
