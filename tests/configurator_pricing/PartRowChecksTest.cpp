// Hand-edited part rows (kind 14): the resulting quantity of a part on a flue, the OK rule and the delete
// guard, on a chimney whose generated rows give 4 pieces of one part on flue 1.
#include "PricingDb.h"

#include "configurator/pricing/PartRowChecks.h"
#include "configurator/pricing/PartRowStatements.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

constexpr std::int32_t kChimney = 7;
constexpr std::int32_t kPart = 501;
constexpr std::int32_t kOtherPart = 502;

class PartRowChecks : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTexts();
        // Generated: 3 + 1 of the part on flue 1, 2 on flue 2, 5 of another part on flue 1; another
        // chimney's 9 pieces must not count.
        Row(kChimney, kPart, 3, 1, "F");
        Row(kChimney, kPart, 1, 1, "F");
        Row(kChimney, kPart, 2, 2, "F");
        Row(kChimney, kOtherPart, 5, 1, "F");
        Row(kChimney + 1, kPart, 9, 1, "F");
    }
    std::int32_t Row(std::int32_t chimney, std::int32_t part, int quantity, int flue, const char* modified) {
        db.Exec(
            "INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, mennyiseg, "
            "egysegar, nettoertek, kurto, modositva) VALUES ('BKU', 1, " +
            std::to_string(chimney) + ", " + std::to_string(part) + ", " + std::to_string(quantity) +
            ", 10, 0, " + std::to_string(flue) + ", '" + modified + "')");
        return std::stoi(db.Scalar("SELECT max(azon) FROM kemenyalkatreszei"));
    }
    PartRowEntry Adding(const std::string& quantity, const std::string& flue) const {
        PartRowEntry e;
        e.ChimneyId = kChimney;
        e.Adding = true;
        e.PartChosen = true;
        e.PartId = kPart;
        e.Quantity = quantity;
        e.FlueNumber = flue;
        return e;
    }
    // A row of 2 pieces on flue 1 of a part whose price the page shows as `unitPrice`.
    PartRowEntry Priced(const std::string& unitPrice) const {
        PartRowEntry e = Adding("2", "1");
        e.UnitPrice = unitPrice;
        return e;
    }
    PricingDb db;
};

TEST_F(PartRowChecks, ResultingQuantityAndOkRule) {
    struct Case {
        const char* what;
        PartRowEntry entry;
        std::int32_t resulting;
        bool correct;
    };
    PartRowEntry notChosen = Adding("-5", "1");
    notChosen.PartChosen = false;
    PartRowEntry editWithoutPart = Adding("-5", "1");
    editWithoutPart.Adding = false;
    editWithoutPart.PartIdFilled = false;
    const Case cases[] = {
        {"-4 takes every generated piece", Adding("-4", "1"), 0, true},
        {"-5 takes more than there is", Adding("-5", "1"), -1, false},
        {"flue 2 has its own 2 pieces", Adding("-2", "2"), 0, true},
        {"flue 0 has none of the part", Adding("-1", "0"), -1, false},
        {"a positive row", Adding("+3", "1"), 7, true},
        {"quantity 0 is no row", Adding("0", "1"), 4, false},
        {"an empty quantity reads as 0", Adding("", "1"), 4, false},
        {"flue 3 does not exist", Adding("1", "3"), 1, false},
        {"flue -1 does not exist", Adding("1", "-1"), 0, false},
        {"no part chosen counts nothing", notChosen, 0, true},
        {"edit mode without the hidden part id counts nothing", editWithoutPart, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.entry.FlueNumber == "-1") {
            // A flue that is not 0, 1 or 2 never reaches the sum.
            EXPECT_FALSE(CorrectPartsValues(db.ds().dsWrk, c.entry, db.locale));
            continue;
        }
        EXPECT_EQ(PartsModifiedQuantity(db.ds().dsWrk, c.entry, db.locale), c.resulting);
        EXPECT_EQ(CorrectPartsValues(db.ds().dsWrk, c.entry, db.locale), c.correct);
    }
}

// What OK and the save question's Yes refuse, by the first failing check in the page's order.
TEST_F(PartRowChecks, SaveRefusalsInThePagesOrder) {
    PartRowEntry notChosen = Adding("0", "3");
    notChosen.PartChosen = false;
    const struct {
        const char* what;
        PartRowEntry entry;
        PartRowRefusal refusal;
    } cases[] = {
        {"no part chosen comes before every other check", notChosen, PartRowRefusal::PartNotChosen},
        {"flue 3 comes before the quantity", Adding("0", "3"), PartRowRefusal::FlueOutOfRange},
        {"flue -1 does not exist", Adding("1", "-1"), PartRowRefusal::FlueOutOfRange},
        {"a quantity that is no number", Adding("-", "1"), PartRowRefusal::QuantityNotANumber},
        {"quantity 0", Adding("0", "1"), PartRowRefusal::QuantityZero},
        {"an empty quantity reads as 0", Adding("", "1"), PartRowRefusal::QuantityZero},
        {"-5 takes more than the 4 generated", Adding("-5", "1"), PartRowRefusal::DecrementTooLarge},
        {"-4 takes every generated piece", Adding("-4", "1"), PartRowRefusal::None},
        {"a positive row on flue 0", Adding("2", "0"), PartRowRefusal::None},
        // Each way within 10 000 pieces, before the resulting quantity is asked.
        {"the largest row", Adding("10000", "1"), PartRowRefusal::None},
        {"a row beyond it", Adding("10001", "1"), PartRowRefusal::QuantityOutOfRange},
        {"a decrement beyond it", Adding("-10001", "1"), PartRowRefusal::QuantityOutOfRange},
        {"a row beyond 64 bits", Adding("99999999999999999999", "1"), PartRowRefusal::QuantityOutOfRange},
        // The part's price as the page shows it, at most 10 000 000 (a catalogue price may be the bound).
        {"a part at the largest price", Priced("10000000,00"), PartRowRefusal::None},
        {"a part a cent beyond it", Priced("10000000,01"), PartRowRefusal::UnitPriceOutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PartRowRefusalOf(db.ds().dsWrk, c.entry, db.locale), c.refusal);
    }
}

TEST_F(PartRowChecks, EditModeLeavesTheEditedRowOut) {
    const std::int32_t edited = Row(kChimney, kPart, -2, 1, "T");
    PartRowEntry e = Adding("-4", "1");
    e.Adding = false;
    e.PartIdFilled = true;
    e.RowId = edited;
    // 3 + 1 generated, the edited row's own -2 not counted: -4 is allowed, -5 is not.
    EXPECT_EQ(PartsModifiedQuantity(db.ds().dsWrk, e, db.locale), 0);
    e.Quantity = "-5";
    EXPECT_EQ(PartsModifiedQuantity(db.ds().dsWrk, e, db.locale), -1);
    EXPECT_FALSE(CorrectPartsValues(db.ds().dsWrk, e, db.locale));
    // In add mode the same row counts.
    e.Adding = true;
    e.Quantity = "-2";
    EXPECT_EQ(PartsModifiedQuantity(db.ds().dsWrk, e, db.locale), 0);
}

TEST_F(PartRowChecks, TypedNumbersNeverReachTheStatementAsText) {
    EXPECT_THROW(PartsModifiedQuantity(db.ds().dsWrk, Adding("1 or 1=1", "1"), db.locale), NumberTextError);
    EXPECT_THROW(PartsModifiedQuantity(db.ds().dsWrk, Adding("1", "1) or (1=1"), db.locale), NumberTextError);
    EXPECT_THROW(PartsModifiedQuantity(db.ds().dsWrk, Adding("2,5", "1"), db.locale), NumberTextError);
    // The OK rule calls such a quantity incorrect instead of raising.
    EXPECT_FALSE(CorrectPartsValues(db.ds().dsWrk, Adding("abc", "1"), db.locale));
    EXPECT_EQ(PartQuantityWhere(7, 501, 1, false, 12),
              "WHERE ajanlatkemenyeazon=7 and alkatreszazon = 501 and kurto = 1 and (azon <> 12)");
}

TEST_F(PartRowChecks, DeletionGuard) {
    // A hand-edited +2, another hand-edited -3 and a generated 2 of a part on flue 2: without the +2 row,
    // 2 - 3 < 0 remains, so it may not go; the -3 row may (2 + 2 remain).
    const std::int32_t plus = Row(kChimney, kOtherPart, 2, 2, "T");
    const std::int32_t minus = Row(kChimney, kOtherPart, -3, 2, "T");
    Row(kChimney, kOtherPart, 2, 2, "F");
    EXPECT_EQ(RemainingPartQuantity(db.ds().dsWrk, plus), -1);
    EXPECT_EQ(RemainingPartQuantity(db.ds().dsWrk, minus), 4);
    // The other part's flue-1 row and other chimneys do not count.
    EXPECT_EQ(RemainingPartQuantity(db.ds().dsWrk, Row(kChimney, kPart, -4, 1, "T")), 4);
    EXPECT_EQ(RemainingPartQuantity(db.ds().dsWrk, 999999), 0);
}

TEST_F(PartRowChecks, RangeWarningAndAmounts) {
    for (const auto& [text, above] : std::vector<std::pair<std::string, bool>>{
             {"0", false}, {"2", false}, {"3", true}, {"12", true}, {"-3", false}, {"x", false}})
        EXPECT_EQ(FlueNumberAboveRange(text, db.locale), above) << text;
    EXPECT_EQ(PartRowNetText("3", 1234.567, 2, db.locale), "3703,70");
    EXPECT_EQ(PartRowNetText("-2", 1005.5, 0, db.locale), "-2011");
    EXPECT_EQ(PartRowNetText("x", 99, 2, db.locale), "0,00");
    EXPECT_EQ(PartAmountText(1234567.891, 2, db.locale), "1234567,89");
    EXPECT_EQ(PartAmountText(1234567.891, 2, NumberLocale::english()), "1234567.89");
}

} // namespace
} // namespace fluvora::test
