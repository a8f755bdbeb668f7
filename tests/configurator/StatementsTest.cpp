// The editor's statements run on a copy of the generated database: pallet norms, quoting of names, the
// working chimney's rows.
#include "common/db/Datasets.h"
#include "configurator/options/OptionStatements.h"
#include "configurator/options/PalletNorm.h"
#include "configurator/options/WorkingChimney.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

// Each test works on its own copy of the installed Hungarian user database, so the deletes and
// inserts of one test never reach another test or the fixture file.
class StatementsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // The member is declared after dir, so the temporary directory already exists when this path
    // is built.
    std::filesystem::path file = dir.file("dravolit.sdb");
    Datasets ds;

    void SetUp() override {
        // With its default options copy_file fails if the target exists, so the file name must be
        // new in each fixture's directory.
        std::filesystem::copy_file(test::BinaryDir() / "fixtures" / "db" / "installed_hu_userdata.sdb", file);
        // Points the datasets at the copy, so the statements under test and the Exec and Scalar
        // helpers see the same file.
        ds.SetFileName(file.string());
    }
    void Exec(const std::string& sql) { test::SqlExec(file.string(), sql); }
    std::string Scalar(const std::string& sql) { return test::SqlScalar(file.string(), sql); }
    // RAKLAP_DB of the first matching norm, -1 without one.
    int Norm(const PalletNormInput& in) {
        // Only the first row of the result counts; an empty result gives -1 instead of an error.
        Dataset& d = ds.dsWrk2;
        DatasetCloser closer(d);
        d.SetSQL(PalletNormSql(in));
        d.Open();
        return d.Eof() ? -1 : static_cast<int>(d.FieldByName("RAKLAP_DB").AsInteger());
    }
    int Norm(const char* t1, const char* s1, const char* t2, bool vent, const char* height) {
        // Heights are written with a decimal comma, as in "8,33", and parsed with the Hungarian
        // locale.
        return Norm(MakePalletNormInput(t1, s1, t2, vent, height, NumberLocale::hungarian()));
    }
};

TEST_F(StatementsTest, PalletNormsOfTheDemoCatalogue) {
    struct Case {
        const char *t1, *s1, *t2;
        bool vent;
        const char* height;
        int pallets;
    } cases[] = {
        {"QV", "18", "", false, "5", 1},       {"QRV", "12", "", false, "8,33", 2},
        {"QRV", "12", "", false, "8", 1},      {"QRV", "14", "", true, "12,33", 3},
        {"NV", "14", "", true, "7", 1}, // NV: no ventilation filter
        {"QRV", "14", "QRV", true, "6,33", 3}, {"QRV", "14", "QRV", true, "0", 2},
        {"QWZ", "22", "", false, "20", 3},
    };
    // The message names the failing case: {"QRV", "14", "QRV", true, "6,33"} prints "QRV14/QRV S
    // 6,33".
    for (const Case& c : cases)
        EXPECT_EQ(Norm(c.t1, c.s1, c.t2, c.vent, c.height), c.pallets)
            << c.t1 << c.s1 << "/" << c.t2 << (c.vent ? " S " : " ") << c.height;
}

TEST_F(StatementsTest, NormListsMatchWholeCodesAndNullsMatchEverything) {
    // The table is replaced with four rows whose last value is the RAKLAP_DB that Norm returns, so
    // each expectation shows which row matched.
    Exec("DELETE FROM RAKLAPNORMA; INSERT INTO RAKLAPNORMA VALUES "
         "(1, 'QV,QRV', NULL, NULL, NULL, NULL, NULL, 7), "
         "(1, 'QRVQV, NVQF1', NULL, NULL, NULL, NULL, NULL, 8), "
         "(1, NULL, 14, 14, 8.33, 8.33, 'N', 9), "
         "(2, NULL, NULL, NULL, NULL, NULL, NULL, 4)");
    EXPECT_EQ(Norm("QRV", "18", "", false, "12"), 7);
    EXPECT_EQ(Norm("QV", "18", "", false, "12"), 7);
    EXPECT_EQ(Norm("QV", "18", "", true, "12"), -1);    // a row without ventilation mark reads as 'N'
    EXPECT_EQ(Norm("NVQF1", "14", "", false, "3"), 8);  // a blank after the comma
    EXPECT_EQ(Norm("NVQ", "14", "", false, "8,33"), 9); // not inside NVQF1; 8,33 meets 8.33 to 8.33
    EXPECT_EQ(Norm("NVQ", "14", "", false, "8,67"), -1);
    EXPECT_EQ(Norm("NVQ", "16", "", false, "8,33"), -1);
    EXPECT_EQ(Norm("QRVB", "14", "", false, "8,33"), 9); // not inside QRV's list
    EXPECT_EQ(Norm("QV", "14", "NV", true, "30"), 4);    // two flues match any list
    // QV matches the list holding QV, never the code QRVQV: with only that list left there is no norm.
    Exec("DELETE FROM RAKLAPNORMA WHERE RAKLAP_DB IN (7, 9)");
    // Only the 'QRVQV, NVQF1' row and the two-flue row are left; a single QV flue matches neither
    // of them.
    EXPECT_EQ(Norm("QV", "14", "", false, "5"), -1);
}

TEST_F(StatementsTest, TheFirstNormIsTheSameWhateverTheIndexes) {
    Exec("DELETE FROM RAKLAPNORMA; INSERT INTO RAKLAPNORMA VALUES "
         "(1, NULL, NULL, NULL, 0, 10, NULL, 5), (1, NULL, NULL, NULL, 0, 10, NULL, 7)");
    EXPECT_EQ(Norm("QRV", "14", "", false, "5"), 5);
    // An index the planner may walk in another order does not change which row is first.
    Exec("CREATE INDEX raklapnorma_db ON RAKLAPNORMA (KURTOK_SZAMA, RAKLAP_DB DESC)");
    EXPECT_EQ(Norm("QRV", "14", "", false, "5"), 5);
}

TEST_F(StatementsTest, NamesWithQuotesReachSqlQuoted) {
    // The doubled quote stores a single apostrophe, so the name matches what DiscountPercentSql
    // receives unescaped.
    Exec("INSERT INTO engedmenyek (kemenykod, nev, szazalek) VALUES ('QV', 'O''Brien kedvezmény', 3.5)");
    Dataset& d = ds.dsWrk;
    {
        DatasetCloser closer(d);
        d.SetSQL(DiscountPercentSql("QV", "O'Brien kedvezmény"));
        d.Open();
        ASSERT_FALSE(d.Eof());
        EXPECT_EQ(d.FieldByName("szazalek").AsText(), "3.5");
    }
    {
        DatasetCloser closer(d);
        d.SetSQL(ChooseButtonsSql("KETTŐ'S", "NULL AS nev"));
        d.Open();
        std::string last;
        for (; !d.Eof(); d.Next())
            last = d.FieldByName("tipusnev").AsText();
        EXPECT_EQ(last, "KETTŐ'S");
    }
    {
        DatasetCloser closer(d);
        // The injected OR stays inside a quoted literal, so no flue type matches and the result is
        // empty.
        d.SetSQL(FlueTypesSql(2, "QRV' OR '1'='1", "14", true));
        d.Open();
        EXPECT_TRUE(d.Eof());
    }
}

TEST_F(StatementsTest, ClearingTheWorkingChimneyLeavesSavedRows) {
    // Adds working chimney -1 with two part rows and an orphan chimney 90 filed under offer -1;
    // both chimneys and both parts should go, while saved rows stay.
    Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (-1, 'w', 1), (90, 'orphan', -1); "
         "INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, mennyiseg, modositva) VALUES (-1, 1, 'T'), (-1, "
         "2, "
         "'F')");
    // Counts are taken first, so the expectations hold whatever number of rows this copy of the
    // database holds.
    const std::string chimneys = Scalar("SELECT count(*) FROM ajanlatkemenyei");
    const std::string parts = Scalar("SELECT count(*) FROM kemenyalkatreszei");
    ClearWorkingChimney(ds.dsWrk, -1);
    EXPECT_EQ(std::stoi(Scalar("SELECT count(*) FROM ajanlatkemenyei")), std::stoi(chimneys) - 2);
    EXPECT_EQ(std::stoi(Scalar("SELECT count(*) FROM kemenyalkatreszei")), std::stoi(parts) - 2);
    // A saved chimney outside the working one, key 1, is still present after the clear.
    EXPECT_EQ(Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon=1"), "1");
}

} // namespace
} // namespace fluvora
