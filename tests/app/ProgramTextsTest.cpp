// Every text the program's code asks for is registered, and every shipped language file translates it: a
// lookup of a misspelt name shows the empty text, and a text a language file lacks stays English.
#include "app/AppContext.h"
#include "app/CaptionApplier.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextCase.h"
#include "common/lang/LanguageText.h"
#include "common/qt/Pictures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using namespace fluvora;

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct AskedText {
    std::string name; // "unit.identifier" as written, or the identifier alone
    std::string where;
};

// The texts the code of the program asks for: every string literal that names a text, by its full name
// ("common.scapquick") or by its identifier alone ("serrdbnotfound"). A literal that opens an entry of a
// built-in table ({"serrdbnotfound", "Database file not found. (%s)"}) defines the text rather than asks
// for it. `identifiers` are the registered identifiers; besides them every literal of the form the texts
// are named by ("s", the kind of text, the rest) counts, so a misspelt lookup is found too.
std::vector<AskedText> TextsTheCodeAsksFor(const fs::path& root, const std::set<std::string>& units,
                                           const std::set<std::string>& identifiers) {
    static const std::regex literal(R"re("([a-z][a-z0-9_]*)(\.[a-z0-9_]+)?")re");
    static const std::regex textForm("s(cap|cnf|err|fn|inf|ok|pic|qt|ref|txt|wrn|xe)[a-z0-9_]+");
    static const std::regex tableEntry(R"re(^\s*,\s*"([^"\\]|\\.)*[^a-z0-9_"]([^"\\]|\\.)*")re");
    std::vector<AskedText> asked;
    for (const char* folder : {"app", "browser", "common", "configurator", "output", "xml", "pdf"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string text = FileText(entry.path());
            const std::string file = fs::relative(entry.path(), root).generic_string();
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
                 it != std::sregex_iterator(); ++it) {
                const std::smatch& m = *it;
                const std::string head = m[1].str();
                if (m[2].matched) {
                    if (units.count(head))
                        asked.push_back({head + m[2].str(), file});
                    continue;
                }
                if (!identifiers.count(head) && !std::regex_match(head, textForm))
                    continue;
                const auto start = static_cast<std::size_t>(m.position(0));
                const auto before =
                    start == 0 ? std::string::npos : text.find_last_not_of(" \t\r\n", start - 1);
                const std::string after = text.substr(start + m.length(0), 400);
                if (before != std::string::npos && text[before] == '{' &&
                    std::regex_search(after, tableEntry))
                    continue; // a built-in table's own entry
                asked.push_back({head, file});
            }
        }
    }
    return asked;
}

TEST(ProgramTexts, EveryTextTheCodeAsksForIsRegisteredAndInEachLanguageFile) {
    PictureResources pictures;
    RegisterProgramResources(pictures);
    const ResourceStrings& registry = Resources();
    std::set<std::string> units, identifiers, fullNames;
    std::multimap<std::string, std::string> fullNamesOf;
    for (const std::string& name : registry.names()) {
        const auto dot = name.find('.');
        units.insert(name.substr(0, dot));
        identifiers.insert(name.substr(dot + 1));
        fullNames.insert(name);
        fullNamesOf.emplace(name.substr(dot + 1), name);
    }

    const std::vector<AskedText> asked = TextsTheCodeAsksFor(test::SourceDir(), units, identifiers);
    std::set<std::string> askedNames;
    for (const AskedText& a : asked) {
        if (a.name.find('.') != std::string::npos) {
            EXPECT_TRUE(fullNames.count(LowerText(a.name))) << a.where << " asks for " << a.name;
            askedNames.insert(LowerText(a.name));
            continue;
        }
        const auto [first, last] = fullNamesOf.equal_range(a.name);
        EXPECT_TRUE(first != last) << a.where << " asks for \"" << a.name << "\", which no unit registers";
        for (auto it = first; it != last; ++it)
            askedNames.insert(it->second);
    }
    // The scan sees the lookups of every unit: the messages, the documents' texts, the parser's errors.
    for (const char* name :
         {"common.serrdbnotfound", "common.stxtprintvat", "printpv.ssavefileas", "tablecell.serrtcpadding",
          "tableprinter.serrtprowtoohigh", "xmltree.sxenorootelement"})
        EXPECT_TRUE(askedNames.count(name)) << name;

    int languages = 0;
    for (const auto& entry : fs::directory_iterator(test::SourceDir() / "data" / "Languages")) {
        if (entry.path().extension() != ".lng")
            continue;
        ++languages;
        const std::string language = entry.path().filename().string();
        std::set<std::string> named;
        for (const std::string& line : LanguageResourceLines(ReadLanguageFile(entry.path().string())))
            named.insert(LowerText(line.substr(0, line.find('='))));
        for (const std::string& name : askedNames)
            EXPECT_TRUE(named.count(name)) << language << " has no text for " << name;
    }
    EXPECT_GE(languages, 2);
}

} // namespace
