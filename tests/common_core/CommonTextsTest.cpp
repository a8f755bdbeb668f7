/*
 * Tests the registry of common texts. RegisterCommonTexts fills a ResourceStrings, and its names
 * must be lower case, carry the "common." prefix, appear once, and still hold their defaults. Code
 * lists and caption lists read from these texts are checked for size and content. One test uses
 * the process-wide Resources(): it overrides a text to show that caption helpers follow it, then
 * resets it. Templates are filled through Format with the Hungarian locale.
 */
#include "common/core/CommonTexts.h"
#include "common/core/CodeLists.h"
#include "common/core/Delimited.h"
#include "common/core/Format.h"
#include "common/core/ValueDomains.h"

#include <gtest/gtest.h>

#include <set>

#include "common/core/TextCase.h"

using namespace fluvora;

// Which texts the code asks for, and that each language file has them, is checked over the program's
// sources (tests/app/ProgramTextsTest.cpp); here the registry's own rules.
TEST(CommonTexts, IdentifiersAreLowerCaseAndRegisteredOnce) {
    ResourceStrings registry;
    RegisterCommonTexts(registry);
    const auto names = registry.names();
    ASSERT_FALSE(names.empty());
    for (const std::string& n : names) {
        EXPECT_EQ(n, LowerText(n)) << "identifiers are lower case";
        // rfind starting at position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(n.rfind("common.", 0), 0u) << n;
        // Nothing has been overridden yet, so each current text must equal its default.
        EXPECT_EQ(registry.get(n), registry.defaultText(n)) << n;
    }
    // The set shrinks only when a name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name twice";
    // Registering twice keeps one set.
    RegisterCommonTexts(registry);
    // A second registration must not append duplicates.
    EXPECT_EQ(registry.names().size(), names.size());
}

TEST(CommonTexts, BuiltInDefaults) {
    ResourceStrings registry;
    RegisterCommonTexts(registry);
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"common.serrfieldempty", "Field \"%s\" has to be filled."},
        {"common.scapversion", "v3.219"},
        {"common.scaplascoveritems", "None,Faced,Brickset"},
        {"common.scapcoveritems", "None,Brickset,Faced"},
        {"common.scapboolean", "No,Yes"},
        {"common.scaptablenames",
         "Customers,Vendors,Palettes,Chimney Types,Chimneys,Connections,Part Types,Parts,Part "
         "Keys,Glue Keys,Duxbo Ventbars,Offers,Offer's Chimneys,Chimney's Parts,Discounts"},
        {"common.serrdatabaseerror", "Database error!\r\n(SQL=\"%s\")\r\n(Error=\"%s\")"},
        {"common.serrdbnotfound", "Database file not found. (%s)"},
        {"common.scapdoublename", "DOUBLE"},
        {"common.scapchoose", "Kiv\xC3\xA1laszt"},
        {"common.spichorizontallogo", "Pics\\hu\\HorizontalLogo.png"},
        {"common.stxtprintvat", "VAT %g %%"},
        {"common.stxtoffernoteschanged", "Offer changed: "},
        {"common.scaprainprotectortypenames", "EV=Base,EVU=Universal,EVUSZ=Univ. spark protect"},
        {"common.srefhelpfile_miuserguide", ""},
        {"common.stxtprintfooter", ""},
    };
    // Stored texts keep their raw form: "%s" and "%%" placeholders, CR LF, and empty defaults are
    // compared as written.
    for (const auto& c : cases)
        EXPECT_EQ(registry.get(c.name), c.text) << c.name;
}

TEST(CommonTexts, CodeListsReadAsSpecifiedCodes) {
    ResourceStrings registry;
    RegisterCommonTexts(registry);
    const auto parts = ReadCodeList(registry.get("common.scapparttypenames"));
    // 60 codes in all; index 31 checks that a code written with escaped bytes comes through
    // unchanged.
    ASSERT_EQ(parts.size(), 60u);
    EXPECT_EQ(parts.front().code, "BR");
    EXPECT_EQ(parts.back().code, "EBGL14");
    EXPECT_EQ(parts[31].code, "\xC3\x89K");
    const std::string list = registry.get("common.scapparttypenames");
    const std::pair<const char*, const char*> given[] = {
        {"BR", "Guide-Tube Glue"},
        {"ECQV", "Unit Pack"},
        {"ECQRV", "Unit Pack"},
        {"BKU", "Light-Weight Concrete Trunk"},
        {"TBG", "Duxbo Connection Suit"},
        {"EV", "Rain Cover"},
        {"TTK", "Duxbo Estuarine Taper"},
        {"ELG", "WZO Actuating Suit(0.66LM)"},
        {"EBGF8", "WZO Connection Suit Uptake Rubber"},
        {"ETA", "WZO Complete, Cleaner Door"},
    };
    // Two codes share the caption "Unit Pack", so captions need not be unique per code.
    for (const auto& [code, caption] : given)
        EXPECT_EQ(CaptionOfCode(list, code), caption) << code;
    for (const auto& p : parts)
        EXPECT_FALSE(p.caption.empty()) << p.code;
    // The lower-case "qwz" still finds its caption, so code lookup here ignores case.
    EXPECT_EQ(CaptionOfCode(registry.get("common.scapchimneytypenames"), "qwz"), "Kaven WZO Chimney");
    EXPECT_EQ(CaptionOfCode(registry.get("common.scapconnectiontypenames"), "CS90"),
              "Uptake Adapter 90\xC2\xB0");
    EXPECT_EQ(ReadCaptionList(registry.get("common.scaptablenames")).size(), 15u);
    EXPECT_EQ(ReadCaptionList(registry.get("common.scaptransportpayitems")).size(), 2u);
    EXPECT_EQ(ReadCaptionList(registry.get("common.scapsizecodeitems")).size(), 4u);
    EXPECT_EQ(ReadCaptionList(registry.get("common.scapqwzdiameteritems")).size(), 4u);
    EXPECT_EQ(ReadCaptionList(registry.get("common.scapuptakeadapteritems")).size(), 3u);
}

TEST(CommonTexts, CaptionsFromTheProcessRegistryFollowALanguageFile) {
    // Resources() is shared by the whole process, which is why the override below is reset at the
    // end.
    ResourceStrings& registry = Resources();
    RegisterCommonTexts(registry);
    EXPECT_EQ(TableKindCaption(dtDiscounts), "Discounts");
    EXPECT_EQ(TableKindCaption(dtCustomers), "Customers");
    EXPECT_EQ(TableKindCaption(dtNone), "");
    EXPECT_EQ(CommonCaption("scaplascoveritems", cBrickset), "Brickset");
    EXPECT_TRUE(BoolCaptionIsTrue("Yes"));
    EXPECT_FALSE(BoolCaptionIsTrue("No"));
    // set returns true for a registered name; after it, "Nem" is the false caption and the English
    // "No" no longer matches it, so it counts as true.
    ASSERT_TRUE(registry.set("common.scapboolean", "Nem,Igen"));
    EXPECT_FALSE(BoolCaptionIsTrue("Nem"));
    EXPECT_TRUE(BoolCaptionIsTrue("No"));
    registry.resetToDefaults();
    // resetToDefaults restores "No,Yes", so "No" reads as false again.
    EXPECT_FALSE(BoolCaptionIsTrue("No"));
}

TEST(CommonTexts, TemplatesFillWithFormat) {
    ResourceStrings registry;
    RegisterCommonTexts(registry);
    const NumberLocale hu = NumberLocale::hungarian();
    // With the Hungarian locale, 3.67 prints as "3,67", and "%%" in the VAT template becomes a
    // single percent sign.
    EXPECT_EQ(Format(registry.get("common.serrfieldempty"), {"Name"}, hu),
              "Field \"Name\" has to be filled.");
    EXPECT_EQ(Format(registry.get("common.serrminheight"), {3.67}, hu),
              "Current settings need a minimal chimney height of 3,67.");
    EXPECT_EQ(Format(registry.get("common.stxtprintvat"), {27}, hu), "VAT 27 %");
    EXPECT_EQ(Format(registry.get("common.sokchineybatch"), {12}, hu),
              "All chimneys (12) generating successfully completed. !");
}
