// The demo catalogue answers what the editor and the documents ask of it.
#include "common/config/IniFile.h"
#include "common/core/CodeLists.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/lang/LanguageText.h"
#include "data/Sqlite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fluvora::test {
namespace {

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

// The editor's pallet-norm statement with its arguments.
std::string PalletNormSql(int flues, const std::string& code, const std::string& size,
                          const std::string& height, const std::string& ventilation) {
    const auto orNull = [](const std::string& v) { return v.empty() ? std::string("Null") : Quoted(v); };
    return "SELECT RAKLAP_DB FROM RAKLAPNORMA WHERE KURTOK_SZAMA = round(" + std::to_string(flues) +
           ") AND like( " + Quoted("%" + code + ",%") + " ,COALESCE(KURTOKOD," + Quoted(code) +
           ") || ',') AND round(COALESCE(" + orNull(size) +
           ",COALESCE(MERET_TOL,0))) between COALESCE(MERET_TOL,0) AND COALESCE(MERET_IG,30) AND ROUND(" +
           height +
           ",2) between COALESCE(MAGASSAG_TOL,0) AND COALESCE(MAGASSAG_IG,999) AND COALESCE(SZELLOZO,'N') = "
           "COALESCE(" +
           orNull(ventilation) + ",COALESCE(SZELLOZO,'N')) ";
}

TEST(Catalogue, TypeButtonsHaveTypesInBothCountries) {
    for (const char* fixture : {"installed_hu", "installed_ro"}) {
        SqliteDb db(DbFixture(fixture));
        for (const char* code : {"QRV", "QRVB", "RN", "QV", "NV", "NVQ", "NVQF1"}) {
            EXPECT_EQ(db.Scalar(std::string("select count(*) from kemenytipusok where kod='") + code + "'"),
                      "1")
                << fixture << " " << code;
            // Every type sells non-ventilated single flues.
            EXPECT_GT(
                std::stoi(db.Scalar(std::string("select count(*) from v_kemenyek where kemenytipuskod1='") +
                                    code + "' and kemenytipuskod2='' and szellozo=''")),
                0);
        }
        // One type is named differently from its code: it enters the code/name translation list.
        EXPECT_GT(
            db.Rows("SELECT kod || '=' || nev as kemeny from kemenytipusok where kod <> nev union SELECT nev "
                    "|| '=' || kod as kemeny from kemenytipusok where kod <> nev ")
                .size(),
            0u);
        EXPECT_GT(std::stoi(db.Scalar("select count(*) from v_kemenyek where kemenytipuskod2<>''")), 0);
        EXPECT_GT(
            std::stoi(db.Scalar("select count(*) from v_kemenyek where kemenytipuskod2='' and szellozo='S'")),
            0);
    }
}

TEST(Catalogue, ChimneyViewNeverHoldsNullWhereTheProgramComparesWithEmpty) {
    SqliteDb db(DbFixture("installed_hu"));
    EXPECT_EQ(db.Scalar("select count(*) from v_kemenyek where kemenytipuskod2 is null or meret2 is null or "
                        "szellozo is null or szellozo not in ('','S')"),
              "0");
    // RN rows carry NULL second flues in the table and are still found by equality with ''.
    EXPECT_NE(db.Scalar("SELECT azon FROM v_kemenyek WHERE kemenytipuskod1='RN' AND meret1='13' AND "
                        "kemenytipuskod2='' AND meret2='' AND szellozo=''"),
              "");
    // A withdrawn chimney is not offered.
    EXPECT_EQ(db.Scalar("select count(*) from v_kemenyek where kemenytipuskod1='QRV' and meret1='20'"), "0");
    EXPECT_EQ(db.Scalar("select count(*) from kemenyek where KEMENYTIPUSKOD1='QRV' and MERET1='20'"), "1");
}

TEST(Catalogue, PalletNormsGiveACountForEveryChimneyAndHeight) {
    for (const char* fixture : {"installed_hu", "installed_ro"}) {
        SqliteDb db(DbFixture(fixture));
        for (const auto& c :
             db.Rows("select kemenytipuskod1, meret1, kemenytipuskod2, szellozo from v_kemenyek")) {
            const std::string type = *c[0];
            const bool two = !c[2]->empty();
            std::string ventilation = *c[3] == "S" ? "S" : "N";
            if (two || type == "NV" || type == "NVQ") {
                ventilation.clear();
            }
            for (int thirds = 6; thirds <= 90; ++thirds) {
                const std::string height = std::to_string(thirds / 3) + (thirds % 3 == 0   ? ""
                                                                         : thirds % 3 == 1 ? ".33"
                                                                                           : ".67");
                const auto sql = two ? PalletNormSql(2, "", "", height, "")
                                     : PalletNormSql(1, type, *c[1], height, ventilation);
                const auto rows = db.Rows(sql);
                ASSERT_FALSE(rows.empty())
                    << fixture << " " << type << " " << *c[1] << " " << *c[2] << " " << height;
                EXPECT_GT(std::stoi(rows[0][0].value_or("0")), 0);
            }
        }
    }
}

TEST(Catalogue, PalletNormListMatchesEachListedCode) {
    SqliteDb db(DbFixture("installed_hu"));
    // The first row lists QV,QRV,QRVB,RN for sizes 16-20 up to 6 m: one pallet; NVQ falls to the general
    // rows.
    EXPECT_EQ(db.Rows(PalletNormSql(1, "QRV", "16", "5.67", "N")).at(0)[0], "1");
    EXPECT_EQ(db.Rows(PalletNormSql(1, "QV", "18", "6", "N")).at(0)[0], "1");
    EXPECT_EQ(db.Rows(PalletNormSql(1, "QRV", "14", "8.33", "N")).at(0)[0], "2");
    EXPECT_EQ(db.Rows(PalletNormSql(1, "QRV", "14", "8.33", "S")).at(0)[0], "2");
    EXPECT_EQ(db.Rows(PalletNormSql(2, "", "", "12.33", "")).at(0)[0], "4");
}

TEST(Catalogue, EveryPartKeyNamesAPartExceptTheOneLeftOut) {
    for (const char* fixture : {"installed_hu", "installed_ro"}) {
        SqliteDb db(DbFixture(fixture));
        const auto missing = db.Rows(
            "select k.ALKATRESZTIPUSKOD, k.MERETKOD from alkatreszkulcsok k where "
            "(k.KEMENYTIPUSKOD in (select kod from kemenytipusok) or (instr(k.KEMENYTIPUSKOD,'/') > 0 and "
            "substr(k.KEMENYTIPUSKOD,1,instr(k.KEMENYTIPUSKOD,'/')-1) in (select kod from kemenytipusok) and "
            "substr(k.KEMENYTIPUSKOD,instr(k.KEMENYTIPUSKOD,'/')+1) in (select kod from kemenytipusok))) "
            "and not exists (select 1 from alkatreszek a where a.ALKATRESZTIPUSKOD=k.ALKATRESZTIPUSKOD and "
            "a.MERETKOD=k.MERETKOD) group by 1, 2");
        ASSERT_EQ(missing.size(), 1u) << fixture;
        EXPECT_EQ(missing[0][0], "EVUSZ");
        EXPECT_EQ(missing[0][1], "20");
        // Every part type of the parts has a row in alkatresztipusok (the part grid joins them).
        EXPECT_EQ(
            db.Scalar("select count(*) from alkatreszek a where not exists (select 1 from alkatresztipusok t "
                      "where t.kod=a.alkatresztipuskod)"),
            "0");
    }
}

// The program rewrites the part types' names from its built-in list at every start; the catalogue ships
// the same names, so a part's line in a part list is named for what the part is before and after.
TEST(Catalogue, PartTypesCarryTheBuiltInNames) {
    RegisterCommonTexts(Resources());
    const std::vector<CodeCaption> builtIn =
        ReadCodeList(Resources().defaultText("common.scapparttypenames"));
    ASSERT_EQ(builtIn.size(), 60u);
    for (const char* fixture : {"firstrun", "installed_hu", "installed_ro"}) {
        SqliteDb db(DbFixture(fixture));
        for (const CodeCaption& item : builtIn) {
            EXPECT_EQ(db.Scalar("select lnev from alkatresztipusok where kod=" + Quoted(item.code)),
                      item.caption)
                << fixture << " " << item.code;
        }
        // The codes beyond the list (the price offer's adapter and connection codes among them) carry names
        // of their own.
        EXPECT_EQ(db.Scalar("select count(*) from alkatresztipusok where coalesce(lnev, '') = ''"), "0");
    }
    // The codes the price offer counts adapters and connections by have parts in both countries.
    for (const char* fixture : {"installed_hu", "installed_ro"}) {
        SqliteDb db(DbFixture(fixture));
        for (const char* code : {"FCD", "FCC", "CSK", "NVFCC", "NVFCCL"}) {
            EXPECT_NE(db.Scalar(std::string("select count(*) from alkatreszek where alkatresztipuskod=") +
                                Quoted(code)),
                      "0")
                << fixture << " " << code;
        }
    }
}

TEST(Catalogue, ConnectionPairsFollowTheTogetherFlag) {
    SqliteDb db(DbFixture("installed_hu"));
    auto allowed = [&](const char* kind1, int n1, const char* kind2, int n2) {
        return db.Scalar(
                   std::string("select count(*) as DB from V_BEKOTESEK_EGYUTT where kemenytipuskod1 = 'QRV' "
                               "and meret1 = '14' and bekotestipus1 = '") +
                   kind1 + "'  and szam1 = " + std::to_string(n1) + " and bekotestipus2='" + kind2 +
                   "' and szam2 = " + std::to_string(n2) + " ") != "0";
    };
    EXPECT_TRUE(allowed("CS90", 1, "CS45", 1));
    EXPECT_TRUE(allowed("CS90", 2, "CS45", 0));
    EXPECT_FALSE(allowed("CS90", 2, "CS45", 1));
    EXPECT_FALSE(allowed("CS90", 1, "CSK", 1));
    EXPECT_FALSE(allowed("CS90", 1, "BEK", 0)); // QRV takes no connections at all
}

TEST(Catalogue, PartLinesSumGeneratedAndHandEditedRows) {
    SqliteDb db(DbFixture("installed_hu_userdata"));
    const auto liner =
        db.Rows("select mennyiseg, kezi_mennyiseg from v_kemenyalkatreszei where ajanlatkemenyeazon=1 "
                "and ALKATRESZTIPUSKOD='FI'");
    ASSERT_EQ(liner.size(), 1u);
    EXPECT_EQ(liner[0][0], "19");
    EXPECT_EQ(liner[0][1], "-2");
    // A part the catalogue lacks keeps its line, with its type from the part row.
    EXPECT_EQ(db.Scalar("select count(*) from v_kemenyalkatreszei where alkatreszazon=-1 and "
                        "ALKATRESZTIPUSKOD='EVUSZ'"),
              "1");
    EXPECT_EQ(
        db.Scalar(
            "SELECT coalesce(round(sum(k.mennyiseg * a.suly),0),0) as osszsuly FROM v_kemenyalkatreszei "
            "k, alkatreszek a WHERE k.ajanlatkemenyeazon=1 and k.alkatreszazon=a.azon") != "0",
        true);
    EXPECT_EQ(db.Scalar("SELECT dimenziok FROM alkatreszek ak, v_kemenyalkatreszei vk WHERE ak.azon = "
                        "vk.alkatreszazon and vk.AJANLATKEMENYEAZON = 1 and ak.alkatresztipuskod='BKU'"),
              "50x50");
}

TEST(Catalogue, BasicChimneyBatchInsertsEveryBasicChimneyPerHeight) {
    TempDir dir;
    const auto copy = dir.file("batch.sdb");
    std::filesystem::copy_file(DbFixture("installed_hu"), copy);
    SqliteDb db(copy, true);
    const int basics = std::stoi(db.Scalar("select count(*) from V_ALAPKEMENYEK"));
    ASSERT_GT(basics, 0);
    for (const char* h : {"5", "5.33", "5.67", "6"}) {
        db.Exec(
            std::string("insert into AJANLATKEMENYEI SELECT AZON,NEV,AJANLATAZON,") + h +
            ",ENGEDMENY,MENNYISEG,EGYSEGAR,NETTOERTEK,HATASOS,TELJESITMENY,HATASOS2,TELJESITMENY2,"
            "TENGERSZINT,"
            "PALETTAAZON,PALETTAMENNYISEG,PALETTAEGYSEGAR,FUVARTIPUS,CSOMAGOLAS_AR,FUVARFORDULOK,KEMENYAZON,"
            "TISZTITOAJTO1,TISZTITOAJTO2,FUSTCSO1,FUSTCSO190,FUSTCSO145,FUSTCSO1CSK,BEKOTESEK1,NVQBEKOTESEK1,"
            "FUSTCSO2,FUSTCSO290,FUSTCSO245,FUSTCSO2CSK,BEKOTESEK2,NVQBEKOTESEK2,FUSTCSOGUMI1,FUSTCSOGUMI2,"
            "BETONFEDLAP,KONZOLLAP, ESOVEDO1, ESOVEDO2, MEREVITOSZETT, TISZTITOAJTOTIPUS1, "
            "TISZTITOAJTOTIPUS2, "
            "ZSALUZOGYURU FROM V_ALAPKEMENYEK");
    }
    EXPECT_EQ(db.Scalar("select count(*) from ajanlatkemenyei"), std::to_string(4 * basics));
    // Every row joins its catalogue chimney, as the batch's reload of each row needs.
    EXPECT_EQ(db.Scalar("select count(*) from ajanlatkemenyei ak, v_kemenyek k where ak.kemenyazon=k.azon"),
              std::to_string(4 * basics));
    EXPECT_EQ(
        db.Scalar(
            "select count(*) from ajanlatkemenyei where palettaazon not in (select azon from palettak)"),
        "0");
}

// The grids, the documents and the worksheet name a part by its type's name, which every start and every
// change of language rewrites from the language file's part-type list: a code the list lacks keeps the
// catalogue's English name in every language. Every part type of both countries' catalogues is named by
// every shipped language file, and a language other than English names none of them in English.
TEST(Catalogue, EveryPartTypeIsNamedInEveryShippedLanguage) {
    std::map<std::string, std::string> englishName; // code -> the catalogue's own name
    for (const char* fixture : {"installed_hu", "installed_ro"}) {
        SqliteDb db(DbFixture(fixture));
        for (const SqlRow& row : db.Rows("select kod, lnev from alkatresztipusok union select "
                                         "a.alkatresztipuskod, t.lnev from alkatreszek a left join "
                                         "alkatresztipusok t on t.kod=a.alkatresztipuskod"))
            englishName[row[0].value_or("")] = row[1].value_or("");
    }
    ASSERT_GT(englishName.size(), 60u);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "data" / "Languages")) {
        if (entry.path().extension() != ".lng")
            continue;
        ++files;
        const std::string language = entry.path().stem().string();
        const IniFile ini(entry.path());
        LanguageSections sections;
        sections.common = ini.ReadSectionValues("Common");
        sections.resources = ini.ReadSectionValues("Resources");
        std::string list;
        for (const std::string& line : LanguageResourceLines(sections))
            if (line.rfind("common.scapparttypenames=", 0) == 0)
                list = line.substr(line.find('=') + 1);
        const std::vector<CodeCaption> names = ReadCodeList(list);
        for (const auto& [code, catalogueName] : englishName) {
            const std::string caption = CaptionOfCode(names, code);
            EXPECT_FALSE(caption.empty()) << language << " names no part type " << code;
            if (language != "English" && !caption.empty()) {
                EXPECT_NE(caption, catalogueName) << language << " names " << code << " in English";
            }
        }
    }
    EXPECT_GE(files, 2);
}

} // namespace
} // namespace fluvora::test
