#pragma once
// Pricing of one chimney from its part rows: unit price, net, VAT, gross, the pallet charges and the
// totals, in the current currency's decimals, as numbers and as the texts of the editor's summary.
#include "common/core/NumberLocale.h"
#include "common/core/SaleAmounts.h"
#include "common/db/PreparedStatement.h"
#include "common/state/InfoSettings.h"
#include "configurator/pricing/ChimneyRecord.h"
#include "configurator/pricing/PricingContext.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

struct PriceSummary {
    // Amounts, each rounded half up to the current decimals.
    double UnitPrice = 0;
    double Net = 0;
    double Vat = 0;
    double Gross = 0;
    double PalletNet = 0;
    double PalletVat = 0;
    double PalletGross = 0;
    double FullNet = 0;
    double FullVat = 0;
    double FullGross = 0;

    // The same as the editor shows them: eOCUnitprice and the nine summary panels.
    struct Texts {
        std::string eOCUnitprice = "0";
        std::string pOCNettoSum = "0";
        std::string pOCVATSum = "0";
        std::string pOCBruttoSum = "0";
        std::string pOCPaletteNetto = "0";
        std::string pOCPaletteVAT = "0";
        std::string pOCPaletteBrutto = "0";
        std::string pOCFullNettoSum = "0";
        std::string pOCFullVATSum = "0";
        std::string pOCFullBruttoSum = "0";
    } texts;
};

// The same amounts, whatever texts show them (the separators follow the language).
bool SameFigures(const PriceSummary& a, const PriceSummary& b);

// The pallet charge of the editor's texts: R(quantity x pallets x pallet price) + R(quantity x pallets x
// packing price) (quantity and pallets read as non-negative integers, prices as amounts with 2 decimals, an
// empty text as 0), at `decimals`, as the documents charge it (SaleAmounts). Computed as a number: never read
// back from a displayed text. A value beyond its bound raises ValueOutOfRangeError.
double PalletCharge(std::string_view quantity, std::string_view pallets, std::string_view palletPrice,
                    std::string_view packingPrice, int decimals, const NumberLocale& locale);
// The same as the editor shows it: `decimals` decimals, the locale's separators, no blanks; "0" when the
// charge cannot be written.
std::string PalletChargeText(std::string_view quantity, std::string_view pallets,
                             std::string_view palletPrice, std::string_view packingPrice, int decimals,
                             const NumberLocale& locale);

// A chimney's net value: R(quantity x unit price) at `decimals`.
double ChimneyNet(double unitPrice, std::int64_t quantity, int decimals);

// The summary of a chimney of unit price U and quantity q: net R(q x U), VAT R(VAT% x net), gross, the
// pallet charge of the editor's pallet texts with its VAT and gross, and the totals: the full net, its VAT
// R(VAT% x full net) and gross, as the offer and the part list print them. Edit mode shows this for the
// stored unit price; pricing for the computed one. Every figure is made by SaleAmounts; a value beyond its
// bound (a quantity, pallets or price typed or stored so, an amount that would come out beyond
// kMaxAmountUnits) raises ValueOutOfRangeError.
PriceSummary SummarizeChimneyPrice(double unitPrice, std::int64_t quantity, const ChimneyRecord& editor,
                                   const InfoSettings& info, const NumberLocale& locale);

// Prices the chimney `chimneyId` from all its part rows (generated and hand-edited): the discount is the
// editor's for the working chimney and in quick mode, else the chimney row's; each row adds
// R(unit price x (1 - discount/100)) x quantity (SaleAmounts::Discounted). The quantity is the editor's in
// quick mode and for the working chimney, else the row's. Stores the unit price and net in the chimney's row
// (the working chimney has none, so nothing changes there) and returns the summary. Database errors pass on.
PriceSummary AppreciateOffersChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                     const ChimneyRecord& editor);

// The pricing statements prepared once: the part rows read and the chimney row updated on `partRows`, the
// chimney row's own values looked up on `lookups` (AppreciateOffersChimney uses dsCom and dsWrk). A unit of
// work that holds a transaction of its own (the basic-chimney batch) prices all its chimneys with one
// appraiser on its own dataset, which alone sees its rows.
class ChimneyAppraiser {
public:
    ChimneyAppraiser(const PricingContext& ctx, Dataset& partRows, Dataset& lookups);
    ~ChimneyAppraiser();
    ChimneyAppraiser(const ChimneyAppraiser&) = delete;
    ChimneyAppraiser& operator=(const ChimneyAppraiser&) = delete;

    // What AppreciateOffersChimney does.
    PriceSummary Appreciate(std::int32_t chimneyId, const ChimneyRecord& editor);
    // The same without a summary to show: the unit price and net value computed and stored.
    void Store(std::int32_t chimneyId, const ChimneyRecord& editor);

private:
    struct Basis {
        double unitPrice = 0;
        std::int64_t quantity = 0;
    };
    // The unit price from the chimney's part rows and the quantity it is priced for.
    Basis ReadBasis(std::int32_t chimneyId, const ChimneyRecord& editor);
    void StorePrice(std::int32_t chimneyId, double unitPrice, double net);

    PricingContext ctx_;
    Dataset& lookups_;
    PreparedStatement partRows_;
    PreparedStatement update_;
};

} // namespace fluvora
