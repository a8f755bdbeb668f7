// The price offer written from the database: the whole document of one small offer, then its variants and
// the texts users type.
#include "DocumentsDb.h"

#include "common/core/ResourceStrings.h"
#include "common/db/DatabaseError.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TableLayoutDocument.h"
#include "output/tableprinter/TablePrinter.h"
#include "tests/output/OutputFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace fluvora {
namespace {

using test::DocumentsDb;
using test::FindLine;
using test::Lit;

// Compares two documents line by line and, on a difference, shows the lines around it side by side.
void ExpectSameDocument(const DocumentLines& actual, const DocumentLines& expected) {
    // Taking the larger size means a document that is too short or too long fails at its first
    // absent line, which reads "<missing>", instead of passing on the common prefix.
    const std::size_t n = std::max(actual.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = i < actual.size() ? actual[i] : "<missing>";
        const std::string e = i < expected.size() ? expected[i] : "<missing>";
        if (a != e) {
            std::ostringstream context;
            // The context window runs from three lines before the difference to three lines after
            // it, clamped to the document. For example, a difference at index 1 shows indices 0 to
            // 4, and one at index 10 shows 7 to 13. Only the actual document is printed here,
            // because the expected line is already in the message.
            for (std::size_t k = i >= 3 ? i - 3 : 0; k < std::min(n, i + 4); ++k)
                context << (k == i ? ">> " : "   ") << k + 1 << ": "
                        << (k < actual.size() ? actual[k] : "<missing>") << "\n";
            // Indices are zero-based, while the message and the context both number lines from 1.
            ADD_FAILURE() << "line " << i + 1 << " differs\n  expected: " << e << "\n  actual:   " << a
                          << "\nactual document around it:\n"
                          << context.str();
            // Only the first difference is reported, and the rest of the comparison stops here.
            return;
        }
    }
}

// Walks the cell tree depth first, adding a cell's own text before those of its children. Empty
// texts are skipped. Results are appended to out, which is never cleared, so calls for several
// pages gather into one list.
void CollectTexts(const TTableCell& cell, std::vector<std::string>& out) {
    if (!cell.Text().empty())
        out.push_back(cell.Text());
    for (int i = 0; i < cell.ChildCount(); ++i)
        CollectTexts(cell.Child(i), out);
}

// getline splits on '\n' and drops the final newline. The golden text therefore ends with the line
// "</tables>" and has no empty last line. It begins directly with the XML declaration because
// nothing precedes it after the raw-string delimiter. A '\r' would stay inside a line.
DocumentLines Split(const std::string& text) {
    DocumentLines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A vendor, a customer and one offer of two chimneys in EUR with two decimals.
void SmallOffer(DocumentsDb& db) {
    // This row is the one the offer's vevoazon points to. Its nev holds '&', '<' and '>', and its
    // megjegyzes holds double quotes, so the golden can show them escaped as &amp;, &lt;, &gt; and
    // &quot;.
    db.Insert("vevok", {{"azon", "3"},
                        {"nev", Lit("Kovács & Társa <Kft>")},
                        {"telefon", Lit("+36 1 234 5678")},
                        {"email", Lit("iroda@kovacs.hu")},
                        {"iranyitoszam", Lit("1117")},
                        {"telepules", Lit("Budapest")},
                        {"utca", Lit("Bogdánfy u. 4.")},
                        {"megjegyzes", Lit("\"A\" partner")}});
    // ervenyes is empty here, so the Valid cell of the golden shows a standard validity text
    // instead of staying empty. tizedesjegyek 2 makes every amount print with two decimals and
    // grouping, such as 1,234.50.
    db.Insert("ajanlatok", {{"azon", "7"},
                            {"nev", Lit("Family house")},
                            {"eladoazon", "1"},
                            {"vevoazon", "3"},
                            {"kelt", Lit("2024.03.05")},
                            {"ervenyes", Lit("")},
                            {"megjegyzesek", Lit("Delivery in April")},
                            {"penznem", Lit("EUR")},
                            {"tizedesjegyek", "2"}});
    // 1: QRV 14 ventilated, two doors of the pressure type, a base rain protector, one 90° adapter, a faced
    // cover, brace set and moulder ring; two pieces on one pallet each, with packing.
    db.InsertChimney(21, 7,
                     {{"kemenyazon", "31"},
                      {"engedmeny", "10"},
                      {"mennyiseg", "2"},
                      {"egysegar", "1234.5"},
                      {"nettoertek", "2469"},
                      {"palettaazon", "1"},
                      {"palettamennyiseg", "1"},
                      {"csomagolas_ar", "12.5"},
                      {"tisztitoajto1", "'T'"},
                      {"tisztitoajtotipus1", "'T'"},
                      {"esovedo1", "'EV'"},
                      {"fustcso190", "1"},
                      {"betonfedlap", "1"},
                      {"merevitoszett", "'T'"}});
    // The golden shows only the first two of these three numbers, as "Size: 50 x 64 cm".
    db.Exec("UPDATE alkatreszek SET dimenziok='50 x 64 x 33' WHERE azon=21");
    // Part rows are filed under chimney 21. The block of this chimney in the golden lists the 90°
    // uptake adapter, which the double-flue test shows is printed only when a matching part row
    // exists.
    db.InsertPart(21, "BKU", 21, 24, 50);
    // The last argument files this row under flue 1, matching fustcso190 of the chimney above. In
    // the double-flue test the same part is filed under 2, and flue 1 then shows no adapter.
    db.InsertPart(21, "FCD", 180, 1, 30, 1);
    db.InsertPart(21, "ZSGY", 144, 1, 10);
    // 2: a chimney set (height 0) of the two-flue QRV 14 / NV 14, no pallet.
    db.InsertChimney(22, 7,
                     {{"kemenyazon", "42"},
                      {"magassag", "0"},
                      {"mennyiseg", "1"},
                      {"egysegar", "99.995"},
                      {"nettoertek", "99.995"},
                      {"palettaazon", "0"},
                      {"palettamennyiseg", "0"},
                      {"palettaegysegar", "0"}});
}

// Every line of the document of the small offer: the fixed blocks, both chimney blocks (a single flue with
// its options and top features, a two-flue chimney set without pallet), the sums with packing, the grand
// total and the notes. The customer's name and note show their markup escaped.
const char* const kSmallOfferDocument = R"golden(<?xml version="1.0" encoding="UTF-8"?>
<tables>
  <table borderWidth="0.25mm" width="100%" bgColor="#ffffff"
   borderLeft="no" borderTop="no" borderRight="no" borderBottom="no"
   fontName="Arial Narrow" fontSize="10" fontColor="#000000"
   hAlign="center" lineSpace="1mm" padding="1mm" vAlign="center">
    <row><col width="0"><row borderLeft="no" borderTop="no" borderRight="no" borderBottom="no">
      <col width="0" >
        <row>
          <col width="48%" picture="file://Pics\hu\LSLogo.png" PictureDPI="300" pictureMode="stretch"></col>
          <col width="0" >
            <row>
              <col width="0" hAlign="center" fontSize="10" fontStyleBold="yes"></col>
            </row>
            <row>
              <col width="0" singleLine="yes" hAlign="center" fontSize="11" fontStyleBold="yes">OFFER</col>
            </row>
            <row>
              <col width="0" hAlign="center" fontSize="8" fontStyleBold="no"></col>
            </row>
            <row>
              <col width="0" hAlign="center" fontSize="7" fontStyleBold="yes"></col>
            </row>
          </col>
          <col width="31%" hAlign="right" picture="file://Pics\hu\RSLogo.png" PictureDPI="300"  pictureMode="stretch"></col>
        </row>
        <row borderBottom="yes">
          <col width="0" hAlign="left" fontSize="7">Plant Budapest  ¤  Plant Szeged  ¤  Plant Győr</col>
          <col width="33%" hAlign="right" vAlign="top" fontSize="6" fontStyleBold="no">Recommended by the Guild of Master Chimney Sweeps</col>
        </row>
      </col>
    </row></col></row>
    <row bgColor="#ffffff" minHeight="2.5mm"/>
    <row fontSize="8" hAlign="left" vAlign="top">
      <col width="15%" singleLine="yes">Name Of Customer:</col>
      <col width="25%" fontStyleBold="yes">Kovács &amp; Társa &lt;Kft&gt;</col>
      <col width="15%" singleLine="yes">Name Of Offer:</col>
      <col width="25%" fontStyleBold="yes">Family house</col>
      <col width="0" fontStyleBold="yes" hAlign="left">KAVEN Kéménygyártó Kft.</col>
    </row>
    <row fontSize="8" hAlign="left" vAlign="top">
      <col width="15%" singleLine="yes">Telephone:</col>
      <col width="25%" fontStyleBold="yes">+36 1 234 5678</col>
      <col width="15%" singleLine="yes">Given:</col>
      <col width="25%" fontStyleBold="yes">2024.03.05</col>
      <col width="0" fontStyleBold="yes" hAlign="left">Értékesítési iroda</col>
    </row>
    <row fontSize="8" hAlign="left" vAlign="top">
      <col width="15%" singleLine="yes">E-Mail:</col>
      <col width="25%" fontStyleBold="yes">iroda@kovacs.hu</col>
      <col width="15%" singleLine="yes"></col>
      <col width="25%" fontStyleBold="yes"></col>
      <col width="0" fontStyleBold="yes" hAlign="left">8000 Székesfehérvár, Gyári út 12.</col>
    </row>
    <row fontSize="8" hAlign="left" vAlign="top">
      <col width="15%" singleLine="yes">Address:</col>
      <col width="25%" fontStyleBold="yes">1117 Budapest, Bogdánfy u. 4.</col>
      <col width="15%" singleLine="yes">Valid:</col>
      <col width="25%" fontStyleBold="yes">Az ajánlat 30 napig érvényes.</col>
      <col width="0" fontStyleBold="yes" hAlign="left">+36 22 512 300 / +36 22 512 301</col>
    </row>
    <row fontSize="8" hAlign="left" vAlign="top">
      <col width="15%" singleLine="yes">Note:</col>
      <col width="25%" fontStyleBold="yes">&quot;A&quot; partner</col>
      <col width="15%" singleLine="yes"></col>
      <col width="25%" fontStyleBold="yes"></col>
      <col width="0" fontStyleBold="yes" hAlign="left">ertekesites@kaven.hu</col>
    </row>
    <row fontSize="8" hAlign="left" vAlign="top">
      <col width="15%" singleLine="yes"></col>
      <col width="25%" fontStyleBold="yes"></col>
      <col width="15%" singleLine="yes"></col>
      <col width="25%" fontStyleBold="yes"></col>
      <col width="0" fontStyleBold="yes" hAlign="left">www.kaven.hu</col>
    </row>
    <row bgColor="#ffffff" minHeight="2.5mm"/>
    <row singleLine="yes" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9" fontStyleBold="yes">
      <col width="0">Product</col>
      <col width="11%">Discount</col>
      <col width="11%">Unitprice</col>
      <col width="11%">Quantity</col>
      <col width="11%">Value (EUR)</col>
    </row>
    <row bgColor="#ffffff" minHeight="2.5mm"/>
    <row><col width="0"><row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">
      <col width="0" fontStyleBold="yes" hAlign="left">1. QRV14S - 8.33 lm</col>
      <col width="32%" hAlign="left" fontSize="8">QRV14 - 2 Pressure Cleaner Door, Estuarine Taper, Base, 1 Uptake Adapter 90°</col>
      <col width="11%" singleLine="yes" hAlign="right">10.00 %</col>
      <col width="11%" singleLine="yes" hAlign="right">1,234.50</col>
      <col width="11%" singleLine="yes" hAlign="right">2 pcs</col>
      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right">2,469.00</col>
    </row>
    <row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">
      <col width="0" hAlign="left" fontSize="8">Weight: 1,877 kg/pcs, Size: 50 x 64 cm</col>
      <col width="32%" hAlign="left" fontSize="8">Aeratorflue, Faced Cover, Brace Set, Moulder Ring</col>
      <col width="11%" singleLine="yes" hAlign="right"></col>
      <col width="11%" singleLine="yes" hAlign="right"></col>
      <col width="11%" singleLine="yes" hAlign="right"></col>
      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right"></col>
    </row>
    <row fontSize="9" vAlign="top">
      <col width="0" hAlign="left" fontSize="8" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes"></col>
      <col width="32%" hAlign="left" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">Palette: EUR raklap (visszaváltható)</col>
      <col width="11%" singleLine="yes" hAlign="right" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes"></col>
      <col width="11%" singleLine="yes" hAlign="right" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">4,500.00</col>
      <col width="11%" singleLine="yes" hAlign="right" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">2 pcs</col>
      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">9,000.00</col>
    </row></col></row>
    <row bgColor="#ffffff" minHeight="2.5mm"/>
    <row><col width="0"><row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">
      <col width="0" fontStyleBold="yes" hAlign="left"></col>
      <col width="32%" hAlign="left" fontSize="8">Chimney set</col>
      <col width="11%" singleLine="yes" hAlign="right">0.00 %</col>
      <col width="11%" singleLine="yes" hAlign="right">100.00</col>
      <col width="11%" singleLine="yes" hAlign="right">1 pcs</col>
      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right">100.00</col>
    </row>
    <row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">
      <col width="0" hAlign="left" fontSize="8">Weight: 0 kg/pcs, Size:  cm</col>
      <col width="32%" hAlign="left" fontSize="8">NV14 - 1 Cleaner Door, Estuarine Taper</col>
      <col width="11%" singleLine="yes" hAlign="right"></col>
      <col width="11%" singleLine="yes" hAlign="right"></col>
      <col width="11%" singleLine="yes" hAlign="right"></col>
      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right"></col>
    </row>
    <row fontSize="9" vAlign="top">
      <col width="0" hAlign="left" fontSize="8" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">Aeratorflue</col>
      <col width="32%" hAlign="left" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">Palette: </col>
      <col width="11%" singleLine="yes" hAlign="right" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes"></col>
      <col width="11%" singleLine="yes" hAlign="right" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">0.00</col>
      <col width="11%" singleLine="yes" hAlign="right" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">0 pcs</col>
      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">0.00</col>
    </row></col></row>
    <row bgColor="#ffffff" minHeight="2.5mm"/>
    <row bgColor="#ffffff" minHeight="2.5mm"/>
    <row><col width="0"><row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">
      <col width="0" singleLine="yes" hAlign="left" fontStyleBold="yes">Chimneys Sum-Total</col>
      <col width="11%" singleLine="yes" hAlign="right">3 pcs</col>
      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right">2,569.00</col>
    </row>
    <row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">
      <col width="0" singleLine="yes" hAlign="left">Palettes Sum-Total</col>
      <col width="11%" singleLine="yes" hAlign="right">2 pcs</col>
      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right">9,000.00</col>
    </row>
    <row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">
      <col width="0" singleLine="yes" hAlign="left">General packing charges Sum</col>
      <col width="11%" singleLine="yes" hAlign="right">2 pcs</col>
      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right">25.00</col>
    </row></col></row>
    <row bgColor="#ffffff" minHeight="2.5mm"/>
    <row><col width="0"><row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontStyleBold="yes">
      <col width="0" singleLine="yes" hAlign="left">Sum-Total</col>
      <col width="11%" singleLine="yes" bgColor="#ccffff" hAlign="right">11,594.00</col>
    </row>
    <row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontStyleBold="yes">
      <col width="0" singleLine="yes" hAlign="left">VAT 27 %</col>
      <col width="11%" singleLine="yes" bgColor="#ccffff" hAlign="right">3,130.38</col>
    </row>
    <row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontStyleBold="yes">
      <col width="0" singleLine="yes" hAlign="left">Owing</col>
      <col width="11%" singleLine="yes" bgColor="#ccffff" hAlign="right">14,724.38</col>
    </row></col></row>
    <row bgColor="#ffffff" minHeight="2.5mm"/>
    <row><col width="0">
    <row fontSize="8" vAlign="top">
      <col width="15%" singleLine="yes" hAlign="left">Notes:</col>
      <col width="0" hAlign="left">Delivery in April</col>
    </row>
    <row bgColor="#ffffff" minHeight="2.5mm"/>
    <row fontSize="9" vAlign="top">
      <col width="30%" singleLine="yes" hAlign="center" fontStyleBold="yes">I order the products above:</col>
      <col width="0"></col>
      <col width="30%" hAlign="center" fontStyleBold="yes"></col>
    </row>
    <row minHeight="10mm">
      <col width="30%" borderBottom="yes"></col>
      <col width="0"></col>
      <col width="30%" borderBottom="yes"></col>
    </row>
    <row fontSize="9" vAlign="top">
      <col width="30%" singleLine="yes" hAlign="center">Client</col>
      <col width="0"></col>
      <col width="30%" hAlign="center"></col>
    </row></col></row>
  </table>
</tables>
)golden";

// The golden totals trace as follows. Chimneys are 2 + 1 = 3 pcs and 2,469.00 + 100.00 = 2,569.00.
// Pallets are 2 pcs × 4,500.00 = 9,000.00, and packing is 2 × 12.5 = 25.00. The sum is 2,569 +
// 9,000 + 25 = 11,594.00. VAT at 27 % is 3,130.38, and the amount owing is 14,724.38.
TEST(PriceOffer, DocumentOfASmallOffer) {
    // Every test creates this object before printing. The labels checked here, such as Sum-Total
    // and VAT, come from the resource texts, which the template test later overrides through
    // Resources().
    test::DefaultTexts texts;
    DocumentsDb db;
    SmallOffer(db);
    // The golden has no "left over" line, so a successful print must replace the caller's lines
    // rather than append to them.
    DocumentLines lines{"left over"};
    // The arguments are the data sources, offer 7 from SmallOffer, true to show the discount
    // column, and the output lines.
    ASSERT_TRUE(PrintPriceoffer(db.Sources(), 7, true, lines));
    ExpectSameDocument(lines, Split(kSmallOfferDocument));
}

// Uses EXPECT rather than ASSERT, so a failed print still returns whatever lines it produced and
// the calling test goes on. The discount column is shown unless the caller passes false.
DocumentLines Offer(DocumentsDb& db, int offerId, bool showDiscount = true) {
    DocumentLines lines;
    EXPECT_TRUE(PrintPriceoffer(db.Sources(), offerId, showDiscount, lines));
    return lines;
}

TEST(PriceOffer, WithoutDiscountTheColumnKeepsItsWidthButStaysEmpty) {
    test::DefaultTexts texts;
    DocumentsDb db;
    SmallOffer(db);
    const DocumentLines with = Offer(db, 7, true);
    const DocumentLines without = Offer(db, 7, false);
    // Equal sizes show that hiding the discount removes no row or column; the column only loses
    // its texts.
    ASSERT_EQ(with.size(), without.size());
    // FindLine gives the index of the first line containing the text, or -1 when none does. The
    // header can never be at index 0, which holds the XML declaration.
    const int header = FindLine(without, ">Product</col>");
    ASSERT_GT(header, 0);
    // The cell right after "Product" is the discount header, still 11% wide but without its label.
    EXPECT_EQ(without[header + 1], R"(      <col width="11%"></col>)");
    EXPECT_EQ(with[header + 1], R"(      <col width="11%">Discount</col>)");
    // In a chimney's first row the discount cell comes two lines after the name cell, following
    // the 32% description cell.
    const int first = FindLine(without, "1. QRV14S");
    EXPECT_EQ(without[first + 2], R"(      <col width="11%" singleLine="yes" hAlign="right"></col>)");
    EXPECT_EQ(with[first + 2], R"(      <col width="11%" singleLine="yes" hAlign="right">10.00 %</col>)");
    // " %</col>" matches the discount cells "10.00 %" and "0.00 %" and the label "VAT 27 %". That
    // gives three matches with the discount shown and one without it.
    EXPECT_EQ(test::CountLines(without, " %</col>"), 1) << "only the VAT label";
    EXPECT_EQ(test::CountLines(with, " %</col>"), 3);
    // Everything else is the same document.
    int differences = 0;
    // Counts the positions that differ, which the equal sizes checked above make comparable.
    for (std::size_t i = 0; i < with.size(); ++i)
        differences += with[i] != without[i] ? 1 : 0;
    // The three differences are the header label and the discount cells of the two chimneys. Any
    // other change, such as a moved cell, would raise the count.
    EXPECT_EQ(differences, 3);
}

TEST(PriceOffer, DoubleFlueChimneyShowsTheSecondFlueThenTheTopFeatures) {
    test::DefaultTexts texts;
    DocumentsDb db;
    // This offer has no customer or vendor row. HUF with zero decimals keeps amounts whole.
    db.Insert("ajanlatok", {{"azon", "1"}, {"penznem", Lit("HUF")}, {"tizedesjegyek", "0"}});
    // QRV 14 / NV 14 ventilated: flue 1 has a 90° adapter set but no such part row; flue 2 has two cockle
    // adapters and its rows, one connection and its row, and an universal rain protector.
    db.InsertChimney(5, 1,
                     {{"kemenyazon", "42"},
                      {"magassag", "9.67"},
                      {"fustcso190", "1"},
                      {"fustcso2csk", "2"},
                      {"bekotesek2", "1"},
                      {"esovedo2", "'EVU'"},
                      {"tisztitoajto2", "'T'"},
                      {"betonfedlap", "2"}});
    // The last argument files these rows under flue 2. The 90° adapter of flue 1 has no row of its
    // own, so the flue-1 text at first+1 lists no adapter.
    db.InsertPart(5, "FCD", 180, 1, 10, 2);
    db.InsertPart(5, "CSK", 202, 2, 10, 2);
    db.InsertPart(5, "NVFCC", 202, 1, 10, 2);
    const DocumentLines lines = Offer(db, 1);
    // A chimney block has three rows. The first row takes lines first to first+6: the row's cells
    // plus its closing tag. The second row opens at first+7, and its description cell sits at
    // first+9. The third, unbordered row opens at first+15, with its first cell at first+16.
    const int first = FindLine(lines, "1. QRV14NV14S - 9.67 lm");
    ASSERT_GT(first, 0);
    EXPECT_EQ(
        lines[first + 1],
        R"(      <col width="32%" hAlign="left" fontSize="8">QRV14 - 1 Cleaner Door, Estuarine Taper</col>)");
    EXPECT_EQ(
        lines[first + 7],
        R"(    <row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">)");
    // Flue 2's text holds its cleaner door, the 'EVU' rain protector as "Universal", two cockle
    // adapters and one connection, each shown because it has a part row.
    EXPECT_EQ(
        lines[first + 9],
        R"(      <col width="32%" hAlign="left" fontSize="8">NV14 - 2 Cleaner Door, Estuarine Taper, Universal, 2 Cockle Adapter, 1 Connection(s)</col>)");
    // With two flues, the top features move to the first cell of the third row. betonfedlap 2
    // prints "Brickset Cover", while SmallOffer's 1 prints "Faced Cover".
    EXPECT_EQ(
        lines[first + 16],
        R"(      <col width="0" hAlign="left" fontSize="8" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">Aeratorflue, Brickset Cover</col>)");
}

TEST(PriceOffer, SingleFlueChimneyShowsTheTopFeaturesInTheSecondRow) {
    test::DefaultTexts texts;
    DocumentsDb db;
    db.Insert("ajanlatok", {{"azon", "1"}, {"penznem", Lit("HUF")}, {"tizedesjegyek", "0"}});
    // Sets only kemenyazon, magassag and merevitoszett; InsertChimney supplies the other values.
    db.InsertChimney(5, 1, {{"kemenyazon", "7"}, {"magassag", "6"}, {"merevitoszett", "'T'"}});
    const DocumentLines lines = Offer(db, 1);
    const int first = FindLine(lines, "1. RNOXD13 - 6 lm");
    // The search is for the type's name "RNOXD13" followed by the height, and the message states
    // that the name is shown rather than the type's code.
    ASSERT_GT(first, 0) << "the type's name, not its code";
    EXPECT_EQ(
        lines[first + 1],
        R"(      <col width="32%" hAlign="left" fontSize="8">RNOXD13 - 1 Cleaner Door, Estuarine Taper</col>)");
    // A single-flue chimney puts its top features, here the brace set from merevitoszett 'T', into
    // the description cell of the second row.
    EXPECT_EQ(lines[first + 9], R"(      <col width="32%" hAlign="left" fontSize="8">Brace Set</col>)");
    // The first cell of the third row stays empty for a single flue, although it keeps its
    // borders.
    EXPECT_EQ(
        lines[first + 16],
        R"(      <col width="0" hAlign="left" fontSize="8" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes"></col>)");
}

TEST(PriceOffer, WithoutPackingTheSumsHaveNoPackingRow) {
    test::DefaultTexts texts;
    DocumentsDb db;
    db.Insert("ajanlatok", {{"azon", "1"}, {"penznem", Lit("HUF")}, {"tizedesjegyek", "0"}});
    // csomagolas_ar 0 removes the packing row. The pallet count is palettamennyiseg × mennyiseg =
    // 2 × 3 = 6.
    db.InsertChimney(5, 1, {{"palettamennyiseg", "2"}, {"mennyiseg", "3"}, {"csomagolas_ar", "0"}});
    const DocumentLines lines = Offer(db, 1);
    EXPECT_EQ(FindLine(lines, "General packing charges Sum"), -1);
    const int pallets = FindLine(lines, ">Palettes Sum-Total<");
    ASSERT_GT(pallets, 0);
    // The six pallets use the default 4,500 each, giving 27,000, printed without decimals for HUF.
    EXPECT_EQ(lines[pallets + 1], R"(      <col width="11%" singleLine="yes" hAlign="right">6 pcs</col>)");
    EXPECT_EQ(
        lines[pallets + 2],
        R"(      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right">27,000</col>)");
    // The row closes right after the pallet total, and the block closes on the next line. This
    // shows the packing row is left out entirely, not printed empty.
    EXPECT_EQ(lines[pallets + 3], "    </row>");
    EXPECT_EQ(lines[pallets + 4], "    </col></row>");
}

TEST(PriceOffer, VendorCellsAndValidity) {
    test::DefaultTexts texts;
    DocumentsDb db;
    // ervenyes "''" stores an empty SQL string, and eladoazon 0 names no vendor. Offer 2 below has
    // vendor 2 and its own validity text.
    db.Insert("ajanlatok", {{"azon", "1"}, {"eladoazon", "0"}, {"ervenyes", "''"}, {"penznem", Lit("HUF")}});
    db.Insert(
        "ajanlatok",
        {{"azon", "2"}, {"eladoazon", "2"}, {"ervenyes", Lit("Until Friday")}, {"penznem", Lit("HUF")}});
    // Finds the first vendor cell, which is the last column of the header block. Each header row
    // takes seven lines (the opening tag, five cells and the closing tag), so row n's vendor cell
    // is n × 7 lines further on.
    const auto vendorCell = [](const DocumentLines& lines, int row) {
        const int at = FindLine(lines, R"(<col width="0" fontStyleBold="yes" hAlign="left">)", 0);
        return lines[static_cast<std::size_t>(at + row * 7)];
    };
    // No vendor: empty vendor cells and no validity.
    DocumentLines lines = Offer(db, 1);
    // The header block has six rows, and each vendor cell must be empty when there is no vendor.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(vendorCell(lines, row), R"(      <col width="0" fontStyleBold="yes" hAlign="left"></col>)")
            << row;
    // The Valid label is printed even when there is no validity text; only its value cell is
    // empty.
    EXPECT_NE(FindLine(lines, R"(>Valid:</col>)"), -1);
    EXPECT_EQ(lines[FindLine(lines, ">Valid:</col>") + 1],
              R"(      <col width="25%" fontStyleBold="yes"></col>)");
    // In quick mode an offer without vendor takes the quick vendor and its standard validity.
    db.app.program.QuickMode = true;
    db.app.program.QuickVendorId = 2;
    lines = Offer(db, 1);
    // Row 1 is the second vendor line, which vendor 2 fills.
    EXPECT_EQ(vendorCell(lines, 1),
              R"(      <col width="0" fontStyleBold="yes" hAlign="left">Győri telep</col>)");
    EXPECT_EQ(lines[FindLine(lines, ">Valid:</col>") + 1],
              R"(      <col width="25%" fontStyleBold="yes">Az ajánlat 15 napig érvényes.</col>)");
    // The offer's own validity wins over the vendor's.
    lines = Offer(db, 2);
    EXPECT_EQ(lines[FindLine(lines, ">Valid:</col>") + 1],
              R"(      <col width="25%" fontStyleBold="yes">Until Friday</col>)");
}

TEST(PriceOffer, QuickOfferReadsTheWorkingChimneyTheQuickCustomerAndTheInfoCurrency) {
    test::DefaultTexts texts;
    DocumentsDb db;
    db.Insert("vevok", {{"azon", "4"}, {"nev", Lit("Quick Customer")}});
    // Both ids -1 make this the working chimney of the quick offer. The chimney added next belongs
    // to offer 3 and must not appear.
    db.InsertChimney(-1, -1, {{"egysegar", "123456"}, {"nettoertek", "123456"}});
    db.InsertChimney(9, 3, {{"egysegar", "5"}, {"nettoertek", "5"}});
    db.app.program.QuickMode = true;
    db.app.program.QuickCustomerId = 4;
    // The Hungarian locale gives a decimal comma (8,33) and a no-break space (U+00A0) as the
    // thousands separator.
    db.app.locale = NumberLocale::hungarian();
    const DocumentLines lines = Offer(db, -1);
    EXPECT_NE(FindLine(lines, ">Quick Customer</col>"), -1);
    // No offer row exists, so the currency in the value header comes from the info settings, here
    // HUF.
    EXPECT_NE(FindLine(lines, ">Value (HUF)</col>"), -1);
    EXPECT_NE(FindLine(lines, R"(<col width="25%" fontStyleBold="yes">2024.03.15.</col>)"), -1)
        << "today as the date";
    EXPECT_NE(FindLine(lines, "1. QRV14 - 8,33 lm"), -1);
    // No second numbered chimney line means chimney 9 of offer 3 was not read.
    EXPECT_EQ(FindLine(lines, "2. "), -1) << "only the working chimney";
    // 123456 in HUF prints without decimals, with a no-break space between groups.
    EXPECT_NE(FindLine(lines, ">123\u00A0456</col>"), -1) << "HUF without decimals, Hungarian grouping";
    // Without a quick customer the offer's (missing) customer stays empty; outside quick mode an earlier
    // quick chimney's choice names no customer either.
    db.app.program.QuickMode = false;
    EXPECT_EQ(FindLine(Offer(db, -1), ">Quick Customer</col>"), -1);
    db.app.program.QuickMode = true;
    // Back in quick mode, a QuickCustomerId of -1 names no customer, so the cell stays empty.
    db.app.program.QuickCustomerId = -1;
    EXPECT_EQ(FindLine(Offer(db, -1), ">Quick Customer</col>"), -1);
}

// The amount of a sum row of the document, found by its label.
std::string SumAfter(const DocumentLines& lines, const std::string& label) {
    const int at = FindLine(lines, ">" + label + "</col>");
    EXPECT_GT(at, 0) << label;
    if (at <= 0)
        return "";
    const std::string& line =
        lines[static_cast<std::size_t>(at + (label == "Chimneys Sum-Total" || label == "Palettes Sum-Total" ||
                                                     label == "General packing charges Sum"
                                                 ? 2
                                                 : 1))];
    // The first '>' closes the opening tag, because the attribute values contain none. Dropping
    // the last six characters removes "</col>". For example, hAlign="right">2,569.00</col> yields
    // "2,569.00".
    const std::size_t open = line.find('>');
    return line.substr(open + 1, line.size() - open - 1 - 6);
}

TEST(PriceOffer, EachAmountIsRoundedBeforeItIsAdded) {
    test::DefaultTexts texts;
    DocumentsDb db;
    db.Insert("ajanlatok", {{"azon", "1"}, {"penznem", Lit("EUR")}, {"tizedesjegyek", "2"}});
    // Pallet 9 costs 0.335, the same as the palettaegysegar filed with each chimney below.
    db.Insert("palettak", {{"azon", "9"}, {"nev", Lit("Small")}, {"ar", "0.335"}});
    // Three lines of 1.004 print 1.00 each; three pallets of 0.335 print 1.01 (1.005) each line.
    for (int id = 1; id <= 3; ++id)
        db.InsertChimney(id, 1,
                         {{"egysegar", "1.004"},
                          {"nettoertek", "1.004"},
                          {"palettaazon", "9"},
                          {"palettamennyiseg", "3"},
                          {"palettaegysegar", "0.335"},
                          {"csomagolas_ar", "0.335"}});
    // Sets the VAT rate explicitly, so the expected VAT and Owing amounts rest on 27 %.
    db.app.info.VatPercent = 27;
    const DocumentLines lines = Offer(db, 1);
    // This ending matches only the unbordered value cell of a chimney's first row; the three
    // chimneys of 1.004 each show 1.00.
    EXPECT_EQ(test::CountLines(lines, R"(bgColor="#ccffff" hAlign="right">1.00</col>)"), 3);
    // This matches the bordered value cell of each pallet line, which holds 3 × 0.335 = 1.005,
    // shown as 1.01.
    EXPECT_EQ(test::CountLines(lines, R"(borderBottom="yes">1.01</col>)"), 3);
    const auto valueAfter = [&](const std::string& label) { return SumAfter(lines, label); };
    EXPECT_EQ(valueAfter("Chimneys Sum-Total"), "3.00");
    EXPECT_EQ(valueAfter("Palettes Sum-Total"), "3.03");
    EXPECT_EQ(valueAfter("General packing charges Sum"), "3.03");
    EXPECT_EQ(valueAfter("Sum-Total"), "9.06");
    EXPECT_EQ(valueAfter("VAT 27 %"), "2.45"); // 2.4462
    EXPECT_EQ(valueAfter("Owing"), "11.51");
}

// Two chimneys filed at the pallet prices of their day (4 500 with packing 1 200, later 5 000 with 1 300);
// since then the pallet costs 9 000 with packing 2 500 and was renamed. Each pallet line, the pallets' and
// the packing total and the amounts payable are the filed ones; only the pallet's name is today's.
TEST(PriceOffer, PalletLinesAndTotalsAreThePricesFiledWithEachChimney) {
    test::DefaultTexts texts;
    DocumentsDb db;
    db.Insert("ajanlatok", {{"azon", "1"}, {"penznem", Lit("HUF")}, {"tizedesjegyek", "0"}});
    // mennyiseg 2 with one pallet per piece gives 2 pallets at the filed 4,500, which is 9,000.
    // The packing is 2 × 1,200.
    db.InsertChimney(5, 1,
                     {{"mennyiseg", "2"},
                      {"nettoertek", "100000"},
                      {"palettamennyiseg", "1"},
                      {"palettaegysegar", "4500"},
                      {"csomagolas_ar", "1200"}});
    // One piece with three pallets gives 3 pallets at 5,000, which is 15,000. The packing is 3 ×
    // 1,300.
    db.InsertChimney(6, 1,
                     {{"mennyiseg", "1"},
                      {"nettoertek", "50000"},
                      {"palettamennyiseg", "3"},
                      {"palettaegysegar", "5000"},
                      {"csomagolas_ar", "1300"}});
    // Changes price, packing and name of pallet 1, the one both chimneys reference. Only the new
    // name may show up in the document.
    db.Exec("UPDATE palettak SET ar=9000, csomagolas_ar=2500, nev='Új raklap' WHERE azon=1");
    const DocumentLines lines = Offer(db, 1);
    const std::string boxed =
        R"(hAlign="right" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">)";
    struct PalletLine {
        const char* price;
        const char* count;
        const char* value;
    };
    // Expected per-pallet price, count and value of the pallet lines, in the order the chimneys
    // appear.
    const PalletLine expected[] = {{"4,500", "2 pcs", "9,000"}, {"5,000", "3 pcs", "15,000"}};
    int at = 0;
    for (const PalletLine& e : expected) {
        SCOPED_TRACE(e.price);
        // Searching from at + 1 moves past the previous match, so the second pass finds the second
        // chimney's pallet line. at starts at 0, so the first search starts at index 1.
        at = FindLine(lines, ">Palette: Új raklap</col>", at + 1);
        ASSERT_GT(at, 0);
        // From the pallet-name cell, the next lines hold the empty discount cell (+1), the price
        // (+2), the count (+3) and the value (+4).
        const auto line = [&](int offset) { return lines[static_cast<std::size_t>(at + offset)]; };
        EXPECT_EQ(line(2), R"(      <col width="11%" singleLine="yes" )" + boxed + e.price + "</col>");
        EXPECT_EQ(line(3), R"(      <col width="11%" singleLine="yes" )" + boxed + e.count + "</col>");
        EXPECT_EQ(line(4),
                  R"(      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" )" +
                      boxed + e.value + "</col>");
    }
    // 9,000 + 15,000, from the filed prices, not 5 × 9,000.
    EXPECT_EQ(SumAfter(lines, "Palettes Sum-Total"), "24,000");
    EXPECT_EQ(SumAfter(lines, "General packing charges Sum"), "6,300"); // 2 x 1 200 + 3 x 1 300
    // 100,000 + 50,000 chimneys + 24,000 pallets + 6,300 packing.
    EXPECT_EQ(SumAfter(lines, "Sum-Total"), "180,300");
    // 27 % of 180,300 is 48,681, and 180,300 + 48,681 = 228,981.
    EXPECT_EQ(SumAfter(lines, "Owing"), "228,981"); // with 27 % VAT
}

TEST(PriceOffer, LabelTemplatesFromALanguageFileNeverBreakTheDocument) {
    test::DefaultTexts texts;
    DocumentsDb db;
    SmallOffer(db);
    // These templates carry format specifiers, markup and control characters. Filling them must
    // neither crash nor yield a document that fails to parse.
    Resources().set("common.stxtprintvat", "ÁFA %s %d %n %");
    Resources().set("common.stxtprintpalette", "Raklap <%s> & %d");
    Resources().set("common.stxtprintchimneyweightperpcs", "%d%d%d%s%s%s");
    Resources().set("common.stxtprintorderlisttitle", "AJÁNLAT\r\n\x01\x02");
    const DocumentLines lines = Offer(db, 7);
    // Only the start of the VAT label is checked, so whatever the specifiers become is left open.
    EXPECT_NE(FindLine(lines, ">ÁFA "), -1);
    // The pallet name fills the %s and is escaped together with the template's own '<', '>' and
    // '&'.
    EXPECT_NE(FindLine(lines, ">Raklap &lt;EUR raklap (visszaváltható)&gt; &amp; "), -1);
    // CR LF of the title template stays inside the one document line, while the \x01 and \x02
    // after it are dropped.
    EXPECT_NE(FindLine(lines, ">AJÁNLAT\r\n</col>"), -1);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // Joins the lines with '\n' and parses them as the layout XML; any exception from the parser
    // fails the test.
    EXPECT_NO_THROW(LayoutXml::Parse(QByteArray::fromStdString(text)));
}

TEST(PriceOffer, AnOfferWithoutRowPrintsEmptyTextsAndNoChimneys) {
    test::DefaultTexts texts;
    DocumentsDb db;
    // Offer 4711 has no row, and the database holds nothing else.
    const DocumentLines lines = Offer(db, 4711);
    EXPECT_EQ(lines[FindLine(lines, ">Name Of Customer:</col>") + 1],
              R"(      <col width="25%" fontStyleBold="yes"></col>)");
    EXPECT_EQ(FindLine(lines, "1. "), -1);
    // The totals are still printed, with zero counts.
    EXPECT_NE(FindLine(lines, R"(hAlign="right">0 pcs</col>)"), -1);
    EXPECT_NE(FindLine(lines, ">Owing</col>"), -1);
    // The document is complete through its closing tag even with nothing to list.
    EXPECT_EQ(lines.back(), "</tables>");
}

TEST(PriceOffer, ADatabaseFailureRaisesAndLeavesTheDocumentAsItWas) {
    test::DefaultTexts texts;
    DocumentsDb db;
    SmallOffer(db);
    // Dropping the chimney view makes reading the chimneys fail, after the offer row itself can
    // still be read.
    db.Exec("DROP VIEW v_kemenyek");
    DocumentLines lines{"kept"};
    // The failure surfaces as a DatabaseError thrown out of PrintPriceoffer, not as a false
    // return.
    EXPECT_THROW(PrintPriceoffer(db.Sources(), 7, true, lines), DatabaseError);
    // The caller's lines are unchanged, so no partial document reaches them when a read fails.
    EXPECT_EQ(lines, DocumentLines{"kept"});
}

// What users type into customer and notes fields reaches the page as typed: markup characters escaped,
// a long note wrapped, control characters dropped, and the document still lays out.
TEST(PriceOffer, HostileTextsPrintAsTyped) {
    test::DefaultTexts texts;
    test::LogoFolder logos;
    DocumentsDb db;
    // Builds offer 1 with its rows, including the row with azon 3 that the next statements update.
    db.InsertOfferOfChimneys(1, 2);
    std::string note;
    // Repeats a phrase of markup characters and both kinds of quotes until 2,000 characters are
    // reached. The resize then cuts the last repetition wherever the limit falls.
    while (note.size() < 2000)
        note += "Szállítás <daruval> & \"gyorsan\", 'ma'. ";
    note.resize(2000);
    // SQLite's char() appends bytes 1, 27, 127 and 0 to the name, followed by '!'. The expected
    // cell text keeps 127 and the '!' after the NUL but drops the others.
    db.Exec("UPDATE vevok SET nev='Kovács & Társa <Kft>' || char(1, 27, 127, 0) || '!' WHERE azon=3");
    // A CR LF, the word 'vége' and a vertical tab (11) follow the note. The expected text has a
    // single '\n' and no trailing control character.
    db.Exec("UPDATE ajanlatok SET megjegyzesek=" + Lit(note) +
            " || char(13, 10) || 'vége' || char(11) WHERE azon=1");
    DocumentLines lines;
    ASSERT_TRUE(PrintPriceoffer(db.Sources(), 1, true, lines));

    // Lays the XML out on an A4 page with fixed metrics and the given margins, as a real printout
    // would.
    test::FixedMetrics metrics = test::FixedMetrics::A4();
    QtTextMeasurer measurer;
    TTablePrinter printer(metrics, measurer);
    printer.SetMargins(PageMarginsMM{20, 15, 15, 15});
    printer.SetTableDef(lines);
    // The printer must accept the document and produce at least one page.
    ASSERT_GE(printer.PageCount(), 1);
    std::vector<std::string> cells;
    // Gathers the cell texts of every page, since the long note may push content onto a later
    // page.
    for (int p = 0; p < printer.PageCount(); ++p)
        CollectTexts(printer.Page(p), cells);
    const auto has = [&](const std::string& text) {
        return std::find(cells.begin(), cells.end(), text) != cells.end();
    };
    // Compares whole cell texts, so the name must keep its unescaped '&', '<' and '>' together
    // with the characters that remain after the control bytes.
    EXPECT_TRUE(has("Kovács & Társa <Kft>\x7f!"));
    EXPECT_TRUE(has(note + "\nvége")) << "the reader turns CR LF into a line feed";
}

} // namespace
} // namespace fluvora
