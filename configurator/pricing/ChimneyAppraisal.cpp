/*
 * Turns a chimney's part rows and its editor's pallet texts into the offer's price figures. All
 * arithmetic goes through SaleAmounts at the currency's decimals as std::int64_t amounts,
 * converted back with Value or Text. ChimneyAppraiser reads a basis: the unit price summed from
 * the part rows, and the chimney count taken from the editor or from the database. Appreciate then
 * builds the full summary and stores unit price and net, while Store stores them without it.
 * PalletCharge and ChimneyNet each compute one of these figures by the same arithmetic.
 */
#include "configurator/pricing/ChimneyAppraisal.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/SaleAmounts.h"
#include "common/db/Lookups.h"
#include "common/state/ProgramState.h"

#include <array>

namespace fluvora {

// The ten numbers are compared exactly, element by element; the texts play no part.
bool SameFigures(const PriceSummary& a, const PriceSummary& b) {
    const auto figures = [](const PriceSummary& s) {
        return std::array{s.UnitPrice, s.Net,         s.Vat,     s.Gross,   s.PalletNet,
                          s.PalletVat, s.PalletGross, s.FullNet, s.FullVat, s.FullGross};
    };
    return figures(a) == figures(b);
}

namespace {

// The editor's pallet texts as one chimney row of `quantity` chimneys at unit price `unitPrice`.
ChimneyCharge EditorChimney(double unitPrice, std::int64_t quantity, std::string_view pallets,
                            std::string_view palletPrice, std::string_view packingPrice,
                            const NumberLocale& locale) {
    // Empty texts read as zero through EmptyToZero; the pallet count must read as a non-negative
    // whole number.
    ChimneyCharge c;
    c.unitPrice = unitPrice;
    c.quantity = quantity;
    c.palletsPerChimney = StrToWholeNonNeg(EmptyToZero(pallets), locale);
    c.palletPrice = StrToAmount(EmptyToZero(palletPrice), locale);
    c.packingPrice = StrToAmount(EmptyToZero(packingPrice), locale);
    return c;
}

} // namespace

double PalletCharge(std::string_view quantity, std::string_view pallets, std::string_view palletPrice,
                    std::string_view packingPrice, int decimals, const NumberLocale& locale) {
    // The unit price passed is 0, so only the pallet and packing values make up the charge.
    const SaleAmounts amounts(decimals);
    const ChimneyCharges c =
        ChargesOf(amounts, EditorChimney(0, StrToWholeNonNeg(EmptyToZero(quantity), locale), pallets,
                                         palletPrice, packingPrice, locale));
    return amounts.Value(amounts.Plus(c.palletValue, c.packingValue));
}

std::string PalletChargeText(std::string_view quantity, std::string_view pallets,
                             std::string_view palletPrice, std::string_view packingPrice, int decimals,
                             const NumberLocale& locale) {
    // The charge is formatted with the given decimals, then its decimal point is localized.
    const double charge = PalletCharge(quantity, pallets, palletPrice, packingPrice, decimals, locale);
    return LocalizeDecimalPoint(FormatDecimals(charge, decimals, locale), locale);
}

// The quantity is bounded as a Quantity and the product as an Amount, at the given decimals.
double ChimneyNet(double unitPrice, std::int64_t quantity, int decimals) {
    const SaleAmounts amounts(decimals);
    return amounts.Value(
        amounts.Charge(amounts.Count(quantity, BoundedValue::Quantity), unitPrice, BoundedValue::Amount));
}

PriceSummary SummarizeChimneyPrice(double unitPrice, std::int64_t quantity, const ChimneyRecord& editor,
                                   const InfoSettings& info, const NumberLocale& locale) {
    const int d = info.CurrencyDecimals;
    const SaleAmounts amounts(d);
    const ChimneyCharges c =
        ChargesOf(amounts, EditorChimney(unitPrice, quantity, editor.PaletteQuantity, editor.PaletteUnitPrice,
                                         editor.PackingUnitPrice, locale));
    const std::int64_t palletNet = amounts.Plus(c.palletValue, c.packingValue);
    // The chimney and the pallets each get their own VAT from their own net; the full VAT is
    // computed from the summed net, not added up from those two.
    const SaleTotal chimney = TotalOf(amounts, c.net, info.VatPercent);
    const SaleTotal pallets = TotalOf(amounts, palletNet, info.VatPercent);
    // The totals are those of the documents: the VAT of the whole net, as the offer and the part list print
    // it for this chimney.
    const SaleTotal full = TotalOf(amounts, amounts.Plus(c.net, palletNet), info.VatPercent);

    PriceSummary s;
    // The numbers and the texts come from the same std::int64_t amounts, so each text shows
    // exactly the stored figure.
    s.UnitPrice = amounts.Value(c.unitPrice);
    s.Net = amounts.Value(chimney.net);
    s.Vat = amounts.Value(chimney.vat);
    s.Gross = amounts.Value(chimney.gross);
    s.PalletNet = amounts.Value(pallets.net);
    s.PalletVat = amounts.Value(pallets.vat);
    s.PalletGross = amounts.Value(pallets.gross);
    s.FullNet = amounts.Value(full.net);
    s.FullVat = amounts.Value(full.vat);
    s.FullGross = amounts.Value(full.gross);

    PriceSummary::Texts& t = s.texts;
    t.eOCUnitprice = amounts.Text(c.unitPrice, locale);
    t.pOCNettoSum = amounts.Text(chimney.net, locale);
    t.pOCVATSum = amounts.Text(chimney.vat, locale);
    t.pOCBruttoSum = amounts.Text(chimney.gross, locale);
    t.pOCPaletteNetto = LocalizeDecimalPoint(amounts.Text(pallets.net, locale), locale);
    t.pOCPaletteVAT = amounts.Text(pallets.vat, locale);
    t.pOCPaletteBrutto = amounts.Text(pallets.gross, locale);
    t.pOCFullNettoSum = amounts.Text(full.net, locale);
    t.pOCFullVATSum = amounts.Text(full.vat, locale);
    t.pOCFullBruttoSum = amounts.Text(full.gross, locale);
    return s;
}

PriceSummary AppreciateOffersChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                     const ChimneyRecord& editor) {
    // A fresh appraiser is built on each call, preparing both statements, with dsCom for the part
    // rows and updates and dsWrk for the lookups.
    return ChimneyAppraiser(ctx, ctx.datasets.dsCom, ctx.datasets.dsWrk).Appreciate(chimneyId, editor);
}

// Both prepared statements are bound to partRows; lookups is used only for the discount and the
// quantity.
ChimneyAppraiser::ChimneyAppraiser(const PricingContext& ctx, Dataset& partRows, Dataset& lookups)
    : ctx_(ctx), lookups_(lookups),
      partRows_(partRows, "SELECT mennyiseg, egysegar FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=?1"),
      update_(partRows, "UPDATE ajanlatkemenyei SET egysegar=?1, nettoertek=?2 WHERE azon=?3") {}

ChimneyAppraiser::~ChimneyAppraiser() = default;

ChimneyAppraiser::Basis ChimneyAppraiser::ReadBasis(std::int32_t chimneyId, const ChimneyRecord& editor) {
    PreparedStatement& rows = partRows_;
    // StatementReset resets the part-row statement on leaving, so it can be bound again on the
    // next call.
    const StatementReset reset(rows);
    rows.Bind(1, chimneyId);
    const SaleAmounts amounts(ctx_.info.CurrencyDecimals);
    // In quick mode or for the working chimney, the discount and quantity come from the editor's
    // texts; otherwise they come from the chimney's stored row.
    const bool fromEditor = ctx_.QuickMode || chimneyId == ctx_.WorkingChimneyId;

    const double discount = fromEditor ? StrToAmount(editor.Discount, ctx_.locale)
                                       : LookupFloat(lookups_, "AJANLATKEMENYEI", "ENGEDMENY",
                                                     FormatSQL(" WHERE AZON= %d", {chimneyId}));

    Basis basis;
    std::int64_t unitPrice = 0;
    // Each row adds its piece count times the part price after the discount. With no rows, the
    // unit price stays 0.
    while (rows.Step()) {
        const std::int64_t pieces = amounts.Count(rows.ColumnInteger(0), BoundedValue::PartQuantity);
        unitPrice =
            amounts.Plus(unitPrice, amounts.Times(pieces, amounts.Discounted(rows.ColumnFloat(1), discount)));
    }
    basis.unitPrice = amounts.Value(unitPrice);

    if (fromEditor) {
        basis.quantity = StrToWholeNonNeg(editor.Quantity, ctx_.locale);
    } else {
        const DatasetCloser closer(lookups_);
        lookups_.SetSQL(
            FormatSQL("SELECT engedmeny, mennyiseg,PALETTAMENNYISEG,PALETTAEGYSEGAR,fuvartipus,CSOMAGOLAS_AR,"
                      "fuvarfordulok FROM ajanlatkemenyei WHERE azon=%d",
                      {chimneyId}));
        lookups_.Open();
        // If no stored row is found, the quantity keeps Basis's starting value.
        if (!lookups_.Eof()) {
            basis.quantity = lookups_.FieldByName("mennyiseg").AsInteger();
        }
    }
    return basis;
}

void ChimneyAppraiser::StorePrice(std::int32_t chimneyId, double unitPrice, double net) {
    update_.Bind(1, unitPrice);
    update_.Bind(2, net);
    update_.Bind(3, chimneyId);
    update_.Execute();
}

PriceSummary ChimneyAppraiser::Appreciate(std::int32_t chimneyId, const ChimneyRecord& editor) {
    const Basis basis = ReadBasis(chimneyId, editor);
    PriceSummary summary =
        SummarizeChimneyPrice(basis.unitPrice, basis.quantity, editor, ctx_.info, ctx_.locale);
    // The summary's unit price and net are stored, so the database holds the same figures the
    // summary returns.
    StorePrice(chimneyId, summary.UnitPrice, summary.Net);
    return summary;
}

// The same two columns are written without building the texts or the pallet figures; the net is
// computed by ChimneyNet at the currency's decimals.
void ChimneyAppraiser::Store(std::int32_t chimneyId, const ChimneyRecord& editor) {
    const Basis basis = ReadBasis(chimneyId, editor);
    StorePrice(chimneyId, basis.unitPrice,
               ChimneyNet(basis.unitPrice, basis.quantity, ctx_.info.CurrencyDecimals));
}

} // namespace fluvora
