#include "configurator/pricing/ChimneyAppraisal.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/db/Lookups.h"
#include "common/state/ProgramState.h"

#include <cmath>

namespace fluvora {

namespace {

std::string Shown(double amount, int decimals, const NumberLocale& locale) {
    return FormatDecimals(amount, decimals, locale);
}

} // namespace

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

PriceSummary SummarizeChimneyPrice(double unitPrice, std::int32_t quantity, const ChimneyRecord& editor,
                                   const InfoSettings& info, const NumberLocale& locale) {
    const int d = info.CurrencyDecimals;
    const auto R = [d](double x) { return RoundToDecimals(x, d); };
    PriceSummary s;
    s.UnitPrice = unitPrice;
    s.Net = R(static_cast<double>(quantity) * unitPrice);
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
    const int d = ctx.info.CurrencyDecimals;
    const auto R = [d](double x) { return RoundToDecimals(x, d); };
    const bool fromEditor = ctx.QuickMode || chimneyId == ProgramState::WorkingChimneyId;

    const double discount = fromEditor ? StrToAmount(editor.Discount, ctx.locale)
                                       : LookupFloat(ctx.datasets.dsWrk, "AJANLATKEMENYEI", "ENGEDMENY",
                                                     FormatSQL(" WHERE AZON= %d", {chimneyId}));

    double unitPrice = 0;
    {
        Dataset& dsCom = ctx.datasets.dsCom;
        const DatasetCloser closer(dsCom);
        dsCom.SetSQL(FormatSQL(
            "SELECT mennyiseg, egysegar FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=%d", {chimneyId}));
        dsCom.Open();
        const Field quantity = dsCom.FieldByName("mennyiseg");
        const Field price = dsCom.FieldByName("egysegar");
        for (; !dsCom.Eof(); dsCom.Next()) {
            const double discounted = R(price.AsFloat() * (1 - discount / 100));
            unitPrice = R(unitPrice + R(discounted * static_cast<double>(quantity.AsInteger())));
        }
    }

    std::int32_t quantity = 0;
    if (fromEditor) {
        quantity = StrToIntNonNeg(editor.Quantity, ctx.locale);
    } else {
        Dataset& dsWrk = ctx.datasets.dsWrk;
        const DatasetCloser closer(dsWrk);
        dsWrk.SetSQL(
            FormatSQL("SELECT engedmeny, mennyiseg,PALETTAMENNYISEG,PALETTAEGYSEGAR,fuvartipus,CSOMAGOLAS_AR,"
                      "fuvarfordulok FROM ajanlatkemenyei WHERE azon=%d",
                      {chimneyId}));
        dsWrk.Open();
        if (!dsWrk.Eof()) {
            quantity = static_cast<std::int32_t>(dsWrk.FieldByName("mennyiseg").AsInteger());
        }
    }

    PriceSummary summary = SummarizeChimneyPrice(unitPrice, quantity, editor, ctx.info, ctx.locale);
    Dataset& dsCom = ctx.datasets.dsCom;
    dsCom.SetSQL(FormatSQL("UPDATE ajanlatkemenyei SET egysegar=%g, nettoertek=%g WHERE azon=%d",
                           {summary.UnitPrice, summary.Net, chimneyId}));
    dsCom.Execute();
    return summary;
}

} // namespace fluvora
