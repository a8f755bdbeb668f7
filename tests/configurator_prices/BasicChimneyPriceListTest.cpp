// The basic-chimney batch from the menu command down to the real calculator library, on a copy of the
// installed database with offers: the heights, every chimney's parts against single runs of the engine,
// refusals, cancelling and a failure half way.
#include "PricesDb.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "configurator/dialogs/BasicChimneyPriceList.h"
#include "configurator/dialogs/TfReadSizeLimits.h"
#include "configurator/pricing/CalculatorAnswer.h"
#include "configurator/pricing/ChimneyStatements.h"
#include "configurator/pricing/PartsGeneration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fluvora;
using fluvora::test::PricesDb;

namespace {

// The installed HU database with two offers, one chimney and its parts, as the running program holds it.
class BasicChimneyPriceList : public ::testing::Test {
protected:
    void SetUp() override {
        db.app().locale = NumberLocale::hungarian();
        db.app().info.DatabaseCountry = "HU";
        db.app().info.CurrencyDecimals = 0;
        db.app().info.CurrencyCode = "HUF";
        db.app().info.CurrencyRate = 1;
        db.app().info.VatPercent = 27;
        basics = std::stoi(db.Scalar("SELECT count(*) FROM V_ALAPKEMENYEK"));
        before = Signature();
    }

    // A runner that types the range into the dialog and leaves both edits, then presses OK; or Cancel.
    static DialogHooks Range(const char* from, const char* till, bool ok = true) {
        DialogHooks hooks;
        hooks.runModal = [from, till, ok](QDialog& dialog) {
            auto& form = dynamic_cast<TfReadSizeLimits&>(dialog);
            form.eSizeFrom->setText(QString::fromUtf8(from));
            form.eSizeFromExit();
            form.eSizeTill->setText(QString::fromUtf8(till));
            form.eSizeTillExit();
            (ok ? form.bOK : form.bCancel)->click();
            return form.result() == QDialog::Accepted;
        };
        return hooks;
    }

    std::optional<BasicChimneyBatchResult> Run(const DialogHooks& hooks, ChimneyCalculator& calculator) {
        return GenerateBasicChimneyPriceList(
            db.session(), hooks, calculator,
            [this](std::size_t handled, std::size_t total) { progress.emplace_back(handled, total); });
    }

    std::string Signature() const {
        return db.Scalar(
            "SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT coalesce(group_concat(azon || "
            "':' || egysegar), '') FROM ajanlatkemenyei) || '|' || (SELECT coalesce(group_concat(azon "
            "|| ':' || egysegar), '') FROM kemenyalkatreszei)");
    }

    // The part rows of a chimney as the comparison needs them, in key order.
    std::vector<std::string> Rows(std::int32_t chimney) {
        std::vector<std::string> rows;
        Dataset& ds = db.ds().dsWrk3;
        ds.SetSQL(
            FormatSQL("SELECT kod || '|' || ajanlatazon || '|' || alkatreszazon || '|' || mennyiseg || '|' "
                      "|| egysegar || '|' || nettoertek || '|' || kurto || '|' || modositva AS r FROM "
                      "kemenyalkatreszei WHERE ajanlatkemenyeazon=%d ORDER BY azon",
                      {chimney}));
        ds.Open();
        for (; !ds.Eof(); ds.Next())
            rows.push_back(ds.FieldByName("r").AsText());
        ds.Close();
        return rows;
    }

    std::vector<std::int32_t> ChimneyIds() {
        std::vector<std::int32_t> ids;
        Dataset& ds = db.ds().dsWrk3;
        ds.SetSQL("SELECT azon FROM ajanlatkemenyei ORDER BY azon");
        ds.Open();
        for (; !ds.Eof(); ds.Next())
            ids.push_back(static_cast<std::int32_t>(ds.FieldByName("azon").AsInteger()));
        ds.Close();
        return ids;
    }

    PricesDb db{"installed_hu_userdata"};
    int basics = 0;
    std::string before;
    std::vector<std::pair<std::size_t, std::size_t>> progress;
};

// Answers through the real library, except that one call (1-based) gets an answer no parser reads.
class BreakingCalculator : public ChimneyCalculator {
public:
    explicit BreakingCalculator(int breakAt) : breakAt_(breakAt) {}
    std::string Collect(const std::string& request) override {
        return ++calls_ == breakAt_ ? std::string("<ALKATRESZEK><KOD>") : real_.Collect(request);
    }

private:
    ZentropeCalculator real_;
    int breakAt_;
    int calls_ = 0;
};

TEST_F(BasicChimneyPriceList, TwoToThirtyMetresGivesEveryThirdWithEveryChimneysPartsAsASingleRunGivesThem) {
    ZentropeCalculator calculator;
    const auto result = Run(Range("2", "30"), calculator);
    ASSERT_TRUE(result);
    const std::size_t total = 85 * static_cast<std::size_t>(basics);
    EXPECT_EQ(result->heights, 85u);
    EXPECT_EQ(result->done, total);
    EXPECT_EQ(result->failed, 0u);

    // Every third from 2 m to 30 m, both ends included, each with every basic chimney once.
    std::string heights;
    for (int thirds = 6; thirds <= 90; ++thirds)
        heights += (heights.empty() ? "" : ";") + std::to_string(thirds / 3) +
                   (thirds % 3 == 0   ? ".0"
                    : thirds % 3 == 1 ? ".33"
                                      : ".67");
    EXPECT_EQ(db.Scalar("SELECT group_concat(h, ';') FROM (SELECT DISTINCT magassag h FROM ajanlatkemenyei "
                        "ORDER BY h)"),
              heights);
    EXPECT_EQ(
        db.Scalar("SELECT count(*) FROM (SELECT magassag, nev FROM ajanlatkemenyei GROUP BY magassag, nev "
                  "HAVING count(*) <> 1)"),
        "0");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei"), std::to_string(total));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatok"), "0");

    // Every chimney has parts, all of offer 0, priced from the catalogue; the chimney rows themselves keep
    // the view's price and net of 0 (the batch does not price the chimneys).
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei ak WHERE NOT EXISTS (SELECT 1 FROM "
                        "kemenyalkatreszei k WHERE k.ajanlatkemenyeazon = ak.azon)"),
              "0");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatazon <> 0 OR modositva <> 'F'"),
              "0");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei ak WHERE (SELECT sum(k.nettoertek) FROM "
                        "kemenyalkatreszei k WHERE k.ajanlatkemenyeazon = ak.azon) <= 0"),
              "0");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE egysegar <> 0 OR nettoertek <> 0"), "0");

    // The same chimneys generated one by one as the Price button generates a quick chimney's parts give
    // the same rows.
    // (Their commits need not reach the disk: the comparison reads them back through the same file.)
    for (Dataset* ds : {&db.ds().dsTrs, &db.ds().dsCom}) {
        ds->SetSQL("PRAGMA synchronous=OFF");
        ds->Execute();
    }
    PricingContext ctx = MakeQuickPricingContext(db.app(), db.ds(), 0);
    ASSERT_TRUE(ctx.QuickMode);
    ASSERT_EQ(ctx.OfferId, 0);
    for (const std::int32_t id : ChimneyIds()) {
        const StoredChimney stored =
            ReadStoredChimney(db.ds().dsCom, id, db.app().ChimneyCodeNamePairs, db.app().locale);
        const GenerationResult single = GenerateChimneysParts(ctx, -1, stored.Record, calculator, nullptr);
        ASSERT_EQ(single.CalculatorError, "") << id;
        EXPECT_EQ(Rows(id), Rows(-1)) << "chimney " << id;
    }

    // The program's quick state is not the batch's: no quick offer 0 is left chosen, which a quick chimney
    // would then be filed into. The progress saw every chimney, and the user was told of success.
    EXPECT_FALSE(db.app().program.QuickMode);
    EXPECT_EQ(db.app().program.QuickOfferId, -1);
    ASSERT_EQ(progress.size(), total);
    EXPECT_EQ(progress.front(), std::make_pair(std::size_t{1}, total));
    EXPECT_EQ(progress.back(), std::make_pair(total, total));
    ASSERT_EQ(db.ui().messages.size(), 1u);
    EXPECT_EQ(db.ui().messages[0].kind, MessageKind::Information);
    EXPECT_EQ(db.ui().messages[0].buttons, DialogButtons::Yes);
    EXPECT_EQ(db.ui().messages[0].text.toStdString(),
              "All chimneys (" + std::to_string(total) + ") generating successfully completed. !");
    EXPECT_EQ(db.ui().beeps, 0);
}

// Every key the batch gave, to the chimneys it numbers itself and to their part rows, is marked as issued:
// once the batch's rows are deleted (by the next batch, an import), no new record takes one of them.
TEST_F(BasicChimneyPriceList, EveryKeyTheBatchGaveIsMarkedAsIssued) {
    ZentropeCalculator calculator;
    ASSERT_TRUE(Run(Range("5", "6"), calculator));
    for (const std::string table : {"ajanlatkemenyei", "kemenyalkatreszei"}) {
        ASSERT_NE(db.Scalar("SELECT count(*) FROM " + table), "0") << table;
        EXPECT_EQ(db.Scalar("SELECT coalesce((SELECT SEQ FROM KEY_SEQUENCE WHERE NAME = '" + table +
                            "'), 0) >= (SELECT max(azon) FROM " + table + ")"),
                  "1")
            << table;
    }
}

TEST_F(BasicChimneyPriceList, ChimneysTheCalculatorRefusesAreCountedAndTheRestGoesOn) {
    ZentropeCalculator calculator;
    // The calculator serves 2 m to 30 m: the three heights below 2 are refused for every chimney (the range
    // itself may not pass 30 m, the editor's limit).
    const auto result = Run(Range("1", "3"), calculator);
    ASSERT_TRUE(result);
    const std::size_t refused = 3 * static_cast<std::size_t>(basics);
    EXPECT_EQ(result->heights, 7u);
    EXPECT_EQ(result->failed, refused);
    EXPECT_EQ(result->done, 4 * static_cast<std::size_t>(basics));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei"), std::to_string(7 * basics));
    EXPECT_EQ(
        db.Scalar("SELECT count(DISTINCT ajanlatkemenyeazon) FROM kemenyalkatreszei k JOIN ajanlatkemenyei "
                  "ak ON ak.azon = k.ajanlatkemenyeazon WHERE ak.magassag < 2"),
        "0");
    EXPECT_EQ(
        db.Scalar("SELECT count(DISTINCT ajanlatkemenyeazon) FROM kemenyalkatreszei k JOIN ajanlatkemenyei "
                  "ak ON ak.azon = k.ajanlatkemenyeazon WHERE ak.magassag >= 2"),
        std::to_string(4 * basics));

    // Each refusal is shown with the calculator's text (Hungarian: the catalogue's country is HU) and a
    // beep, then the count.
    ASSERT_EQ(db.ui().messages.size(), refused + 1);
    for (std::size_t i = 0; i < refused; ++i) {
        EXPECT_EQ(db.ui().messages[i].kind, MessageKind::Error);
        EXPECT_TRUE(db.ui().messages[i].text.contains(QString::fromUtf8("kívül esik a tartományon")))
            << db.ui().messages[i].text.toStdString();
    }
    EXPECT_EQ(db.ui().beeps, static_cast<int>(refused));
    EXPECT_EQ(db.ui().messages.back().kind, MessageKind::Error);
    EXPECT_EQ(db.ui().messages.back().text.toStdString(),
              std::to_string(refused) + " chimneys generating unsuccesfull !");
}

TEST_F(BasicChimneyPriceList, CancelChangesNothingAndAnEmptyRangeOnlyClearsTheOffers) {
    ZentropeCalculator calculator;
    EXPECT_FALSE(Run(Range("2", "30", false), calculator));
    EXPECT_EQ(Signature(), before);
    EXPECT_TRUE(db.ui().messages.empty());
    EXPECT_FALSE(db.app().program.QuickMode);
    EXPECT_EQ(db.app().program.QuickOfferId, -1);

    const auto result = Run(Range("6", "5"), calculator);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->done + result->failed, 0u);
    EXPECT_EQ(Signature(), "0||");
    ASSERT_EQ(db.ui().messages.size(), 1u);
    EXPECT_EQ(db.ui().messages[0].text.toStdString(),
              "All chimneys (0) generating successfully completed. !");
}

// Stored decimals from older data that no price carries (whatever this copy holds): the batch says where to
// change them before it asks for a range, or, stored while the range was asked, before it deletes anything.
TEST_F(BasicChimneyPriceList, DecimalsOutOfRangeAreRefusedBeforeAnythingIsDeleted) {
    for (const bool whileAsked : {false, true}) {
        SCOPED_TRACE(whileAsked ? "stored while the range was asked" : "stored before");
        db.Exec("UPDATE info SET tizedesjegyek=0");
        db.ui().messages.clear();
        ZentropeCalculator calculator;
        bool asked = false;
        DialogHooks hooks = Range("2", "3");
        hooks.runModal = [this, run = hooks.runModal, &asked](QDialog& dialog) {
            asked = true;
            db.Exec("UPDATE info SET tizedesjegyek=4");
            return run(dialog);
        };
        if (!whileAsked)
            db.Exec("UPDATE info SET tizedesjegyek=4");
        EXPECT_FALSE(Run(hooks, calculator));
        EXPECT_EQ(asked, whileAsked);
        EXPECT_EQ(Signature(), before);
        ASSERT_EQ(db.ui().messages.size(), 1u);
        EXPECT_EQ(db.ui().messages[0].kind, MessageKind::Error);
        EXPECT_EQ(db.ui().messages[0].text.toStdString(),
                  Format(ResStr("common", "serrpricesettingsdecimals"), {4, 2}, NumberLocale::hungarian()));
    }
}

TEST_F(BasicChimneyPriceList, AnAnswerThatCannotBeReadRollsTheWholeBatchBack) {
    BreakingCalculator calculator(3);
    EXPECT_THROW(Run(Range("5", "6"), calculator), CalculatorAnswerError);
    EXPECT_EQ(Signature(), before);
    EXPECT_TRUE(db.ui().messages.empty());
    // The connection is out of its transaction and the next batch runs whole.
    ZentropeCalculator real;
    const auto result = Run(Range("5", "6"), real);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->done, 4 * static_cast<std::size_t>(basics));
}

} // namespace
