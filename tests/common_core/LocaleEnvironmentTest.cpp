#include "common/core/LocaleEnvironment.h"

#include <gtest/gtest.h>

using namespace fluvora;

TEST(LocaleEnvironment, TheLanguageDecidesOnlyWhereNobodyChoseALocale) {
    struct Case {
        LocaleEnvironment env;
        const char* languageLocale;
        const char* expected; // "" = the process's own conventions
    };
    const Case cases[] = {
        {{}, "hu", "hu"}, // nothing set at all, as on a fresh machine
        {{}, "en", "en"},
        {{"", "", "", "C"}, "hu", "hu"},
        {{"", "", "", "POSIX"}, "hu", "hu"},
        {{"", "", "", "C.UTF-8"}, "hu", "hu"},
        {{"C", "", "", ""}, "en", "en"},
        {{"", "", "", "en_US.UTF-8"}, "hu", ""},
        {{"", "", "", "en_US.UTF-8"}, "en", ""},
        {{"", "", "", "hu_HU.UTF-8"}, "hu", ""},
        {{"", "", "", "hu_HU.UTF-8"}, "en", ""},
        {{"C.UTF-8", "", "", "hu_HU.UTF-8"}, "en", "en"}, // LC_ALL overrides the chosen LANG
        {{"de_DE.UTF-8", "", "", "C"}, "hu", ""},         // ... and a chosen LC_ALL overrides a bare LANG
        {{"", "hu_HU.UTF-8", "", "C"}, "en", ""},         // numbers chosen on their own
        {{"", "", "en_GB.UTF-8", ""}, "hu", ""},          // dates chosen on their own
        {{"", "C", "POSIX", "C.utf8"}, "hu", "hu"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConventionsLocaleName(c.env, c.languageLocale), c.expected)
            << "LC_ALL=" << c.env.lcAll << " LC_NUMERIC=" << c.env.lcNumeric << " LC_TIME=" << c.env.lcTime
            << " LANG=" << c.env.lang << " language " << c.languageLocale;
}
