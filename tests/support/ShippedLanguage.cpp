/*
 * Loads a shipped .lng file's Common and Resources sections, turns them into resource lines and
 * applies them to Resources(); the scope type resets those texts to their defaults on entry and on
 * exit.
 */
#include "support/ShippedLanguage.h"

#include "common/config/IniFile.h"
#include "common/core/ResourceStrings.h"
#include "common/lang/LanguageText.h"
#include "support/TempDir.h"

#include <vector>

namespace fluvora::test {

void LoadShippedLanguage(const std::string& name) {
    const IniFile ini(SourceDir() / "data" / "Languages" / (name + ".lng"));
    LanguageSections sections;
    sections.common = ini.ReadSectionValues("Common");
    sections.resources = ini.ReadSectionValues("Resources");
    std::vector<std::string> lines = LanguageResourceLines(sections);
    TranslateResourceStrings(Resources(), lines, false);
}

ShippedLanguage::ShippedLanguage(const std::string& name) {
    // Resetting first keeps the texts of an earlier language out of this one.
    Resources().resetToDefaults();
    LoadShippedLanguage(name);
}

ShippedLanguage::~ShippedLanguage() {
    Resources().resetToDefaults();
}

} // namespace fluvora::test
