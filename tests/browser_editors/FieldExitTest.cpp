// What the number fields show after the user leaves them.
#include "browser/editors/FieldExit.h"
#include "browser/editors/ExitHandlers.h"
#include "common/qt/FakeUiServices.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace fluvora {
namespace {

const NumberLocale kHu = NumberLocale::hungarian(); // ',' and a no-break space
const NumberLocale kEn = NumberLocale::english();   // '.' and ','

struct AmountCase {
    const char* typed;
    int decimals;
    NumberLocale loc;
    const char* shown;
};

// A worked case: "12,345" at 2 decimals has 5 in the third place, so it rounds up to 12,35; at 0
// decimals it becomes 12.
TEST(FieldExit, PalletAmountsRoundToTheDecimals) {
    const AmountCase cases[] = {
        {"12,345", 2, kHu, "12,35"},     // the amount parser keeps two decimals, half up
        {"12,345", 0, kHu, "12"},        //
        {"12,5", 0, kHu, "13"},          // half up at no decimals
        {"1 234,567", 1, kHu, "1234,6"}, // blank between thousands dropped, no grouping shown
        {"1\xC2\xA0"
         "234,5",
         2, kHu, "1234,5"},        // no-break space
        {"2.675", 2, kEn, "2.68"}, // a hair below the half in binary still rounds up
        {"1,234.5", 2, kEn, "1234.5"},
        {"-5", 2, kHu, "0"}, // negative amounts are stored as 0
        {"abc", 2, kHu, "0"},
        {"", 2, kHu, "0"},
        {"4500", 0, kHu, "4500"},
        {"0,1", 2, kHu, "0,1"},
    };
    // The failure output names the typed text and the decimals, so a failing case shows which row
    // of the table it was.
    for (const AmountCase& c : cases)
        EXPECT_EQ(AmountExitText(c.typed, c.decimals, c.loc), c.shown) << c.typed << " at " << c.decimals;
}

// The decimals text is held to 0..2: "3" and "17" become 2, and negative, non-integer ("1,5") and
// empty text become 0.
TEST(FieldExit, DecimalsAreAtMostTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},  {"1", "1"},   {"2", "2"},   {"3", "2"}, {"17", "2"},
        {"-1", "0"}, {"abc", "0"}, {"1,5", "0"}, {"", "0"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(PalletDecimalsExitText(typed, kHu), shown) << typed;
}

// Each amount is rounded at the new decimals from its current text: 25,75 gives 25,8 at one
// decimal and 26 at none, and 7,5 gives 8 at none.
TEST(FieldExit, ChangingDecimalsReroundsEveryAmountTheWeightToo) {
    const PalletAmountTexts typed{"12,345", "7,5", "25,75"};
    EXPECT_EQ(ReroundPalletAmounts(typed, 2, kHu), (PalletAmountTexts{"12,35", "7,5", "25,75"}));
    EXPECT_EQ(ReroundPalletAmounts(typed, 1, kHu), (PalletAmountTexts{"12,4", "7,5", "25,8"}));
    EXPECT_EQ(ReroundPalletAmounts(typed, 0, kHu), (PalletAmountTexts{"12", "8", "26"}));
}

// Only empty text is replaced; any other code is kept as typed.
TEST(FieldExit, EmptyCurrencyBecomesHuf) {
    EXPECT_EQ(CurrencyCodeExitText(""), "HUF");
    EXPECT_EQ(CurrencyCodeExitText("EUR"), "EUR");
}

// Unlike the signed variant, nothing here throws: blanks between digits are removed, leading zeros
// dropped, and negative, decimal or non-numeric text shows 0.
TEST(FieldExit, IntegerFields) {
    const std::pair<const char*, const char*> cases[] = {
        {"7", "7"}, {"", "0"}, {"-3", "0"}, {"2,5", "0"}, {"abc", "0"}, {"1 200", "1200"}, {"007", "7"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(IntegerExitText(typed, kHu), shown) << typed;
}

// The int32 limits themselves pass; a leading '+' and leading zeros are dropped.
TEST(FieldExit, SignedIntegerFields) {
    const std::pair<const char*, const char*> cases[] = {
        {"-3", "-3"}, {"", "0"}, {"+007", "7"}, {"-2147483648", "-2147483648"}, {"2147483647", "2147483647"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(SignedIntegerExitText(typed), shown) << typed;
    // One past either int32 limit, a lone sign, a decimal and letters must each throw
    // InvalidIntegerError, and the message quotes the text as typed.
    for (const char* bad : {"abc", "1.5", "-", "2147483648", "-2147483649", "99999999999999999999"}) {
        try {
            SignedIntegerExitText(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const InvalidIntegerError& e) {
            EXPECT_EQ(e.what(), "\"" + std::string(bad) + "\" is an invalid integer");
        }
    }
}

TEST(FieldExit, FloatFieldsKeepTwoDecimals) {
    EXPECT_EQ(FloatExitText("", kHu), "0");
    EXPECT_EQ(FloatExitText("3,14159", kHu), "3,14");
    EXPECT_EQ(FloatExitText("150", kHu), "150"); // the discount percent has no upper limit
}

// The handlers rewrite the field in place. The signed handler reports bad text through ui and
// leaves it, IntegerEditExit turns "-12" into 0, and "2,999" rounds to 3 with no decimals shown.
// The single message at the end shows that the later handlers reported nothing.
TEST(FieldExit, SharedHandlersOnTheFields) {
    FakeUiServices ui;
    QLineEdit edit;
    edit.setText("abc");
    SignedIntegerEditExit(&edit, ui);
    EXPECT_EQ(edit.text(), "abc"); // kept as typed
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "\"abc\" is an invalid integer");
    edit.setText("-012");
    SignedIntegerEditExit(&edit, ui);
    EXPECT_EQ(edit.text(), "-12");
    IntegerEditExit(&edit, kHu);
    EXPECT_EQ(edit.text(), "0");
    edit.setText("2,999");
    FloatEditExit(&edit, kHu);
    EXPECT_EQ(edit.text(), "3");
    EXPECT_EQ(ui.messages.size(), 1u);
}

} // namespace
} // namespace fluvora
