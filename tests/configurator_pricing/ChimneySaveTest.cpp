// Saving a chimney is one unit of work: the chimney row, the moved hand-edited rows, the generated rows and
// the price are committed together or not at all, for a new, an edited and a quick chimney with its own
// offer.
#include "PricingDb.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "configurator/pricing/CalculatorAnswer.h"
#include "configurator/pricing/ChimneySave.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

ChimneyRecord Qrv14(const std::string& height) {
    return OneFlue("QRV", height);
}

enum class SaveKind { New, Edited, QuickWithItsOffer };

const SaveKind kEveryKind[] = {SaveKind::New, SaveKind::Edited, SaveKind::QuickWithItsOffer};

const char* Name(SaveKind kind) {
    switch (kind) {
    case SaveKind::New:
        return "new";
    case SaveKind::Edited:
        return "edited";
    case SaveKind::QuickWithItsOffer:
        return "quick";
    }
    return "";
}

class ChimneySave : public ::testing::Test {
protected:
    void SetUp() override {
        db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
        db.AddPart("TSTA", "14", 100, 100);
        db.AddPart("TSTB", "14", 7, 7);
        Prepare();
    }

    // The chimneys every save starts from; a test that saves case after case clears the chimneys first.
    void Prepare() {
        // A saved chimney with a hand-edited row, to edit; the working chimney of a quick chimney.
        CannedCalculator calculator(CannedAnswer("", {{"TSTA", "14", "2"}}));
        saved = SaveNewChimney(db.ctx(), Qrv14("6"), calculator, nullptr).ChimneyId;
        db.AddPartRow(saved, "HAND", 1, 5, 5, "T", db.offerId);
        AppreciateOffersChimney(db.ctx(), saved, Qrv14("6"));
        db.AddPartRow(-1, "TSTA", 1, 100, 100, "F");
        db.AddPartRow(-1, "HAND", -2, 7, -14, "T");
    }

    ChimneySaveResult Save(SaveKind kind, const std::string& answer) {
        CannedCalculator calculator(answer);
        const CalculatorErrorReport report = [this](const std::string& text) {
            // The dialog does not wait while the save holds the database.
            EXPECT_FALSE(db.ds().dsTrs.InTransaction());
            reported.push_back(text);
        };
        PricingContext ctx = db.ctx();
        switch (kind) {
        case SaveKind::New:
            return SaveNewChimney(ctx, Qrv14("8"), calculator, report);
        case SaveKind::Edited:
            return SaveEditedChimney(ctx, saved, Qrv14("9"), calculator, report);
        case SaveKind::QuickWithItsOffer:
            ctx.QuickMode = true;
            ctx.OfferId = -1;
            return SaveNewChimney(ctx, Qrv14("8"), calculator, report, &PricingDb::CreateQuickOffer);
        }
        return {};
    }

    // A quick chimney filed in stock-order mode into the offer the user chose.
    ChimneySaveResult SaveQuickInto(std::int32_t offer, const std::string& answer) {
        CannedCalculator calculator(answer);
        PricingContext ctx = db.ctx();
        ctx.QuickMode = true;
        ctx.OfferId = offer;
        return SaveNewChimney(ctx, Qrv14("8"), calculator, [this](const std::string& text) {
            EXPECT_FALSE(db.ds().dsTrs.InTransaction());
            reported.push_back(text);
        });
    }

    PricingDb db;
    std::int32_t saved = 0;
    std::vector<std::string> reported;
};

TEST_F(ChimneySave, EverySaveIsCommittedWholeWithItsPrice) {
    const std::string answer = CannedAnswer("", {{"TSTA", "14", "1"}, {"TSTB", "14", "3"}});
    const ChimneySaveResult edited = Save(SaveKind::Edited, answer);
    ASSERT_TRUE(edited.Saved);
    EXPECT_EQ(db.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=" + std::to_string(saved)), "9.0");
    const ChimneySaveResult quick = Save(SaveKind::QuickWithItsOffer, answer);
    ASSERT_TRUE(quick.Saved);
    EXPECT_GT(quick.OfferId, db.offerId);
    EXPECT_EQ(
        db.Scalar("SELECT ajanlatazon FROM ajanlatkemenyei WHERE azon=" + std::to_string(quick.ChimneyId)),
        std::to_string(quick.OfferId));
    // The generated rows and the moved hand-edited row belong to the new offer.
    EXPECT_EQ(db.Scalar("SELECT group_concat(DISTINCT ajanlatazon) FROM kemenyalkatreszei WHERE "
                        "ajanlatkemenyeazon=" +
                        std::to_string(quick.ChimneyId)),
              std::to_string(quick.OfferId));
    EXPECT_EQ(PriceDisagreementsOf(db.file()), "");
    EXPECT_TRUE(reported.empty());
}

// A chimney the calculator refuses is filed all the same: the row holds the editor's values, the chimney
// has no generated rows, its hand-edited rows are kept (moved over from the working chimney in quick mode)
// and give its price, and the refusal is told once, after the commit.
TEST_F(ChimneySave, ACalculatorRefusalFilesTheChimneyPricedFromItsHandEditedRows) {
    const std::int32_t chosen = db.AddOffer("Chosen", "HUF", 0, 1);
    struct Case {
        SaveKind kind;
        bool stockOrder; // quick mode: into the chosen offer instead of an offer of its own
        bool handEdited;
        const char* height;    // as the editor holds it
        std::int32_t handRows; // hand-edited rows the filed chimney holds
        const char* unitPrice; // stored, from those rows alone
    };
    const Case cases[] = {
        {SaveKind::New, false, false, "8.0", 0, "0.0"},
        {SaveKind::Edited, false, false, "9.0", 0, "0.0"},
        {SaveKind::Edited, false, true, "9.0", 1, "5.0"},
        {SaveKind::QuickWithItsOffer, false, false, "8.0", 0, "0.0"},
        {SaveKind::QuickWithItsOffer, false, true, "8.0", 1, "-14.0"},
        {SaveKind::QuickWithItsOffer, true, false, "8.0", 0, "0.0"},
        {SaveKind::QuickWithItsOffer, true, true, "8.0", 1, "-14.0"},
    };
    const std::string refusal = CannedAnswer("Chimney type &lt;QX&gt; unknown.", {{"TSTA", "14", "1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.stockOrder ? " in stock-order mode" : "") +
                     (c.handEdited ? ", with hand-edited rows" : ", without hand-edited rows"));
        db.Exec("DELETE FROM kemenyalkatreszei");
        db.Exec("DELETE FROM ajanlatkemenyei");
        Prepare();
        if (!c.handEdited) {
            db.Exec("DELETE FROM kemenyalkatreszei WHERE modositva='T'");
            AppreciateOffersChimney(db.ctx(), saved, Qrv14("6"));
        }
        reported.clear();
        const std::int32_t offersBefore = std::stoi(db.Scalar("SELECT count(*) FROM ajanlatok"));
        const ChimneySaveResult r = c.stockOrder ? SaveQuickInto(chosen, refusal) : Save(c.kind, refusal);
        ASSERT_TRUE(r.Saved);
        const std::string id = std::to_string(r.ChimneyId);
        EXPECT_EQ(
            db.Scalar("SELECT nev || '|' || magassag || '|' || egysegar FROM ajanlatkemenyei WHERE azon=" +
                      id),
            std::string("Chimney|") + c.height + "|" + c.unitPrice);
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" + id +
                            " AND modositva='F'"),
                  "0");
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" + id +
                            " AND modositva='T'"),
                  std::to_string(c.handRows));
        if (c.kind == SaveKind::QuickWithItsOffer) {
            EXPECT_EQ(r.OfferId == chosen, c.stockOrder);
            EXPECT_EQ(std::stoi(db.Scalar("SELECT count(*) FROM ajanlatok")),
                      offersBefore + (c.stockOrder ? 0 : 1));
            EXPECT_EQ(db.Scalar("SELECT ajanlatazon FROM ajanlatkemenyei WHERE azon=" + id),
                      std::to_string(r.OfferId));
            EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 AND "
                                "modositva='T'"),
                      "0");
        }
        EXPECT_EQ(PriceDisagreementsOf(db.file()), "");
        EXPECT_EQ(reported, (std::vector<std::string>{"Chimney type <QX> unknown."}));
        EXPECT_FALSE(db.ds().dsTrs.InTransaction());
    }
}

TEST_F(ChimneySave, AnAnswerThatCannotBeReadOrUsedWritesNothing) {
    const std::string unusable = CannedAnswer("", {{"TSTA", "14", "1"}, {"TSTB", "14", "-10"}});
    for (const SaveKind kind : kEveryKind) {
        for (const std::string& answer : {std::string(""), std::string("<A><ALKATRESZEK>"), unusable}) {
            const std::string before = db.UserRows();
            EXPECT_THROW(Save(kind, answer), CalculatorAnswerError) << Name(kind) << ": " << answer;
            EXPECT_EQ(db.UserRows(), before) << Name(kind) << ": " << answer;
        }
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(ChimneySave, AFailingStatementRollsTheWholeSaveBack) {
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON kemenyalkatreszei WHEN NEW.kod='TSTB' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string answer = CannedAnswer("", {{"TSTA", "14", "1"}, {"TSTB", "14", "1"}});
    for (const SaveKind kind : kEveryKind) {
        const std::string before = db.UserRows();
        EXPECT_THROW(Save(kind, answer), DatabaseError) << Name(kind);
        EXPECT_EQ(db.UserRows(), before) << Name(kind);
    }
    // No transaction was left open: the same save goes through once the statement is allowed.
    db.Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(Save(SaveKind::QuickWithItsOffer, answer).Saved);
}

// A failed move of the hand-edited rows is told and the save goes on, as long as the unit of work it belongs
// to still stands; a failure that ended the transaction ends the save.
TEST_F(ChimneySave, AFailedMoveGoesOnUnlessItEndedTheTransaction) {
    const std::string answer = CannedAnswer("", {{"TSTA", "14", "1"}});
    db.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON kemenyalkatreszei BEGIN SELECT RAISE(ROLLBACK, 'gone'); "
            "END");
    const std::string before = db.UserRows();
    EXPECT_THROW(Save(SaveKind::QuickWithItsOffer, answer), DatabaseError);
    EXPECT_EQ(db.UserRows(), before);

    db.Exec("DROP TRIGGER refuse");
    db.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON kemenyalkatreszei BEGIN SELECT RAISE(ABORT, 'no'); END");
    const ChimneySaveResult r = Save(SaveKind::QuickWithItsOffer, answer);
    ASSERT_TRUE(r.Saved);
    EXPECT_EQ(r.ModifiedParts, ModifiedPartsMove::Lost);
    EXPECT_EQ(db.PartRows(r.ChimneyId).size(), 1u);
    EXPECT_EQ(
        db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 AND modositva='T'"),
        "1");
    EXPECT_EQ(PriceDisagreementsOf(db.file()), "");
}

// Price on an edited chimney shows what its save files: the working chimney's fresh part list with the rows
// the save keeps (its hand-edited ones, a row without a mark too), not the working chimney's own corrections,
// with the editor's discount and quantity. Nothing is written by Price.
TEST_F(ChimneySave, PriceOfAnEditedChimneyShowsWhatItsSaveFiles) {
    db.AddPartRow(saved, "TSTB", 4, 7, 28, "F");
    db.Exec("UPDATE kemenyalkatreszei SET modositva=NULL WHERE ajanlatkemenyeazon=" + std::to_string(saved) +
            " AND kod='TSTB'");
    const std::string answer = CannedAnswer("", {{"TSTA", "14", "3"}, {"TSTB", "14", "1"}});
    for (const char* discount : {"0", "10"}) {
        SCOPED_TRACE(std::string("discount ") + discount);
        ChimneyRecord record = Qrv14("9");
        record.Discount = discount;
        record.Quantity = "2";
        CannedCalculator calculator(answer);
        const std::string before =
            db.Scalar("SELECT group_concat(azon || ':' || mennyiseg || ':' || "
                      "ajanlatkemenyeazon) FROM kemenyalkatreszei WHERE "
                      "ajanlatkemenyeazon=" +
                      std::to_string(saved)) +
            db.Scalar("SELECT egysegar FROM ajanlatkemenyei WHERE azon=" + std::to_string(saved));
        const auto shown = PriceChimney(db.ctx(), -1, record, calculator, nullptr, saved);
        ASSERT_TRUE(shown);
        EXPECT_EQ(db.Scalar("SELECT group_concat(azon || ':' || mennyiseg || ':' || ajanlatkemenyeazon) FROM "
                            "kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
                            std::to_string(saved)) +
                      db.Scalar("SELECT egysegar FROM ajanlatkemenyei WHERE azon=" + std::to_string(saved)),
                  before);
        const ChimneySaveResult filed = SaveEditedChimney(db.ctx(), saved, record, calculator, nullptr);
        ASSERT_TRUE(filed.Saved);
        EXPECT_EQ(filed.Summary.texts.eOCUnitprice, shown->texts.eOCUnitprice);
        EXPECT_EQ(filed.Summary.texts.pOCNettoSum, shown->texts.pOCNettoSum);
        EXPECT_EQ(filed.Summary.texts.pOCFullBruttoSum, shown->texts.pOCFullBruttoSum);
    }
}

// A QV 14 priced with the real calculator and corrected by hand (pieces taken away and added), then filed:
// a quick chimney in stock-order mode into the chosen offer and outside it into an offer of its own, and a
// new chimney of an offer added outside quick mode into that offer. The corrections go with the chimney,
// and the stored net is the one the editor showed after Price.
TEST(NewChimneyCorrections, AreFiledWithTheChimneyAtTheNetTheEditorShowed) {
    enum class Filing { QuickIntoChosenOffer, QuickIntoNewOffer, NewChimneyOfOffer };
    for (const Filing filing :
         {Filing::QuickIntoChosenOffer, Filing::QuickIntoNewOffer, Filing::NewChimneyOfOffer}) {
        SCOPED_TRACE(static_cast<int>(filing));
        const bool stockOrder = filing != Filing::QuickIntoNewOffer;
        PricingDb db;
        db.quickMode = filing != Filing::NewChimneyOfOffer;
        const std::int32_t chosen = db.AddOffer("Chosen", "HUF", 0, 1);
        db.offerId = stockOrder ? chosen : -1;
        ChimneyRecord record;
        record.Flue[0].TypeName = record.Flue[0].TypeCode = "QV";
        record.Flue[0].Size = "14";
        record.Height = "8";
        record.Quantity = "2";
        ZentropeCalculator calculator;
        ASSERT_TRUE(PriceChimney(db.ctx(), -1, record, calculator, nullptr));
        const auto generated =
            db.Rows("SELECT kod, alkatreszazon, egysegar FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 "
                    "AND alkatreszazon > 0 AND egysegar > 0 ORDER BY azon LIMIT 3");
        ASSERT_EQ(generated.size(), 3u);
        const int corrections[] = {-10, 2, -3};
        for (int i = 0; i < 3; ++i) {
            const double price = std::stod(*generated[i][2]);
            db.Exec("INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
                    "mennyiseg, egysegar, nettoertek, kurto, modositva) VALUES ('" +
                    *generated[i][0] + "', " + std::to_string(db.offerId) + ", -1, " + *generated[i][1] +
                    ", " + std::to_string(corrections[i]) + ", " + *generated[i][2] + ", " +
                    FormatSQL("%g", {corrections[i] * price}) + ", 0, 'T')");
        }
        const auto shown = PriceChimney(db.ctx(), -1, record, calculator, nullptr);
        ASSERT_TRUE(shown);
        const OfferCreation createOffer = stockOrder ? OfferCreation{} : &PricingDb::CreateQuickOffer;
        const ChimneySaveResult r = SaveNewChimney(db.ctx(), record, calculator, nullptr, createOffer);
        ASSERT_TRUE(r.Saved);
        if (stockOrder)
            EXPECT_EQ(r.OfferId, chosen);
        else
            EXPECT_GT(r.OfferId, chosen);
        const std::string id = std::to_string(r.ChimneyId);
        EXPECT_EQ(db.Scalar("SELECT group_concat(mennyiseg || '@' || ajanlatazon, ' ') FROM (SELECT * FROM "
                            "kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
                            id + " AND modositva='T' ORDER BY azon)"),
                  "-10@" + std::to_string(r.OfferId) + " 2@" + std::to_string(r.OfferId) + " -3@" +
                      std::to_string(r.OfferId));
        EXPECT_EQ(std::stod(db.Scalar("SELECT nettoertek FROM ajanlatkemenyei WHERE azon=" + id)),
                  shown->Net);
        EXPECT_EQ(r.Summary.texts.pOCNettoSum, shown->texts.pOCNettoSum);
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 AND "
                            "modositva='T'"),
                  "0");
    }
}

// A new chimney's key: the engine's largest key plus one, except that the working chimneys (-1, -2, ...)
// never make a real chimney's key 0 or another copy's working key. Rows are cleared first, so each case
// starts from its own table.
TEST(ChimneySaveKey, RealChimneysStartAtOneWhateverTheWorkingChimney) {
    struct Case {
        std::vector<int> rows; // keys of the rows in the table before the save
        std::int32_t key;
    };
    const Case cases[] = {{{}, 1}, {{-1}, 1}, {{-1, 5}, 6}, {{3}, 4}, {{-3}, 1}, {{-5, -3}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("new key " + std::to_string(c.key) + ", rows before: " + std::to_string(c.rows.size()));
        PricingDb db;
        db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
        db.Exec("DELETE FROM ajanlatkemenyei");
        for (const int key : c.rows)
            db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (" + std::to_string(key) +
                    ", 'row', " + std::to_string(db.offerId) + ")");
        CannedCalculator calculator(CannedAnswer("", {}));
        const ChimneySaveResult r = SaveNewChimney(db.ctx(), Qrv14("0"), calculator, nullptr);
        ASSERT_TRUE(r.Saved);
        EXPECT_EQ(r.ChimneyId, c.key);
        EXPECT_EQ(db.Scalar("SELECT nev FROM ajanlatkemenyei WHERE azon=" + std::to_string(c.key)),
                  "Chimney");
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon=0"), "0");
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei"), std::to_string(c.rows.size() + 1));
    }
}

} // namespace
} // namespace fluvora::test
