// The basic-chimney batch's heights, inserts, counting and transaction, with a stand-in generator.
#include "PricesDb.h"

#include "common/core/Format.h"
#include "common/db/Dataset.h"
#include "configurator/prices/BasicChimneyBatch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <stdexcept>

using namespace fluvora;
using fluvora::test::PricesDb;

namespace {

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

TEST(BatchHeights, StepsOnWholeThirdsWithBothEndsIncluded) {
    struct Case {
        double from, till;
        std::vector<double> heights;
    };
    const Case cases[] = {
        {5, 5, {5}},
        {5, 6, {5, 5.33, 5.67, 6}},
        {5.33, 5.67, {5.33, 5.67}},
        {5.67, 7, {5.67, 6, 6.33, 6.67, 7}},
        {6, 5, {}},
        {5.34, 6, {5.67, 6}}, // above a third: the next third
        {5, 5.32, {5}},       // below a third: the last one under it
        {0, 0.67, {0, 0.33, 0.67}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchHeights(c.from, c.till), c.heights) << c.from << ".." << c.till;
}

TEST(BatchHeights, TwoToThirtyMetresGivesEveryThirdOnce) {
    const std::vector<double> h = BatchHeights(2, 30);
    ASSERT_EQ(h.size(), 85u); // 28 metres of 3 thirds, plus the end
    EXPECT_EQ(h.front(), 2);
    EXPECT_EQ(h.back(), 30);
    for (std::size_t i = 0; i < h.size(); ++i) {
        const int whole = static_cast<int>(2 + i / 3);
        const double expected[] = {static_cast<double>(whole), whole + 0.33, whole + 0.67};
        EXPECT_DOUBLE_EQ(h[i], expected[i % 3]) << i;
    }
}

TEST(BatchHeights, InsertStatementTakesTheHeightAsItsNumberParameter) {
    // The height is bound as a number, so no locale's separator can reach the statement (the batch tests
    // below read the stored heights back).
    const std::string sql = BasicChimneysInsertSql();
    EXPECT_EQ(
        sql.rfind(
            "insert into AJANLATKEMENYEI SELECT ?2 + row_number() OVER (),NEV,AJANLATAZON,?1,ENGEDMENY,", 0),
        0u)
        << sql;
    EXPECT_EQ(sql.substr(sql.size() - 20), " FROM V_ALAPKEMENYEK");
}

// Writes one part row per chimney through the batch's dataset, refuses the chimneys whose name the test
// picks, and can fail with a database-like error at a given call.
class FakeGenerator : public BatchChimneyGenerator {
public:
    std::vector<std::int32_t> calls;
    std::string refuseName;
    std::size_t throwAt = 0; // 1-based call that raises; 0 for none
    std::vector<InfoSettings> pricedIn;

    void PriceIn(const InfoSettings& stored) override { pricedIn.push_back(stored); }

    bool GenerateParts(Dataset& ds, std::int32_t chimneyId) override {
        calls.push_back(chimneyId);
        if (throwAt && calls.size() == throwAt)
            throw std::runtime_error("calculator gone");
        ds.SetSQL(FormatSQL("SELECT nev FROM ajanlatkemenyei WHERE azon=%d", {chimneyId}));
        ds.Open();
        const std::string name = ds.FieldByName("nev").AsText();
        ds.Close();
        if (!refuseName.empty() && name == refuseName)
            return false;
        ds.SetSQL(FormatSQL("INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, alkatreszazon, mennyiseg) "
                            "VALUES (%d, 1, 1)",
                            {chimneyId}));
        ds.Execute();
        return true;
    }
};

TEST(BasicChimneyBatch, ReplacesAllOffersWithTheBasicChimneysAtEveryHeight) {
    PricesDb db("installed_hu_userdata");
    ASSERT_NE(db.Scalar("SELECT count(*) FROM ajanlatok"), "0");
    const int basics = std::stoi(db.Scalar("SELECT count(*) FROM V_ALAPKEMENYEK"));
    FakeGenerator generator;
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    const BasicChimneyBatchResult r =
        RunBasicChimneyBatch(db.ds().dsCpy, 5, 6, generator, [&](std::size_t done, std::size_t total) {
            progress.emplace_back(done, total);
        });

    EXPECT_EQ(r.heights, 4u);
    EXPECT_EQ(r.done, static_cast<std::size_t>(4 * basics));
    EXPECT_EQ(r.failed, 0u);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatok"), "0");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei"), std::to_string(4 * basics));
    EXPECT_EQ(db.Scalar("SELECT group_concat(h, ';') FROM (SELECT DISTINCT magassag h FROM ajanlatkemenyei "
                        "ORDER BY h)"),
              "5.0;5.33;5.67;6.0");
    EXPECT_EQ(
        db.Scalar("SELECT count(*) FROM (SELECT nev FROM ajanlatkemenyei GROUP BY nev HAVING count(*) = 4)"),
        std::to_string(basics));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE ajanlatazon <> 0"), "0");
    // New keys, each chimney generated once, and only the generated part rows remain.
    EXPECT_GT(std::stoi(db.Scalar("SELECT min(azon) FROM ajanlatkemenyei")), 0);
    EXPECT_EQ(std::set<std::int32_t>(generator.calls.begin(), generator.calls.end()).size(),
              generator.calls.size());
    EXPECT_EQ(generator.calls.size(), r.done);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei"), std::to_string(4 * basics));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon NOT IN (SELECT azon "
                        "FROM ajanlatkemenyei)"),
              "0");
    ASSERT_EQ(progress.size(), generator.calls.size());
    EXPECT_EQ(progress.back(), std::make_pair(r.done, r.done));
    // The generator prices in the settings the batch read stored, told once.
    ASSERT_EQ(generator.pricedIn.size(), 1u);
    EXPECT_EQ(generator.pricedIn[0].CurrencyCode + "/" +
                  std::to_string(generator.pricedIn[0].CurrencyDecimals),
              db.Scalar("SELECT penznem || '/' || tizedesjegyek FROM info"));

    // Every height holds exactly the rows the view describes (all but key and height), in the view's order:
    // as a plain insert from the view stores them in another copy of the database.
    const std::string columns =
        "NEV,AJANLATAZON,ENGEDMENY,MENNYISEG,EGYSEGAR,NETTOERTEK,HATASOS,TELJESITMENY,HATASOS2,TELJESITMENY2,"
        "TENGERSZINT,PALETTAAZON,PALETTAMENNYISEG,PALETTAEGYSEGAR,FUVARTIPUS,CSOMAGOLAS_AR,FUVARFORDULOK,"
        "KEMENYAZON,TISZTITOAJTO1,TISZTITOAJTO2,FUSTCSO1,FUSTCSO190,FUSTCSO145,FUSTCSO1CSK,BEKOTESEK1,"
        "NVQBEKOTESEK1,FUSTCSO2,FUSTCSO290,FUSTCSO245,FUSTCSO2CSK,BEKOTESEK2,NVQBEKOTESEK2,FUSTCSOGUMI1,"
        "FUSTCSOGUMI2,BETONFEDLAP,KONZOLLAP,ESOVEDO1,ESOVEDO2,MEREVITOSZETT,TISZTITOAJTOTIPUS1,"
        "TISZTITOAJTOTIPUS2,ZSALUZOGYURU";
    const auto rowsAt = [&columns](const PricesDb& d, const std::string& height) {
        return d.Scalar("SELECT group_concat(r, '/') FROM (SELECT quote(" +
                        ReplaceAll(columns, ",", ") || ',' || quote(") +
                        ") AS r FROM ajanlatkemenyei WHERE magassag = " + height + " ORDER BY azon)");
    };
    PricesDb plain("installed_hu_userdata");
    plain.Exec("INSERT INTO ajanlatkemenyei SELECT NULL, NEV, AJANLATAZON, 99, " +
               columns.substr(std::string("NEV,AJANLATAZON,").size()) + " FROM V_ALAPKEMENYEK");
    const std::string expected = rowsAt(plain, "99");
    ASSERT_NE(expected.find("QRV14"), std::string::npos) << expected;
    for (const char* height : {"5", "5.33", "5.67", "6"})
        EXPECT_EQ(rowsAt(db, height), expected) << height;
}

TEST(BasicChimneyBatch, CountsRefusedChimneysAndGoesOn) {
    PricesDb db("installed_hu");
    const std::string refused = db.Scalar("SELECT min(nev) FROM V_ALAPKEMENYEK");
    const int basics = std::stoi(db.Scalar("SELECT count(*) FROM V_ALAPKEMENYEK"));
    FakeGenerator generator;
    generator.refuseName = refused;
    const BasicChimneyBatchResult r = RunBasicChimneyBatch(db.ds().dsCpy, 2, 30, generator);
    EXPECT_EQ(r.heights, 85u);
    EXPECT_EQ(r.failed, 85u);
    EXPECT_EQ(r.done, static_cast<std::size_t>(85 * (basics - 1)));
    EXPECT_EQ(generator.calls.size(), static_cast<std::size_t>(85 * basics));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei"), std::to_string(85 * basics));
}

TEST(BasicChimneyBatch, AnEmptyRangeStillClearsTheOffers) {
    PricesDb db("installed_hu_userdata");
    FakeGenerator generator;
    const BasicChimneyBatchResult r = RunBasicChimneyBatch(db.ds().dsCpy, 6, 5, generator);
    EXPECT_EQ(r.heights, 0u);
    EXPECT_EQ(r.done + r.failed, 0u);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatok") +
                  db.Scalar("SELECT count(*) FROM ajanlatkemenyei") +
                  db.Scalar("SELECT count(*) FROM kemenyalkatreszei"),
              "000");
}

// The batch itself refuses a range no chimney can have, before it deletes anything: a caller that skipped
// the dialog's check must not empty the offers, nor insert heights up to a bound of millions of metres.
TEST(BasicChimneyBatch, ARangeBeyondTheChimneysHeightsDeletesNothing) {
    PricesDb db("installed_hu_userdata");
    const std::string before =
        db.Scalar("SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT count(*) FROM ajanlatkemenyei)");
    for (const auto& [from, till] : {std::pair{5.0, 30.01}, {0.0, 10.0}, {5.0, 2e9}, {-1.0, 5.0}}) {
        FakeGenerator generator;
        EXPECT_THROW(RunBasicChimneyBatch(db.ds().dsCpy, from, till, generator), std::invalid_argument)
            << from << ".." << till;
        EXPECT_TRUE(generator.calls.empty());
    }
    EXPECT_EQ(db.Scalar("SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT count(*) FROM "
                        "ajanlatkemenyei)"),
              before);
    EXPECT_EQ(CheckBatchRange(0.01, 30), BatchRangeRefusal::None);
    EXPECT_EQ(CheckBatchRange(30, 0.01), BatchRangeRefusal::None); // a range of no height: it runs
}

TEST(BasicChimneyBatch, AFailureRollsTheWholeBatchBack) {
    PricesDb db("installed_hu_userdata");
    const std::string before =
        db.Scalar("SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT "
                  "group_concat(azon) FROM ajanlatkemenyei) || '|' || (SELECT count(*) "
                  "FROM kemenyalkatreszei)");
    FakeGenerator generator;
    generator.throwAt = 3;
    EXPECT_THROW(RunBasicChimneyBatch(db.ds().dsCpy, 5, 6, generator), std::runtime_error);
    EXPECT_EQ(db.Scalar("SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT group_concat(azon) FROM "
                        "ajanlatkemenyei) || '|' || (SELECT count(*) FROM kemenyalkatreszei)"),
              before);
    EXPECT_FALSE(db.ds().dsCpy.InTransaction());
}

} // namespace
