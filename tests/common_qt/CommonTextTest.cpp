// The message of a save refused for a record another copy deleted: each kind a save can edit or point at
// names its own record, in both shipped languages, and none reads as the message about a change.
#include "common/qt/CommonText.h"

#include "common/config/IniFile.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/RecordExistence.h"
#include "common/lang/LanguageText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

using namespace fluvora;

namespace {

// The registry as the program has it after loading the language file.
void LoadLanguage(const char* file) {
    Resources().resetToDefaults();
    RegisterCommonTexts(Resources());
    const IniFile ini(test::SourceDir() / "data" / "Languages" / file);
    LanguageSections sections;
    sections.common = ini.ReadSectionValues("Common");
    sections.resources = ini.ReadSectionValues("Resources");
    std::vector<std::string> lines = LanguageResourceLines(sections);
    TranslateResourceStrings(Resources(), lines, false);
}

TEST(DeletedRecordText, EachKindNamesItsOwnRecordInBothLanguages) {
    const TDataTable kinds[] = {dtCustomers,      dtVendors,       dtPalettes, dtOffers,
                                dtOffersChimneys, dtChimneysParts, dtDiscounts};
    std::set<QString> english;
    for (const char* file : {"English.lng", "Magyar.lng"}) {
        SCOPED_TRACE(file);
        LoadLanguage(file);
        const QString changed = CommonText("swrnrecordchanged");
        const QString anyRecord = DeletedRecordText(RecordDeletedError(dtParts, 7));
        EXPECT_FALSE(anyRecord.isEmpty());
        std::set<QString> texts;
        for (const TDataTable kind : kinds) {
            const QString text = DeletedRecordText(RecordDeletedError(kind, 7));
            EXPECT_FALSE(text.isEmpty()) << kind;
            EXPECT_NE(text, changed) << kind;
            EXPECT_NE(text, anyRecord) << kind;
            EXPECT_TRUE(texts.insert(text).second) << kind << " shares its text with another kind";
            if (std::string(file) == "English.lng")
                english.insert(text);
            else
                EXPECT_EQ(english.count(text), 0U) << kind << " is not translated";
        }
    }
    Resources().resetToDefaults();
}

} // namespace
