/*
 * Tests for the language file helpers. LanguageFileName keeps names inside Languages/. Decoding
 * turns bars into line breaks and the escape into a bar. Caption lines of one form are resolved
 * against the Common section, decoded, and taken once each by their full name. Translating
 * resources replaces only texts registered by that name.
 */
#include "common/lang/LanguageText.h"

#include <gtest/gtest.h>

using namespace fluvora;

// ".lng" is appended under Languages/ even to an empty name. Any name with a slash, a backslash, a
// drive colon or ".." yields "" instead.
TEST(LanguageText, FileNameAndDecoding) {
    EXPECT_EQ(LanguageFileName("Magyar"), "Languages/Magyar.lng");
    EXPECT_EQ(LanguageFileName(""), "Languages/.lng");
    // Only files inside Languages/: anything that could point elsewhere names no file.
    for (const char* outside :
         {"../settings", "sub/Magyar", "..\\x", "C:\\lang\\Magyar", "/etc/passwd", "a..b"})
        EXPECT_EQ(LanguageFileName(outside), "") << outside;
    EXPECT_EQ(DecodeLanguageValue("one|two"), "one\r\ntwo");
    EXPECT_EQ(DecodeLanguageValue("a\xC2\xA4"
                                  "b"),
              "a|b");                                          // "¤" stands for a literal bar
    EXPECT_EQ(DecodeLanguageValue("|\xC2\xA4|"), "\r\n|\r\n"); // bars first, then the escaped ones
    // Other multi-byte UTF-8 sequences pass through untouched; only the exact escape sequence is
    // replaced.
    EXPECT_EQ(DecodeLanguageValue("\xC3\xA1rv\xC3\xADz"), "\xC3\xA1rv\xC3\xADz");
}

TEST(LanguageText, FormCaptionLinesResolveDecodeAndFilter) {
    LanguageSections f;
    f.common = {"app=Chimney", "sep=¤"};
    f.captions = {"fMain.fMain=<app> <APP> <none> <app", "FMAIN.bOCPrice=Price|now", "fSettings.bOK=OK",
                  "fMainX.bOK=no", "fMain.lBar=a<sep>b"};
    // The form part is matched ignoring case, so "FMAIN.bOCPrice" is kept while "fSettings" and
    // "fMainX" drop out, leaving 3 of the 5 lines.
    std::vector<std::string> lines = FormCaptionLines(f, "fMain");
    ASSERT_EQ(lines.size(), 3u);
    CaptionLines cl(lines);
    EXPECT_EQ(cl.Take("fMain.fMain"), "Chimney Chimney <none> <app");
    EXPECT_EQ(cl.Take("fmain.bocprice"), "Price\r\nnow");
    // "<sep>" resolves to the escape, which decoding then turns into a bar, so resolving runs
    // before decoding.
    EXPECT_EQ(cl.Take("fMain.lBar"), "a|b");
    // Take removes the line it returns, so asking again for that key in any case finds nothing.
    EXPECT_EQ(cl.Take("fMain.bOCPrice"), std::nullopt); // used once
}

TEST(LanguageText, CaptionKeysFirstWinsAndNeedFullName) {
    CaptionLines cl({"fMain.mMain.miExit=Kilépés", "fMain.miExit=wrong", "fMain.mMain.miExit=second"});
    EXPECT_EQ(cl.Take("fMain.mMain.miExit"), "Kilépés");
    // Of two lines with the same key, Take returns the first, then the next.
    EXPECT_EQ(cl.Take("fMain.mMain.miExit"), "second");
    EXPECT_EQ(cl.Take("fMain.mMain.miExi"), std::nullopt); // a prefix of a name is not the name
    // The remaining line is "fMain.miExit", which no request named, since a key needs its full
    // dotted path.
    EXPECT_EQ(cl.Count(), 1u);
}

TEST(LanguageText, ResourcesReplaceByNameOnly) {
    ResourceStrings reg;
    static const ResourceDef defs[] = {{"serrdbnotfound", "Database file not found. (%s)"},
                                       {"scapapptitle", "KAVEN Fluvora"}};
    reg.addUnit("common", defs);
    LanguageSections f;
    f.common = {"db=Adatbázis"};
    // Unit and name match case-blind; lines for unregistered names or other units set nothing.
    f.resources = {"COMMON.SERRDBNOTFOUND=<db> nem található. (%s)", "common.nosuchtext=x", "other.y=z"};
    std::vector<std::string> lines = LanguageResourceLines(f);
    TranslateResourceStrings(reg, lines, true);
    EXPECT_EQ(reg.get("common.serrdbnotfound"), "Adatbázis nem található. (%s)");
    EXPECT_EQ(reg.get("common.scapapptitle"), "KAVEN Fluvora"); // not named: unchanged
    EXPECT_EQ(lines.size(), 3u);                                // the used line is gone, Common kept
    // Unit and name are looked up case-blind; an unknown unit or name gives "".
    EXPECT_EQ(GetResourceStringValue(reg, "Common", "SErrDbNotFound"), "Adatbázis nem található. (%s)");
    EXPECT_EQ(GetResourceStringValue(reg, "nounit", "serrdbnotfound"), "");
    EXPECT_EQ(GetResourceStringValue(reg, "common", "nothing"), "");
}
