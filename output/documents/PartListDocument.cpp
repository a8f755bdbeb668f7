/*
 * Turns one PartListData into the lines of a table-layout part list, with or without prices.
 * PartListWriter holds the data, the locale, a SaleAmounts set to the offer's decimals, the column
 * widths picked by the price flag and the growing line list. Write appends the header, the part
 * rows, the optional parts total, the pallet and packing blocks and the optional sale price,
 * always in that order. The part rows add each printed value into partsTotal_, which PartsTotal
 * and the sale price read afterwards, so the rows must come first. A ValueOutOfRangeError raised
 * on the way leaves with the chimney's name set as its holder.
 */
#include "output/documents/PartListDocument.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/SaleAmounts.h"
#include "output/documents/DocumentNumbers.h"
#include "output/documents/DocumentText.h"

#include <array>

namespace fluvora {

namespace {

// The width texts W0 ... W7 of the columns, chosen once by the with-prices flag.
using ColumnWidths = std::array<std::string_view, 8>;
// Width "0" is the automatic column and takes what the others leave. With prices that is 100 -
// (13+11+12+11+11+11) = 31%. W7 is the name cell of the pallet and packing blocks; 24% = 13% + 11%
// spans the code and commodity columns.
constexpr ColumnWidths kWithPrices = {"0", "13%", "11%", "12%", "11%", "11%", "11%", "24%"};
// The empty widths belong to columns 1, 5 and 6, which are written only with prices, so they never
// reach a cell. W7 = 18% covers the commodity column alone, since there is no code column, and the
// automatic column gets 100 - 3×18 = 46%.
constexpr ColumnWidths kWithoutPrices = {"0", "", "18%", "18%", "18%", "", "", "18%"};

const std::string kHeaderRow = R"(    <row fontSize="8" hAlign="left" vAlign="top">)";
// The chimney's rows hold labels, codes, amounts and the date only: each keeps its line whole (singleLine),
// drawn smaller on a narrow page instead of broken.
const std::string kChimneyRow = R"(    <row singleLine="yes" fontSize="8" hAlign="left" vAlign="center">)";
// A label or an amount of the lists below, kept whole the same way.
constexpr std::string_view kWhole = R"( singleLine="yes")";
// Each part, total, charge and sale row opens with this boxed 9 pt tag; kBlockStart is put before
// it when the row starts a block.
const std::string kPartRowTag =
    R"(<row borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9">)";
const std::string kBlockStart = R"(    <row><col width="0">)";

// Writes the lines of one part list; the blocks are the document's named parts.
class PartListWriter {
public:
    // Data and locale are held by reference, so they must outlive Write. PartListDocument keeps
    // that true by building and using the writer in one expression. w_ refers to one of the two
    // namespace-level arrays.
    PartListWriter(const PartListData& data, bool withPrices, const NumberLocale& locale)
        : data_(data), withPrices_(withPrices), locale_(locale), amounts_(data.decimals),
          w_(withPrices ? kWithPrices : kWithoutPrices) {}

    // The list with prices makes its amounts by the one computation of amounts; a value beyond its bound
    // names the chimney.
    DocumentLines Write() {
        // The catch takes the exception by reference, so SetHolder changes the very object that
        // the bare throw passes on.
        try {
            return WriteLines();
        } catch (ValueOutOfRangeError& e) {
            e.SetHolder(data_.name);
            throw;
        }
    }

private:
    DocumentLines WriteLines() {
        DocumentStart(lines_);
        PartListTableStart();
        PartListLogoHeader();
        PartListSpacerRow();
        PartListHeaderBlock();
        PartListSpacerRow();
        PartListColumnHeader();
        // partsTotal_ holds the running sum of the row values in smallest units and must start at
        // 0 before the rows add to it.
        partsTotal_ = 0;
        PartListRows();
        if (withPrices_)
            PartsTotal();
        PartListSpacerRow();
        PartListSpacerRow();
        // Pallets in all: pallets per chimney times chimneys ordered, e.g. 2 × 3 = 6.
        const std::int64_t pallets = SaturatingMul(data_.palettesPerChimney, data_.chimneyQuantity);
        // Without prices no amount is made: the packing block shows where its charge is not 0.
        const ChimneyCharges charges =
            withPrices_
                ? ChargesOf(amounts_, ChimneyCharge{0, data_.chimneyQuantity, data_.palettesPerChimney,
                                                    data_.palettePrice, data_.packingPrice})
                : ChimneyCharges{};
        // Without prices the packing charge is only tested, not printed. It is rounded to the
        // offer's decimals first, so a charge such as 6 × 0.0005 at 2 decimals counts as 0 and
        // hides the block.
        const bool packing = withPrices_ ? charges.packingValue != 0
                                         : RoundToDecimals(static_cast<double>(pallets) * data_.packingPrice,
                                                           data_.decimals) != 0;
        // The pallet's name may take more lines; the packing block's item label keeps its line.
        ChargeBlock(Label("stxtprintpalettecharge"), data_.paletteName, {}, pallets, data_.palettePrice,
                    charges.palletValue);
        if (packing)
            ChargeBlock(Label("stxtprintpackingcharges"), Label("stxtprintpackingitemnr"), kWhole, pallets,
                        data_.packingPrice, charges.packingValue);
        PartListSpacerRow();
        if (withPrices_)
            SalePrice(amounts_.Plus(amounts_.Plus(charges.palletValue, partsTotal_), charges.packingValue));
        PartListTableEnd();
        DocumentEnd(lines_);
        return std::move(lines_);
    }

    void PartListTableStart() { TableStartLines(lines_); }
    void PartListTableEnd() { TableEndLine(lines_); }
    void PartListSpacerRow() { SpacerRowLine(lines_); }
    void PartListLogoHeader() { LogoHeaderLines(lines_, Label("stxtprintpartlisttitle"), " "); }

    // Customer name, then address/telephone and note/email, then a 2.5 mm row whose bottom border
    // rules off the customer data.
    void PartListHeaderBlock() {
        Add(kHeaderRow);
        Cell(R"(      <col width="15%" singleLine="yes">)", Label("stxtprintcustomername"));
        Cell(R"(      <col width="35%" fontStyleBold="yes">)", data_.customer.name);
        Cell(R"(      <col width="15%">)", {});
        Cell(R"(      <col width="0">)", {});
        Add("    </row>");
        CustomerRow("stxtprintcustomeraddress", data_.customer.address, "stxtprintcustomertelephone",
                    data_.customer.telephone);
        CustomerRow("stxtprintcustomernote", data_.customer.note, "stxtprintcustomeremail",
                    data_.customer.email);
        // Its bottom border draws the rule under the customer rows.
        Add(R"(    <row bgColor="#ffffff" minHeight="2.5mm" borderBottom="yes"/>)");
        PartListSpacerRow();

        Add(kChimneyRow);
        Cell(R"(      <col width="15%">)", Label("stxtprintchimneytype"));
        Cell(R"(      <col width="15%" fontSize="10" fontStyleBold="yes" hAlign="center">)",
             data_.designation);
        Cell(R"(      <col width="20%"  hAlign="right">)", Label("stxtprintchimneyheight"));
        Cell(R"(      <col width="10%" fontSize="10" fontStyleBold="yes" hAlign="center">)",
             data_.heightText);
        // Both outer-size cells together are 11% + 14% = 25%. Without a trunk a single empty 25%
        // cell takes their place, so the date stays in the same automatic column.
        if (!data_.outerSize.empty()) {
            Cell(R"(      <col width="11%" fontStyleBold="no" hAlign="right">)",
                 Label("stxtprintchimneyoutersize"));
            Cell(R"(      <col width="14%" fontStyleBold="yes" hAlign="left" fontSize="10">)",
                 Format("%s %s", {data_.outerSize, Label("stxtprintcm")}, locale_));
        } else {
            Cell(R"(      <col width="25%" fontStyleBold="yes" hAlign="center">)", {});
        }
        Cell(R"(      <col width="0" fontStyleBold="yes" hAlign="right">)", data_.today);
        Add("    </row>");

        Add(kChimneyRow);
        Cell(R"(      <col width="15%">)", Label("stxtprintorderedchimneyquantity"));
        Cell(R"(      <col width="15%" fontSize="10" fontStyleBold="yes" hAlign="center">)",
             Pieces(data_.chimneyQuantity));
        Cell(R"(      <col width="20%" fontStyleBold="no" hAlign="right">)", Label("stxtprintchimneyweight"));
        // The weight printed is for the whole order, chimneys ordered times kg per chimney, with
        // no decimals.
        Cell(R"(      <col width="10%" fontSize="10" fontStyleBold="yes" hAlign="center">)",
             Format("%s %s",
                    {FormatDecimals(static_cast<double>(data_.chimneyQuantity) * data_.weightPerChimney, 0,
                                    locale_),
                     Label("stxtprintweightunit")},
                    locale_));
        Cell(R"(      <col width="0" fontStyleBold="yes" hAlign="right">)", {});
        Add("    </row>");

        // A row holding one empty cell, which leaves a blank line of the chimney rows' style under
        // them.
        Add(kChimneyRow);
        Cell(R"(      <col width="0" fontStyleBold="yes" hAlign="right">)", {});
        Add("    </row>");
    }

    // label1 and label2 are resource ids looked up through Label. The values are printed as given.
    void CustomerRow(std::string_view label1, std::string_view value1, std::string_view label2,
                     std::string_view value2) {
        Add(kHeaderRow);
        Cell(R"(      <col width="15%" singleLine="yes">)", Label(label1));
        Cell(R"(      <col width="35%" fontStyleBold="yes">)", value1);
        Cell(R"(      <col width="15%" singleLine="yes">)", Label(label2));
        Cell(R"(      <col width="0" fontStyleBold="yes">)", value2);
        Add("    </row>");
    }

    // Header cells match the part row cells column for column. Code, unit price and value appear
    // only with prices, which leaves four cells without them.
    void PartListColumnHeader() {
        Add(R"(    <row singleLine="yes" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes" fontSize="9" fontStyleBold="yes">)");
        Cell(Col(0), Label("stxtprintname"));
        if (withPrices_)
            Cell(Col(1), Label("stxtprintcode"));
        Cell(Col(2), Label("stxtprintcommodity"));
        Cell(Col(3), Label("stxtprintquantityperchimney"));
        Cell(Col(4), Label("stxtprintsumquantity"));
        if (withPrices_) {
            // With a discount the unit price column is headed as a discounted price, since the row
            // prints the price after the discount.
            Cell(Col(5), Label(data_.discount == 0 ? "stxtprintunitprice" : "stxtprintdiscountunitprice"));
            Cell(Col(6), Label("stxtprintvalue") + " (" + data_.currency + ")");
        }
        Add("    </row>");
    }

    // The spacer before the first part is written only when there is a part, so an empty list adds
    // no blank row.
    void PartListRows() {
        if (!data_.parts.empty())
            PartListSpacerRow();
        for (const PartListPart& part : data_.parts) {
            const std::int64_t total = SaturatingMul(part.quantity, data_.chimneyQuantity);
            Add("    " + kPartRowTag);
            Cell(Col(0, R"( fontStyleBold="yes" hAlign="left")"), part.typeName);
            if (withPrices_)
                Cell(Col(1, R"( fontStyleBold="yes" hAlign="left")"), part.name);
            Cell(Col(2, R"( hAlign="left")", kWhole), part.articleNumber);
            // In storage-order mode, a part with hand-edited pieces prints them in brackets after
            // the count, e.g. "5 (2) pcs"; otherwise only the count.
            Cell(
                Col(3, R"( hAlign="right")", kWhole),
                data_.storageOrderMode && part.handQuantity != 0
                    ? Format("%d (%d) %s", {part.quantity, part.handQuantity, Label("stxtprintpcs")}, locale_)
                    : Pieces(part.quantity));
            Cell(Col(4, R"( hAlign="right")", kWhole), Pieces(total));
            if (withPrices_) {
                // The discounted unit price and the value come back as whole smallest units at the
                // offer's decimals. partsTotal_ adds the value as printed, so the total matches
                // the column.
                const std::int64_t unitPrice = amounts_.Discounted(part.unitPrice, data_.discount);
                const std::int64_t value = amounts_.Times(total, unitPrice);
                Cell(Col(5, R"( hAlign="right")", kWhole), Amount(unitPrice));
                Cell(Col(6, R"( hAlign="right" fontStyleBold="yes")", kWhole), Amount(value));
                partsTotal_ = amounts_.Plus(partsTotal_, value);
            }
            Add("    </row>");
        }
    }

    // The block's first row is closed empty at once, and the total row follows inside the same
    // block. Only columns 0 and 6 are filled.
    void PartsTotal() {
        PartListSpacerRow();
        Add(kBlockStart + kPartRowTag);
        Add("    </row>");
        Add("    " + kPartRowTag);
        // With a discount the label carries it with two decimals, e.g. 12.5 prints as 12.50 in the
        // locale's form.
        Cell(Col(0, R"( fontStyleBold="yes" hAlign="left")", kWhole),
             data_.discount == 0 ? Label("stxtprintlistpricetotal")
                                 : Format(Label("stxtprinttotalwithdiscount"),
                                          {FormatDecimals(data_.discount, 2, locale_)}, locale_));
        Cell(Col(6, R"( hAlign="right" fontStyleBold="yes")", kWhole), Amount(partsTotal_));
        // Closes the total row, then the block's automatic column and its outer row.
        Add("    </row></col></row>");
    }

    // The pallet and the packing block: label, name, pallets per chimney, pallets in all and, with prices,
    // the price per pallet and the value.
    void ChargeBlock(const std::string& label, const std::string& name, std::string_view nameWhole,
                     std::int64_t pallets, double price, std::int64_t value) {
        Add(kBlockStart + kPartRowTag);
        Cell(Col(0, R"( fontStyleBold="yes" hAlign="left")", kWhole), label);
        // nameWhole is kWhole for the packing item label and empty for the pallet name, so only a
        // pallet name may wrap over more lines.
        Cell(Col(7, R"( hAlign="left" fontStyleBold="yes")", nameWhole), name);
        Cell(Col(3, R"( hAlign="right")", kWhole), Pieces(data_.palettesPerChimney));
        Cell(Col(4, R"( hAlign="right")", kWhole), Pieces(pallets));
        if (withPrices_) {
            // The price per pallet is taken through amounts_.Price under the PalletPrice bound. It
            // is not the value, which comes from the computed charges.
            Cell(Col(5, R"( hAlign="right")", kWhole),
                 Amount(amounts_.Price(price, BoundedValue::PalletPrice)));
            Cell(Col(6, R"( hAlign="right" fontStyleBold="yes")", kWhole), Amount(value));
        }
        Add("    </row>");
        // The charge block has a single row, so the block is closed right after it.
        Add("    </col></row>");
    }

    // Net, VAT and gross come from TotalOf on the net passed in. The three rows share one block,
    // so they stay together on a page.
    void SalePrice(std::int64_t net) {
        const SaleTotal total = TotalOf(amounts_, net, data_.vatPercent);
        Add(kBlockStart + kPartRowTag);
        SaleCells(Label("stxtprintnettsaleprice"), total.net);
        Add("    </row>");
        Add("    " + kPartRowTag);
        SaleCells(Format(Label("stxtprintvat"), {data_.vatPercent}, locale_), total.vat);
        Add("    </row>");
        Add("    " + kPartRowTag);
        SaleCells(Label("stxtprintgrosssaleprice"), total.gross);
        Add("    </row></col></row>");
    }

    void SaleCells(const std::string& label, std::int64_t value) {
        Cell(Col(0, R"( fontStyleBold="yes" hAlign="left")", kWhole), label);
        Cell(Col(6, R"( hAlign="right" fontStyleBold="yes")", kWhole), Amount(value));
    }

    // The opening tag of a cell of column width Wi with further attributes, kWhole (or nothing) first.
    std::string Col(int i, std::string_view attributes = {}, std::string_view whole = {}) const {
        return R"(      <col width=")" + std::string(w_[static_cast<std::size_t>(i)]) + "\"" +
               std::string(whole) + std::string(attributes) + ">";
    }
    const std::string& Label(std::string_view id) const { return labels_(id); }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    // Only the cell text is escaped by XmlText. The opening tag is written unchanged.
    void Cell(std::string_view open, std::string_view text) {
        lines_.push_back(std::string(open) + XmlText(text) + "</col>");
    }
    std::string Amount(std::int64_t amount) const { return amounts_.Text(amount, locale_); }
    std::string Pieces(std::int64_t count) const {
        return Format("%d %s", {count, Label("stxtprintpcs")}, locale_);
    }

    const PartListData& data_;
    bool withPrices_;
    const NumberLocale& locale_;
    SaleAmounts amounts_;
    // It is mutable because const helpers such as Label and Pieces look labels up through it.
    mutable DocumentLabels labels_;
    const ColumnWidths& w_;
    DocumentLines lines_;
    // Read by PartsTotal and SalePrice only after PartListRows has filled it.
    std::int64_t partsTotal_ = 0; // in smallest units
};

} // namespace

// Builds a fresh writer for each call, so no line or total carries over from an earlier document.
DocumentLines PartListDocument(const PartListData& data, bool withPrices, const NumberLocale& locale) {
    return PartListWriter(data, withPrices, locale).Write();
}

} // namespace fluvora
