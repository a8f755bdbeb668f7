// The message of a save refused for a record another copy deleted: each kind a save can edit or point at
// names its own record, in both shipped languages, and none reads as the message about a change; so does
// the message of a chosen tree node or grid row of such a record, which is no refusal.
#include "common/qt/CommonText.h"

#include "common/config/IniFile.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/RecordExistence.h"
#include "common/lang/LanguageText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

const TDataTable kKinds[] = {dtCustomers,      dtVendors,       dtPalettes, dtOffers,
                             dtOffersChimneys, dtChimneysParts, dtDiscounts};

// `check` with each shipped language file loaded, English first; the defaults come back afterwards.
void InEachLanguage(const std::function<void(bool english)>& check) {
    for (const char* file : {"English.lng", "Magyar.lng"}) {
        SCOPED_TRACE(file);
        LoadLanguage(file);
        check(std::string(file) == "English.lng");
    }
    Resources().resetToDefaults();
}

// Each kind's text (kKinds) is its own: not empty, no other kind's nor `anyRecord` (the text of a kind
// without one of its own), and translated (none of English's, which `english` collects, in another
// language).
void ExpectOwnTexts(const std::vector<QString>& texts, const QString& anyRecord, bool inEnglish,
                    std::set<QString>& english) {
    EXPECT_FALSE(anyRecord.isEmpty());
    std::set<QString> seen{anyRecord};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TDataTable kind = kKinds[i];
        EXPECT_FALSE(texts[i].isEmpty()) << kind;
        EXPECT_TRUE(seen.insert(texts[i]).second) << kind << " shares its text with another kind";
        if (inEnglish) {
            english.insert(texts[i]);
        } else {
            EXPECT_EQ(english.count(texts[i]), 0U) << kind << " is not translated";
        }
    }
}

std::vector<QString> TextsOfKinds(const std::function<QString(TDataTable)>& text) {
    std::vector<QString> texts;
    for (const TDataTable kind : kKinds)
        texts.push_back(text(kind));
    return texts;
}

QString Refusal(TDataTable kind) {
    return DeletedRecordText(RecordDeletedError(kind, 7));
}

TEST(DeletedRecordText, EachKindNamesItsOwnRecordInBothLanguages) {
    std::set<QString> english;
    InEachLanguage([&](bool inEnglish) {
        const std::vector<QString> texts = TextsOfKinds(Refusal);
        ExpectOwnTexts(texts, Refusal(dtParts), inEnglish, english);
        const QString changed = CommonText("swrnrecordchanged");
        for (const QString& text : texts)
            EXPECT_NE(text, changed);
    });
}

// A node or row of a deleted record names the record and says the list was read again: its own text per
// kind, translated, and never an editor's refusal (no editor is open, nothing was typed).
TEST(GoneRecordText, EachKindNamesItsOwnRecordAndNoneIsAnEditorsRefusal) {
    std::set<QString> english;
    InEachLanguage([&](bool inEnglish) {
        std::vector<QString> texts = TextsOfKinds(GoneRecordText);
        ExpectOwnTexts(texts, GoneRecordText(dtParts), inEnglish, english);
        texts.push_back(GoneRecordText(dtParts));
        const std::vector<QString> refusals = TextsOfKinds(Refusal);
        for (const QString& text : texts) {
            EXPECT_EQ(std::count(refusals.begin(), refusals.end(), text), 0) << text.toStdString();
            EXPECT_NE(text, Refusal(dtParts));
            if (inEnglish) {
                EXPECT_TRUE(text.endsWith("The list has been read again.")) << text.toStdString();
            }
        }
    });
}

} // namespace
