/*
 * Lays out a price offer as a table-layout document. PriceOfferWriter writes a three-row block for
 * each chimney, then the sums, the grand total and the notes with the order signature lines. While
 * the chimney blocks are written, it adds their pieces, pallets and amounts into member totals,
 * which Sums and GrandTotal read, so every block must come before them. Page breaks are made by
 * closing and reopening the table where the three Offer-page functions say; after a break inside
 * the list, the column header is repeated before the next chimney.
 */
#include "output/documents/PriceOfferDocument.h"

#include "common/core/DecimalText.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/SaleAmounts.h"
#include "output/documents/DocumentNumbers.h"
#include "output/documents/DocumentText.h"

namespace fluvora {

// The first page takes 5 chimneys and each later page 8, so a page closes after chimney 5, 13, 21
// and so on. For chimney 1, (1 - 5) % 8 is -4, not 0.
bool OfferPageClosesAfterChimney(int number) {
    return number == 5 || (number - 5) % 8 == 0;
}

// True for 12, 20, 28 chimneys. The last page then holds seven chimneys plus the sums, and the
// grand total moves to a new page.
bool OfferPageClosesBeforeGrandTotal(int count) {
    return count > 5 && (count - 5) % 8 == 7;
}

// True for 3 or 4 chimneys and for 11, 19, 27. In those cases the notes and the order lines go on
// a page of their own.
bool OfferPageClosesBeforeNotes(int count) {
    return count == 3 || count == 4 || (count > 5 && (count - 5) % 8 == 6);
}

namespace {

// A row of the chimney blocks and the sums: 9 pt, top-aligned, boxed.
const std::string kBoxedRowTag =
    R"(<row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">)";
const std::string kBoxedBoldRowTag =
    R"(<row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontStyleBold="yes">)";
// A block is one outer row whose one automatic column holds the block's rows, so it moves to a new page
// whole.
const std::string kBlockStart = R"(    <row><col width="0">)";
const std::string kBlockEnd = "    </row></col></row>";
const std::string kBox = R"( borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes")";
// Amounts and labels keep their lines whole (singleLine): a narrow page draws them smaller, never breaks
// them.
const std::string kValueCell =
    R"(      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right">)";
const std::string kNumberCell = R"(      <col width="11%" singleLine="yes" hAlign="right">)";

// Writes the lines of one price offer; the blocks are the document's named parts.
class PriceOfferWriter {
public:
    PriceOfferWriter(const PriceOfferData& data, bool showDiscount, const NumberLocale& locale)
        : data_(data), showDiscount_(showDiscount), locale_(locale), amounts_(data.header.decimals) {}

    DocumentLines Write() {
        DocumentStart(lines_);
        OfferTableStart();
        OfferLogoHeader();
        OfferSpacerRow();
        OfferHeaderBlock();
        OfferSpacerRow();
        OfferColumnHeader();
        OfferSpacerRow();
        const int count = static_cast<int>(data_.chimneys.size());
        bool pageClosed = false;
        // pageClosed is true only when the table was closed after the chimney just written. The
        // next chimney then gets the column header again.
        for (int n = 1; n <= count; ++n) {
            if (pageClosed) {
                OfferColumnHeader();
                OfferSpacerRow();
            }
            Chimney(n, data_.chimneys[static_cast<std::size_t>(n - 1)]);
            pageClosed = OfferPageClosesAfterChimney(n);
            if (pageClosed) {
                OfferTableEnd();
                OfferTableStart();
            }
        }
        // When the last chimney closed the page, the fresh table needs no spacer before the sums.
        // With 5 chimneys, the sums start page 2 with no column header.
        if (!pageClosed)
            OfferSpacerRow();
        Sums();
        if (OfferPageClosesBeforeGrandTotal(count)) {
            OfferTableEnd();
            OfferTableStart();
        }
        GrandTotal();
        if (OfferPageClosesBeforeNotes(count)) {
            OfferTableEnd();
            OfferTableStart();
        }
        NotesAndOrder();
        OfferTableEnd();
        DocumentEnd(lines_);
        return std::move(lines_);
    }

private:
    void OfferTableStart() { TableStartLines(lines_); }
    void OfferTableEnd() { TableEndLine(lines_); }
    void OfferSpacerRow() { SpacerRowLine(lines_); }
    void OfferLogoHeader() { LogoHeaderLines(lines_, Label("stxtprintorderlisttitle"), "  "); }

    void OfferHeaderBlock() {
        const PriceOfferHeader& h = data_.header;
        HeaderRow("stxtprintcustomername", h.customer.name, "stxtprintoffername", h.offerName, h.vendorName);
        HeaderRow("stxtprintcustomertelephone", h.customer.telephone, "stxtprintoffergiven", h.given,
                  h.vendorName2);
        HeaderRow("stxtprintcustomeremail", h.customer.email, {}, {}, h.vendorAddress);
        HeaderRow("stxtprintcustomeraddress", h.customer.address, "stxtprintoffervalid", h.valid,
                  h.vendorTelefax);
        HeaderRow("stxtprintcustomernote", h.customer.note, {}, {}, h.vendorEmail);
        HeaderRow({}, {}, {}, {}, h.vendorHomepage);
    }

    // Two label/value pairs and the vendor cell; an empty label id writes an empty pair.
    void HeaderRow(std::string_view label1, std::string_view value1, std::string_view label2,
                   std::string_view value2, std::string_view vendor) {
        Add(R"(    <row fontSize="8" hAlign="left" vAlign="top">)");
        // A pair with an empty label id writes two empty cells, even if its value is not empty.
        // The widths 15 + 25 + 15 + 25 leave 20% to the automatic vendor cell.
        for (const auto& [label, value] : {std::pair(label1, value1), std::pair(label2, value2)}) {
            Cell(R"(      <col width="15%" singleLine="yes">)", label.empty() ? std::string() : Label(label));
            Cell(R"(      <col width="25%" fontStyleBold="yes">)",
                 label.empty() ? std::string() : std::string(value));
        }
        Cell(R"(      <col width="0" fontStyleBold="yes" hAlign="left">)", vendor);
        Add("    </row>");
    }

    void OfferColumnHeader() {
        Add(R"(    <row singleLine="yes" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9" fontStyleBold="yes">)");
        Cell(R"(      <col width="0">)", Label("stxtprintproduct"));
        // The discount column stays in place without showDiscount and only its header is blank, so
        // the widths do not change.
        Cell(R"(      <col width="11%">)", showDiscount_ ? Label("stxtprintdiscount") : std::string());
        Cell(R"(      <col width="11%">)", Label("stxtprintunitprice"));
        Cell(R"(      <col width="11%">)", Label("stxtprintquantity"));
        Cell(R"(      <col width="11%">)", Label("stxtprintvalue") + " (" + data_.header.currency + ")");
        Add("    </row>");
    }

    // What the chimney charges, its filed net and prices taken as the one computation of amounts takes
    // them; a value beyond its bound names the chimney.
    ChimneyCharges Charges(const PriceOfferChimney& c) const {
        try {
            // The unit price and net printed come from ChargesOf, which takes the filed values
            // through the shared computation of amounts. This chimney's ChargeBlock also carries
            // the filed net.
            return ChargesOf(amounts_, ChimneyCharge{c.unitPrice, c.quantity, c.palettesPerChimney,
                                                     c.palettePrice, c.packingPrice, c.netValue});
        } catch (ValueOutOfRangeError& e) {
            e.SetHolder(c.name);
            throw;
        }
    }

    void Chimney(int n, const PriceOfferChimney& c) {
        const ChimneyCharges charges = Charges(c);
        // Only a chimney with height above 0 gets a numbered title, e.g. "2. designation - 6.5
        // lm". A chimney set leaves the cell empty.
        const std::string title =
            c.height > 0
                ? Format("%d. %s - %s %s",
                         {n, c.designation, ShortestText(c.height, locale_.decimal), Label("stxtprintlm")},
                         locale_)
                : std::string();
        Add(kBlockStart + kBoxedRowTag);
        Cell(R"(      <col width="0" fontStyleBold="yes" hAlign="left">)", title);
        Cell(R"(      <col width="32%" hAlign="left" fontSize="8">)", c.line1);
        // The discount prints with two decimals and a percent sign; the %% gives a literal
        // percent.
        Cell(kNumberCell, showDiscount_ ? Format("%s %%", {Amount(c.discount, 2)}, locale_) : std::string());
        Cell(kNumberCell, Amount(charges.unitPrice));
        Cell(kNumberCell, Pieces(c.quantity));
        Cell(kValueCell, Amount(charges.net));
        Add("    </row>");
        // The totals take the computed net, not the filed one, so the sums agree with the printed
        // values.
        quantityTotal_ = SaturatingAdd(quantityTotal_, c.quantity);
        netTotal_ = amounts_.Plus(netTotal_, charges.net);

        Add("    " + kBoxedRowTag);
        // Weight per piece with no decimals, followed by the outer size.
        Cell(R"(      <col width="0" hAlign="left" fontSize="8">)",
             Format(Label("stxtprintchimneyweightperpcs"), {Amount(c.weight, 0)}, locale_) +
                 Format(", " + Label("stxtprintchimneydimensions"), {c.size}, locale_));
        Cell(R"(      <col width="32%" hAlign="left" fontSize="8">)", c.line2);
        for (int i = 0; i < 3; ++i)
            Cell(kNumberCell, {});
        Cell(kValueCell, {});
        Add("    </row>");

        Add(R"(    <row fontSize="9" vAlign="top">)");
        Cell(R"(      <col width="0" hAlign="left" fontSize="8")" + kBox + ">", c.topText);
        Cell(R"(      <col width="32%" hAlign="left")" + kBox + ">",
             Format(Label("stxtprintpalette"), {c.paletteName}, locale_));
        // The cells of the third row carry their own borders because the row tag there has none.
        const std::string boxedNumber =
            R"(      <col width="11%" singleLine="yes" hAlign="right")" + kBox + ">";
        Cell(boxedNumber, {});
        Cell(boxedNumber, Amount(amounts_.Price(c.palettePrice, BoundedValue::PalletPrice)));
        Cell(boxedNumber, Pieces(charges.palletCount));
        Cell(
            R"(      <col width="11%" singleLine="yes" fontStyleBold="yes" bgColor="#ccffff" hAlign="right")" +
                kBox + ">",
            Amount(charges.palletValue));
        paletteCountTotal_ = SaturatingAdd(paletteCountTotal_, charges.palletCount);
        paletteTotal_ = amounts_.Plus(paletteTotal_, charges.palletValue);
        // The packing charge is not printed per chimney. It appears only summed in the sums block.
        packingTotal_ = amounts_.Plus(packingTotal_, charges.packingValue);
        Add(kBlockEnd);
        OfferSpacerRow();
    }

    void Sums() {
        Add(kBlockStart + kBoxedRowTag);
        Cell(R"(      <col width="0" singleLine="yes" hAlign="left" fontStyleBold="yes">)",
             Label("stxtprintchimneyssumtotal"));
        Cell(kNumberCell, Pieces(quantityTotal_));
        Cell(kValueCell, Amount(netTotal_));
        Add("    </row>");
        SumRow("stxtprintpalettessumtotal", paletteTotal_);
        // The packing row is written only when the summed packing charge is not 0. Whichever row
        // comes last also closes the block, either through kBlockEnd or through the closing line
        // in the else branch.
        if (packingTotal_ != 0) {
            SumRow("stxtprintpackingchargessumtotal", packingTotal_, kBlockEnd);
        } else {
            Add("    </col></row>");
        }
        OfferSpacerRow();
    }

    // Pallet and packing rows both show the total pallet count, since packing is charged per
    // pallet.
    void SumRow(std::string_view label, std::int64_t total, const std::string& end = "    </row>") {
        Add("    " + kBoxedRowTag);
        Cell(R"(      <col width="0" singleLine="yes" hAlign="left">)", Label(label));
        Cell(kNumberCell, Pieces(paletteCountTotal_));
        Cell(kValueCell, Amount(total));
        Add(end);
    }

    void GrandTotal() {
        // Net is pallet value plus chimney net plus packing, all in smallest units. TotalOf adds
        // the VAT and gross at data_.vatPercent.
        const SaleTotal total =
            TotalOf(amounts_, amounts_.Plus(amounts_.Plus(paletteTotal_, netTotal_), packingTotal_),
                    data_.vatPercent);
        Add(kBlockStart + kBoxedBoldRowTag);
        TotalCells(Label("stxtprintsumtotal"), total.net);
        Add("    </row>");
        Add("    " + kBoxedBoldRowTag);
        TotalCells(Format(Label("stxtprintvat"), {data_.vatPercent}, locale_), total.vat);
        Add("    </row>");
        Add("    " + kBoxedBoldRowTag);
        TotalCells(Label("stxtprintowing"), total.gross);
        Add(kBlockEnd);
        OfferSpacerRow();
    }

    void TotalCells(const std::string& label, std::int64_t value) {
        Cell(R"(      <col width="0" singleLine="yes" hAlign="left">)", label);
        Cell(R"(      <col width="11%" singleLine="yes" bgColor="#ccffff" hAlign="right">)", Amount(value));
    }

    // Notes, then the order heading, a 10 mm row whose bottom borders give the signature lines,
    // and the client label, all in one block so they stay together.
    void NotesAndOrder() {
        Add(kBlockStart);
        Add(R"(    <row fontSize="8" vAlign="top">)");
        Cell(R"(      <col width="15%" singleLine="yes" hAlign="left">)", Label("stxtprintnotes"));
        Cell(R"(      <col width="0" hAlign="left">)", data_.header.notes);
        Add("    </row>");
        OfferSpacerRow();
        Add(R"(    <row fontSize="9" vAlign="top">)");
        Cell(R"(      <col width="30%" singleLine="yes" hAlign="center" fontStyleBold="yes">)",
             Label("stxtprintorder"));
        Cell(R"(      <col width="0">)", {});
        Cell(R"(      <col width="30%" hAlign="center" fontStyleBold="yes">)", {});
        Add("    </row>");
        Add(R"(    <row minHeight="10mm">)");
        Cell(R"(      <col width="30%" borderBottom="yes">)", {});
        Cell(R"(      <col width="0">)", {});
        Cell(R"(      <col width="30%" borderBottom="yes">)", {});
        Add("    </row>");
        Add(R"(    <row fontSize="9" vAlign="top">)");
        Cell(R"(      <col width="30%" singleLine="yes" hAlign="center">)", Label("stxtprintclient"));
        Cell(R"(      <col width="0">)", {});
        Cell(R"(      <col width="30%" hAlign="center">)", {});
        Add(kBlockEnd);
    }

    const std::string& Label(std::string_view id) const { return labels_(id); }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Cell(std::string_view open, std::string_view text) {
        lines_.push_back(std::string(open) + XmlText(text) + "</col>");
    }
    // Amounts in smallest units print at the offer's decimals. The double overload takes explicit
    // decimals for the discount and the weight.
    std::string Amount(std::int64_t amount) const { return amounts_.Text(amount, locale_); }
    std::string Amount(double value, int decimals) const { return FormatDecimals(value, decimals, locale_); }
    std::string Pieces(std::int64_t count) const {
        return Format("%d %s", {count, Label("stxtprintpcs")}, locale_);
    }

    const PriceOfferData& data_;
    bool showDiscount_;
    const NumberLocale& locale_;
    SaleAmounts amounts_;
    mutable DocumentLabels labels_;
    DocumentLines lines_;
    // Pieces and pallets summed over the chimneys written so far.
    std::int64_t quantityTotal_ = 0;
    std::int64_t paletteCountTotal_ = 0;
    // In smallest units.
    std::int64_t netTotal_ = 0;
    std::int64_t paletteTotal_ = 0;
    std::int64_t packingTotal_ = 0;
};

} // namespace

// Builds a fresh writer for each call, so the totals start at zero for each document.
DocumentLines PriceOfferDocument(const PriceOfferData& data, bool showDiscount, const NumberLocale& locale) {
    return PriceOfferWriter(data, showDiscount, locale).Write();
}

} // namespace fluvora
