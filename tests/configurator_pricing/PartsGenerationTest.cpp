// Parts generation against canned answers on a copy of the installed HU database.
#include "PricingDb.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "configurator/pricing/CollectRequest.h"
#include "configurator/pricing/PartsGeneration.h"
#include "xml/XmlErrors.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

ChimneyRecord Qrv14() {
    ChimneyRecord r;
    r.Flue[0].TypeName = r.Flue[0].TypeCode = "QRV";
    r.Flue[0].Size = "14";
    r.Height = "8,33";
    return r;
}

class PartsGeneration : public ::testing::Test {
protected:
    void SetUp() override {
        db.offerId = db.AddOffer("Offer", "HUF", 2, 0);
        db.info.CurrencyDecimals = 2;
        partA = db.AddPart("TSTA", "14", 1234.567, 100000);
        partB = db.AddPart("TSTB", "14", 10.5, 900);
        partBg = db.AddPart("BG", "14", 99, 99);
        // One hand-edited and one generated row from before.
        db.AddPartRow(chimney, "HAND", 2, 5, 10, "T", db.offerId);
        db.AddPartRow(chimney, "OLD", 1, 7, 7, "F", db.offerId);
    }

    GenerationResult Generate(const std::string& answer) {
        CannedCalculator calculator(answer);
        const GenerationResult r =
            GenerateChimneysParts(db.ctx(), chimney, Qrv14(), calculator,
                                  [this](const std::string& text) { reported.push_back(text); });
        requests = calculator.requests;
        return r;
    }

    PricingDb db;
    std::int32_t chimney = 77;
    std::int32_t partA = 0, partB = 0, partBg = 0;
    std::vector<std::string> reported;
    std::vector<std::string> requests;
};

TEST_F(PartsGeneration, InsertsOneRowPerPartAndKeepsHandEditedRows) {
    Generate(CannedAnswer(
        "", {{"TSTA", "14", "3", "1"}, {"NOPE", "99", "2", "0"}, {"TSTB", "14", "4", "2", "F"}}));
    const std::string a = std::to_string(partA), b = std::to_string(partB);
    EXPECT_EQ(db.PartRows(chimney), (std::vector<std::string>{
                                        "HAND|0|2|5.0|10.0|1|T",
                                        "TSTA|" + a + "|3|1234.567|3703.7|1|F", // 3 x 1234.567 at 2 decimals
                                        "NOPE|-1|2|0.0|0.0|0|F",                // not in the catalogue
                                        "TSTB|" + b + "|4|10.5|0.0|2|F", // not priced: net 0, price kept
                                    }));
    EXPECT_EQ(
        db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=77 AND ajanlatazon=" +
                  std::to_string(db.offerId)),
        "4");
    EXPECT_TRUE(reported.empty());
    // The calculator was asked about the editor's chimney with the database's country.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], BuildCollectRequest(Qrv14(), "HU", db.locale));
}

// Pricing a chimney again deletes its generated rows and inserts the new ones under keys above every key
// the first run gave: each key of the block a run takes is recorded as issued, not only its first.
TEST_F(PartsGeneration, ASecondRunGivesKeysAboveEveryKeyOfTheFirst) {
    const std::string answer =
        CannedAnswer("", {{"TSTA", "14", "3"}, {"TSTB", "14", "4"}, {"BG", "14", "1"}});
    const auto generated = [this](const char* aggregate) {
        return std::stoll(db.Scalar(std::string("SELECT ") + aggregate +
                                    " FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=77 AND modositva='F'"));
    };
    Generate(answer);
    ASSERT_EQ(generated("count(*)"), 3);
    const long long firstHighest = generated("max(azon)");
    Generate(answer);
    ASSERT_EQ(generated("count(*)"), 3);
    EXPECT_GT(generated("min(azon)"), firstHighest);
}

TEST_F(PartsGeneration, ItemisedDetailPricesBgRowsAtZero) {
    db.info.ItemisedDetail = true;
    Generate(CannedAnswer("", {{"BG", "14", "2"}, {"TSTB", "14", "2"}}));
    const auto rows = db.PartRows(chimney);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], "BG|" + std::to_string(partBg) + "|2|0.0|0.0|1|F");
    EXPECT_EQ(rows[2], "TSTB|" + std::to_string(partB) + "|2|10.5|21.0|1|F");
    db.info.ItemisedDetail = false;
    Generate(CannedAnswer("", {{"BG", "14", "2"}}));
    EXPECT_EQ(db.PartRows(chimney).back(), "BG|" + std::to_string(partBg) + "|2|99.0|198.0|1|F");
}

// A priced row's net is quantity x unit price rounded to the currency's decimals: whole at 0 decimals,
// cents at 2, also where the product has more decimals than that.
TEST_F(PartsGeneration, PricedRowsNetRoundsToTheCurrencysDecimals) {
    db.quickMode = true; // the catalogue's own unit price, 1234.567
    struct Case {
        int decimals;
        const char* quantity;
        const char* net;
    };
    const Case cases[] = {
        {0, "3", "3704.0"},  // 3703.701
        {2, "3", "3703.7"},  // 3703.70
        {0, "7", "8642.0"},  // 8641.969
        {2, "7", "8641.97"}, // 8641.97
    };
    for (const Case& c : cases) {
        db.info.CurrencyDecimals = c.decimals;
        Generate(CannedAnswer("", {{"TSTA", "14", c.quantity}}));
        EXPECT_EQ(db.Scalar("SELECT nettoertek FROM kemenyalkatreszei WHERE kod='TSTA'"), c.net)
            << c.quantity << " at " << c.decimals << " decimals";
    }
}

TEST_F(PartsGeneration, DailyRateConvertsWithTheOffersFrozenRate) {
    db.info.DailyCurrencyRate = true;
    db.info.CurrencyRate = 400;
    struct Case {
        double offerRate;
        bool quick;
        const char* unitPrice;
    };
    const Case cases[] = {
        {350, false, "285.71"},  // 100000 / 350 with the offer's own rate
        {0, false, "250.0"},     // the offer has none: today's rate
        {350, true, "1234.567"}, // quick mode: the catalogue's price
    };
    for (const Case& c : cases) {
        db.Exec("UPDATE ajanlatok SET VALUTAERTEK=" + std::to_string(static_cast<int>(c.offerRate)) +
                " WHERE azon=" + std::to_string(db.offerId));
        db.quickMode = c.quick;
        Generate(CannedAnswer("", {{"TSTA", "14", "1"}}));
        EXPECT_EQ(db.Scalar("SELECT egysegar FROM kemenyalkatreszei WHERE kod='TSTA'"), c.unitPrice)
            << c.offerRate;
    }
}

TEST_F(PartsGeneration, ARateOfZeroEverywhereChangesNothing) {
    db.info.DailyCurrencyRate = true;
    db.info.CurrencyRate = 0;
    const auto before = db.PartRows(chimney);
    try {
        Generate(CannedAnswer("", {{"TSTB", "14", "1"}, {"TSTA", "14", "1"}}));
        ADD_FAILURE() << "no error";
    } catch (const PricingError& e) {
        EXPECT_NE(std::string(e.what()).find("exchange rate"), std::string::npos) << e.what();
    }
    EXPECT_EQ(db.PartRows(chimney), before);
}

TEST_F(PartsGeneration, CalculatorErrorDeletesGeneratedRowsAndReportsOnce) {
    const GenerationResult r =
        Generate(CannedAnswer("Chimney type &lt;QX&gt; unknown.", {{"TSTA", "14", "1"}}));
    EXPECT_EQ(r.CalculatorError, "Chimney type <QX> unknown.");
    EXPECT_EQ(reported, (std::vector<std::string>{"Chimney type <QX> unknown."}));
    EXPECT_EQ(db.PartRows(chimney), (std::vector<std::string>{"HAND|0|2|5.0|10.0|1|T"}));
}

TEST_F(PartsGeneration, UnreadableAnswersRollEverythingBack) {
    const auto before = db.PartRows(chimney);
    for (const std::string& answer : {std::string(""), std::string("<?xml version=\"1.0\"?>"),
                                      std::string("<A><ERROR></ERROR><ALKATRESZEK>"),
                                      CannedAnswer("", {{"TSTA", "14", "1"}, {"TSTB", "14", "x"}}),
                                      CannedAnswer("", {{"TSTA", "14", "1"}, {"TSTB", "14", "1", "1.5"}})}) {
        try {
            Generate(answer);
            ADD_FAILURE() << "taken: " << answer;
        } catch (const CalculatorAnswerError& e) {
            // The user is told the answer could not be read, with the reader's own reason.
            const std::string readerSaid = [&] {
                try {
                    ReadCalculatorAnswer(answer);
                } catch (const xml::EXmlError& x) {
                    return std::string(x.what());
                }
                return std::string("<read>");
            }();
            EXPECT_EQ(e.what(), Format(ResStr("common", "serrcalculatoranswerunreadable"), {readerSaid},
                                       NumberLocale{}));
        }
        EXPECT_EQ(db.PartRows(chimney), before) << answer;
        EXPECT_TRUE(reported.empty());
    }
}

// An answer listing a part that cannot be right is refused whole: not a row of it is written, the delete of
// the old generated rows is undone, and the user is told which part made it unusable.
TEST_F(PartsGeneration, AnswersWithPartsThatCannotBeRightAreRefusedWhole) {
    db.Exec("INSERT INTO alkatreszek (ALKATRESZTIPUSKOD, MERETKOD, EGYSEGAR, EGYSEGARHUF) VALUES "
            "('THUGE', '14', 1e308, 1e308), ('TCONV', '14', 5, 1e300)");
    const struct {
        const char* what;
        std::vector<CannedPart> parts;
        std::string refused;
        std::string offerRate = "0"; // other than 0: daily-rate mode, the offer converted at this rate
    } cases[] = {
        {"negative quantity", {{"TSTA", "14", "1"}, {"TSTB", "14", "-10"}}, "TSTB 14"},
        {"negative quantity, not priced", {{"TSTB", "14", "-1", "1", "F"}}, "TSTB 14"},
        {"negative quantity, not in the catalogue", {{"NOPE", "99", "-1"}}, "NOPE 99"},
        {"net beyond every amount", {{"TSTA", "14", "2"}, {"THUGE", "14", "10"}}, "THUGE 14"},
        {"beyond every amount after conversion", {{"TCONV", "14", "1"}}, "TCONV 14", "1e-300"},
    };
    const auto before = db.PartRows(chimney);
    for (const auto& c : cases) {
        db.info.DailyCurrencyRate = c.offerRate != "0";
        db.Exec("UPDATE ajanlatok SET VALUTAERTEK=" + c.offerRate +
                " WHERE azon=" + std::to_string(db.offerId));
        try {
            Generate(CannedAnswer("", c.parts));
            ADD_FAILURE() << c.what << ": taken";
        } catch (const CalculatorAnswerError& e) {
            EXPECT_EQ(e.what(),
                      Format(ResStr("common", "serrcalculatoranswerunusable"), {c.refused}, NumberLocale{}))
                << c.what;
        }
        EXPECT_EQ(db.PartRows(chimney), before) << c.what;
    }
    EXPECT_TRUE(reported.empty());
    // No pieces is a quantity the calculator may mean.
    db.info.DailyCurrencyRate = false;
    Generate(CannedAnswer("", {{"TSTA", "14", "0"}}));
    EXPECT_EQ(db.PartRows(chimney).back(), "TSTA|" + std::to_string(partA) + "|0|1234.567|0.0|1|F");
}

TEST_F(PartsGeneration, ADatabaseFailureAfterSomeInsertsRollsBack) {
    const auto before = db.PartRows(chimney);
    // The second insert fails: a trigger refuses it after the first went in.
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON kemenyalkatreszei WHEN NEW.kod='TSTB' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(Generate(CannedAnswer("", {{"TSTA", "14", "1"}, {"TSTB", "14", "1"}})), DatabaseError);
    EXPECT_EQ(db.PartRows(chimney), before);
    // The datasets are usable afterwards: no transaction was left open.
    db.Exec("DROP TRIGGER refuse");
    Generate(CannedAnswer("", {{"TSTB", "14", "1"}}));
    EXPECT_EQ(db.PartRows(chimney).size(), 2u);
}

TEST_F(PartsGeneration, TextsFromTheAnswerAreQuotedInSql) {
    db.Exec("INSERT INTO alkatreszek (ALKATRESZTIPUSKOD, MERETKOD, EGYSEGAR) VALUES ('O''B', 'x''y', 2)");
    Generate(CannedAnswer("", {{"O&apos;B", "x&apos;y", "3"}, {"'); DELETE FROM ajanlatok; --", "1", "1"}}));
    const auto rows = db.PartRows(chimney);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].substr(0, 4), "O'B|");
    EXPECT_EQ(rows[1].substr(rows[1].size() - 14), "|3|2.0|6.0|1|F");
    EXPECT_EQ(rows[2], "'); DELETE FROM ajanlatok; --|-1|1|0.0|0.0|1|F");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatok"), "1");
}

TEST_F(PartsGeneration, AnAnswerWithoutErrorElementIsNoError) {
    const GenerationResult r = Generate("<L><ALKATRESZEK><MENNYISEG>2</MENNYISEG><ALKATRESZTIPUSKOD>TSTB</"
                                        "ALKATRESZTIPUSKOD><MERETKOD>14</MERETKOD>"
                                        "<ARAKELL>T</ARAKELL></ALKATRESZEK></L>");
    EXPECT_EQ(r.CalculatorError, "");
    EXPECT_EQ(db.PartRows(chimney).back(), "TSTB|" + std::to_string(partB) + "|2|10.5|21.0|0|F");
}

} // namespace
} // namespace fluvora::test
