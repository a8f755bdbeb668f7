// Chimney pricing: hand-computed summaries checked to the last decimal, the stored unit price and net, and
// where the discount and quantity come from.
#include "PricingDb.h"

#include "configurator/pricing/ChimneyAppraisal.h"
#include "configurator/pricing/PartsGeneration.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// UTF-8 no-break space, which the expected Hungarian texts use as the thousands separator.
const std::string kNbsp = "\xC2\xA0";

// One part row of the working chimney: its unit price and its number of pieces.
struct Row {
    double price;
    int quantity;
};

// One table case: the currency decimals, the number locale, the editor's fields as typed, the part
// rows, and the ten expected texts.
struct Case {
    const char* name;
    int decimals;
    NumberLocale locale;
    std::string discount, quantity, pallets, palletPrice, packingPrice;
    std::vector<Row> rows;
    // eOCUnitprice, pOCNettoSum, pOCVATSum, pOCBruttoSum, pOCPaletteNetto, pOCPaletteVAT, pOCPaletteBrutto,
    // pOCFullNettoSum, pOCFullVATSum, pOCFullBruttoSum
    std::vector<std::string> texts;
};

// Flattens the summary texts in the order listed on Case::texts, so a single EXPECT_EQ compares
// all ten.
std::vector<std::string> Texts(const PriceSummary& s) {
    const PriceSummary::Texts& t = s.texts;
    return {t.eOCUnitprice,  t.pOCNettoSum,      t.pOCVATSum,       t.pOCBruttoSum,  t.pOCPaletteNetto,
            t.pOCPaletteVAT, t.pOCPaletteBrutto, t.pOCFullNettoSum, t.pOCFullVATSum, t.pOCFullBruttoSum};
}

TEST(ChimneyAppraisal, WorkingChimneySummariesToTheLastDecimal) {
    // First case traced: 100 less 10 % is 90, times 3 gives 270, and 33.33 less 10 % is 29.997,
    // rounded to 30.00, for a unit price of 300.00. Two chimneys give 600.00, and 27 % VAT gives
    // 162.00. The pallet charge is (12.50 + 3.00) × 2 chimneys × 1 pallet = 31.00. The full VAT is
    // 27 % of 631.00, which is 170.37.
    const Case cases[] = {
        {"two rows, 10 % discount, two chimneys, pallet 31.00",
         2,
         NumberLocale::hungarian(),
         "10",
         "2",
         "1",
         "12,50",
         "3,00",
         {{100, 3}, {33.33, 1}},
         {"300,00", "600,00", "162,00", "762,00", "31,00", "8,37", "39,37", "631,00", "170,37", "801,37"}},
        {"no decimals: 1005 at 15 % gives 854 a piece",
         0,
         NumberLocale::hungarian(),
         "15",
         "1",
         "0",
         "4500",
         "1200",
         {{1005, 1}},
         {"854", "854", "231", "1" + kNbsp + "085", "0", "0", "0", "854", "231", "1" + kNbsp + "085"}},
        {"no part rows",
         2,
         NumberLocale::hungarian(),
         "0",
         "1",
         "2",
         "1,00",
         "0",
         {},
         {"0,00", "0,00", "0,00", "0,00", "2,00", "0,54", "2,54", "2,00", "0,54", "2,54"}},
        {"each row's discounted price is rounded before the quantity",
         2,
         NumberLocale::english(),
         "50",
         "1",
         "0",
         "0",
         "0",
         {{0.05, 3}},
         {"0.09", "0.09", "0.02", "0.11", "0.00", "0.00", "0.00", "0.09", "0.02", "0.11"}},
        {"amounts beyond 32 bits at two decimals",
         2,
         NumberLocale::english(),
         "0",
         "3",
         "0",
         "0",
         "0",
         {{250000, 100}},
         {"25,000,000.00", "75,000,000.00", "20,250,000.00", "95,250,000.00", "0.00", "0.00", "0.00",
          "75,000,000.00", "20,250,000.00", "95,250,000.00"}},
        {"a discounted price that is a half at a large size: 939 575 less 71.9 % is 264 020.575",
         2,
         NumberLocale::english(),
         "71.9",
         "1",
         "0",
         "0",
         "0",
         {{939575, 1}},
         {"264,020.58", "264,020.58", "71,285.56", "335,306.14", "0.00", "0.00", "0.00", "264,020.58",
          "71,285.56", "335,306.14"}},
        {"the VAT of the whole net, as the documents print it: 27 % of 0.10, not twice that of 0.05",
         2,
         NumberLocale::english(),
         "0",
         "1",
         "1",
         "0.05",
         "0",
         {{0.05, 1}},
         {"0.05", "0.05", "0.01", "0.06", "0.05", "0.01", "0.06", "0.10", "0.03", "0.13"}},
        {"a pallet charge with thousands in a comma-dot locale",
         2,
         NumberLocale::commaDot(),
         "0",
         "1",
         "1",
         "1.234,50",
         "0",
         {},
         {"0,00", "0,00", "0,00", "0,00", "1.234,50", "333,32", "1.567,82", "1.234,50", "333,32",
          "1.567,82"}},
    };
    // Each case gets a fresh database, so rows from earlier cases never reach chimney -1.
    for (const Case& c : cases) {
        PricingDb db;
        db.info.CurrencyDecimals = c.decimals;
        db.locale = c.locale;
        for (const Row& r : c.rows) {
            db.AddPartRow(-1, "X", r.quantity, r.price, 0, "F");
        }
        ChimneyRecord editor;
        editor.Discount = c.discount;
        editor.Quantity = c.quantity;
        editor.PaletteQuantity = c.pallets;
        editor.PaletteUnitPrice = c.palletPrice;
        editor.PackingUnitPrice = c.packingPrice;
        // Chimney -1 has no stored row, so the discount, quantity and pallet fields come from the
        // editor.
        const PriceSummary s = AppreciateOffersChimney(db.ctx(), -1, editor);
        EXPECT_EQ(Texts(s), c.texts) << c.name;
    }
}

// The chimney's net is unit price x quantity at the currency's decimals. Edit mode shows the summary of
// the stored unit price, which need not be whole.
TEST(ChimneyAppraisal, NetOfAUnitPriceAtTheCurrencysDecimals) {
    struct Case {
        int decimals;
        double unitPrice;
        std::int32_t quantity;
        double net;
        std::string netText;
    };
    // The product is rounded once, at the currency's decimals; rounding 1234.567 first to 1235
    // would give 8645 instead of 8642.
    const Case cases[] = {
        {0, 10.3, 3, 31, "31"},                            // 30.9
        {2, 10.3, 3, 30.9, "30,90"},                       // 30.90
        {0, 1234.567, 7, 8642, "8" + kNbsp + "642"},       // 8641.969
        {2, 1234.567, 7, 8641.97, "8" + kNbsp + "641,97"}, // 8641.97
    };
    for (const Case& c : cases) {
        PricingDb db;
        db.info.CurrencyDecimals = c.decimals;
        ChimneyRecord editor;
        editor.Quantity = std::to_string(c.quantity);
        // The unit price and quantity are passed directly; the editor's Quantity is set to the
        // same value.
        const PriceSummary s = SummarizeChimneyPrice(c.unitPrice, c.quantity, editor, db.info, db.locale);
        EXPECT_DOUBLE_EQ(s.Net, c.net) << c.unitPrice << " x " << c.quantity << " at " << c.decimals;
        EXPECT_EQ(s.texts.pOCNettoSum, c.netText)
            << c.unitPrice << " x " << c.quantity << " at " << c.decimals;
    }
}

TEST(ChimneyAppraisal, SavedChimneyTakesDiscountAndQuantityFromItsRowAndStoresThePrice) {
    PricingDb db;
    db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ENGEDMENY, MENNYISEG) VALUES (5, 'c', 20, 3)");
    db.AddPartRow(5, "X", 1, 100, 100, "F");
    db.AddPartRow(5, "Y", 2, 10, 20, "T");
    ChimneyRecord editor;
    editor.Discount = "50";
    editor.Quantity = "9";
    // Outside quick mode: 20 % and 3 chimneys from the row.
    PriceSummary s = AppreciateOffersChimney(db.ctx(), 5, editor);
    // Rows of 1 × 100 and 2 × 10 make 120, and the T row counts like the F row. Less the row's 20
    // % this gives 96, and times its 3 chimneys, 288.
    EXPECT_EQ(s.UnitPrice, 96);
    EXPECT_EQ(s.Net, 288);
    // The summary is written back into egysegar and nettoertek of the chimney's row.
    EXPECT_EQ(db.Scalar("SELECT egysegar || '/' || nettoertek FROM ajanlatkemenyei WHERE azon=5"),
              "96.0/288.0");
    // In quick mode the editor's 50 % and 9 chimneys.
    db.quickMode = true;
    s = AppreciateOffersChimney(db.ctx(), 5, editor);
    // 120 less 50 % is 60, and times 9 it is 540; the stored row is overwritten again.
    EXPECT_EQ(s.UnitPrice, 60);
    EXPECT_EQ(s.Net, 540);
    EXPECT_EQ(db.Scalar("SELECT egysegar || '/' || nettoertek FROM ajanlatkemenyei WHERE azon=5"),
              "60.0/540.0");
    // The working chimney outside quick mode uses the editor's discount too; it has no row to update.
    db.quickMode = false;
    // Only this row of 100 belongs to -1: less the editor's 50 % it is 50, and times 9 it is 450.
    db.AddPartRow(-1, "X", 1, 100, 100, "F");
    s = AppreciateOffersChimney(db.ctx(), -1, editor);
    EXPECT_EQ(s.UnitPrice, 50);
    EXPECT_EQ(s.Net, 450);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon=-1"), "0");
}

// Chimney 8 of a daily-rate EUR offer frozen at `rate`, of `pieces` pieces of a part of `hufPrice` forints
// a chimney, generated and priced at 2 decimals while today's rate is 400.
PriceSummary PricedAtFrozenRate(PricingDb& db, double rate, double hufPrice, int pieces, int chimneys) {
    db.info.CurrencyCode = "EUR";
    db.info.CurrencyDecimals = 2;
    db.info.DailyCurrencyRate = true;
    // With today's rate at 400, a result computed at 350 shows that the offer's own rate was used.
    db.info.CurrencyRate = 400; // today's rate
    db.offerId = db.AddOffer("EUR offer", "EUR", 2, rate);
    db.AddPart("TSTA", "14", 25, hufPrice);
    // Chimney 8 gets no discount and `chimneys` as its quantity; outside quick mode, pricing reads
    // both from this row.
    db.Exec("INSERT INTO ajanlatkemenyei (azon, ajanlatazon, nev, ENGEDMENY, MENNYISEG) VALUES (8, " +
            std::to_string(db.offerId) + ", 'c', 0, " + std::to_string(chimneys) + ")");
    // The canned answer has no error and one TSTA part of size 14 in `pieces` pieces, matching the
    // part added above.
    CannedCalculator calculator(CannedAnswer("", {{"TSTA", "14", std::to_string(pieces)}}));
    ChimneyRecord editor;
    editor.Flue[0].TypeCode = "QRV";
    // Generation must run first: it writes chimney 8's part rows, whose converted unit prices the
    // appraisal then sums.
    GenerateChimneysParts(db.ctx(), 8, editor, calculator, nullptr);
    return AppreciateOffersChimney(db.ctx(), 8, editor);
}

TEST(ChimneyAppraisal, CurrencyOfferAtItsFrozenRate) {
    PricingDb db;
    const PriceSummary s = PricedAtFrozenRate(db, 350, 10000, 2, 2);
    // 10000 HUF / 350 = 28.57 a piece; two pieces 57.14; two chimneys 114.28; VAT 27 % 30.86.
    EXPECT_EQ(Texts(s), (std::vector<std::string>{"57,14", "114,28", "30,86", "145,14", "0,00", "0,00",
                                                  "0,00", "114,28", "30,86", "145,14"}));
    // The stored values are numbers, so SQL prints them with a dot whatever the display locale.
    EXPECT_EQ(db.Scalar("SELECT egysegar || '/' || nettoertek FROM ajanlatkemenyei WHERE azon=8"),
              "57.14/114.28");
}

// A daily-rate offer converts a part's HUF price at its frozen rate by the price formula: 16 910.25 / 50 is
// 338.205 exactly, which goes up, while binary fractions lay below the half.
TEST(ChimneyAppraisal, AFrozenRatesPriceWhoseExactValueIsAHalfGoesUp) {
    PricingDb db;
    EXPECT_DOUBLE_EQ(PricedAtFrozenRate(db, 50, 16910.25, 1, 1).Net, 338.21);
    // The converted price is stored on the part row itself, so one piece in one chimney makes the
    // net equal to it.
    EXPECT_EQ(db.Scalar("SELECT egysegar FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=8"), "338.21");
}

// A part row stored beyond its bounds (older data), or a chimney whose amounts would come out beyond the
// largest, prices nothing: the refusal says what and where.
TEST(ChimneyAppraisal, ValuesBeyondTheirBoundsPriceNothing) {
    struct Case {
        const char* what;
        int pieces;
        double price;
        const char* quantity;
        BoundedValue which;
    };
    // Each case crosses one bound. The 20 000-piece row crosses the part quantity bound, 1e300
    // crosses the unit price bound, and 10 000 000 times 1000 chimneys gives a net of 1e10, beyond
    // the largest amount.
    const Case cases[] = {
        {"a part row of 20 000 pieces", 20000, 10, "1", BoundedValue::PartQuantity},
        {"a unit price of 1e300", 1, 1e300, "1", BoundedValue::UnitPrice},
        {"a net beyond the largest amount", 1, 10000000, "1000", BoundedValue::Amount},
    };
    for (const Case& c : cases) {
        PricingDb db;
        db.info.CurrencyDecimals = 2;
        db.AddPartRow(-1, "X", c.pieces, c.price, 0, "F");
        ChimneyRecord editor;
        editor.Quantity = c.quantity;
        // Any exception type other than ValueOutOfRangeError escapes this catch and fails the
        // test.
        try {
            AppreciateOffersChimney(db.ctx(), -1, editor);
            ADD_FAILURE() << c.what << " was priced";
        } catch (const ValueOutOfRangeError& e) {
            EXPECT_EQ(e.Which(), c.which) << c.what;
        }
    }
}

TEST(ChimneyAppraisal, PalletChargeTexts) {
    struct PalletCase {
        std::string quantity, pallets, price, packing;
        int decimals;
        NumberLocale locale;
        std::string text;
        double amount;
    };
    // The charge is (pallet price + packing price) × chimney quantity × pallets. For example,
    // (12.50 + 3.00) × 2 × 1 = 31 and (4500 + 1200) × 3 × 2 = 34 200. An unreadable or blank
    // quantity gives 0, and 1,005 rounds to 1,01 at two decimals.
    const PalletCase cases[] = {
        {"2", "1", "12,50", "3,00", 2, NumberLocale::hungarian(), "31,00", 31},
        {"", "", "", "", 2, NumberLocale::hungarian(), "0,00", 0},
        {"abc", "1", "12", "3", 0, NumberLocale::hungarian(), "0", 0},
        {"3", "2", "4500", "1200", 0, NumberLocale::hungarian(), "34" + kNbsp + "200", 34200},
        {"1" + kNbsp + "000", "1", "0,01", "0", 2, NumberLocale::hungarian(), "10,00", 10},
        {"1", "1", "1,005", "0", 2, NumberLocale::hungarian(), "1,01", 1.01},
        {"7", "3", "1,234.5", "0", 2, NumberLocale::english(), "25,924.50", 25924.5},
    };
    // Both the formatted text and the numeric amount are checked for each case.
    for (const PalletCase& c : cases) {
        EXPECT_EQ(PalletChargeText(c.quantity, c.pallets, c.price, c.packing, c.decimals, c.locale), c.text)
            << c.quantity << " " << c.price;
        EXPECT_EQ(PalletCharge(c.quantity, c.pallets, c.price, c.packing, c.decimals, c.locale), c.amount)
            << c.quantity << " " << c.price;
    }
}

} // namespace
} // namespace fluvora::test
