// The price offer reads a chimney's weight and size in one pass and the part rows of all its chimneys at
// once; every value must be the one the single statements of GetChimneyTotalWeight, GetChimneyDimensions,
// SumPartQuantity and the moulder-ring query give.
#include "DocumentsDb.h"

#include "common/db/DatabaseError.h"
#include "output/documents/ChimneyMeasures.h"
#include "output/documents/ChimneyQueries.h"
#include "output/documents/ChimneyTexts.h"
#include "output/documents/OfferPartRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fluvora {
namespace {

using test::DocumentsDb;

TEST(ChimneyQueries, WeightAndSizeAreThoseOfTheSingleStatements) {
    DocumentsDb db;
    // Three weights whose sum depends on the order it is added in: by part id it reaches 3616.5 and rounds
    // up, backwards it stays below.
    db.Exec("UPDATE alkatreszek SET suly = 49.6 WHERE azon = 53;"
            "UPDATE alkatreszek SET suly = 52.9 WHERE azon = 101;"
            "UPDATE alkatreszek SET suly = 85.3 WHERE azon = 131;"
            "UPDATE alkatreszek SET suly = NULL WHERE azon = 146;"
            "UPDATE alkatreszek SET dimenziok = NULL WHERE azon = 3");
    ASSERT_EQ(db.Scalar("SELECT round(49.6 * 25 + 52.9 * 3 + 85.3 * 26, 0)"), "3617.0");
    ASSERT_EQ(db.Scalar("SELECT round(85.3 * 26 + 52.9 * 3 + 49.6 * 25, 0)"), "3616.0");

    struct Case {
        const char* name;
        int chimney;
        double weight;
        std::string dimensions;
    };
    // 21: trunk 50x64, 77.5 kg; 180: adapter 9.1 kg; 146: door without weight; 1, 2, 4: trunks 50x50,
    // 50x106, 50x64; 3: trunk without dimensions; 53, 101, 131: the order-sensitive weights.
    db.InsertPart(11, "BKU", 21, 24, 6500);
    db.InsertPart(11, "FCD", 180, 1, 11200, 1);
    db.InsertPart(11, "FCD", 180, 1, 11200, 1, true);
    db.InsertPart(11, "KD", 146, 1, 16800, 1);

    db.InsertPart(12, "BKU", 21, 24, 6500);
    db.InsertPart(12, "BKU", 21, -24, 6500, 0, true); // taken out by hand: the view drops the line
    db.InsertPart(12, "FCD", 180, 2, 11200, 1);

    db.InsertPart(13, "BKU", 4, 10, 6500); // trunks inserted against the order of their ids
    db.InsertPart(13, "BKU", 2, 10, 6500);
    db.InsertPart(13, "BKU", 21, 4, 6500);
    db.InsertPart(13, "BKU", 1, 2, 6500, 0, true);

    db.InsertPart(14, "FI", 131, 26, 100);
    db.InsertPart(14, "FL", 53, 25, 100);
    db.InsertPart(14, "SB", 101, 3, 100);

    db.InsertPart(15, "KD", 146, 3, 100);
    db.InsertPart(15, "BKU", 4, 2, 100);
    db.InsertPart(15, "BKU", 3, 2, 100);

    db.InsertPart(16, "XX", 99999, 5, 100); // a part the catalogue does not know

    const Case cases[] = {
        {"generated and hand-edited lines of one part", 11, 1878, "50x64"},
        {"a line summing to zero", 12, 18, ""},
        {"several trunks: the first by part id", 13, 2207, "50x50"},
        {"a sum that depends on the order", 14, 3617, ""},
        {"a part without weight, a trunk without dimensions first", 15, 355, ""},
        {"a part outside the catalogue", 16, 0, ""},
        {"no part rows", 17, 0, ""},
    };
    ChimneyQueries queries(db.ds());
    for (const Case& c : cases) {
        const ChimneyWeightAndSize both = queries.WeightAndSize(c.chimney);
        EXPECT_EQ(both.weight, GetChimneyTotalWeight(db.ds(), c.chimney)) << c.name;
        EXPECT_EQ(both.dimensions, GetChimneyDimensions(db.ds(), c.chimney)) << c.name;
        EXPECT_EQ(both.weight, c.weight) << c.name;
        EXPECT_EQ(both.dimensions, c.dimensions) << c.name;
    }
}

// Offer 7 with chimneys 701 to 706; chimney 801 belongs to offer 8.
class OfferParts : public ::testing::Test {
protected:
    void SetUp() override {
        for (int id : {701, 702, 703, 704, 705, 706})
            db.InsertChimney(id, 7);
        db.InsertChimney(801, 8);
        // 701: as a salesperson configures it, with a moulder ring and hand-edited lines.
        db.InsertPart(701, "BKU", 21, 24, 6500);
        db.InsertPart(701, "FCD", 180, 2, 100, 1);
        db.InsertPart(701, "FCD", 180, 1, 100, 1, true);
        db.InsertPart(701, "FCD", 180, 7, 100, 2);
        db.InsertPart(701, "FCC", 181, 1, 100, 2);
        db.InsertPart(701, "CSK", 202, 1, 100, 1);
        db.InsertPart(701, "BGS", 300, 4, 100, 1);
        db.InsertPart(701, "NVFCCL", 301, 1, 100, 1);
        db.InsertPart(701, "BGB", 302, 3, 100, 2);
        db.InsertPart(701, "ZSGY", 375, 1, 100);
        db.InsertPart(701, "O'X", 180, 8, 100, 1);
        // 702: lines taken out by hand down to zero and below, one without quantity.
        db.InsertPart(702, "FCD", 180, 1, 100, 1);
        db.InsertPart(702, "FCD", 180, -1, 100, 1, true);
        db.InsertPart(702, "BGB", 302, -2, 100, 2, true);
        db.Exec("INSERT INTO kemenyalkatreszei (kod, ajanlatkemenyeazon, mennyiseg, kurto) "
                "VALUES ('CSK', 702, NULL, 1), (NULL, 702, 5, 1), ('CSK', 702, 4, NULL)");
        // 703 has no part rows. 704 to 706 hold values the engine compares or sums in its own way.
        db.Exec("INSERT INTO kemenyalkatreszei (kod, ajanlatkemenyeazon, mennyiseg, kurto) VALUES "
                "('FCD', 704, 'sok', 1), ('FCD', 704, 2, 1), ('ZSGY', 704, 1, 0),"
                "('FCD', 705, 2.5, 1), ('FCD', 705, 1, 1), (x'5A534759', 705, 1, 0),"
                "('FCD', 706, 1, 'első'), ('FCD', 706, 1, 1.5), ('CSK', 706, 2, 1);"
                "INSERT INTO kemenyalkatreszei (kod, ajanlatkemenyeazon, mennyiseg, kurto) VALUES "
                "('FCD', 801, 6, 1), ('ZSGY', 801, 1, 0)");
    }
    DocumentsDb db;
};

const std::vector<std::vector<std::string>> kCodeLists = {
    {"FCD"}, {"FCC"}, {"CSK"}, {"BGB", "BGS", "NVFCC", "NVFCCL"}, {"NVFCCL"}, {"BGB"}, {"O'X"}, {"ZSGY"},
};

TEST_F(OfferParts, EveryAnswerIsTheStatementsAnswer) {
    ChimneyQueries read(db.ds());
    read.ReadOfferParts(7);
    for (int chimney : {701, 702, 703, 704, 705, 706, 801, 999}) {
        ChimneyQueries single(db.ds());
        EXPECT_EQ(read.HasMoulderRing(chimney), single.HasMoulderRing(chimney)) << chimney;
        for (int flue : {0, 1, 2})
            for (const auto& codes : kCodeLists)
                EXPECT_EQ(read.SumPartQuantity(chimney, flue, codes),
                          SumPartQuantity(db.ds(), chimney, flue, codes))
                    << chimney << " flue " << flue << " " << codes.front();
    }
}

TEST_F(OfferParts, PlainChimneysOfTheOfferAreAnsweredFromTheRowsRead) {
    const OfferPartRows rows(db.ds().dsWrk2, 7);
    struct Case {
        int chimney;
        int flue;
        std::vector<std::string> codes;
        std::int64_t sum;
    };
    const Case cases[] = {
        {701, 1, {"FCD"}, 3}, {701, 2, {"FCD"}, 7}, {701, 1, {"BGB", "BGS", "NVFCC", "NVFCCL"}, 5},
        {701, 2, {"BGB"}, 3}, {701, 1, {"O'X"}, 8}, {701, 1, {"CSK"}, 1},
        {701, 0, {"CSK"}, 0}, {702, 1, {"FCD"}, 0}, {702, 2, {"BGB"}, -2},
        {702, 1, {"CSK"}, 0}, // a NULL quantity adds nothing, a NULL flue matches none
        {703, 1, {"FCD"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows.SumPartQuantity(c.chimney, c.flue, c.codes), c.sum)
            << c.chimney << " " << c.codes.front();
    EXPECT_EQ(rows.HasMoulderRing(701), true);
    EXPECT_EQ(rows.HasMoulderRing(702), false);
    EXPECT_EQ(rows.HasMoulderRing(703), false);
    // Not of the offer, or holding values the engine would convert: the statement answers.
    for (int chimney : {704, 705, 706, 801}) {
        EXPECT_EQ(rows.HasMoulderRing(chimney), std::nullopt) << chimney;
        EXPECT_EQ(rows.SumPartQuantity(chimney, 1, {"FCD"}), std::nullopt) << chimney;
    }
}

TEST_F(OfferParts, ASumBeyond64BitsFailsAsTheStatementDoes) {
    db.Exec("INSERT INTO kemenyalkatreszei (kod, ajanlatkemenyeazon, mennyiseg, kurto) VALUES "
            "('FCD', 703, 9223372036854775807, 1), ('FCD', 703, 1, 1)");
    ChimneyQueries read(db.ds());
    read.ReadOfferParts(7);
    EXPECT_THROW(SumPartQuantity(db.ds(), 703, 1, {"FCD"}), DatabaseError);
    EXPECT_THROW(read.SumPartQuantity(703, 1, {"FCD"}), DatabaseError);
    EXPECT_EQ(read.SumPartQuantity(703, 2, {"FCD"}), 0);
}

} // namespace
} // namespace fluvora
