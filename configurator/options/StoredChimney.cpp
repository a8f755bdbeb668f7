/*
 * Reads a saved chimney into texts and works out the money texts the edit mode shows.
 * ReadStoredChimney fills StoredChimney from one dataset row. PalletChargeText gives the pallet
 * charge as locale text. StoredPriceSummary reads that text back with the same locale and builds
 * the summary around it.
 */
#include "configurator/options/StoredChimney.h"

#include "common/core/NumberText.h"
#include "common/db/Dataset.h"
#include "configurator/options/OptionStatements.h"

#include <exception>

namespace fluvora {

StoredChimney ReadStoredChimney(Dataset& ds, std::int32_t id) {
    // The closer closes the dataset on every exit, including an exception thrown from a
    // FieldByName call.
    DatasetCloser closer(ds);
    ds.SetSQL(StoredChimneySql(id));
    ds.Open();
    StoredChimney c;
    // found is the only way to tell a missing row from a row whose columns are blank.
    c.found = !ds.Eof();
    const auto t = [&ds](const char* column) { return ds.FieldByName(column).AsText(); };
    c.name = t("nev");
    c.height = t("magassag");
    c.discount = t("engedmeny");
    c.quantity = t("mennyiseg");
    c.unitPrice = t("egysegar");
    c.paletteId = t("palettaazon");
    c.paletteQuantity = t("palettamennyiseg");
    c.paletteUnitPrice = t("palettaegysegar");
    c.packingUnitPrice = t("CSOMAGOLAS_AR");
    c.ventilation = t("szellozo");
    c.cover = t("betonfedlap");
    c.moulderRing = t("zsaluzogyuru");
    c.braceSet = t("merevitoszett");
    // Column names are built from the flue number: flue 2 reads "fustcso290", "fustcso245" and
    // "fustcso2csk".
    for (int n = 1; n <= 2; ++n) {
        StoredFlue& f = c.flue[n - 1];
        const std::string d = std::to_string(n);
        f.typeCode = t(("kemenytipuskod" + d).c_str());
        f.size = t(("meret" + d).c_str());
        f.cleanerDoor = t(("tisztitoajto" + d).c_str());
        f.adapter90 = t(("fustcso" + d + "90").c_str());
        f.adapter45 = t(("fustcso" + d + "45").c_str());
        f.cockle = t(("fustcso" + d + "csk").c_str());
        f.connections = t(("bekotesek" + d).c_str());
        f.lasConnections = t(("nvqbekotesek" + d).c_str());
        f.rubber = t(("fustcsogumi" + d).c_str());
        f.rainProtector = t(("esovedo" + d).c_str());
    }
    return c;
}

std::string PalletChargeText(const std::string& quantity, const std::string& pallets,
                             const std::string& palletPrice, const std::string& packingPrice, int decimals,
                             const NumberLocale& loc) {
    try {
        // Blank fields count as zero instead of failing to parse.
        const auto z = [](const std::string& s) { return s.empty() ? std::string("0") : s; };
        const double q = StrToIntNonNeg(z(quantity), loc);
        const double p = StrToIntNonNeg(z(pallets), loc);
        // For example, 2 chimneys, 3 pallets, a pallet price of 1500 and a packing price of 200
        // give 9000 + 1200 = 10200.
        const double value =
            q * p * StrToAmount(z(palletPrice), loc) + q * p * StrToAmount(z(packingPrice), loc);
        // The locale's own form without blank thousands separators. (Turning '.' into the decimal
        // separator after formatting would make 5.800 of a '.'-grouping locale read back as 5,8.)
        NumberLocale shown = loc;
        // The listed blank separators are dropped, so the text reads back through StrToAmount in
        // StoredPriceSummary.
        if (shown.thousands == " " || shown.thousands == "\t" || shown.thousands == "\xC2\xA0" ||
            shown.thousands == "\xE2\x80\xAF")
            shown.thousands.clear();
        return FormatDecimals(value, decimals, shown);
    } catch (const std::exception&) {
        // Any std::exception from parsing or formatting gives "0".
        return "0";
    }
}

PriceSummaryTexts StoredPriceSummary(double unitPrice, std::int64_t quantity, double vatPercent,
                                     const std::string& palletChargeText, int decimals,
                                     const NumberLocale& loc) {
    // Net and VAT are rounded separately, and gross is the sum of the rounded parts. With unit
    // 10.5, quantity 3, VAT 27% and 0 decimals: net = R(31.5) = 32, VAT = R(8.64) = 9, gross = 41.
    const auto R = [decimals](double x) { return RoundToDecimals(x, decimals); };
    const auto F = [decimals, &loc](double x) { return FormatDecimals(x, decimals, loc); };
    const double net = R(static_cast<double>(quantity) * unitPrice);
    const double vat = R(vatPercent / 100 * net);
    // The pallet charge is taken as already rounded; only its VAT is rounded here.
    const double palletNet = StrToAmount(palletChargeText, loc);
    const double palletVat = R(vatPercent / 100 * palletNet);
    const double fullNet = palletNet + net;
    const double fullVat = palletVat + vat;
    PriceSummaryTexts s;
    s.unit = F(unitPrice);
    s.net = F(net);
    s.vat = F(vat);
    s.gross = F(net + vat);
    // The pallet net is shown exactly as given, not reformatted.
    s.palletNet = palletChargeText;
    s.palletVat = F(palletVat);
    s.palletGross = F(palletNet + palletVat);
    s.fullNet = F(fullNet);
    s.fullVat = F(fullVat);
    s.fullGross = F(fullNet + fullVat);
    return s;
}

} // namespace fluvora
