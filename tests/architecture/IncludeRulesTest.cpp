// The layering of ARCHITECTURE.md, checked on every source file: which folders a folder may include, and
// which folders must not include a Qt header. A new include that breaks the layering fails here, with the
// file, the line and the rule it breaks.
#include "support/ProjectSources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fluvora {
namespace {

namespace fs = std::filesystem;

// Each layer and the layers its files may include (its own included). Longer prefixes win.
const std::map<std::string, std::set<std::string>>& Layers() {
    // The six common floors. common/qt may include all of them, and every layer above them starts
    // from this set.
    static const std::set<std::string> common{"common/core",  "common/config", "common/lang",
                                              "common/state", "common/db",     "common/qt"};
    // base is taken by value, so the shared common set stays unchanged; with(common, {"xml"})
    // yields the six common folders plus xml.
    auto with = [](std::set<std::string> base, std::initializer_list<const char*> more) {
        base.insert(more.begin(), more.end());
        return base;
    };
    // Keys are the folder prefixes that LayerOf matches. Violations looks up the allowed set of
    // the including file's layer and tests it for the target's layer.
    static const std::map<std::string, std::set<std::string>> layers{
        {"common/core", {"common/core"}},
        {"common/config", {"common/core", "common/config", "common/lang"}},
        {"common/lang", {"common/core", "common/lang"}},
        {"common/state", {"common/core", "common/config", "common/state"}},
        {"common/db", {"common/core", "common/state", "common/db"}},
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
    // Matched with Under, so each entry covers every file below it; a file directly in "output" or
    // "configurator" is not Qt-free.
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

// True only when the path lies strictly below the folder: "xml/A.h" is under "xml", while "xml"
// itself and "xmlx/A.h" are not, since the character after the prefix must be a slash.
bool Under(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The layer of a path relative to the source folder ("" when the path is in none).
std::string LayerOf(const std::string& path) {
    // Keeps the longest key the path lies under; a path under no key, such as "Local.h" or
    // "vector", gives "".
    std::string best;
    for (const auto& [layer, allowed] : Layers())
        if (Under(path, layer) && layer.size() > best.size())
            best = layer;
    return best;
}

// One include directive: its 1-based line number, the text between its delimiters, and whether
// those delimiters were angle brackets.
struct Include {
    int line;
    std::string target;
    bool angled;
};

// Reads line by line. A directive may be indented with spaces or tabs, but "# include" with a gap
// is not recognized, and a line starting with a comment is skipped. A file that cannot be opened
// yields no includes.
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
        // A quote closes a quote and '<' is closed by '>'. A line lacking its closing delimiter
        // gives no include.
        const char close = text[open] == '<' ? '>' : '"';
        const auto end = text.find(close, open + 1);
        if (end != std::string::npos)
            out.push_back({line, text.substr(open + 1, end - open - 1), close == '>'});
    }
    return out;
}

// Old-style Qt names such as <qstring.h>: angled, starting with 'q', ending in ".h", with at least
// one character between, and only lower-case letters, digits or underscores there.
bool IsLowerCaseQtHeader(const Include& inc) {
    const std::string& t = inc.target;
    if (!inc.angled || t.size() < 4 || t[0] != 'q' || t.compare(t.size() - 2, 2, ".h") != 0)
        return false;
    // The range leaves out the leading 'q' and the trailing ".h".
    return std::all_of(t.begin() + 1, t.end() - 2, [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
               c == '_';
    });
}

// Angled names starting with 'Q' and an upper-case letter (<QString>), or with "Qt"
// (<QtCore/QByteArray>), or any lower-case Qt name. The size check guards target[1].
bool IsQtHeader(const Include& inc) {
    return (inc.angled && inc.target.size() > 1 && inc.target[0] == 'Q' &&
            (std::isupper(static_cast<unsigned char>(inc.target[1])) ||
             inc.target.compare(0, 2, "Qt") == 0)) ||
           IsLowerCaseQtHeader(inc);
}

bool InQtFreeFolder(const std::string& path) {
    return std::any_of(QtFreeFolders().begin(), QtFreeFolders().end(),
                       [&](const std::string& f) { return Under(path, f); });
}

// Only the dataset layer and the database builder talk to SQLite itself.
bool MayIncludeSqlite(const std::string& path) {
    // Under "tools" covers every sub-folder of tools, not only tools/dbbuild.
    return Under(path, "common/db") || Under(path, "tools");
}

// "configurator/editor/Editor.h" gives "configurator/editor"; a name with no slash gives "".
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// With no slash, find returns npos and the whole path is returned.
std::string TopFolderOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// One include that crosses from a sub-folder of a subsystem into another sub-folder of the same one.
struct FolderArrow {
    std::string from;
    std::string to;
    std::string where; // "file:line: " of the first include that draws it
};

// The arrows that lie on a circle: Tarjan's strongly connected components over the sub-folders.
std::vector<FolderArrow> ArrowsOnCircles(const std::vector<FolderArrow>& arrows) {
    // Maps each folder to the folders it includes.
    std::map<std::string, std::vector<std::string>> next;
    for (const FolderArrow& a : arrows)
        next[a.from].push_back(a.to);
    // index numbers the folders in visiting order. low is the smallest index reachable from a
    // folder through folders still on the stack. component is the number of the strongly connected
    // component a folder ends in.
    std::map<std::string, int> index, low, component;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int counter = 0, components = 0;
    // Held in std::function so the lambda can call itself.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        // For a folder that only appears as a target, next[v] inserts an empty list. Inserting
        // into a std::map leaves the lists being walked further up the recursion valid.
        for (const std::string& w : next[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        // v is the root of a component: everything pushed above it, and v itself, forms that
        // component.
        if (low[v] == index[v]) {
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                component[w] = components;
            } while (w != v);
            ++components;
        }
    };
    // Each arrow's source starts a walk unless an earlier walk reached it. Targets are reached
    // through their sources.
    for (const FolderArrow& a : arrows)
        if (!index.count(a.from))
            visit(a.from);
    std::vector<FolderArrow> out;
    // An arrow lies on a circle when both its ends share a component. In the test tree,
    // editor→parts and parts→editor share one; editor→pages does not, since pages leads nowhere.
    for (const FolderArrow& a : arrows)
        if (component[a.from] == component[a.to])
            out.push_back(a);
    return out;
}

// Every violation in the tree as "file:line: rule" lines.
std::vector<std::string> Violations(const fs::path& root) {
    std::vector<std::string> found;
    // Keyed by the pair of folders, and emplace keeps the location of whichever include of that
    // pair is met first, so each arrow is reported once.
    std::map<std::pair<std::string, std::string>, std::string> folderArrows;
    for (const fs::path& rel : test::ProjectSources(root)) {
        const std::string path = rel.generic_string();
        // "" when the file is outside every layer; the layer rule at the check below is then
        // skipped.
        const std::string layer = LayerOf(path);
        const bool qtFree = InQtFreeFolder(path);
        for (const Include& inc : Includes(root / rel)) {
            const std::string where = path + ":" + std::to_string(inc.line) + ": ";
            // The checks are independent, so one include can give several lines: <qwidget.h> in
            // output/documents is reported both as Qt in a Qt-free folder and as lower case.
            if (qtFree && IsQtHeader(inc))
                found.push_back(where + "Qt header <" + inc.target + "> in a Qt-free folder");
            if (IsLowerCaseQtHeader(inc))
                found.push_back(where + "Qt header <" + inc.target + "> in lower case");
            if (inc.angled && inc.target == "sqlite3.h" && !MayIncludeSqlite(path))
                found.push_back(where + "<sqlite3.h> outside common/db");
            if (inc.target.find("../") != std::string::npos || inc.target.rfind("./", 0) == 0)
                found.push_back(where + "relative include \"" + inc.target + "\"");
            // Project includes are written from the source folder, so a target's layer is read the
            // same way as a file's.
            const std::string target = LayerOf(inc.target);
            if (target.empty())
                continue; // a system header, a file beside this one, or a generated header
            // A project header in angle brackets is reported once, and no layer or folder check is
            // made on it.
            if (inc.angled) {
                found.push_back(where + "project header <" + inc.target + "> in angle brackets");
                continue;
            }
            // The Qt-free reach rule runs only when the layer rule passes. For
            // configurator/pricing/Up.h including "configurator/Record.h", configurator may
            // include configurator, but Record.h is in no Qt-free folder.
            if (!layer.empty() && !Layers().at(layer).count(target))
                found.push_back(where + layer + " includes \"" + inc.target + "\" of " + target);
            else if (qtFree && !InQtFreeFolder(inc.target))
                found.push_back(where + "Qt-free folder includes \"" + inc.target + "\" of a Qt folder");
            // Only quoted project headers get this far, so only they draw arrows.
            const std::string from = FolderOf(path), to = FolderOf(inc.target);
            const std::string subsystem = TopFolderOf(path);
            // Only arrows between two distinct sub-folders of the same top folder count. Files
            // lying directly in the top folder, and includes of them, draw none:
            // "configurator/Assembly.h" including quick/Flow.h adds nothing.
            if (from != to && from != subsystem && to != subsystem && TopFolderOf(inc.target) == subsystem)
                folderArrows.emplace(std::make_pair(from, to), where);
        }
    }
    std::vector<FolderArrow> arrows;
    for (const auto& [ends, where] : folderArrows)
        arrows.push_back({ends.first, ends.second, where});
    for (const FolderArrow& a : ArrowsOnCircles(arrows))
        found.push_back(a.where + "circle between sub-folders: " + a.from + " includes " + a.to +
                        ", which leads back");
    // Sorting makes the report, and the lists the tests expect, independent of the order in which
    // files are walked.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(IncludeRules, EveryFolderIncludesOnlyItsOwnAndLowerFloors) {
    const std::vector<std::string> found = Violations(test::SourceDir());
    std::string report;
    for (const std::string& v : found)
        report += v + "\n";
    // The report lists every violation, one per line, beside the failure.
    EXPECT_TRUE(found.empty()) << report;
}

// The check itself finds what it is meant to find: a small tree with one file of each kind of fault.
TEST(IncludeRules, TheCheckFindsQtInQtFreeFoldersAndIncludesOfHigherFloors) {
    test::TempDir dir;
    fs::create_directories(dir.file("xml"));
    fs::create_directories(dir.file("common/db"));
    fs::create_directories(dir.file("output/documents"));
    fs::create_directories(dir.file("browser"));
    // Only the Qt header is reported: xml may include common/core.
    dir.write("xml/Bad.cpp", "#include <QString>\n#include \"common/core/Format.h\"\n");
    dir.write("common/db/Up.h", "#pragma once\n#include \"common/qt/Session.h\"\n");
    // The directive is found despite its indentation. <vector> is not a Qt header.
    dir.write("output/documents/Doc.cpp", "  #include <QtCore/QByteArray>\n#include <vector>\n");
    // Nothing is reported: browser is not Qt-free, it may include output, and "Local.h" has no
    // layer.
    dir.write("browser/Fine.cpp",
              "#include <QWidget>\n#include \"output/PrintPort.h\"\n#include \"Local.h\"\n");
    dir.write("browser/Side.cpp", "#include \"configurator/pricing/ChimneyRecord.h\"\n");
    // Sorted, as Violations returns them.
    const std::vector<std::string> expected{
        "browser/Side.cpp:1: browser includes \"configurator/pricing/ChimneyRecord.h\" of configurator",
        "common/db/Up.h:2: common/db includes \"common/qt/Session.h\" of common/qt",
        "output/documents/Doc.cpp:1: Qt header <QtCore/QByteArray> in a Qt-free folder",
        "xml/Bad.cpp:1: Qt header <QString> in a Qt-free folder",
    };
    EXPECT_EQ(Violations(dir.path()), expected);
}

// The spelling and the shape of includes: project headers in quotes from the source folder, Qt headers by
// their class names, SQLite only in the dataset layer, no circle between the sub-folders of a subsystem,
// and a Qt-free folder reaching only Qt-free folders.
TEST(IncludeRules, TheCheckFindsMisspeltIncludesAndCirclesBetweenSubFolders) {
    test::TempDir dir;
    struct File {
        const char* path;
        const char* text;
    };
    // Some files break one rule and some show a passing case. common/db may include SQLite.
    // <QString> is allowed in browser. Editor.h includes pages one way and includes configurator's
    // top folder, which draws no arrow.
    const File files[] = {
        {"browser/Angled.cpp", "#include <output/PrintPort.h>\n#include <vector>\n"},
        {"browser/Relative.cpp", "#include \"../common/core/Format.h\"\n#include \"./Local.h\"\n"},
        {"browser/Lower.cpp", "#include <qstring.h>\n#include <QString>\n"},
        {"output/documents/Lower.cpp", "#include <qwidget.h>\n"},
        {"app/Db.cpp", "#include <sqlite3.h>\n"},
        {"common/db/Db.cpp", "#include <sqlite3.h>\n"},
        {"configurator/pricing/Up.h", "#include \"configurator/Record.h\"\n#include \"common/qt/Port.h\"\n"},
        {"configurator/editor/Editor.h",
         "#include \"configurator/pages/Page.h\"\n#include \"configurator/Record.h\"\n"},
        {"configurator/editor/Pricing.cpp", "#include \"configurator/parts/Parts.h\"\n"},
        {"configurator/parts/Parts.h", "#include \"configurator/editor/Editor.h\"\n"},
        {"configurator/quick/Flow.h", "#include \"configurator/editor/Editor.h\"\n"},
        {"configurator/Assembly.h", "#include \"configurator/quick/Flow.h\"\n"},
    };
    for (const File& f : files) {
        // Creates every parent folder of the file before writing it.
        fs::create_directories(dir.file(f.path).parent_path());
        dir.write(f.path, f.text);
    }
    // Sorted. The circle is reported once from each side, at the include that drew each arrow.
    const std::vector<std::string> expected{
        "app/Db.cpp:1: <sqlite3.h> outside common/db",
        "browser/Angled.cpp:1: project header <output/PrintPort.h> in angle brackets",
        "browser/Lower.cpp:1: Qt header <qstring.h> in lower case",
        "browser/Relative.cpp:1: relative include \"../common/core/Format.h\"",
        "browser/Relative.cpp:2: relative include \"./Local.h\"",
        "configurator/editor/Pricing.cpp:1: circle between sub-folders: configurator/editor includes "
        "configurator/parts, which leads back",
        "configurator/parts/Parts.h:1: circle between sub-folders: configurator/parts includes "
        "configurator/editor, which leads back",
        "configurator/pricing/Up.h:1: Qt-free folder includes \"configurator/Record.h\" of a Qt folder",
        "configurator/pricing/Up.h:2: Qt-free folder includes \"common/qt/Port.h\" of a Qt folder",
        "output/documents/Lower.cpp:1: Qt header <qwidget.h> in a Qt-free folder",
        "output/documents/Lower.cpp:1: Qt header <qwidget.h> in lower case",
    };
    EXPECT_EQ(Violations(dir.path()), expected);
}

} // namespace
} // namespace fluvora
