// The part list's units of work killed at random points: a hand-edited row added, changed or deleted, each
// with its chimney's new price. Every database a kill leaves is the one from before or the one the whole
// unit gives: never a row without the price it makes, nor a price without its row.
#include "KilledUnits.h"

#include "configurator/pricing/PartRowStatements.h"

#include <gtest/gtest.h>

#include <iostream>

namespace fluvora::test {
namespace {

// A chimney with a long generated part list, so that its repricing is most of each unit, and one
// hand-edited row; whole prices, no discount, priced as stored.
class KilledPartRow : public ::testing::Test {
protected:
    void SetUp() override {
        db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
        part = db.AddPart("TA", "14", 17, 17);
        db.Exec(
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, engedmeny, mennyiseg) VALUES (31, 'c', " +
            std::to_string(db.offerId) + ", 0, 2)");
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO "
            "kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, mennyiseg, egysegar, "
            "nettoertek, kurto, modositva) SELECT 'TA', " +
            std::to_string(db.offerId) + ", 31, " + std::to_string(part) +
            ", 1 + i % 3, 17, 17 * (1 + i % 3), 1, 'F' FROM n");
        db.AddPartRow(31, "TA", -1, 17, -17, "T", db.offerId);
        handEdited = std::stoi(db.Scalar("SELECT azon FROM kemenyalkatreszei WHERE modositva='T'"));
        AppreciateOffersChimney(db.ctx(), 31, ChimneyRecord{});
    }
    void KillAndJudge(const char* what, unsigned seed, const UnitOfWork& work) {
        const KillFigures f =
            KillUnits(db.file(), ChildSetting{db.info, db.locale, false, db.offerId, ""}, work, seed);
        std::cout << "[ figures  ] " << what << ": " << f << std::endl;
        EXPECT_EQ(f.neither, 0) << f;
        EXPECT_GE(f.inside, 100) << f;
    }
    PricingDb db;
    std::int32_t part = 0;
    std::int32_t handEdited = 0;
};

TEST_F(KilledPartRow, ANewRowComesWithItsPriceOrNotAtAll) {
    PartRowInput input;
    input.PartId = part;
    input.Quantity = "2";
    input.UnitPrice = "17";
    input.NetTotal = "34";
    input.FlueNumber = "1";
    KillAndJudge("new part row", 20241201, [input](const PricingContext& ctx, ChimneyCalculator&) {
        SaveNewPartRow(ctx, 31, input, ChimneyRecord{});
    });
}

TEST_F(KilledPartRow, AChangedRowComesWithItsPriceOrStaysAsItWas) {
    KillAndJudge("edited part row", 20241202,
                 [row = handEdited](const PricingContext& ctx, ChimneyCalculator&) {
                     SaveEditedPartRow(ctx, 31, row, "3", "17", ChimneyRecord{});
                 });
}

TEST_F(KilledPartRow, ADeletedRowTakesItsPriceAlongOrStays) {
    KillAndJudge("deleted part row", 20241203,
                 [row = handEdited](const PricingContext& ctx, ChimneyCalculator&) {
                     DeletePartRow(ctx, 31, row, ChimneyRecord{});
                 });
}

} // namespace
} // namespace fluvora::test
