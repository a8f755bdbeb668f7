// The generated dravolit.sdb and its fixtures: integrity, first-run state, copied columns, the settings
// rows and the demo maintenance password.
#include "data/Sqlite.h"
#include "support/TempDir.h"
#include "tools/dbbuild/DatabaseBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace fluvora::test {
namespace {

// Each name resolves through DbFixture to fixtures/db/<name>.sdb in the build folder. The
// integrity test walks every entry, and the other tests open single fixtures by name.
const char* const kFixtures[] = {
    "firstrun",           "installed_hu",           "installed_ro",          "installed_hu_userdata",
    "installed_hu_noseq", "installed_hu_seq_norow", "installed_hu_version2", "installed_hu_badsignature",
    "userdata_version1"};

// The generated file sits directly in the build folder. Every test here opens it with SqliteDb's
// read-only default, so no test can change it for another.
std::filesystem::path ShippedDatabase() {
    return DataBinaryDir() / "dravolit.sdb";
}

TEST(Database, EveryGeneratedFilePassesIntegrityCheck) {
    // integrity_check answers with the single row "ok" when it finds nothing. Otherwise it returns
    // message rows, and Scalar takes only the first of them.
    EXPECT_EQ(SqliteDb(ShippedDatabase()).Scalar("PRAGMA integrity_check"), "ok");
    for (const char* name : kFixtures) {
        // Streaming the fixture name makes a failure say which file is damaged.
        EXPECT_EQ(SqliteDb(DbFixture(name)).Scalar("PRAGMA integrity_check"), "ok") << name;
    }
}

TEST(Database, ShippedFileIsInFirstRunState) {
    SqliteDb db(ShippedDatabase());
    // The first-run copy runs while the parts table is empty; its targets start empty too.
    for (const char* table : {"alkatreszek", "info", "eladok", "palettak", "kemenytipusok", "kemenyek",
                              "vevok", "ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei"}) {
        // Scalar returns text, so a count is compared as the string "0", not as a number.
        EXPECT_EQ(db.Scalar(std::string("select count(*) from ") + table), "0") << table;
    }
    // Each country must have exactly one settings row, and at least one row in each country-keyed
    // source table, selected by ORSZAGKOD.
    for (const char* country : {"HU", "RO"}) {
        const std::string where = std::string(" where ORSZAGKOD='") + country + "'";
        EXPECT_EQ(db.Scalar("select count(*) as DB from INFO_ALL" + where), "1") << country;
        EXPECT_GT(std::stoi(db.Scalar("select count(*) as DB from ELADOK_ALL" + where)), 0) << country;
        EXPECT_GT(std::stoi(db.Scalar("select count(*) as DB from PALETTAK_ALL" + where)), 0) << country;
        EXPECT_GT(std::stoi(db.Scalar("select count(*) from KEMENYTIPUSOK_ALL" + where)), 0) << country;
        EXPECT_GT(std::stoi(db.Scalar("select count(*) from ALKATRESZEK_ALL" + where)), 0) << country;
        EXPECT_EQ(db.Scalar("select PROGRAMINFO from INFO_ALL" + where), "dravolit");
        // The threshold is 3 because the installed_hu_version2 and userdata_version1 fixtures
        // carry lower versions, and only the shipped file must be current.
        EXPECT_GE(std::stoi(db.Scalar("select ADATBAZISVERZIO from INFO_ALL" + where)), 3);
        EXPECT_EQ(db.Scalar("select INITIALWARNING from INFO_ALL" + where), "T");
    }
    // These tables are counted without a country filter, so a single row from any country is
    // enough.
    for (const char* table :
         {"bekotesek", "alkatresztipusok", "alkatreszkulcsok", "ragasztok", "duxboszellozoracsok", "esovedok",
          "RAKLAPNORMA", "engedmenyek", "KEMENYEK_ALL"}) {
        EXPECT_GT(std::stoi(db.Scalar(std::string("select count(*) from ") + table)), 0) << table;
    }
    // The QUICK_ORDER_ID counter starts at 1000. The installed_hu_noseq and installed_hu_seq_norow
    // fixtures lack the table or the row.
    EXPECT_EQ(db.Scalar("select SEQ from KAVEN_SEQUENCE where name='QUICK_ORDER_ID'"), "1000");
}

TEST(Database, CopiedTablesHaveTheColumnsOfTheirTargets) {
    // Columns upper-cases names, so a difference only in letter case between two declarations
    // still counts as equal.
    SqliteDb db(ShippedDatabase());
    // "insert into info select * from info_all" needs the same columns in the same order.
    EXPECT_EQ(db.Columns("info"), db.Columns("INFO_ALL"));
    // The _ALL tables must end with ORSZAGKOD. The lambda drops that last name, so the rest has to
    // match the target's columns in order, for example [A, B, ORSZAGKOD] against [A, B].
    auto withoutCountry = [&](const char* table) {
        auto c = db.Columns(table);
        EXPECT_EQ(c.back(), "ORSZAGKOD") << table;
        c.pop_back();
        return c;
    };
    EXPECT_EQ(withoutCountry("ELADOK_ALL"), db.Columns("eladok"));
    EXPECT_EQ(withoutCountry("PALETTAK_ALL"), db.Columns("palettak"));
    EXPECT_EQ(withoutCountry("KEMENYTIPUSOK_ALL"), db.Columns("kemenytipusok"));
    EXPECT_EQ(withoutCountry("ALKATRESZEK_ALL"), db.Columns("alkatreszek"));
    // KEMENYEK_ALL has no trailing country column, so it is compared unchanged.
    EXPECT_EQ(db.Columns("KEMENYEK_ALL"), db.Columns("kemenyek"));
    EXPECT_EQ(db.Columns("v_alkatreszek_all"), db.Columns("alkatreszek"));
    // The batch inserts the view's rows into ajanlatkemenyei with the height put in as the fourth column.
    auto chimneyColumns = db.Columns("ajanlatkemenyei");
    // ASSERT stops the test before indexing or erasing when the count is wrong. With 44 columns,
    // removing MAGASSAG at index 3 leaves 43, which must equal the view's columns one by one.
    ASSERT_EQ(chimneyColumns.size(), 44u);
    EXPECT_EQ(chimneyColumns[3], "MAGASSAG");
    chimneyColumns.erase(chimneyColumns.begin() + 3);
    EXPECT_EQ(db.Columns("V_ALAPKEMENYEK"), chimneyColumns);
}

TEST(Database, DeclaredTypesAreTheOnesTheDatasetLayerConverts) {
    SqliteDb db(ShippedDatabase());
    for (const auto& table : db.Rows("select name from sqlite_master where type='table'")) {
        for (const auto& col : db.Rows("PRAGMA table_info(" + *table[0] + ")")) {
            const std::string name = col[1].value_or("");
            const std::string type = col[2].value_or("");
            // rfind(prefix, 0) == 0 is a prefix test. "VARCHAR(40)" passes, while "TEXT" or an
            // empty declared type fails.
            const bool known = type == "INTEGER" || type == "FLOAT" || type.rfind("VARCHAR(", 0) == 0;
            EXPECT_TRUE(known) << *table[0] << "." << name << " is " << type;
            // Key columns are spelled both ways across tables, so both spellings are checked.
            if (name == "azon" || name == "AZON") {
                EXPECT_EQ(type, "INTEGER") << *table[0];
            }
        }
    }
    // azon is the row id of every user table, so a new key is the last insert row id.
    for (const char* table : {"vevok", "eladok", "palettak", "ajanlatok", "ajanlatkemenyei",
                              "kemenyalkatreszei", "engedmenyek", "alkatreszek", "kemenyek"}) {
        const auto cols = db.Rows(std::string("PRAGMA table_info(") + table + ")");
        EXPECT_EQ(cols.at(0)[5].value_or(""), "1") << table << " key";
    }
}

// The value V of a maintenance password: sum of d(c_i) * 37^(i-1).
std::string PasswordValue(const std::string& password) {
    // The digit value d(c) is the character's index plus one, so '0' counts 1 and 'z' counts 36.
    // For example, "ab" gives 11 + 12 × 37 = 455.
    const std::string alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint64_t sum = 0;
    std::uint64_t weight = 1;
    for (char c : password) {
        // A character outside the alphabet makes find return npos. npos + 1 wraps to 0, so that
        // character adds nothing, though the weight still grows. Nine characters reach at most
        // 37^9, far below the uint64 limit.
        sum += (alphabet.find(c) + 1) * weight;
        weight *= 37;
    }
    return std::to_string(sum);
}

TEST(Database, SettingsRowsHoldTheDocumentedPasswordCode) {
    SqliteDb db(ShippedDatabase());
    // One row per country. Each JSZKOD must be exactly 20 decimal digits, and everything after its
    // first '0' must be the value of the demo password.
    for (const auto& row : db.Rows("select ORSZAGKOD, JSZKOD from INFO_ALL")) {
        const std::string code = row[1].value_or("");
        ASSERT_EQ(code.size(), 20u) << *row[0];
        const auto zero = code.find('0');
        // Asserting before substr keeps zero + 1 from being computed from npos.
        ASSERT_NE(zero, std::string::npos);
        EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_EQ(code.substr(zero + 1), PasswordValue("kaven2024")) << *row[0];
    }
}

TEST(Database, InstalledFixturesHoldOneCountry) {
    // An installed database holds only its own country: one info row, and as many parts as that
    // country has rows in ALKATRESZEK_ALL.
    SqliteDb hu(DbFixture("installed_hu"));
    EXPECT_EQ(hu.Scalar("select ORSZAGKOD from info"), "HU");
    EXPECT_EQ(hu.Scalar("select count(*) from info"), "1");
    EXPECT_EQ(hu.Scalar("select count(*) from alkatreszek"),
              hu.Scalar("select count(*) from ALKATRESZEK_ALL where ORSZAGKOD='HU'"));
    SqliteDb ro(DbFixture("installed_ro"));
    EXPECT_EQ(ro.Scalar("select PENZNEM from info"), "RON");
    // The RO fixture must contain neither of these chimney types, nor any chimney whose first type
    // is one of them.
    EXPECT_EQ(ro.Scalar("select count(*) from kemenytipusok where kod in ('QD','QWZ')"), "0");
    // Chimneys of types RO does not sell are left out; RN rows with a NULL second type are copied.
    EXPECT_EQ(ro.Scalar("select count(*) from kemenyek where KEMENYTIPUSKOD1 in ('QD','QWZ')"), "0");
    EXPECT_EQ(
        ro.Scalar("select count(*) from kemenyek where KEMENYTIPUSKOD1='RN' and KEMENYTIPUSKOD2 is null"),
        ro.Scalar("select count(*) from KEMENYEK_ALL where KEMENYTIPUSKOD1='RN'"));
    // At least one RO part name must contain ș or ă, so these letters came through the build
    // intact.
    EXPECT_EQ(ro.Scalar("select count(*) from alkatreszek where NEV like '%ș%' or NEV like '%ă%'") == "0",
              false);
}

// Each of these fixtures is checked for the one property the tests that use it depend on.
TEST(Database, OldAndBrokenFixturesDifferOnlyWhereIntended) {
    EXPECT_EQ(SqliteDb(DbFixture("installed_hu_version2")).Scalar("select ADATBAZISVERZIO from info"), "2");
    // The value differs from the shipped "dravolit" only in case, and the comparison is
    // case-sensitive.
    EXPECT_EQ(SqliteDb(DbFixture("installed_hu_badsignature")).Scalar("select programinfo from info"),
              "DRAVOLIT");
    EXPECT_EQ(SqliteDb(DbFixture("installed_hu_noseq"))
                  .Scalar("select count(*) from sqlite_master where tbl_name='KAVEN_SEQUENCE'"),
              "0");
    EXPECT_EQ(SqliteDb(DbFixture("installed_hu_seq_norow")).Scalar("select count(*) from KAVEN_SEQUENCE"),
              "0");
    SqliteDb v1(DbFixture("userdata_version1"));
    EXPECT_EQ(v1.Scalar("select adatbazisverzio from info"), "1");
    // A version-1 offer table has VALUTAERTEK but no PENZNEM. The fixture also keeps two offers to
    // migrate.
    const auto offerColumns = v1.Columns("ajanlatok");
    EXPECT_EQ(std::count(offerColumns.begin(), offerColumns.end(), "PENZNEM"), 0);
    EXPECT_EQ(std::count(offerColumns.begin(), offerColumns.end(), "VALUTAERTEK"), 1);
    EXPECT_EQ(v1.Scalar("select count(*) from ajanlatok"), "2");
}

// XX has no rows in the source data. The builder must throw std::runtime_error and leave no output
// file behind.
TEST(Database, BuilderRefusesACountryWithoutRows) {
    TempDir dir;
    dbbuild::BuildOptions o;
    o.dataDir = DataSourceDir() / "data";
    o.output = dir.file("xx.sdb");
    o.installCountry = "XX";
    EXPECT_THROW(dbbuild::BuildDatabase(o), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(o.output));
}

TEST(Database, UserDataRowsReferToPartsOfTheirType) {
    SqliteDb db(DbFixture("installed_hu_userdata"));
    EXPECT_EQ(
        db.Scalar("select count(*) from kemenyalkatreszei k join alkatreszek a on a.azon=k.alkatreszazon "
                  "where a.ALKATRESZTIPUSKOD <> k.kod"),
        "0");
    // -1 marks a link with no part and is left out of the existence check. Any other id must name
    // an existing part.
    EXPECT_EQ(db.Scalar("select count(*) from kemenyalkatreszei k where k.alkatreszazon <> -1 and not exists "
                        "(select 1 from alkatreszek a where a.azon=k.alkatreszazon)"),
              "0");
}

} // namespace
} // namespace fluvora::test
