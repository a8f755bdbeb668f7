#include "common/core/CommonTexts.h"
#include "common/core/CodeLists.h"
#include "common/core/Delimited.h"
#include "common/core/Format.h"
#include "common/core/ValueDomains.h"

#include <gtest/gtest.h>

#include <set>

#include "common/core/TextCase.h"

using namespace fluvora;

namespace {
// Every "common" text the program refers to by name.
const char* const kReferencedNames[] = {
    "common.scapaboutlastpricerefresh",
    "common.scapaddchimneyspart",
    "common.scapaddcustomer",
    "common.scapadddiscount",
    "common.scapaddoffer",
    "common.scapaddofferschimney",
    "common.scapaddpalette",
    "common.scapaddvendor",
    "common.scapapptitle",
    "common.scapboolean",
    "common.scapchimneysfields",
    "common.scapchimneyspartsfields",
    "common.scapchimneytypenames",
    "common.scapchimneytypesfields",
    "common.scapchoose",
    "common.scapconnectionsfields",
    "common.scapconnectiontypenames",
    "common.scapcoveritems",
    "common.scapcustomersfields",
    "common.scapdiscountfields",
    "common.scapdlgcancel",
    "common.scapdlgconfirm",
    "common.scapdlgerror",
    "common.scapdlginformation",
    "common.scapdlgno",
    "common.scapdlgok",
    "common.scapdlgwarning",
    "common.scapdlgyes",
    "common.scapdoublename",
    "common.scapduxboventbarsfields",
    "common.scapeditchimneyspart",
    "common.scapeditcustomer",
    "common.scapeditdiscounts",
    "common.scapeditoffer",
    "common.scapeditofferschimney",
    "common.scapeditpalette",
    "common.scapeditvendor",
    "common.scapexportexcelcaption",
    "common.scapexportpricescaption",
    "common.scapgluekeysfields",
    "common.scapglueneedednames",
    "common.scapimportpricescaption",
    "common.scapimportuserdata",
    "common.scapimportuserdatafromv1xx",
    "common.scaplascoveritems",
    "common.scapmaintenancemode",
    "common.scapmasterfiles",
    "common.scapoffernotesdefault",
    "common.scapoffers",
    "common.scapofferschimneysfields",
    "common.scapoffersfields",
    "common.scapoffervaliddefault",
    "common.scappalettesfields",
    "common.scappartkeysfields",
    "common.scappartsfields",
    "common.scapparttypenames",
    "common.scapparttypesfields",
    "common.scappassworddlg",
    "common.scappricevalid",
    "common.scapquick",
    "common.scapquickofferschimney",
    "common.scapqwzdiameteritems",
    "common.scaprainprotectortypenames",
    "common.scaprate",
    "common.scapratevalid",
    "common.scapreturn",
    "common.scapsizecodeitems",
    "common.scaptablenames",
    "common.scaptransportpayitems",
    "common.scapuptakeadapteritems",
    "common.scapvendorsfields",
    "common.scapversion",
    "common.scnfchimneyspartsmodified",
    "common.scnfchimneyspartsnotmoved",
    "common.scnfdeletechimneyspart",
    "common.scnfdeletecustomer",
    "common.scnfdeletediscount",
    "common.scnfdeleteoffer",
    "common.scnfdeleteofferschimney",
    "common.scnfdeletepalette",
    "common.scnfdeletevendor",
    "common.scnffileexists",
    "common.scnfsavechanges",
    "common.scnfuserdataimportoffers",
    "common.scnfuserdatawillbedeleted",
    "common.serraboutnegativeqty",
    "common.serrcalculatoranswerunreadable",
    "common.serrcalculatoranswerunusable",
    "common.serrchimneytoohigh",
    "common.serrchimneypricingmissing",
    "common.serrchineybatch",
    "common.serrcannotopenfile",
    "common.serrdatabaseerror",
    "common.serrdbbusy",
    "common.serrdbcorrupt",
    "common.serrdbnotfound",
    "common.serrdbreadonly",
    "common.serrdbupdate",
    "common.serrfieldempty",
    "common.serrfileiscorrupt",
    "common.serrfilenotexists",
    "common.serrfirstinitfailed",
    "common.serrimportcolumnmissing",
    "common.serrimportownfile",
    "common.serrimportrefused",
    "common.serrimporttablemissing",
    "common.serrimproperdatabase",
    "common.serrinfomainapsetting",
    "common.serrinsufficientrights",
    "common.serrinvalidnewpassword",
    "common.serrinvalidpassword",
    "common.serrinvalidsettingvalue",
    "common.serrminheight",
    "common.serrnotpricefile",
    "common.serrnullquantity",
    "common.serrofferspricesettings",
    "common.serrpasswordmismatch",
    "common.serrpricefilenoparts",
    "common.serrpriceratenotpositive",
    "common.serrworksheettoolarge",
    "common.serrzerocurrencyrate",
    "common.serrzeroquantity",
    "common.sfnexcelexport",
    "common.sinfexportingexcelsuccessful",
    "common.sinfexportingpricessuccessful",
    "common.sinfimportedpricecounts",
    "common.sinfimportingpricessuccessful",
    "common.sinfimportinguserdatasuccessful",
    "common.sokchineybatch",
    "common.spichorizontallogo",
    "common.spickavenwidelogo",
    "common.spicleftlogo",
    "common.spicrightlogo",
    "common.srefhelpfile_miapplicationtechnicqd",
    "common.srefhelpfile_miapplicationtechnicqvqrv",
    "common.srefhelpfile_miapplicationtechnicqwz",
    "common.srefhelpfile_michimneysystemspricelist",
    "common.srefhelpfile_michoiceofthechimney",
    "common.srefhelpfile_miqdchimneysystem",
    "common.srefhelpfile_miqrvchimneysystem",
    "common.srefhelpfile_miqvchimneysystem",
    "common.srefhelpfile_miqwzchimneysystem",
    "common.srefhelpfile_miuserguide",
    "common.stxtcockleadapter",
    "common.stxtoffernotes",
    "common.stxtoffernoteschanged",
    "common.stxtpassworddlg",
    "common.stxtprintaeratorflue",
    "common.stxtprintbraceset",
    "common.stxtprintbricksetcover",
    "common.stxtprintchimneydimensions",
    "common.stxtprintchimneyheight",
    "common.stxtprintchimneyoutersize",
    "common.stxtprintchimneyssumtotal",
    "common.stxtprintchimneysweepmaster",
    "common.stxtprintchimneytype",
    "common.stxtprintchimneyweight",
    "common.stxtprintchimneyweightperpcs",
    "common.stxtprintchineyset",
    "common.stxtprintclient",
    "common.stxtprintcm",
    "common.stxtprintcode",
    "common.stxtprintcommodity",
    "common.stxtprintconnections",
    "common.stxtprintcustomeraddress",
    "common.stxtprintcustomeremail",
    "common.stxtprintcustomername",
    "common.stxtprintcustomernote",
    "common.stxtprintcustomertelephone",
    "common.stxtprintdiscount",
    "common.stxtprintdiscountunitprice",
    "common.stxtprintenterprisesites",
    "common.stxtprintestuarinetaper",
    "common.stxtprintfacedcover",
    "common.sqtlocale",
    "common.stxtprintfm",
    "common.stxtprintfooter",
    "common.stxtprintgrosssaleprice",
    "common.stxtprintlasconnections",
    "common.stxtprintlistpricetotal",
    "common.stxtprintlm",
    "common.stxtprintmoulderring",
    "common.stxtprintname",
    "common.stxtprintnettsaleprice",
    "common.stxtprintnotes",
    "common.stxtprintoffergiven",
    "common.stxtprintoffername",
    "common.stxtprintoffervalid",
    "common.stxtprintorder",
    "common.stxtprintorderedchimneyquantity",
    "common.stxtprintorderlisttitle",
    "common.stxtprintowing",
    "common.stxtprintpackingcharges",
    "common.stxtprintpackingchargessumtotal",
    "common.stxtprintpackingitemnr",
    "common.stxtprintpalette",
    "common.stxtprintpalettecharge",
    "common.stxtprintpalettessumtotal",
    "common.stxtprintpartlisttitle",
    "common.stxtprintpcs",
    "common.stxtprintpressureuppercleanerdoor",
    "common.stxtprintproduct",
    "common.stxtprintquantity",
    "common.stxtprintquantityperchimney",
    "common.stxtprintsumquantity",
    "common.stxtprintsumtotal",
    "common.stxtprinttbgconnections",
    "common.stxtprinttotalwithdiscount",
    "common.stxtprintunitprice",
    "common.stxtprintuppercleanerdoor",
    "common.stxtprintvalue",
    "common.stxtprintvat",
    "common.stxtprintweightunit",
    "common.stxtuptakeadapter45degrees",
    "common.stxtuptakeadapter90degrees",
    "common.swrncannotdeletecustomer",
    "common.swrncannotdeletepalette",
    "common.swrncannotdeletevendor",
    "common.swrnchimneynumbervalue",
    "common.swrnchoosevendorfirst",
    "common.swrnmoulderringchecked",
    "common.swrnnewprices",
    "common.swrnofferscustomerchanged",
    "common.swrnparttypenotselected",
    "common.swrnrecordchanged",
    "common.swrntoomuchadapter",
    "common.swrnvariblenewprices",
};
} // namespace

TEST(CommonTexts, EveryReferencedNameIsRegistered) {
    ResourceStrings registry;
    RegisterCommonTexts(registry);
    const std::set<std::string> emptyByDefault = {"common.stxtprintfooter"};
    for (const char* name : kReferencedNames) {
        const bool known = !registry.defaultText(name).empty() || emptyByDefault.count(name) ||
                           std::string(name).find("srefhelpfile_") != std::string::npos;
        EXPECT_TRUE(known) << name;
        EXPECT_EQ(registry.get(name), registry.defaultText(name)) << name;
    }
    const auto names = registry.names();
    EXPECT_EQ(names.size(), std::size(kReferencedNames));
    for (const std::string& n : names)
        EXPECT_EQ(n, LowerText(n)) << "identifiers are lower case";
    // Registering twice keeps one set.
    RegisterCommonTexts(registry);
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
    for (const auto& c : cases)
        EXPECT_EQ(registry.get(c.name), c.text) << c.name;
}

TEST(CommonTexts, CodeListsReadAsSpecifiedCodes) {
    ResourceStrings registry;
    RegisterCommonTexts(registry);
    const auto parts = ReadCodeList(registry.get("common.scapparttypenames"));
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
    for (const auto& [code, caption] : given)
        EXPECT_EQ(CaptionOfCode(list, code), caption) << code;
    for (const auto& p : parts)
        EXPECT_FALSE(p.caption.empty()) << p.code;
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
    ResourceStrings& registry = Resources();
    RegisterCommonTexts(registry);
    EXPECT_EQ(TableKindCaption(dtDiscounts), "Discounts");
    EXPECT_EQ(TableKindCaption(dtCustomers), "Customers");
    EXPECT_EQ(TableKindCaption(dtNone), "");
    EXPECT_EQ(CommonCaption("scaplascoveritems", cBrickset), "Brickset");
    EXPECT_TRUE(BoolCaptionIsTrue("Yes"));
    EXPECT_FALSE(BoolCaptionIsTrue("No"));
    ASSERT_TRUE(registry.set("common.scapboolean", "Nem,Igen"));
    EXPECT_FALSE(BoolCaptionIsTrue("Nem"));
    EXPECT_TRUE(BoolCaptionIsTrue("No"));
    registry.resetToDefaults();
    EXPECT_FALSE(BoolCaptionIsTrue("No"));
}

TEST(CommonTexts, TemplatesFillWithFormat) {
    ResourceStrings registry;
    RegisterCommonTexts(registry);
    const NumberLocale hu = NumberLocale::hungarian();
    EXPECT_EQ(Format(registry.get("common.serrfieldempty"), {"Name"}, hu),
              "Field \"Name\" has to be filled.");
    EXPECT_EQ(Format(registry.get("common.serrminheight"), {3.67}, hu),
              "Current settings need a minimal chimney height of 3,67.");
    EXPECT_EQ(Format(registry.get("common.stxtprintvat"), {27}, hu), "VAT 27 %");
    EXPECT_EQ(Format(registry.get("common.sokchineybatch"), {12}, hu),
              "All chimneys (12) generating successfully completed. !");
}
