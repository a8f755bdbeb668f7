// Chimney saves killed at random points (SIGKILL in a child process, most kills landing inside the save's
// transaction): every database is the one from before or the one the whole save gives, never a chimney
// row without its parts or price, nor a new height over the old part list; and every chimney's stored price
// agrees with its part rows.
#include "KilledUnits.h"

#include "configurator/pricing/ChimneySave.h"

#include <gtest/gtest.h>

#include <iostream>

namespace fluvora::test {
namespace {

ChimneyRecord Qv14(const std::string& height) {
    ChimneyRecord r = OneFlue("QV", height);
    r.Name = "QV14 - " + height + " m.";
    return r;
}

// The catalogue parts the answers list, at whole prices; the child saves with the 40 parts of `long40`.
class KilledSave : public ::testing::Test {
protected:
    void SetUp() override {
        db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
        int price = 10;
        for (const char* type : {"TA", "TB", "TC", "TD", "TE"}) {
            price += 7; // TA 17, TB 24, TC 31, TD 38, TE 45
            db.AddPart(type, "14", price, price);
        }
        short3 = CannedAnswer("", {{"TA", "14", "1"}, {"TB", "14", "2"}, {"TC", "14", "3"}});
        std::vector<CannedPart> many;
        for (int i = 0; i < 40; ++i)
            many.push_back({i % 2 ? "TD" : "TE", "14", std::to_string(i + 1), "1"});
        long40 = CannedAnswer("", many);
    }
    void KillAndJudge(const char* what, unsigned seed, const UnitOfWork& save) {
        KillAndJudge(what, seed, long40, save);
    }
    void KillAndJudge(const char* what, unsigned seed, const std::string& answer, const UnitOfWork& save) {
        const KillFigures f = KillUnits(
            db.file(), ChildSetting{db.info, db.locale, db.quickMode, db.offerId, answer}, save, seed);
        std::cout << "[ figures  ] " << what << ": " << f << std::endl;
        EXPECT_EQ(f.neither, 0) << f;
        EXPECT_GE(f.inside, 100) << f;
    }
    PricingDb db;
    std::string short3, long40;
};

TEST_F(KilledSave, ANewChimneyIsSavedWholeOrNotAtAll) {
    KillAndJudge("new chimney", 20240701, [](const PricingContext& ctx, ChimneyCalculator& calculator) {
        SaveNewChimney(ctx, Qv14("8"), calculator, nullptr);
    });
}

TEST_F(KilledSave, AnEditedChimneyKeepsItsOldHeightAndPartsOrGetsTheNewOnes) {
    CannedCalculator first(short3);
    const std::int32_t chimney = SaveNewChimney(db.ctx(), Qv14("6"), first, nullptr).ChimneyId;
    db.AddPartRow(chimney, "HAND", 2, 9, 18, "T", db.offerId);
    AppreciateOffersChimney(db.ctx(), chimney, Qv14("6"));
    KillAndJudge("edited chimney", 20240702,
                 [chimney](const PricingContext& ctx, ChimneyCalculator& calculator) {
                     SaveEditedChimney(ctx, chimney, Qv14("9"), calculator, nullptr);
                 });
}

// An edited chimney whose session's Price brought its hand-edited rows into the part list (the working
// chimney), where they were corrected: OK files the chimney with the list's rows in place of its own, or
// nothing; the working chimney keeps its list whenever the chimney keeps its old rows.
TEST_F(KilledSave, AnEditedChimneyTakesItsPartListsRowsOrKeepsItsOwn) {
    CannedCalculator first(short3);
    const std::int32_t chimney = SaveNewChimney(db.ctx(), Qv14("6"), first, nullptr).ChimneyId;
    db.AddPartRow(chimney, "TA", 2, 17, 34, "T", db.offerId);
    db.AddPartRow(chimney, "TB", -1, 24, -24, "T", db.offerId);
    AppreciateOffersChimney(db.ctx(), chimney, Qv14("6"));
    CannedCalculator priced(long40);
    ASSERT_TRUE(PriceChimney(db.ctx(), -1, Qv14("9"), priced, nullptr, chimney));
    db.Exec(
        "UPDATE kemenyalkatreszei SET mennyiseg=5, nettoertek=85 WHERE ajanlatkemenyeazon=-1 AND kod='TA'");
    db.AddPartRow(-1, "TC", 1, 31, 31, "T", db.offerId);
    KillAndJudge("edited chimney with its part list", 20240705,
                 [chimney](const PricingContext& ctx, ChimneyCalculator& calculator) {
                     SaveEditedChimney(ctx, chimney, Qv14("9"), calculator, nullptr, {},
                                       ChimneySession{std::nullopt, true});
                 });
}

// The first Price of an edited chimney's session, killed at random: the working chimney holds the old
// list, or the chimney's hand-edited rows brought in beside the new generated ones; never some of them.
TEST_F(KilledSave, AnEditedChimneysFirstPriceBringsItsRowsInWholeOrNotAtAll) {
    CannedCalculator first(short3);
    const std::int32_t chimney = SaveNewChimney(db.ctx(), Qv14("6"), first, nullptr).ChimneyId;
    for (const char* type : {"TA", "TB", "TC"})
        db.AddPartRow(chimney, type, -1, 17, -17, "T", db.offerId);
    AppreciateOffersChimney(db.ctx(), chimney, Qv14("6"));
    KillAndJudge("first Price of an edited chimney", 20240706,
                 [chimney](const PricingContext& ctx, ChimneyCalculator& calculator) {
                     PriceChimney(ctx, -1, Qv14("9"), calculator, nullptr, chimney);
                 });
}

// A chimney the calculator refuses is saved all the same: its new values, no generated rows, the price of its
// hand-edited rows; or nothing of it.
TEST_F(KilledSave, ARefusedChimneyGetsItsValuesAndTheHandEditedPriceOrNothing) {
    CannedCalculator first(long40);
    const std::int32_t chimney = SaveNewChimney(db.ctx(), Qv14("6"), first, nullptr).ChimneyId;
    db.AddPartRow(chimney, "HAND", 2, 9, 18, "T", db.offerId);
    AppreciateOffersChimney(db.ctx(), chimney, Qv14("6"));
    KillAndJudge("refused chimney", 20240704, CannedAnswer("Refused.", {}),
                 [chimney](const PricingContext& ctx, ChimneyCalculator& calculator) {
                     SaveEditedChimney(ctx, chimney, Qv14("9"), calculator, nullptr);
                 });
}

TEST_F(KilledSave, AQuickChimneyGetsItsOfferPartsAndPriceOrNothing) {
    db.quickMode = true;
    db.offerId = -1;
    CannedCalculator priced(short3);
    ASSERT_TRUE(PriceChimney(db.ctx(), -1, Qv14("8"), priced, nullptr));
    db.AddPartRow(-1, "TA", -10, 17, -170, "T", -1);
    db.AddPartRow(-1, "TB", 2, 24, 48, "T", -1);
    db.AddPartRow(-1, "TC", -3, 31, -93, "T", -1);
    KillAndJudge("quick chimney", 20240703, [](const PricingContext& ctx, ChimneyCalculator& calculator) {
        SaveNewChimney(ctx, Qv14("8"), calculator, nullptr, &PricingDb::CreateQuickOffer);
    });
}

} // namespace
} // namespace fluvora::test
