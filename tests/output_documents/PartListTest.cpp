// The part list written from the database: both forms, the storage-order quantities, the header variants.
#include "DocumentsDb.h"

#include "common/core/ResourceStrings.h"
#include "output/documents/PrintPartlist.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

using test::DocumentsDb;
using test::FindLine;
using test::Lit;

// Writes one chimney's part list from the database sources. A failed PrintPartlist is only a
// non-fatal expectation here, so the caller still gets whatever lines were written and its own
// checks report what went wrong.
DocumentLines PartList(DocumentsDb& db, int chimneyId, bool withPrices) {
    DocumentLines lines;
    EXPECT_TRUE(PrintPartlist(db.Sources(), chimneyId, withPrices, lines));
    return lines;
}

// The lines from the first line containing `from` up to the one before the first line containing `to`.
DocumentLines Between(const DocumentLines& lines, const std::string& from, const std::string& to) {
    const int a = FindLine(lines, from);
    const int b = FindLine(lines, to, a + 1);
    EXPECT_GE(a, 0) << from;
    EXPECT_GT(b, a) << to;
    // A missing start, or an end not after it, would make an unusable iterator range. Returning an
    // empty slice lets the caller's EXPECT_EQ fail with a readable diff instead.
    if (a < 0 || b <= a)
        return {};
    // The range is half-open: it keeps line a and drops line b. With `to` = "</row>", the result
    // is the row's cells without the row's tags.
    return DocumentLines(lines.begin() + a, lines.begin() + b);
}

// Offer 2 in EUR with two decimals for customer 3; chimney 30: three QRV 14 of 8.33 m at 15 % discount,
// two pallets each at 4,500.00 with packing 12.50 per pallet. Its parts, in list order: the trunk (24 per
// chimney at 10.00), then two doors of type KD sorted by article number (4 at 10.00 and 1 at 33.33).
void ChimneyWithParts(DocumentsDb& db) {
    db.Insert("vevok", {{"azon", "3"},
                        {"nev", Lit("O'Brien Kft.")},
                        {"telefon", Lit("+36 30 555 1234")},
                        {"email", Lit("obrien@example.hu")},
                        {"iranyitoszam", Lit("6720")},
                        {"telepules", Lit("Szeged")},
                        {"utca", Lit("Kárász u. 3.")},
                        {"megjegyzes", Lit("calls first")}});
    // Offer 2's currency and decimals are what give the "Value (EUR)" title and amounts such as
    // 4,500.00 in the expected lines below.
    db.Insert("ajanlatok",
              {{"azon", "2"}, {"vevoazon", "3"}, {"penznem", Lit("EUR")}, {"tizedesjegyek", "2"}});
    // The chimney's quantity of 3 multiplies every per-chimney count: 24 trunks become 72, 4 doors
    // become 12, 1 door becomes 3 and 2 pallets become 6.
    db.InsertChimney(30, 2,
                     {{"mennyiseg", "3"},
                      {"engedmeny", "15"},
                      {"palettaazon", "1"},
                      {"palettamennyiseg", "2"},
                      {"csomagolas_ar", "12.5"}});
    db.Exec("UPDATE alkatreszek SET dimenziok='50 x 50 x 33' WHERE azon=17");
    // Door 152 is inserted before door 146, and the trunk last. The expected order (trunk, then
    // 146, then 152) therefore comes from the writer's own sorting, not from insertion order.
    db.InsertPart(30, "KD", 152, 1, 33.33);
    db.InsertPart(30, "KD", 146, 4, 10);
    db.InsertPart(30, "BKU", 17, 24, 10);
}

// Hand-computed: unit price R(0.85 x 10.00) = 8.50 and R(0.85 x 33.33) = 28.33 (28.3305); values 72 x 8.50 =
// 612.00, 12 x 8.50 = 102.00, 3 x 28.33 = 84.99; parts 798.99; pallets 6 x 4,500.00 = 27,000.00; packing
// 6 x 12.50 = 75.00; net 27,873.99; VAT 27 % 7,525.98 (7,525.9773); gross 35,399.97.
TEST(PartList, WithPricesEveryPartHasSevenCellsAndTheDiscountedUnitPrice) {
    test::DefaultTexts texts;
    DocumentsDb db;
    ChimneyWithParts(db);
    // With prices, each part row has seven cells: name, second name, code, per-chimney count,
    // total count, discounted unit price and bold value.
    const DocumentLines lines = PartList(db, 30, true);
    // The comparison starts at the column-title row and runs to the end, so the header above it is
    // not checked. Pallet and packing rows span the name and code columns with 24 % (13 % + 11 %).
    // The three totals blocks are nested rows inside one width-0 cell.
    const DocumentLines expected = {
        R"(    <row singleLine="yes" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9" fontStyleBold="yes">)",
        R"(      <col width="0">Name</col>)",
        R"(      <col width="13%">Code</col>)",
        R"(      <col width="11%">Commodity</col>)",
        R"(      <col width="12%">pcs/Chimney</col>)",
        R"(      <col width="11%">Sum pcs</col>)",
        R"(      <col width="11%">Disc.U.price</col>)",
        R"(      <col width="11%">Value (EUR)</col>)",
        R"(    </row>)",
        R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)",
        R"(    <row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(      <col width="0" fontStyleBold="yes" hAlign="left">Light-Weight Concrete Trunk</col>)",
        R"(      <col width="13%" fontStyleBold="yes" hAlign="left">Könnyűbeton köpenyelem QRV14</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="left">4100017</col>)",
        R"(      <col width="12%" singleLine="yes" hAlign="right">24 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">72 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">8.50</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">612.00</col>)",
        R"(    </row>)",
        R"(    <row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(      <col width="0" fontStyleBold="yes" hAlign="left">Cleaner Door</col>)",
        R"(      <col width="13%" fontStyleBold="yes" hAlign="left">Tisztítóajtó G14</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="left">4108146</col>)",
        R"(      <col width="12%" singleLine="yes" hAlign="right">4 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">12 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">8.50</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">102.00</col>)",
        R"(    </row>)",
        R"(    <row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(      <col width="0" fontStyleBold="yes" hAlign="left">Cleaner Door</col>)",
        R"(      <col width="13%" fontStyleBold="yes" hAlign="left">Tisztítóajtó T16</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="left">4108152</col>)",
        R"(      <col width="12%" singleLine="yes" hAlign="right">1 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">3 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">28.33</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">84.99</col>)",
        R"(    </row>)",
        R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)",
        R"(    <row><col width="0"><row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(    </row>)",
        R"(    <row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(      <col width="0" singleLine="yes" fontStyleBold="yes" hAlign="left">Total With Discount</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">798.99</col>)",
        R"(    </row></col></row>)",
        R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)",
        R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)",
        R"(    <row><col width="0"><row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(      <col width="0" singleLine="yes" fontStyleBold="yes" hAlign="left">Palette</col>)",
        R"(      <col width="24%" hAlign="left" fontStyleBold="yes">EUR raklap (visszaváltható)</col>)",
        R"(      <col width="12%" singleLine="yes" hAlign="right">2 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">6 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">4,500.00</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">27,000.00</col>)",
        R"(    </row>)",
        R"(    </col></row>)",
        R"(    <row><col width="0"><row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(      <col width="0" singleLine="yes" fontStyleBold="yes" hAlign="left">Packing Charges</col>)",
        R"(      <col width="24%" singleLine="yes" hAlign="left" fontStyleBold="yes">Item.Nr.</col>)",
        R"(      <col width="12%" singleLine="yes" hAlign="right">2 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">6 pcs</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right">12.50</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">75.00</col>)",
        R"(    </row>)",
        R"(    </col></row>)",
        R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)",
        R"(    <row><col width="0"><row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(      <col width="0" singleLine="yes" fontStyleBold="yes" hAlign="left">Nett Sale Price</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">27,873.99</col>)",
        R"(    </row>)",
        R"(    <row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(      <col width="0" singleLine="yes" fontStyleBold="yes" hAlign="left">VAT 27 %</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">7,525.98</col>)",
        R"(    </row>)",
        R"(    <row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)",
        R"(      <col width="0" singleLine="yes" fontStyleBold="yes" hAlign="left">Gross Sale Price</col>)",
        R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">35,399.97</col>)",
        R"(    </row></col></row>)",
        R"(  </table>)",
        R"(</tables>)",
    };
    const int columns = FindLine(lines, ">Name</col>") - 1;
    ASSERT_GT(columns, 0);
    EXPECT_EQ(DocumentLines(lines.begin() + columns, lines.end()), expected);
}

TEST(PartList, WithoutPricesEveryPartHasFourCellsAndNoAmounts) {
    test::DefaultTexts texts;
    DocumentsDb db;
    ChimneyWithParts(db);
    // Without prices, the second-name column and both price columns are dropped. The four
    // remaining columns are each 18 % wide.
    const DocumentLines lines = PartList(db, 30, false);
    EXPECT_EQ(Between(lines, ">Name</col>", "</row>"),
              (DocumentLines{
                  R"(      <col width="0">Name</col>)", R"(      <col width="18%">Commodity</col>)",
                  R"(      <col width="18%">pcs/Chimney</col>)", R"(      <col width="18%">Sum pcs</col>)"}));
    // The part row likewise loses the second-name cell; its absence is checked by the
    // "Könnyűbeton" entry below.
    EXPECT_EQ(
        Between(lines, ">Light-Weight Concrete Trunk<", "</row>"),
        (DocumentLines{
            R"(      <col width="0" fontStyleBold="yes" hAlign="left">Light-Weight Concrete Trunk</col>)",
            R"(      <col width="18%" singleLine="yes" hAlign="left">4100017</col>)",
            R"(      <col width="18%" singleLine="yes" hAlign="right">24 pcs</col>)",
            R"(      <col width="18%" singleLine="yes" hAlign="right">72 pcs</col>)"}));
    // The pallet name keeps a single cell at 18 % instead of spanning two columns at 24 %.
    EXPECT_EQ(
        Between(lines, ">Palette</col>", "</row>"),
        (DocumentLines{
            R"(      <col width="0" singleLine="yes" fontStyleBold="yes" hAlign="left">Palette</col>)",
            R"(      <col width="18%" hAlign="left" fontStyleBold="yes">EUR raklap (visszaváltható)</col>)",
            R"(      <col width="18%" singleLine="yes" hAlign="right">2 pcs</col>)",
            R"(      <col width="18%" singleLine="yes" hAlign="right">6 pcs</col>)"}));
    // Each of these texts appears only in the priced form: second names, a unit price, the three
    // totals labels, VAT, the packing price and the value column's title.
    for (const char* absent : {"Könnyűbeton", ">8.50<", "Total With Discount", "Nett Sale Price", "VAT",
                               "Gross", ">12.50<", "Value ("})
        EXPECT_EQ(FindLine(lines, absent), -1) << absent;
    // The packing block itself stays in the unpriced form; only its amounts go.
    EXPECT_NE(FindLine(lines, ">Packing Charges</col>"), -1);
}

TEST(PartList, StorageOrderShowsTheHandEditedShareOfTheQuantity) {
    test::DefaultTexts texts;
    DocumentsDb db;
    // Quantity 2 is what doubles the door's 5 pieces to the 10 checked below.
    db.InsertChimney(40, 2, {{"mennyiseg", "2"}});
    // The two rows of door 146 print as one line of 5. The row inserted with the last argument
    // true is the share shown in parentheses when StorageOrderMode is on.
    db.InsertPart(40, "KD", 146, 3, 10);
    db.InsertPart(40, "KD", 146, 2, 10, 0, true);
    db.InsertPart(40, "BKU", 17, 24, 10);
    struct Case {
        bool storageOrder;
        std::string door;
        std::string trunk;
    };
    // The trunk has no such second row, so it shows 24 pcs in both modes.
    for (const Case& c : {Case{true, "5 (2) pcs", "24 pcs"}, Case{false, "5 pcs", "24 pcs"}}) {
        db.app.settings.StorageOrderMode = c.storageOrder;
        for (bool withPrices : {true, false}) {
            const DocumentLines lines = PartList(db, 40, withPrices);
            const int door = FindLine(lines, ">Cleaner Door</col>");
            ASSERT_GT(door, 0);
            // The per-chimney cell lies 3 lines after the door's name with prices (name, second
            // name, code, count) and 2 lines without (name, code, count).
            const int perChimney = door + (withPrices ? 3 : 2);
            EXPECT_EQ(lines[perChimney], R"(      <col width=")" + std::string(withPrices ? "12%" : "18%") +
                                             R"(" singleLine="yes" hAlign="right">)" + c.door + "</col>")
                << c.storageOrder << withPrices;
            // The total cell is 5 x 2 = 10 in both modes, so the parenthesised share touches only
            // the per-chimney cell.
            EXPECT_NE(lines[perChimney + 1].find(">10 pcs</col>"), std::string::npos) << "5 x 2 chimneys";
            const int trunk = FindLine(lines, ">Light-Weight Concrete Trunk</col>");
            EXPECT_NE(lines[trunk + (withPrices ? 3 : 2)].find(">" + c.trunk + "<"), std::string::npos);
        }
    }
}

TEST(PartList, WithoutDiscountTheListPriceLabels) {
    test::DefaultTexts texts;
    DocumentsDb db;
    ChimneyWithParts(db);
    // With a zero discount, the column title becomes "Unitprice" and the total becomes "List Price
    // Total". The unit price is the list price itself, so door 152 shows 33.33 instead of 28.33.
    db.Exec("UPDATE ajanlatkemenyei SET engedmeny=0 WHERE azon=30");
    const DocumentLines lines = PartList(db, 30, true);
    EXPECT_NE(FindLine(lines, R"(<col width="11%">Unitprice</col>)"), -1);
    EXPECT_NE(FindLine(lines, ">List Price Total</col>"), -1);
    EXPECT_EQ(FindLine(lines, "Disc.U.price"), -1);
    EXPECT_NE(FindLine(lines, R"(hAlign="right">33.33</col>)"), -1) << "the list price itself";
    // A translated discount label may name the discount.
    Resources().set("common.stxtprinttotalwithdiscount", "Total less %s %%");
    db.Exec("UPDATE ajanlatkemenyei SET engedmeny=7.5 WHERE azon=30");
    EXPECT_NE(FindLine(PartList(db, 30, true), ">Total less 7.50 %</col>"), -1);
}

TEST(PartList, ChimneyWithoutPartsHasNoSpacerAfterTheColumnTitles) {
    test::DefaultTexts texts;
    DocumentsDb db;
    // Chimney 41 has no parts but one pallet, so only the pallet block follows the column titles.
    db.InsertChimney(41, 2, {{"palettamennyiseg", "1"}});
    DocumentLines lines = PartList(db, 41, false);
    // `end` is the line after the last column title, which is that row's closing tag. A not-found
    // search gives 0, which the assertion rejects.
    int end = FindLine(lines, ">Sum pcs</col>") + 1;
    ASSERT_GT(end, 1);
    // Without prices and without parts, the two spacers before the pallet block come straight
    // after the titles, with no spacer for the empty parts section.
    EXPECT_EQ(lines[end], "    </row>");
    EXPECT_EQ(lines[end + 1], R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)");
    EXPECT_EQ(lines[end + 2], R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)");
    EXPECT_EQ(lines[end + 3].find(R"(    <row><col width="0">)"), 0u);
    EXPECT_NE(lines[end + 4].find(">Palette</col>"), std::string::npos);
    // With prices the one spacer in front of the parts total.
    lines = PartList(db, 41, true);
    // With prices the last title is "Value (HUF)". The single spacer after it leads into the
    // nested totals block.
    end = FindLine(lines, ">Value (HUF)</col>") + 1;
    EXPECT_EQ(lines[end + 1], R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)");
    EXPECT_EQ(lines[end + 2].find(R"(    <row><col width="0">)"), 0u);
    // Inside the nested block, end + 3 closes its empty first row and end + 4 opens the totals
    // row, so the label sits at end + 5.
    EXPECT_EQ(
        lines[end + 5],
        R"(      <col width="0" singleLine="yes" fontStyleBold="yes" hAlign="left">List Price Total</col>)");
}

TEST(PartList, PackingBlockOnlyWithPackingPriceAndPallets) {
    test::DefaultTexts texts;
    struct Case {
        const char* packing;
        const char* pallets;
        bool block;
    };
    // Both a packing price and a pallet count are needed. A zero in either removes the block, in
    // the priced and unpriced forms alike.
    for (const Case& c : {Case{"12.5", "2", true}, Case{"0", "2", false}, Case{"12.5", "0", false}}) {
        DocumentsDb db;
        db.InsertChimney(42, 2, {{"csomagolas_ar", c.packing}, {"palettamennyiseg", c.pallets}});
        for (bool withPrices : {true, false})
            EXPECT_EQ(FindLine(PartList(db, 42, withPrices), ">Packing Charges</col>") != -1, c.block)
                << c.packing << " x " << c.pallets << " pallets";
    }
}

TEST(PartList, ChimneySetAndChimneyWithoutTrunk) {
    test::DefaultTexts texts;
    DocumentsDb db;
    // A height of 0 makes the type cell read "Chimney set", with an empty length cell and an empty
    // cell after it. The date is the row's last cell.
    db.InsertChimney(43, 2, {{"magassag", "0"}, {"kemenyazon", "42"}});
    const DocumentLines lines = PartList(db, 43, true);
    const int type = FindLine(lines, ">Chimney Type:</col>");
    ASSERT_GT(type, 0);
    // The cell at type + 2 is left unchecked; only the type, the empty cells and the date are
    // compared.
    EXPECT_EQ(
        lines[type + 1],
        R"(      <col width="15%" fontSize="10" fontStyleBold="yes" hAlign="center">Chimney set</col>)");
    EXPECT_EQ(lines[type + 3],
              R"(      <col width="10%" fontSize="10" fontStyleBold="yes" hAlign="center"></col>)");
    EXPECT_EQ(lines[type + 4], R"(      <col width="25%" fontStyleBold="yes" hAlign="center"></col>)");
    EXPECT_EQ(lines[type + 5],
              R"(      <col width="0" fontStyleBold="yes" hAlign="right">2024.03.15.</col>)");
    // A two-flue chimney of height names both types once each, with the ventilation mark.
    db.InsertChimney(44, 2, {{"magassag", "12.67"}, {"kemenyazon", "42"}});
    // Height 12.67 is printed with the "lm" unit and the default two-decimal point form.
    const DocumentLines two = PartList(db, 44, false);
    EXPECT_NE(FindLine(two, R"(hAlign="center">QRV14NV14S</col>)"), -1);
    EXPECT_NE(FindLine(two, R"(hAlign="center">12.67 lm</col>)"), -1);
}

TEST(PartList, WorkingChimneyTakesTheQuickCustomerAndTheInfoCurrency) {
    test::DefaultTexts texts;
    DocumentsDb db;
    db.Insert("vevok", {{"azon", "4"}, {"nev", Lit("Quick Customer")}});
    // Chimney -1 of offer -1 is the working chimney. With QuickMode on, its customer name is read
    // from QuickCustomerId, customer 4 here.
    db.InsertChimney(-1, -1, {{"engedmeny", "0"}});
    db.InsertPart(-1, "KD", 146, 1, 16800);
    db.app.program.QuickMode = true;
    db.app.program.QuickCustomerId = 4;
    // The Hungarian locale groups thousands with a no-break space and writes a decimal comma:
    // 16800 prints as "16 800" and the length prints as "8,33 lm".
    db.app.locale = NumberLocale::hungarian();
    const DocumentLines lines = PartList(db, -1, true);
    EXPECT_NE(FindLine(lines, ">Quick Customer</col>"), -1);
    EXPECT_NE(FindLine(lines, ">Value (HUF)</col>"), -1);
    // With a zero discount and no decimals, the door's list price of 16800 is printed unchanged.
    EXPECT_NE(FindLine(lines, "hAlign=\"right\">16\u00A0800</col>"), -1);
    EXPECT_NE(FindLine(lines, ">8,33 lm</col>"), -1);
}

TEST(PartList, PalletAndPackingValuesAreRoundedBeforeTheyAreAdded) {
    test::DefaultTexts texts;
    DocumentsDb db;
    db.Insert("ajanlatok", {{"azon", "5"}, {"penznem", Lit("EUR")}, {"tizedesjegyek", "2"}});
    // Offer 5 prints two decimals. Pallet and packing both cost 0.335 for 3 pallets, so each
    // product lands on a rounding boundary.
    db.Insert("palettak", {{"azon", "9"}, {"nev", Lit("Small")}, {"ar", "0.335"}});
    db.InsertChimney(45, 5,
                     {{"palettaazon", "9"},
                      {"palettamennyiseg", "3"},
                      {"palettaegysegar", "0.335"},
                      {"csomagolas_ar", "0.335"}});
    const DocumentLines lines = PartList(db, 45, true);
    // Pallets and packing print 1.01 each (3 x 0.335 = 1.005), so the net is 2.02, not 2.01.
    EXPECT_EQ(test::CountLines(lines, R"(hAlign="right" fontStyleBold="yes">1.01</col>)"), 2);
    // The net is the sum of the rounded 1.01 and 1.01. Adding 1.005 twice before rounding would
    // give 2.01.
    EXPECT_EQ(lines[FindLine(lines, ">Nett Sale Price</col>") + 1],
              R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">2.02</col>)");
    // VAT is 27 % of the rounded net: 2.02 x 0.27 = 0.5454, printed as 0.55.
    EXPECT_EQ(lines[FindLine(lines, ">VAT 27 %</col>") + 1],
              R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">0.55</col>)");
    // The gross is the rounded net plus the rounded VAT: 2.02 + 0.55 = 2.57.
    EXPECT_EQ(lines[FindLine(lines, ">Gross Sale Price</col>") + 1],
              R"(      <col width="11%" singleLine="yes" hAlign="right" fontStyleBold="yes">2.57</col>)");
}

// The pallet line is priced as the chimney was filed, whatever the pallet costs today; its name is the
// pallet's.
TEST(PartList, ThePalletLineIsPricedAsFiled) {
    test::DefaultTexts texts;
    DocumentsDb db;
    // Pallet 9 now costs 9000, but chimney 46 was filed with a pallet unit price of 4500.
    db.Insert("palettak", {{"azon", "9"}, {"nev", Lit("Raised")}, {"ar", "9000"}});
    db.InsertChimney(46, 2, {{"palettaazon", "9"}, {"palettamennyiseg", "1"}, {"palettaegysegar", "4500"}});
    const DocumentLines lines = PartList(db, 46, true);
    // The name comes from the pallet's own row, "Raised".
    EXPECT_NE(FindLine(lines, ">Raised</col>"), -1);
    // The price shown is the filed 4500, in the default form without decimals, and today's 9,000
    // appears nowhere.
    EXPECT_NE(FindLine(lines, R"(hAlign="right">4,500</col>)"), -1);
    EXPECT_EQ(FindLine(lines, ">9,000</col>"), -1);
}

} // namespace
} // namespace fluvora
