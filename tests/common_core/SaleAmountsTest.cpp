// The one computation of amounts: decimal numbers taken exactly, halves going up at every size the bounds
// admit, and every value beyond its bound refused with what it is.
#include "common/core/SaleAmounts.h"
#include "common/core/CommonTexts.h"
#include "common/core/DecimalText.h"
#include "common/core/ExactDecimal.h"
#include "common/core/ResourceStrings.h"
#include "support/ShippedLanguage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace fluvora;

namespace {

// The error a computation raises, or nothing when it raises none.
template <typename F>
std::optional<ValueOutOfRangeError> Refusal(F&& f) {
    // Only ValueOutOfRangeError is caught; any other exception leaves the test. The error is
    // returned by value, so its Which, Value and Bound can be read after the lambda is gone.
    try {
        f();
    } catch (const ValueOutOfRangeError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

// The text of a count of smallest units is the one ShortestText writes for its value, at every decimals.
TEST(UnitsText, IsTheShortestTextOfTheUnitsValue) {
    // The counts cover zero, both signs, trailing zeros that ShortestText drops and magnitudes
    // beyond 32 bits, each checked at 0 to 6 decimals.
    const std::int64_t counts[] = {0,  1,   -1,        5,          10,          26500,           26505,
                                   -5, 100, 123456789, 9999999999, -9999999999, 1000000000000000};
    for (const std::int64_t units : counts)
        for (int decimals = 0; decimals <= 6; ++decimals)
            EXPECT_EQ(UnitsText(units, decimals), ShortestText(UnitsValue(units, decimals), "."))
                << units << " at " << decimals;
    // 26500 units at 2 decimals is 265.00, written without its zero fraction; -5 at 2 decimals
    // keeps the leading zero: -0.05.
    EXPECT_EQ(UnitsText(26500, 2), "265");
    EXPECT_EQ(UnitsText(-5, 2), "-0.05");
}

// Whatever path it takes, the count is the decimal form rounded at the decimals, as the documents' fixed
// texts round it: prices of two decimals scaled to six, halves, near-halves and values of every size.
TEST(DecimalUnits, EveryValueIsItsDecimalFormRounded) {
    // Every seventh cent up to 1999.99 gives prices of two decimals, most of which a double holds
    // only approximately.
    std::vector<double> values;
    for (std::int64_t cents = 0; cents < 200000; cents += 7)
        values.push_back(static_cast<double>(cents) / 100);
    // A fixed-seed linear congruential generator makes the same sample on every run. The top 53
    // bits give a fraction in [0, 1), scaled by 10 to a power from -4 to 8 chosen by seed % 13.
    std::uint64_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(seed >> 11) / static_cast<double>(1ULL << 53);
        values.push_back(unit * std::pow(10.0, static_cast<int>(seed % 13) - 4));
    }
    // Values whose nearest double lies close to a decimal half, plus halves so large that the
    // double has only the one fraction bit that holds the .5.
    for (const double half : {298.205, 2.675, 8.325, 0.5, 1.005, 1e9 + 0.5, 4503599627370495.5})
        values.push_back(half);
    for (const double v : values)
        for (int decimals = 0; decimals <= 6; ++decimals) {
            const std::optional<std::int64_t> units = DecimalUnits(v, decimals);
            // The fixed text with an empty separator is the digits alone, so reading it as an
            // integer gives the count expected.
            const std::string fixed = FixedText(v, decimals, "");
            // Beyond 18 characters the expected answer is no count at all: 1e17 at 0 decimals is
            // 18 digits and is taken, 1e18 is 19 and is refused.
            if (fixed.size() > 18) {
                EXPECT_FALSE(units) << v << " at " << decimals;
                continue;
            }
            // ASSERT ends the test here, so *units is never read from an empty optional.
            ASSERT_TRUE(units) << v << " at " << decimals;
            EXPECT_EQ(*units, std::stoll(fixed)) << v << " at " << decimals;
        }
}

// The double 2.675 lies slightly below 2.675, yet rounding its decimal form gives 268. A negative
// half goes towards plus infinity: -2.5 gives -2 and -2.675 gives -267, while -2.51 gives -3.
TEST(DecimalUnits, TheDecimalFormRoundedHalfUpTowardsPlusInfinity) {
    struct Case {
        double value;
        int decimals;
        std::optional<std::int64_t> units;
    };
    const Case cases[] = {
        {2.675, 2, 268},
        {298.205, 2, 29821},
        {8.325, 2, 833},
        {2.665, 2, 267},
        {2.6649, 2, 266},
        {-2.5, 0, -2},
        {-2.51, 0, -3},
        {-2.675, 2, -267},
        {0.1, 6, 100000},
        {1234.5678, 2, 123457},
        {0.004, 2, 0},
        {99999999.99, 2, 9999999999},
        {1e17, 0, 100000000000000000},
        {1e18, 0, std::nullopt},
        {1e300, 2, std::nullopt},
        {std::numeric_limits<double>::infinity(), 2, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), 2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalUnits(c.value, c.decimals), c.units) << c.value << " at " << c.decimals;
}

// 5/2 = 2.5 gives 3 and -5/2 = -2.5 gives -2; other fractions go to the nearest integer, so -2/3
// gives -1 and -1/3 gives 0.
TEST(RoundQuotientHalfUp, HalvesTowardsPlusInfinityOnBothSides) {
    const struct {
        std::int64_t num, den, out;
    } cases[] = {{5, 2, 3}, {-5, 2, -2}, {7, 2, 4}, {-7, 2, -3},
                 {1, 3, 0}, {-1, 3, 0},  {2, 3, 1}, {-2, 3, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::int64_t>(RoundQuotientHalfUp(c.num, c.den)), c.out)
            << c.num << "/" << c.den;
}

// Every figure is exact to its smallest unit: a half goes up whatever its size, where binary fractions
// would lie below it (939 575 x 28.1 % = 264 020.575; 99 999 999.50 x 27 % = 26 999 999.865).
TEST(SaleAmounts, HalvesGoUpAtEverySize) {
    // Discounted keeps the part left after the discount: 939575 less 71.9 % is 939575 x 28.1 % =
    // 264020.575, which gives 26402058 cents. 10.05 at 50 % is 5.025 and gives 503.
    const SaleAmounts cents(2);
    EXPECT_EQ(cents.Discounted(939575, 71.9), 26402058);
    EXPECT_EQ(cents.Discounted(10.05, 50), 503);
    EXPECT_EQ(cents.Discounted(2.675, 0), 268);
    EXPECT_EQ(cents.Discounted(33.33, 10), 3000); // 29.997
    // The first argument is a count of units: 99999999.50 x 27 % = 26999999.865, which gives
    // 2699999987.
    EXPECT_EQ(cents.VatOf(9999999950, 27), 2699999987);
    // Charge multiplies a count by a price, 3 x 0.335 = 1.005, and checks the price against the
    // bound named by the third argument.
    EXPECT_EQ(cents.Charge(3, 0.335, BoundedValue::PalletPrice), 101);  // 1.005
    EXPECT_EQ(cents.Charge(7, 1234.567, BoundedValue::Amount), 864197); // 8641.969
    // At 0 decimals the same rules round to whole units: 1001 at 50 % is 500.5 and goes up to 501.
    const SaleAmounts whole(0);
    EXPECT_EQ(whole.Discounted(1005, 15), 854); // 854.25
    EXPECT_EQ(whole.Discounted(1001, 50), 501); // 500.5
    EXPECT_EQ(whole.VatOf(1, 50), 1);           // 0.5
    EXPECT_EQ(whole.Charge(7, 1234.567, BoundedValue::Amount), 8642);
    // Text formats a count in a locale: at 0 decimals there is no fraction; at 2 decimals the
    // Hungarian form groups thousands with a non-breaking space and uses a comma before the cents.
    EXPECT_EQ(whole.Text(9999999999, NumberLocale::english()), "9,999,999,999");
    EXPECT_EQ(cents.Text(9999999999, NumberLocale::hungarian()), "99\xC2\xA0"
                                                                 "999\xC2\xA0"
                                                                 "999,99");
}

// A chimney row's charges and a total, as the editor, the offer and the part list make them: 2 chimneys of
// 3 pallets each are charged 6 pallets.
TEST(SaleAmounts, ChargesAndTotalsOfAChimney) {
    // The fields in order: unit price, quantity, pallets per chimney, pallet price, packing price.
    // 300.40 x 2 = 600.80 net; 2 x 3 = 6 pallets, at 12.50 that is 75.00; packing 6 x 3 = 18.00.
    const SaleAmounts cents(2);
    const ChimneyCharges c = ChargesOf(cents, ChimneyCharge{300.4, 2, 3, 12.5, 3});
    EXPECT_EQ(c.unitPrice, 30040);
    EXPECT_EQ(c.net, 60080);
    EXPECT_EQ(c.palletCount, 6);
    EXPECT_EQ(c.palletValue, 7500);
    EXPECT_EQ(c.packingValue, 1800);
    // TotalOf takes the summed net in units: 600.80 + 75.00 + 18.00 = 693.80; 27 % of it is
    // 187.326, and the gross is 693.80 + 187.33 = 881.13.
    const SaleTotal t = TotalOf(cents, c.net + c.palletValue + c.packingValue, 27);
    EXPECT_EQ(t.net, 69380);
    EXPECT_EQ(t.vat, 18733); // 18 732.6
    EXPECT_EQ(t.gross, 88113);
    // A net filed with the chimney is what it charges, at the decimals, also where it is not quantity x
    // unit price: the same chimney filed at 0 decimals came to 601, not 600.80.
    const struct {
        double filed;
        std::int64_t net;
    } filed[] = {{601, 60100}, {599.995, 60000}};
    for (const auto& f : filed) {
        // When the sixth field is given it replaces quantity x unit price as the net, rounded at 2
        // decimals (599.995 goes up to 600.00), while the pallet charges still come from the
        // counts.
        const ChimneyCharges withNet = ChargesOf(cents, ChimneyCharge{300.4, 2, 3, 12.5, 3, f.filed});
        EXPECT_EQ(withNet.net, f.net) << f.filed;
        EXPECT_EQ(withNet.palletValue, 7500) << f.filed;
    }
}

// Each bound is taken itself and refused one step beyond, with the value and the bound.
TEST(SaleAmounts, EveryValueBeyondItsBoundIsRefusedAndTheBoundTaken) {
    // Each case runs one call at the bound, which must not throw, and one just beyond it. The
    // error must name the bounded kind, the value and the bound, both in currency rather than
    // units: Times(5000000000, 2) is 100000000.00, reported as 1e8.
    const SaleAmounts cents(2);
    struct Case {
        const char* what;
        std::function<void()> atBound;
        std::function<void()> beyond;
        BoundedValue which;
        double value;
        double bound;
    };
    // Part quantities are bounded by magnitude, so -10001 is refused; a packing price below zero
    // is refused too, though the message names only the upper bound. A charge whose price is
    // within its own bound but whose product exceeds the amount bound, 11 x 9999999.99, is
    // reported as an Amount. The VAT case reports the VAT, -200000000.00 x 50 % = -1e8, not the
    // net.
    const Case cases[] = {
        {"quantity", [&] { cents.Count(10000, BoundedValue::Quantity); },
         [&] { cents.Count(10001, BoundedValue::Quantity); }, BoundedValue::Quantity, 10001, 10000},
        {"pallets", [&] { cents.Count(100, BoundedValue::PalletsPerChimney); },
         [&] { cents.Count(101, BoundedValue::PalletsPerChimney); }, BoundedValue::PalletsPerChimney, 101,
         100},
        {"part quantity", [&] { cents.Count(-10000, BoundedValue::PartQuantity); },
         [&] { cents.Count(-10001, BoundedValue::PartQuantity); }, BoundedValue::PartQuantity, -10001, 10000},
        {"unit price", [&] { cents.Discounted(10000000, 0); }, [&] { cents.Discounted(10000000.01, 0); },
         BoundedValue::UnitPrice, 10000000.01, 10000000},
        {"pallet price", [&] { cents.Charge(1, 10000000, BoundedValue::PalletPrice); },
         [&] { cents.Charge(1, 1e300, BoundedValue::PalletPrice); }, BoundedValue::PalletPrice, 1e300,
         10000000},
        {"packing price", [&] { cents.Charge(0, 10000000, BoundedValue::PackingPrice); },
         [&] { cents.Charge(0, -0.01, BoundedValue::PackingPrice); }, BoundedValue::PackingPrice, -0.01,
         10000000},
        {"discount", [&] { cents.Discounted(1, 100); }, [&] { cents.Discounted(1, 100.01); },
         BoundedValue::Discount, 100.01, 100},
        {"VAT", [&] { cents.VatOf(1, 100); }, [&] { cents.VatOf(1, 100.01); }, BoundedValue::Vat, 100.01,
         100},
        {"an amount", [&] { cents.Times(9999999999, 1); }, [&] { cents.Times(5000000000, 2); },
         BoundedValue::Amount, 1e8, 99999999.99},
        {"a sum", [&] { cents.Plus(9999999998, 1); }, [&] { cents.Plus(9999999999, 1); },
         BoundedValue::Amount, 1e8, 99999999.99},
        {"a charge", [&] { cents.Charge(10, 9999999.99, BoundedValue::PalletPrice); },
         [&] { cents.Charge(11, 9999999.99, BoundedValue::PalletPrice); }, BoundedValue::Amount,
         11 * 9999999.99, 99999999.99},
        // Below zero as far: a hand-edited decrement of many pieces at a high price, and what is made of it.
        {"a negative charge", [&] { cents.Charge(-10, 9999999.99, BoundedValue::UnitPrice); },
         [&] { cents.Charge(-10000, 10000000, BoundedValue::UnitPrice); }, BoundedValue::Amount, -1e11,
         99999999.99},
        {"a negative amount", [&] { cents.Times(-9999999999, 1); }, [&] { cents.Times(-5000000000, 2); },
         BoundedValue::Amount, -1e8, 99999999.99},
        {"a negative sum", [&] { cents.Plus(-9999999998, -1); }, [&] { cents.Plus(-9999999999, -1); },
         BoundedValue::Amount, -1e8, 99999999.99},
        {"the VAT of a negative net", [&] { cents.VatOf(-9999999999, 100); },
         [&] { cents.VatOf(-20000000000, 50); }, BoundedValue::Amount, -1e8, 99999999.99},
    };
    // ASSERT_TRUE ends the test at the first case that is not refused, as e is dereferenced next.
    for (const Case& c : cases) {
        EXPECT_FALSE(Refusal(c.atBound)) << c.what;
        const std::optional<ValueOutOfRangeError> e = Refusal(c.beyond);
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(e->Which(), c.which) << c.what;
        EXPECT_DOUBLE_EQ(e->Value(), c.value) << c.what;
        EXPECT_DOUBLE_EQ(e->Bound(), c.bound) << c.what;
    }
}

// What the user reads: the value, what it is, its bound and where to correct it; a document's names the
// chimney. Prices and amounts are written as the editor writes them, counts as they stand.
TEST(SaleAmounts, TheMessagesOfAValueBeyondItsBound) {
    // Resetting to defaults makes the expected English the default wording, whatever earlier tests
    // in the process set.
    RegisterCommonTexts(Resources());
    Resources().resetToDefaults();
    const NumberLocale& en = NumberLocale::english();
    // 2147483647 is far beyond the quantity bound of 10000; counts are written as they stand,
    // without thousands separators.
    ValueOutOfRangeError quantity(BoundedValue::Quantity, 2147483647, 10000);
    EXPECT_EQ(
        ValueOutOfRangeText(quantity, en),
        "The value \"2147483647\" of the quantity is beyond 10000, the largest the program takes. Correct "
        "it in the chimney editor; nothing was changed.");
    // With a holder named, the message opens with the chimney and ends with nothing printed
    // instead of nothing changed.
    quantity.SetHolder("1. - QRV 8");
    EXPECT_EQ(ValueOutOfRangeText(quantity, en),
              "The chimney \"1. - QRV 8\" holds the value \"2147483647\" of the quantity, beyond 10000, the "
              "largest the program takes. Correct it in the chimney editor; nothing was printed.");
    // A huge price is written in exponent form. Built without decimals, the error writes its bound
    // with grouping but no fraction; the amount below is given 2 decimals and writes both its
    // value and its bound with them.
    EXPECT_EQ(ValueOutOfRangeText(ValueOutOfRangeError(BoundedValue::PalletPrice, 1e300, 10000000), en),
              "The value \"1E300\" of the pallet price is beyond 10,000,000, the largest the program takes. "
              "Correct "
              "it in the pallet editor (then choose the pallet again); nothing was changed.");
    EXPECT_EQ(
        ValueOutOfRangeText(ValueOutOfRangeError(BoundedValue::Amount, 123456789012.5, 99999999.99, 2), en),
        "An amount would come to 123,456,789,012.50, beyond 99,999,999.99, the largest the program computes "
        "and prints. Lower the quantities of chimneys, pallets or parts, or put the chimneys into more than "
        "one offer; nothing was changed.");
}

// The refusals of the computation in both languages: amounts with the decimals and the thousands separator
// the editor shows (also where rounding to the decimals would hide that a stored value is beyond), and a
// part row's unit price sent to the part list, or to Price again for a row Price made.
TEST(SaleAmounts, RefusalsWriteAmountsAsTheEditorAndNameTheirPlace) {
    // The Hungarian locale is built inline: a comma for the decimal point and a non-breaking space
    // between thousands.
    RegisterCommonTexts(Resources());
    const NumberLocale hu{",", "\xC2\xA0"};
    const NumberLocale& en = NumberLocale::english();
    const std::string nbsp = "\xC2\xA0";
    struct Case {
        const char* what;
        std::function<void()> refused;
        const char* english;
        std::string magyar;
    };
    // 9999999999 + 2271763621 cents is 12271763620, written 122,717,636.20. At 0 decimals the
    // amount bound is the same ten digits of units, 9,999,999,999. The stored price keeps its
    // third decimal, 99,999,999.991. A refused unit price sends the user to the part list, and
    // -0.01 keeps its decimals even at 0 decimals.
    const Case cases[] = {
        {"a sum at 2 decimals", [] { SaleAmounts(2).Plus(9999999999, 2271763621); },
         "An amount would come to 122,717,636.20, beyond 99,999,999.99, the largest the program computes and "
         "prints. Lower the quantities of chimneys, pallets or parts, or put the chimneys into more than one "
         "offer; nothing was changed.",
         "Egy összeg 122" + nbsp + "717" + nbsp +
             "636,20 lenne, ami meghaladja a program által kiszámított és "
             "nyomtatott legnagyobb összeget (99" +
             nbsp + "999" + nbsp +
             "999,99). Csökkentse a kémények, "
             "raklapok vagy alkatrészek mennyiségét, vagy ossza el a kéményeket több ajánlat között; semmi "
             "sem "
             "változott."},
        {"a product at 0 decimals", [] { SaleAmounts(0).Times(11050016, 1000); },
         "An amount would come to 11,050,016,000, beyond 9,999,999,999, the largest the program computes and "
         "prints. Lower the quantities of chimneys, pallets or parts, or put the chimneys into more than one "
         "offer; nothing was changed.",
         "Egy összeg 11" + nbsp + "050" + nbsp + "016" + nbsp +
             "000 lenne, ami meghaladja a program által "
             "kiszámított és nyomtatott legnagyobb összeget (9" +
             nbsp + "999" + nbsp + "999" + nbsp +
             "999). "
             "Csökkentse a kémények, raklapok vagy alkatrészek mennyiségét, vagy ossza el a kéményeket több "
             "ajánlat között; semmi sem változott."},
        {"a stored chimney price just beyond",
         [] { SaleAmounts(2).Price(99999999.991, BoundedValue::Amount); },
         "An amount would come to 99,999,999.991, beyond 99,999,999.99, the largest the program computes and "
         "prints. Lower the quantities of chimneys, pallets or parts, or put the chimneys into more than one "
         "offer; nothing was changed.",
         "Egy összeg 99" + nbsp + "999" + nbsp +
             "999,991 lenne, ami meghaladja a program által kiszámított "
             "és nyomtatott legnagyobb összeget (99" +
             nbsp + "999" + nbsp +
             "999,99). Csökkentse a kémények, "
             "raklapok vagy alkatrészek mennyiségét, vagy ossza el a kéményeket több ajánlat között; semmi "
             "sem "
             "változott."},
        {"a part row's unit price", [] { SaleAmounts(2).Discounted(1e12, 0); },
         "The value \"1,000,000,000,000.00\" of the unit price is beyond 10,000,000.00, the largest the "
         "program takes. Correct it in the chimney's part list (Parts) for a row changed by hand; a row the "
         "Price button made takes the catalogue's price (price settings; Settings menu) when the chimney is "
         "priced again; nothing was changed.",
         "A(z) \"1" + nbsp + "000" + nbsp + "000" + nbsp + "000" + nbsp +
             "000,00\" érték (egységár) "
             "meghaladja a program által elfogadott legnagyobb értéket (10" +
             nbsp + "000" + nbsp +
             "000,00). "
             "Javítsa ki itt: a kémény alkatrészlistáján (Alkatrészek) a kézzel módosított soroknál; az "
             "Árazás "
             "gomb által készített sor a kémény újraárazásakor a katalógus árát kapja (árbeállítások; "
             "Beállítások "
             "menü); semmi sem változott."},
        {"a packing price below 0 at 0 decimals",
         [] { SaleAmounts(0).Charge(1, -0.01, BoundedValue::PackingPrice); },
         "The value \"-0.01\" of the packing price is beyond 10,000,000, the largest the program takes. "
         "Correct it in the pallet editor (then choose the pallet again); nothing was changed.",
         "A(z) \"-0,01\" érték (csomagolási ár) meghaladja a program által elfogadott legnagyobb értéket "
         "(10" +
             nbsp + "000" + nbsp +
             "000). Javítsa ki itt: a raklapszerkesztőben (majd válassza ki újra a "
             "raklapot); semmi sem változott."},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels every failure below with the case. The braces end the English
        // ShippedLanguage before the Hungarian one is made, so the two never exist together.
        SCOPED_TRACE(c.what);
        const std::optional<ValueOutOfRangeError> e = Refusal(c.refused);
        ASSERT_TRUE(e);
        {
            const test::ShippedLanguage english("English");
            // The language gives the words, while the locale passed alongside gives the
            // separators.
            EXPECT_EQ(ValueOutOfRangeText(*e, en), c.english);
        }
        const test::ShippedLanguage magyar("Magyar");
        EXPECT_EQ(ValueOutOfRangeText(*e, hu), c.magyar);
    }
}
