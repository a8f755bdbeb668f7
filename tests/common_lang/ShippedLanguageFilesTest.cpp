// The language files shipped in data/Languages must stay in step with the built-in texts: every text they
// set exists, and every list text (code lists, caption lists, grid headers) has as many items as the
// built-in one, since the program reads those items by position (the part-type list, read by code, names
// at least every built-in code).
#include "common/config/IniFile.h"
#include "common/core/CodeLists.h"
#include "common/core/CommonTexts.h"
#include "common/core/Delimited.h"
#include "common/core/TextCase.h"
#include "common/lang/LanguageText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

using namespace fluvora;

namespace {

bool IsListText(const std::string& name) {
    for (const char* suffix : {"fields", "items", "names", "scapboolean"})
        if (name.size() >= std::string(suffix).size() &&
            name.compare(name.size() - std::string(suffix).size(), std::string::npos, suffix) == 0)
            return true;
    return false;
}

} // namespace

TEST(ShippedLanguageFiles, SetOnlyKnownTextsAndKeepListLengths) {
    ResourceStrings registry;
    RegisterCommonTexts(registry);
    const std::vector<std::string> known = registry.names();
    const auto folder = test::SourceDir() / "data" / "Languages";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".lng")
            continue;
        ++files;
        const IniFile ini(entry.path());
        LanguageSections sections;
        sections.common = ini.ReadSectionValues("Common");
        sections.resources = ini.ReadSectionValues("Resources");
        int lists = 0;
        for (const std::string& line : LanguageResourceLines(sections)) {
            const auto eq = line.find('=');
            ASSERT_NE(eq, std::string::npos) << line;
            const std::string name = line.substr(0, eq);
            if (name.rfind("common.", 0) != 0)
                continue; // Common-section helpers resolved into the list
            const bool isKnown = std::any_of(known.begin(), known.end(), [&](const std::string& k) {
                return EqualsIgnoreAsciiCase(k, name);
            });
            EXPECT_TRUE(isKnown) << entry.path().filename() << ": unknown text " << name;
            const std::string builtIn = registry.defaultText(name);
            if (isKnown && EqualsIgnoreAsciiCase(name, "common.scapparttypenames")) {
                // Read by code, not by position: the file names every built-in code and may name the
                // catalogue's further codes.
                ++lists;
                const std::vector<CodeCaption> given = ReadCodeList(line.substr(eq + 1));
                for (const CodeCaption& item : ReadCodeList(builtIn))
                    EXPECT_FALSE(CaptionOfCode(given, item.code).empty())
                        << entry.path().filename() << ": " << name << " lacks " << item.code;
            } else if (isKnown && IsListText(name)) {
                ++lists;
                EXPECT_EQ(SplitDelimited(line.substr(eq + 1), ',').size(),
                          SplitDelimited(builtIn, ',').size())
                    << entry.path().filename() << ": " << name;
            }
        }
        EXPECT_GT(lists, 20) << entry.path().filename();
    }
    EXPECT_GE(files, 2);
}

// A key set twice in one file is a translation that silently never shows: the first line wins.
TEST(ShippedLanguageFiles, NoKeyIsSetTwice) {
    const auto folder = test::SourceDir() / "data" / "Languages";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".lng")
            continue;
        const IniFile ini(entry.path());
        for (const char* section : {"Common", "Captions", "Resources"}) {
            std::vector<std::string> keys;
            for (const std::string& line : ini.ReadSectionValues(section))
                keys.push_back(LowerText(line.substr(0, line.find('='))));
            std::sort(keys.begin(), keys.end());
            const auto twice = std::adjacent_find(keys.begin(), keys.end());
            EXPECT_EQ(twice, keys.end()) << entry.path().filename() << " [" << section << "] sets "
                                         << (twice != keys.end() ? *twice : "") << " twice";
        }
    }
}

namespace {

// The resolved and decoded caption and resource lines of a language file, by lower-case key.
std::map<std::string, std::string> ShownTexts(const std::filesystem::path& file) {
    const IniFile ini(file);
    LanguageSections sections;
    sections.common = ini.ReadSectionValues("Common");
    sections.captions = ini.ReadSectionValues("Captions");
    sections.resources = ini.ReadSectionValues("Resources");
    std::set<std::string> forms;
    for (const std::string& line : sections.captions)
        forms.insert(line.substr(0, line.find('.')));
    std::vector<std::string> lines = LanguageResourceLines(sections);
    for (const std::string& form : forms)
        for (std::string& line : FormCaptionLines(sections, form))
            lines.push_back(std::move(line));
    std::map<std::string, std::string> texts;
    for (const std::string& line : lines) {
        const auto eq = line.find('=');
        texts.emplace(LowerText(line.substr(0, eq)), eq == std::string::npos ? "" : line.substr(eq + 1));
    }
    return texts;
}

// A button's caption as the user reads it: without its accelerator mark.
std::string Shown(std::string caption) {
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return caption;
}

bool IsButtonKey(const std::string& key) {
    const auto dot = key.rfind('.');
    return (key.rfind("common.scapdlg", 0) == 0 && key != "common.scapdlgconfirm" &&
            key != "common.scapdlgerror" && key != "common.scapdlginformation" &&
            key != "common.scapdlgwarning") ||
           (key.rfind("common.", 0) != 0 && dot != std::string::npos && key.size() > dot + 1 &&
            key[dot + 1] == 'b');
}

} // namespace

// One button meaning reads the same in every place of one language: the editors, the grid, the settings,
// the price settings and the message dialogs do not each find their own word for Cancel. A meaning is the
// English caption of the same button.
TEST(ShippedLanguageFiles, OneCaptionPerButtonMeaning) {
    const auto folder = test::SourceDir() / "data" / "Languages";
    const std::map<std::string, std::string> english = ShownTexts(folder / "English.lng");
    int buttons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".lng")
            continue;
        std::map<std::string, std::pair<std::string, std::string>> byMeaning; // meaning -> (key, caption)
        for (const auto& [key, caption] : ShownTexts(entry.path())) {
            const auto meaning = english.find(key);
            if (!IsButtonKey(key) || meaning == english.end())
                continue;
            ++buttons;
            const auto [first, inserted] =
                byMeaning.emplace(Shown(meaning->second), std::make_pair(key, Shown(caption)));
            EXPECT_TRUE(inserted || first->second.second == Shown(caption))
                << entry.path().filename() << ": \"" << Shown(meaning->second) << "\" reads \""
                << first->second.second << "\" (" << first->second.first << ") and \"" << Shown(caption)
                << "\" (" << key << ")";
        }
    }
    EXPECT_GT(buttons, 40);
}
