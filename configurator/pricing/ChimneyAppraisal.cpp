#include "configurator/pricing/ChimneyAppraisal.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/db/Lookups.h"
#include "common/state/ProgramState.h"

#include <array>
#include <cmath>

namespace fluvora {

namespace {

std::string Shown(double amount, int decimals, const NumberLocale& locale) {
    return FormatDecimals(amount, decimals, locale);
}

} // namespace

bool SameFigures(const PriceSummary& a, const PriceSummary& b) {
    const auto figures = [](const PriceSummary& s) {
        return std::array{s.UnitPrice, s.Net,         s.Vat,     s.Gross,   s.PalletNet,
                          s.PalletVat, s.PalletGross, s.FullNet, s.FullVat, s.FullGross};
    };
    return figures(a) == figures(b);
}

double PalletCharge(std::string_view quantity, std::string_view pallets, std::string_view palletPrice,
                    std::string_view packingPrice, int decimals, const NumberLocale& locale) {
    const double q = StrToIntNonNeg(EmptyToZero(quantity), locale);
    const double p = StrToIntNonNeg(EmptyToZero(pallets), locale);
    const double charge = q * p * StrToAmount(EmptyToZero(palletPrice), locale) +
                          q * p * StrToAmount(EmptyToZero(packingPrice), locale);
    if (!std::isfinite(charge)) {
        return 0;
    }
    return RoundToDecimals(charge, decimals);
}

std::string PalletChargeText(std::string_view quantity, std::string_view pallets,
                             std::string_view palletPrice, std::string_view packingPrice, int decimals,
                             const NumberLocale& locale) {
    const double charge = PalletCharge(quantity, pallets, palletPrice, packingPrice, decimals, locale);
    return LocalizeDecimalPoint(FormatDecimals(charge, decimals, locale), locale);
}

double ChimneyNet(double unitPrice, std::int32_t quantity, int decimals) {
    return RoundToDecimals(static_cast<double>(quantity) * unitPrice, decimals);
}

PriceSummary SummarizeChimneyPrice(double unitPrice, std::int32_t quantity, const ChimneyRecord& editor,
                                   const InfoSettings& info, const NumberLocale& locale) {
    const int d = info.CurrencyDecimals;
    const auto R = [d](double x) { return RoundToDecimals(x, d); };
    PriceSummary s;
    s.UnitPrice = unitPrice;
    s.Net = ChimneyNet(unitPrice, quantity, d);
    s.Vat = R(info.VatPercent / 100 * s.Net);
    s.Gross = R(s.Net + s.Vat);
    s.PalletNet = PalletCharge(editor.Quantity, editor.PaletteQuantity, editor.PaletteUnitPrice,
                               editor.PackingUnitPrice, d, locale);
    s.PalletVat = R(info.VatPercent / 100 * s.PalletNet);
    s.PalletGross = R(s.PalletNet + s.PalletVat);
    s.FullNet = R(s.PalletNet + s.Net);
    s.FullVat = R(s.PalletVat + s.Vat);
    s.FullGross = R(s.FullVat + s.FullNet);

    PriceSummary::Texts& t = s.texts;
    t.eOCUnitprice = Shown(s.UnitPrice, d, locale);
    t.pOCNettoSum = Shown(s.Net, d, locale);
    t.pOCVATSum = Shown(s.Vat, d, locale);
    t.pOCBruttoSum = Shown(s.Gross, d, locale);
    t.pOCPaletteNetto = LocalizeDecimalPoint(Shown(s.PalletNet, d, locale), locale);
    t.pOCPaletteVAT = Shown(s.PalletVat, d, locale);
    t.pOCPaletteBrutto = Shown(s.PalletGross, d, locale);
    t.pOCFullNettoSum = Shown(s.FullNet, d, locale);
    t.pOCFullVATSum = Shown(s.FullVat, d, locale);
    t.pOCFullBruttoSum = Shown(s.FullGross, d, locale);
    return s;
}

PriceSummary AppreciateOffersChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                     const ChimneyRecord& editor) {
    return ChimneyAppraiser(ctx, ctx.datasets.dsCom, ctx.datasets.dsWrk).Appreciate(chimneyId, editor);
}

ChimneyAppraiser::ChimneyAppraiser(const PricingContext& ctx, Dataset& partRows, Dataset& lookups)
    : ctx_(ctx), lookups_(lookups),
      partRows_(partRows, "SELECT mennyiseg, egysegar FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=?1"),
      update_(partRows, "UPDATE ajanlatkemenyei SET egysegar=?1, nettoertek=?2 WHERE azon=?3") {}

ChimneyAppraiser::~ChimneyAppraiser() = default;

ChimneyAppraiser::Basis ChimneyAppraiser::ReadBasis(std::int32_t chimneyId, const ChimneyRecord& editor) {
    PreparedStatement& rows = partRows_;
    const StatementReset reset(rows);
    rows.Bind(1, chimneyId);
    const int d = ctx_.info.CurrencyDecimals;
    const auto R = [d](double x) { return RoundToDecimals(x, d); };
    const bool fromEditor = ctx_.QuickMode || chimneyId == ctx_.WorkingChimneyId;

    const double discount = fromEditor ? StrToAmount(editor.Discount, ctx_.locale)
                                       : LookupFloat(lookups_, "AJANLATKEMENYEI", "ENGEDMENY",
                                                     FormatSQL(" WHERE AZON= %d", {chimneyId}));

    Basis basis;
    while (rows.Step()) {
        const double discounted = R(rows.ColumnFloat(1) * (1 - discount / 100));
        basis.unitPrice = R(basis.unitPrice + R(discounted * static_cast<double>(rows.ColumnInteger(0))));
    }

    if (fromEditor) {
        basis.quantity = StrToIntNonNeg(editor.Quantity, ctx_.locale);
    } else {
        const DatasetCloser closer(lookups_);
        lookups_.SetSQL(
            FormatSQL("SELECT engedmeny, mennyiseg,PALETTAMENNYISEG,PALETTAEGYSEGAR,fuvartipus,CSOMAGOLAS_AR,"
                      "fuvarfordulok FROM ajanlatkemenyei WHERE azon=%d",
                      {chimneyId}));
        lookups_.Open();
        if (!lookups_.Eof()) {
            basis.quantity = static_cast<std::int32_t>(lookups_.FieldByName("mennyiseg").AsInteger());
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
    StorePrice(chimneyId, summary.UnitPrice, summary.Net);
    return summary;
}

void ChimneyAppraiser::Store(std::int32_t chimneyId, const ChimneyRecord& editor) {
    const Basis basis = ReadBasis(chimneyId, editor);
    StorePrice(chimneyId, basis.unitPrice,
               ChimneyNet(basis.unitPrice, basis.quantity, ctx_.info.CurrencyDecimals));
}

} // namespace fluvora
